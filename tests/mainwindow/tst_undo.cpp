/*
 * Drives the main window's Annuler and Rétablir actions through keys and menus on a collection
 * from MainWindowFixture. It checks that deleting items, a folder or a web address, creating or
 * renaming a folder, and editing a cell in place can each be undone and redone. The action texts
 * must name each step. Answers and texts are queued in the prompter before the action that asks
 * for them. Files are compared byte for byte with their contents before the step. One test writes
 * the folder file behind the window's back and expects the undo to leave that file untouched and
 * show an error.
 */
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindowfixture.h"
#include "store/listfile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

QStringList references(const ItemList& list)
{
    QStringList out;
    for (const ItemRecord& r : list)
        out << r.captionText();
    return out;
}

} // namespace

class TestUndo : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }

    void deletedItemsComeBack();
    void deletedFolderComesBack();
    void menuNamesTheStep();
    void undoLeavesAnotherProgramsFileAlone();
    void deletedWebAddressComesBack();
    void cellEditedInPlaceComesBack();

private:
    void startWithItems(int count);
    QAction* undoAction() const { return w->findChild<QAction*>("Annuler1"); }
    QAction* redoAction() const { return w->findChild<QAction*>("Retablir1"); }
};

void TestUndo::startWithItems(int count)
{
    ItemList items;
    for (int i = 1; i <= count; ++i)
        items << coin(QByteArray::number(i).rightJustified(3, '0'), "t" + QByteArray::number(i), "");
    writeFile(c->data() + "France.pmf", ListFile::serialize(items));
    startWindow();
    w->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestUndo::deletedItemsComeBack()
{
    startWithItems(8);
    const QByteArray before = readAll(c->data() + "France.pmf");
    // Nothing to undo yet, so the action is disabled and shows its bare text.
    QVERIFY(!undoAction()->isEnabled());
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler"));

    // Rows 1, 3 and 6 are items 002, 004 and 007.
    clickRows(w->listView(), {1, 3, 6});
    // Answers the confirmation that Shift and Delete ask for.
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(references(w->itemModel()->items()), (QStringList{"001", "003", "005", "006", "008"}));
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler la suppression de 3 éléments"));

    press(Qt::Key_Z, Qt::ControlModifier);
    // The undo rewrites the folder file exactly as it was.
    QCOMPARE(readAll(c->data() + "France.pmf"), before);
    QCOMPARE(references(w->itemModel()->items()),
             (QStringList{"001", "002", "003", "004", "005", "006", "007", "008"}));
    QCOMPARE(w->statusPanel(1)->text().left(29), QStringLiteral("8 Elément(s) dans ce dossier,"));
    // The only step has been undone, so nothing is left to undo.
    QVERIFY(!undoAction()->isEnabled());
    QCOMPARE(redoAction()->text(), QStringLiteral("&Rétablir la suppression de 3 éléments"));

    // Both keys of Rétablir.
    press(Qt::Key_Y, Qt::ControlModifier);
    // Ctrl and Y redo the deletion, Ctrl and Z undo it again, and Ctrl, Shift and Z redo it, which
    // also writes the file.
    QCOMPARE(w->itemModel()->rowCount(), 5);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->itemModel()->rowCount(), 8);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(references(readList(c->data() + "France.pmf")), (QStringList{"001", "003", "005", "006", "008"}));
    // Neither redo asked for confirmation again.
    QVERIFY(prompter->shown.size() == 1);
}

void TestUndo::deletedFolderComesBack()
{
    writeFile(c->data() + "Francs.pmf", ListFile::serialize({coin("101", "centime", "")}));
    writeFile(c->data() + "Euros.pmf", ListFile::serialize({coin("201", "euro", "")}));
    startWindow();
    const QStringList files{"France.pmf", "Francs.pmf", "Euros.pmf", "Dossiers.pmd"};
    // Kept to compare each file after the undo.
    QMap<QString, QByteArray> before;
    for (const QString& name : files)
        before.insert(name, readAll(c->data() + name));
    const QStringList lines = treeLines(w->treeView());

    QTreeWidget* tree = w->treeView();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    prompter->answers.enqueue(Prompter::Answer::Yes);
    w->findChild<QAction*>("Supprimer1")->trigger();
    // Only the Billets folder is left in the tree.
    QCOMPARE(treeLines(tree), QStringList{"Billets"});
    // The three folder files are gone; Dossiers.pmd still exists because it was rewritten.
    for (const QString& name : files.mid(0, 3))
        QVERIFY(!QFile::exists(c->data() + name));
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler la suppression du dossier « France »"));

    tree->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    for (const QString& name : files)
        QCOMPARE(readAll(c->data() + name), before.value(name));
    QCOMPARE(treeLines(tree), lines);
    // The folder that came back is the one shown.
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    QCOMPARE(w->itemModel()->rowCount(), 3);
    // Nothing kept aside for the undo is left in the data folder.
    QVERIFY(QDir(c->data()).entryList({"*.annulation-*"}).isEmpty());
    QCOMPARE(w->folderDropDown()->count(), 4);

    // Done again, then the window closes: what was kept aside goes for good.
    press(Qt::Key_Y, Qt::ControlModifier);
    // The redo sets the three folder files aside again, and destroying the window removes them.
    QCOMPARE(QDir(c->data()).entryList({"*.annulation-*"}).size(), 3);
    w.reset();
    QVERIFY(QDir(c->data()).entryList({"*.annulation-*"}).isEmpty());
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), QByteArray("Billets\r\n"));
}

