/*
 * Checks how DesktopShell::open reports an address whose scheme no program takes. One test reads
 * the report from a ScriptedPrompter, which records messages. The other reads it from a real
 * message box answered with Ok.
 */
#include "common/ui/desktopshell.h"
#include "modalboxes.h"
#include "scriptedprompter.h"

#include <QtTest>

// The desktop's own "open" action, with no program behind the address.
class TestDesktopShell : public QObject
{
    Q_OBJECT

private slots:
    void addressNoProgramTakesIsSaid();
    void saidInARealMessageBox();
};

namespace {

// A scheme no desktop has a program for.
const QUrl kNoHandler(QStringLiteral("pelmora-sans-programme:essai"));

} // namespace

void TestDesktopShell::addressNoProgramTakesIsSaid()
{
    ScriptedPrompter prompter;
    DesktopShell shell;
    // open returns false, and the prompter records instead of showing a box.
    QVERIFY(!shell.open(kNoHandler));
    QCOMPARE(
        prompter.shownTexts(),
        QStringList{QStringLiteral("Impossible d'ouvrir \"pelmora-sans-programme:essai\" : aucun programme "
                                   "n'est associé à ce type d'adresse.")});
    QCOMPARE(prompter.shown.first().kind, Prompter::Kind::Error);
}

void TestDesktopShell::saidInARealMessageBox()
{
    DesktopShell shell;
    // Registered before open, so the box that open raises is answered with Ok rather than waiting.
    const auto seen = answerBoxes({QMessageBox::Ok});
    QVERIFY(!shell.open(kNoHandler));
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->first().icon, QMessageBox::Critical);
    QCOMPARE(seen->first().format, Qt::PlainText);
    // failureText supplies the wording, so this test compares against it instead of spelling the
    // text out again.
    QCOMPARE(seen->first().text, DesktopShell::failureText(kNoHandler));
}

QTEST_MAIN(TestDesktopShell)
#include "tst_desktopshell.moc"
