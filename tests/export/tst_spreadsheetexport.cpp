/*
 * Tests the spreadsheet export by driving its field-choice dialog from inside the dialog's own
 * modal loop. exportWith arms whenModal with an act before it calls exportSpreadsheet, because
 * exportSpreadsheet does not return until the dialog closes. Each test then checks the returned
 * flag, the messages the prompter recorded and the workbook that the external reader gives back.
 * folder builds the list, and tickOnly sets the ticks from the keyboard. FileSizeLimit caps file
 * growth for the duration of one export so that writes fail as they would on a full disk.
 */
#include "common/ui/prompter.h"
#include "export/ui/spreadsheetexport.h"
#include "export/ui/texform.h"
#include "store/codec.h"
#include "store/shownlist.h"

#include "dialogcontrols.h"
#include "modalboxes.h"
#include "scriptedprompter.h"
#include "xlsreader.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace {

// The entries the dialog must list, in this order: folder's captions without "Photo" and
// "Remarques".
const QStringList kOffered{"Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité", "Atelier"};

// The nine standard columns and one custom field, with items enough to pass
// the file's write buffer when asked for.
ShownList folder(int items = 2)
{
    // Each caption's index becomes its column number, so "Réf." is column 0 and "Atelier" column
    // 9.
    const QStringList captions{"Réf.", "Type",     "Année", "Etat",      "Pays",
                               "Cote", "Quantité", "Photo", "Remarques", "Atelier"};
    QList<ShownList::Column> columns;
    for (int c = 0; c < captions.size(); ++c)
        columns.append({c, captions[c], 60, false});
    ItemList rows;
    // rightJustified pads short numbers and never cuts long ones: 1 gives "001" and 2000 stays
    // "2000".
    for (int i = 1; i <= items; ++i)
        rows.append(
            ItemRecord(QByteArray::number(i).rightJustified(3, '0'),
                       {"Franc", "1960", "TTB", "France", Cp1252::encode(u"12,5 €"), "1", "", "", "Paris"}));
    return ShownList(columns, rows);
}

// Every entry's text in list order, ticked or not.
QStringList entries(QListWidget* fields)
{
    QStringList texts;
    for (int i = 0; i < fields->count(); ++i)
        texts.append(fields->item(i)->text());
    return texts;
}

// Only fully Checked entries count; a partly checked one is left out.
QStringList ticked(QListWidget* fields)
{
    QStringList texts;
    for (int i = 0; i < fields->count(); ++i)
        if (fields->item(i)->checkState() == Qt::Checked)
            texts.append(fields->item(i)->text());
    return texts;
}

// From the first entry down, the space bar turns each entry to what keep says.
void tickOnly(QWidget* dialog, const QStringList& keep)
{
    // Keys go to whichever widget has focus, so the list must already hold it when this starts.
    auto* fields = control<QListWidget>(dialog, "fields");
    QCOMPARE(QApplication::focusWidget(), fields);
    // Home makes the first row current, so the loop visits each row exactly once from the top.
    QTest::keyClick(fields, Qt::Key_Home);
    for (int i = 0; i < fields->count(); ++i) {
        QListWidgetItem* entry = fields->currentItem();
        // Space is pressed only when the current state differs from the wanted one. keep must
        // follow the list's order, or the final comparison fails even when the ticks are right.
        if ((entry->checkState() == Qt::Checked) != keep.contains(entry->text()))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QCOMPARE(ticked(fields), keep);
}

// What the collector does in the dialog, run from inside its event loop.
using Act = std::function<void(TExForm*)>;

// Returns exportSpreadsheet's own result; parent is passed on so the dialog can be placed over it.
bool exportWith(Prompter& prompter, const ShownList& list, const QString& path, Act act,
                QWidget* parent = nullptr)
{
    // A failed check leaves the lambda early: the dialog must close all the same.
    const auto came = whenModal<TExForm>([act = std::move(act)](TExForm* dialog) {
        act(dialog);
        // Nothing to do when OK or Cancel already closed the dialog.
        if (dialog->isVisible())
            dialog->reject();
    });
    const bool written = exportSpreadsheet(parent, prompter, list, path);
    // came is only read after the export returns, by which time the act has run if the dialog ever
    // appeared.
    if (!*came)
        qWarning("the field choice dialog never came");
    return written;
}

// Files of this process cannot grow past limit bytes while it lives, as on a full disk.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of killing the
    // test. Only the soft limit is lowered, which keeps the hard limit and lets the destructor
    // raise it again.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit now = m_old;
        now.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    // Restores the saved limit and the saved signal handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

} // namespace

