/*
 * Drives ColorButton through a real QColorDialog. Each test sets blue, registers a whenModal
 * handler and then clicks the button. The click opens the dialog, and the handler acts on it while
 * it is shown, either typing a colour or pressing Escape. The spy on colorChanged then tells
 * whether the button emitted once or not at all.
 */
#include "common/ui/colorbutton.h"
#include "modalboxes.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// The colour button over the real colour dialog.
class TestColorButton : public QObject
{
    Q_OBJECT

private slots:
    void typedColourIsTaken();
    void escapeKeepsTheColour();
};

namespace {

// The dialog's box of the colour as "#rrggbb", found by what it shows.
QLineEdit* htmlBox(QColorDialog* dialog, const QColor& shown)
{
    // Matches on the shown text rather than on an object name; the match ignores case, so the
    // drawn case does not matter.
    for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
        if (line->text().compare(shown.name(), Qt::CaseInsensitive) == 0)
            return line;
    // Null when no box shows that colour, which the caller turns into a failed QVERIFY.
    return nullptr;
}

} // namespace

void TestColorButton::typedColourIsTaken()
{
    ColorButton button;
    button.setColor(Qt::blue);
    button.show();
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    QColor offered;
    const auto ran = whenModal<QColorDialog>([&](QColorDialog* dialog) {
        offered = dialog->currentColor();
        QLineEdit* html = htmlBox(dialog, Qt::blue);
        QVERIFY(html);
        html->setFocus();
        // Ctrl+A selects the shown "#0000ff", so the typed text replaces it instead of being
        // appended.
        QTest::keyClick(html, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(html, "#123456");
        QTest::keyClick(html, Qt::Key_Return);
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(*ran);
    // The dialog must open on the button's current colour.
    QCOMPARE(offered, QColor(Qt::blue));
    QCOMPARE(button.color(), QColor(0x12, 0x34, 0x56));
    // Exactly one emission: setColor ran before the spy existed, so only the dialog's choice is
    // counted.
    QCOMPARE(changed.count(), 1);
}

void TestColorButton::escapeKeepsTheColour()
{
    ColorButton button;
    button.setColor(Qt::blue);
    button.show();
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    const auto ran = whenModal<QColorDialog>(
        [](QColorDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(*ran);
    QCOMPARE(button.color(), QColor(Qt::blue));
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