void TestUndo::menuNamesTheStep()
{
    startWithItems(3);
    // The first entries of "&Elément", with a separator after them.
    QMenu* menu = w->menuBar()->findChild<QMenu*>("El");
    QVERIFY(menu);
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.at(0), undoAction());
    QCOMPARE(entries.at(1), redoAction());
    QVERIFY(entries.at(2)->isSeparator());
    QCOMPARE(redoAction()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    // The name typed at the prompt for the new folder.
    prompter->texts.enqueue(QStringLiteral("Timbres"));
    w->findChild<QAction*>("Dossier")->trigger();
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler la création du dossier « Timbres »"));
    prompter->texts.enqueue(QStringLiteral("Vignettes"));
    w->findChild<QAction*>("Renommer1")->trigger();
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler le changement de nom du dossier"));
    QVERIFY(undoAction()->isEnabled());
    QVERIFY(!redoAction()->isEnabled());
    // With nothing to redo, the action shows its bare text.
    QCOMPARE(redoAction()->text(), QStringLiteral("&Rétablir"));
}

void TestUndo::undoLeavesAnotherProgramsFileAlone()
{
    startWithItems(4);
    clickRows(w->listView(), {0});
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Delete, Qt::ShiftModifier);
    // pelmora-cli, say, saves the folder meanwhile.
    const QByteArray theirs = ListFile::serialize({coin("009", "t9", "")});
    // Writes a different single item while the deletion is waiting to be undone.
    QVERIFY(ListFile::SaveToFile({coin("009", "t9", "")}, c->data() + "France.pmf", nullptr));
    // Cleared so that only messages from the undo are counted.
    prompter->shown.clear();
    press(Qt::Key_Z, Qt::ControlModifier);
    // The other program's file is left as it is, and one error names its native path.
    QCOMPARE(readAll(c->data() + "France.pmf"), theirs);
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Error);
    QVERIFY2(prompter->shown[0].text.contains(QDir::toNativeSeparators(c->data() + "France.pmf")),
             qPrintable(prompter->shown[0].text));
}

void TestUndo::deletedWebAddressComesBack()
{
    const QString urls = c->dir.path() + "/Data/Urls.pml";
    writeFile(urls, ListFile::serialize({ItemRecord("Numista", {"http://example.org", "Divers", ""}),
                                         ItemRecord("Monnaies", {"http://example.net", "Divers", ""})}));
    const QByteArray before = readAll(urls);
    startWithItems(2);
    w->treeView()->setFocus();
    press(Qt::Key_N, Qt::ControlModifier);
    QTableView* list = w->webView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 0));
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Delete);
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler la suppression d'une adresse Web"));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(redoAction()->text(), QStringLiteral("&Rétablir la suppression d'une adresse Web"));
    // The addresses are written at close, as they were before the deletion.
    w->close();
    // The addresses are written at close and match the file before the deletion, so the undo
    // restored the deleted one.
    QCOMPARE(readAll(urls), before);
}

void TestUndo::cellEditedInPlaceComesBack()
{
    startWithItems(3);
    const QByteArray before = readAll(c->data() + "France.pmf");
    QTableView* list = w->listView();
    clickRows(list, {1});
    // A click on the selected cell edits it in place.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 1));
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Marianne"));
    press(Qt::Key_Return);
    // Waits until the editor closes and focus returns to the list.
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(w->itemModel()->items()[1].valueText(0), QStringLiteral("Marianne"));
    QCOMPARE(undoAction()->text(), QStringLiteral("&Annuler la modification de la cellule"));
    press(Qt::Key_Z, Qt::ControlModifier);
    // The undo brings back the name written at start-up.
    QCOMPARE(w->itemModel()->items()[1].valueText(0), QStringLiteral("t2"));
    // The undo leaves the folder file with its contents from before the edit.
    QCOMPARE(readAll(c->data() + "France.pmf"), before);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
