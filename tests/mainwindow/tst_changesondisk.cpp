/*
 * Runs the real pelmora-cli as a separate process while a main window shows a test collection, and
 * checks how the window meets changes made on disk. An item added by a script must survive closing
 * the window. When both the window and a script changed a folder, the file keeps the disk's
 * version, the window's version goes to a conflict copy, and a message names both. The shown list
 * and the folder tree follow the disk while keeping the selection and the shown folder, and the
 * web address file gets the same conflict handling on close.
 */
#include "clirun.h"
#include "collectionfixture.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindow/ui/tform1.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTreeWidget>

namespace {

QStringList shownRefs(const Tform1& w)
{
    // References of the items the window's list model holds, in the order shown.
    return captions(w.itemModel()->items());
}

QStringList conflictCopies(const Collection& c)
{
    // Names of the conflict copies in the collection's data folder, that is, files whose names
    // contain ".conflit-".
    return QDir(c.data()).entryList({"*.conflit-*"}, QDir::Files);
}

// The real pelmora-cli, a process of its own as from a script.
CliResult runScript(const QStringList& args)
{
    // PELMORA_CLI names the program to start; waitForFinished() uses its default timeout, and if
    // the process does not finish within it, the result is returned without the exit code or
    // output being read.
    QProcess cli;
    cli.start(PELMORA_CLI, args);
    CliResult r;
    if (!cli.waitForFinished())
        return r;
    r.code = cli.exitCode();
    // Both output streams are decoded as UTF-8.
    r.out = QString::fromUtf8(cli.readAllStandardOutput());
    r.err = QString::fromUtf8(cli.readAllStandardError());
    return r;
}

CliResult addWithScript(const QString& folder, const QString& reference)
{
    // Adds an item to the given folder under the given reference; a reference of "42" shows up in
    // the folder as "042".
    return runScript({"add", folder, "--type", "Ajout du script", "--ref", reference});
}

} // namespace

// Another program (pelmora-cli from a script) changes the collection while
// the window shows it.
class TestChangesOnDisk : public QObject
{
    Q_OBJECT

private slots:
    // The French locale is set once, before any window in these tests is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();
    void cleanup();

    void closingKeepsWhatAScriptAdded();
    void bothChangedKeepsBoth();
    void shownFolderFollowsTheDisk();
    void treeFollowsTheDisk();
    void webAddressesChangedMeanwhileKeepBoth();

private:
    std::unique_ptr<Collection> c;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Tform1> w;
};

void TestChangesOnDisk::init()
{
    c = std::make_unique<Collection>();
    prompter = std::make_unique<ScriptedPrompter>();
    w = std::make_unique<Tform1>(c->installation());
    w->start();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Every test starts on the folder France listing 001 to 003; messages shown while starting are
    // cleared, so each test counts only its own.
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    QCOMPARE(shownRefs(*w), (QStringList{"001", "002", "003"}));
    prompter->shown.clear();
}

void TestChangesOnDisk::cleanup()
{
    // Torn down in the reverse order of creation: the window first, then the prompter, then the
    // collection the window was built from.
    w.reset();
    prompter.reset();
    c.reset();
}

void TestChangesOnDisk::closingKeepsWhatAScriptAdded()
{
    QCOMPARE(addWithScript("France", "42").code, 0);
    // Closed at once, before the window could even look at the disk.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w->isVisible());
    // The file still holds the script's 042, and no conflict copy or message appears, so closing
    // did not write the window's older list over it.
    QCOMPARE(captions(readList(c->data() + "France.pmf")), (QStringList{"001", "002", "003", "042"}));
    QVERIFY(conflictCopies(*c).isEmpty());
    QVERIFY(prompter->shownTexts().isEmpty());
}