class TestSpreadsheetExport : public QObject
{
    Q_OBJECT

private slots:
    void dialogOffersEveryFieldTicked();
    void chosenFieldsOnly();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void nothingTickedKeepsTheDialog();
    void nothingTickedWithRealBox();
    void fileCannotBeCreated();
    void diskFull_data();
    void diskFull();

private:
    // One temporary directory for every test; each test writes under its own file name.
    QTemporaryDir m_dir;
};

void TestSpreadsheetExport::dialogOffersEveryFieldTicked()
{
    ScriptedPrompter prompter;
    QWidget window;
    // The window is shown and exposed first so the dialog's centring on it can be measured.
    window.setGeometry(100, 100, 900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = m_dir.filePath("offered.xls");

    for (int run = 0; run < 2; ++run) {
        // Both runs end with Cancel, so neither writes and each returns false.
        QVERIFY(!exportWith(
            prompter, folder(), path,
            [&](TExForm* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Excel Export"));
                QCOMPARE(control<QLabel>(dialog, "Label1")->text(),
                         QStringLiteral("Select the fields to be included:"));
                QCOMPARE(control<QPushButton>(dialog, "OK")->text(), QStringLiteral("&OK"));
                QCOMPARE(control<QPushButton>(dialog, "Cancel")->text(), QStringLiteral("Ca&ncel"));
                // Centred on the window, give or take its frame.
                QVERIFY(
                    (dialog->frameGeometry().center() - window.frameGeometry().center()).manhattanLength() <=
                    4);
                auto* fields = control<QListWidget>(dialog, "fields");
                QCOMPARE(entries(fields), kOffered);
                // Unticked the first time round, ticked again the second.
                QCOMPARE(ticked(fields), kOffered);
                tickOnly(dialog, {"Type"});
                click(dialog, "Cancel");
            },
            &window));
    }
    // Neither run showed any message.
    QVERIFY(prompter.shown.isEmpty());
}

void TestSpreadsheetExport::chosenFieldsOnly()
{
    ScriptedPrompter prompter;
    const QString path = m_dir.filePath("chosen.xls");
    // Only the ticked columns are written, in list order: a header row, then one row per item.
    QVERIFY(exportWith(prompter, folder(), path, [](TExForm* dialog) {
        tickOnly(dialog, {"Réf.", "Cote", "Atelier"});
        click(dialog, "OK");
    }));
    QVERIFY(prompter.shown.isEmpty());
    // The euro sign survives the Cp1252 storage and the export.
    QCOMPARE(sheetTexts(readWorkbook(path)),
             (QList<QStringList>{
                 {"Réf.", "Cote", "Atelier"}, {"001", "12,5 €", "Paris"}, {"002", "12,5 €", "Paris"}}));
}

void TestSpreadsheetExport::cancelWritesNothing_data()
{
    // Leave::AnnulerButton is handled by clicking Cancel; the other ways go through leave.
    QTest::addColumn<Leave>("how");
    QTest::newRow("Cancel") << Leave::AnnulerButton;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestSpreadsheetExport::cancelWritesNothing()
{
    QFETCH(Leave, how);
    ScriptedPrompter prompter;
    const QString path = m_dir.filePath("cancelled.xls");
    QVERIFY(!exportWith(prompter, folder(), path, [how](TExForm* dialog) {
        if (how == Leave::AnnulerButton)
            click(dialog, "Cancel");
        else
            leave(dialog, how);
    }));
    // Leaving writes no file at all, not even an empty one.
    QVERIFY(!QFile::exists(path));
    QVERIFY(prompter.shown.isEmpty());
}

void TestSpreadsheetExport::nothingTickedKeepsTheDialog()
{
    ScriptedPrompter prompter;
    const QString path = m_dir.filePath("untill.xls");
    // The export still returns true, because the second OK succeeds.
    QVERIFY(exportWith(prompter, folder(), path, [&](TExForm* dialog) {
        tickOnly(dialog, {});
        click(dialog, "OK");
        // OK with nothing ticked gives one Information message and keeps the dialog open with no
        // file.
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Information);
        QCOMPARE(prompter.shown[0].text, QStringLiteral("Please, select at least one field."));
        QVERIFY(dialog->isVisible());
        QVERIFY(!QFile::exists(path));
        // Back from the OK button to the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        tickOnly(dialog, {"Pays"});
        click(dialog, "OK");
    }));
    // Still one message: the successful OK added none.
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(sheetTexts(readWorkbook(path)), (QList<QStringList>{{"Pays"}, {"France"}, {"France"}}));
}

void TestSpreadsheetExport::nothingTickedWithRealBox()
{
    // The prompter shows real message boxes, and answerBoxes answers them. It is armed before the
    // click that opens the box.
    QtPrompter prompter;
    const QString path = m_dir.filePath("realbox.xls");
    std::shared_ptr<QList<SeenBox>> seen;
    QVERIFY(!exportWith(prompter, folder(), path, [&](TExForm* dialog) {
        tickOnly(dialog, {});
        seen = answerBoxes({QMessageBox::Ok});
        click(dialog, "OK");
        QVERIFY(dialog->isVisible());
        click(dialog, "Cancel");
    }));
    // seen is only set if the lambda got that far.
    QVERIFY(seen);
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, QStringLiteral("Please, select at least one field."));
    QCOMPARE(seen->at(0).icon, QMessageBox::Information);
    QVERIFY(!QFile::exists(path));
}

void TestSpreadsheetExport::fileCannotBeCreated()
{
    ScriptedPrompter prompter;
    // The "missing" directory does not exist, so creating the file fails with ENOENT, and its
    // number appears in the message.
    const QString path = m_dir.filePath("missing/folder.xls");
    // Every field starts ticked, so OK exports them all.
    QVERIFY(!exportWith(prompter, folder(), path, [](TExForm* dialog) { click(dialog, "OK"); }));
    QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("StgCreateDocFile error %1").arg(ENOENT)});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Error);
}

void TestSpreadsheetExport::diskFull_data()
{
    QTest::addColumn<int>("items");
    // A small workbook waits in the file's buffer until the end, a large one does not.
    QTest::newRow("small workbook") << 2;
    // 2000 items make the data outgrow the buffer, so the limit is hit while writing rather than
    // on the final flush.
    QTest::newRow("large workbook") << 2000;
}

void TestSpreadsheetExport::diskFull()
{
    QFETCH(int, items);
    ScriptedPrompter prompter;
    const QString path = m_dir.filePath("full.xls");
    bool written = true;
    {
        // The limit lives only in this block, so it is lifted before the checks below run.
        const FileSizeLimit limit(1000);
        written = exportWith(prompter, folder(items), path, [](TExForm* dialog) { click(dialog, "OK"); });
    }
    QVERIFY(!written);
    // EFBIG is the errno of a write past the limit while SIGXFSZ is ignored.
    QCOMPARE(prompter.shownTexts(), QStringList{QStringLiteral("CreateStream error %1").arg(EFBIG)});
    QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Error);
    QVERIFY(!QFile::exists(path));
    // No partly written file whose name starts with "full" is left behind either.
    QCOMPARE(QDir(m_dir.path()).entryList({"full*"}, QDir::Files), QStringList());
}

QTEST_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheetexport.moc"