void TestChangesOnDisk::bothChangedKeepsBoth()
{
    QCOMPARE(addWithScript("France", "42").code, 0);
    // The collector deletes an item of the list read before the script ran.
    w->listView()->setFocus();
    // Row 1 is 002, deleted with Shift+Delete; a Yes is queued for the question the prompter is
    // asked.
    w->listView()->setCurrentIndex(w->itemModel()->index(1, 0));
    prompter->answers.enqueue(Prompter::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);

    // The folder file keeps the script's version, while the window's version, which lacks 002 and
    // never saw 042, goes to a single conflict copy.
    QCOMPARE(captions(readList(c->data() + "France.pmf")), (QStringList{"001", "002", "003", "042"}));
    const QStringList copies = conflictCopies(*c);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(captions(readList(c->data() + copies[0])), (QStringList{"001", "003"}));
    const QStringList shown = prompter->shownTexts();
    QCOMPARE(shown.size(), 2);
    // The second message must name both files; the quote after the folder file's path requires
    // that path to end there, so a longer path that starts with it does not satisfy the check.
    QVERIFY(shown[1].contains(QDir::toNativeSeparators(c->data() + "France.pmf") + '"'));
    QVERIFY(shown[1].contains(QDir::toNativeSeparators(c->data() + copies[0])));
    // The list shows what the file holds now, and closing keeps it so.
    QCOMPARE(shownRefs(*w), (QStringList{"001", "002", "003", "042"}));
    w->close();
    QCOMPARE(captions(readList(c->data() + "France.pmf")), (QStringList{"001", "002", "003", "042"}));
}

void TestChangesOnDisk::shownFolderFollowsTheDisk()
{
    // Sorted by Type, the item the script adds comes before the selected one.
    w.reset();
    // Sorting by Type is written to the collection's settings before a new window is built to read
    // it.
    c->setSetting("Trier", "Type", Keys::Tri);
    w = std::make_unique<Tform1>(c->installation());
    w->start();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTableView* view = w->listView();
    view->setFocus();
    // Row 2 is 003, made current and the only selected row.
    view->selectionModel()->setCurrentIndex(w->itemModel()->index(2, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(shownRefs(*w)[2], QStringLiteral("003"));
    QCOMPARE(addWithScript("France", "42").code, 0);
    // QTRY_COMPARE polls until the window has reloaded the folder, where the script's item lands
    // at row 2.
    QTRY_COMPARE(shownRefs(*w), (QStringList{"001", "002", "042", "003"}));
    // The item selected before stays selected, wherever it went.
    QCOMPARE(view->currentIndex().row(), 3);
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view->selectionModel()->selectedRows()[0].row(), 3);
    QVERIFY(prompter->shownTexts().isEmpty());
}

void TestChangesOnDisk::treeFollowsTheDisk()
{
    QCOMPARE(runScript({"mkdir", "Timbres"}).code, 0);
    // The folder made by the script is polled for until it appears as the third top-level item of
    // the tree.
    QTRY_COMPARE(w->treeView()->topLevelItemCount(), 3);
    QCOMPARE(w->treeView()->topLevelItem(2)->text(0), QStringLiteral("Timbres"));
    // The shown folder stays shown.
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    QCOMPARE(shownRefs(*w), (QStringList{"001", "002", "003"}));
    w->close();
    // On close, the folder list is written as the original tree with the new folder's line, ended
    // by CR LF, appended.
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), c->tree + "Timbres\r\n");
}


void TestChangesOnDisk::webAddressesChangedMeanwhileKeepBoth()
{
    const QString urls = c->dir.path() + "/Data/Urls.pml";
    const ItemRecord numista("Numista", {"http://example.org", "Divers", ""});
    // Two web addresses are written before a new window starts, so that window reads them.
    writeFile(urls, ListFile::serialize({numista, ItemRecord("Monnaies", {"http://example.net", "Divers", ""})}));
    w.reset();
    w = std::make_unique<Tform1>(c->installation());
    w->start();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->treeView()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QTableView* list = w->webView();
    // After Ctrl+N in the tree, row 1 of the web address list, "Monnaies", is clicked and then
    // deleted with a queued Yes, leaving one row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    prompter->answers.enqueue(Prompter::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(list->model()->rowCount(), 1);

    // Another Pelmora writes the addresses meanwhile: its version stays, this one goes beside it.
    const QByteArray theirs = ListFile::serialize({ItemRecord("Musée", {"http://example.com", "Divers", ""})});
    writeFile(urls, theirs);
    prompter->shown.clear();
    w->close();
    // On close, the other writer's file is left as it is, and this window's list, holding only
    // Numista, goes to one conflict copy beside it; one message names the quoted file path and the
    // copy.
    QCOMPARE(readAll(urls), theirs);
    const QStringList copies = QFileInfo(urls).dir().entryList({"Urls.pml.conflit-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readAll(QFileInfo(urls).dir().filePath(copies[0])), ListFile::serialize({numista}));
    const QStringList shown = prompter->shownTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QDir::toNativeSeparators(urls) + '"'), qPrintable(shown[0]));
    QVERIFY(shown[0].contains(copies[0]));
}

QTEST_MAIN(TestChangesOnDisk)
#include "tst_changesondisk.moc"
