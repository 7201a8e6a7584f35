/*
 * Drives the item commands of a Tform1 window over a Collection whose France.pmf holds five items,
 * 001 to 005: create, delete, edit in place, select all, copy and move, properties and the item
 * editor. init writes the list and makes any QObject::connect warning fail the test. Each test
 * changes files or settings first, then calls startWindow, because the Tform1 is built from the
 * collection at that point. A ScriptedPrompter answers the dialogs from a queue and records what
 * it showed. Results are checked both in the model and on disk, and readAll or FileStamp
 * comparisons prove that nothing was written.
 */
#include "itemdialogs/ui/tform2.h"
#include "itemdialogs/ui/tform3.h"
#include "itemdialogs/ui/tform4.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindowfixture.h"
#include "refusedtext.h"
#include "scriptedprompter.h"
#include "store/filestamp.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTreeWidget>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>

namespace {

// Answers the destination chooser once it is shown: the folder of that
// pre-order index, or Annuler for -1.
void answerChooser(Tform1& w, int folder)
{
    // The zero-delay timer fires only once the event loop turns, which here is inside the command
    // triggered right after this call, while it waits on the chooser; so this must be scheduled
    // before the trigger.
    QTimer::singleShot(0, &w, [&w, folder] {
        TForm3* chooser = w.findChild<ItemCommands*>()->destinationChooser();
        // A failing QVERIFY here only returns from the lambda, but the failure is still recorded
        // against the running test.
        QVERIFY(chooser->isVisible());
        auto* tree = chooser->findChild<QTreeWidget*>("TreeView");
        if (folder < 0) {
            chooser->findChild<QPushButton*>("Annuler")->click();
            return;
        }
        // The iterator walks the tree in pre-order, so folder 2 advances it twice from the first
        // item and lands on the third folder in that order.
        QTreeWidgetItemIterator it(tree);
        for (int i = 0; i < folder; ++i)
            ++it;
        tree->setCurrentItem(*it);
        chooser->findChild<QPushButton*>("OK")->click();
    });
}

} // namespace

class TestItemCommands : public QObject
{
    Q_OBJECT

private slots:
    // The compared prompt and status texts are French, so the default locale is set to match them
    // before any window is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();
    void cleanup();

    void createWithoutFolder_data();
    void createWithoutFolder();
    void deleteItems_data();
    void deleteItems();
    void deleteScatteredRowsKeepsThePlace();
    void editCellInPlace();
    void editCellInPlaceKeepsTheItemWhenACharacterCannotBeStored();
    void selectAll();
    void damagedFolderRefusesChanges();
    void copyAndMove_data();
    void copyAndMove();
    void moveKeepsItemsWhenDestinationFails();
    void propertiesShowTheFolder();
    void createAndModifyThroughTheEditor();

private:
    // Created fresh by init for every test and destroyed by cleanup.
    std::unique_ptr<Collection> c;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Tform1> w;
    // Serialized bytes of the five starting items, kept so that tests can prove by byte comparison
    // that the file was left untouched.
    QByteArray five;

    // Prompts raised while the window starts are dropped, so each test's expectations count only
    // what its own command showed.
    void startWindow()
    {
        w = std::make_unique<Tform1>(c->installation());
        w->start();
        prompter->shown.clear();
    }
};

void TestItemCommands::init()
{
    // A command wired to an action that does not exist yet is silently dead.
    QTest::failOnWarning(QRegularExpression("QObject::connect"));
    c = std::make_unique<Collection>();
    prompter = std::make_unique<ScriptedPrompter>();
    // Five coins with references 001 to 005 and types a to e; other tests pick rows by these
    // captions.
    five = ListFile::serialize({coin("001", "a", ""), coin("002", "b", ""), coin("003", "c", ""),
                                coin("004", "d", ""), coin("005", "e", "")});
    writeFile(c->data() + "France.pmf", five);
}

void TestItemCommands::cleanup()
{
    // The window is destroyed first, before the collection it was built from.
    w.reset();
    prompter.reset();
    c.reset();
}

void TestItemCommands::createWithoutFolder_data()
{
    // Each row gives the answer to the no-folder question and every text the prompter is expected
    // to show; Oui goes on to ask for a folder name.
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("shown");
    const QString question =
        QStringLiteral("Vous ne pouvez pas créer des éléments. Aucun dossier n'est disponible.\r\r"
                       "Voulez-vous créer un nouveau dossier maintenant ?");
    QTest::newRow("Non") << Prompter::Answer::No << QStringList{question};
    QTest::newRow("Oui opens the folder box")
        << Prompter::Answer::Yes << QStringList{question, "Nom du dossier :"};
}

void TestItemCommands::createWithoutFolder()
{
    QFETCH(Prompter::Answer, answer);
    // Removing the folder file leaves no folder, so Creer1 can only ask whether to create one.
    QFile::remove(c->data() + "Dossiers.pmd");
    startWindow();
    prompter->answers.enqueue(answer);
    w->findChild<QAction*>("Creer1")->trigger();
    QTEST(prompter->shownTexts(), "shown");
    // The first prompt must be an information message, and the tree stays empty whatever the
    // answer.
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Information);
    QVERIFY(w->tree().isEmpty());
}

void TestItemCommands::deleteItems_data()
{
    // Rows give the ConESuppr option, the selected rows, the queued answers, the expected
    // questions and the captions left in both the model and the file.
    QTest::addColumn<QString>("conESuppr");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<QStringList>("left");

    const QString plural = "Etes-vous sûr de vouloir supprimer ces éléments de la liste ?";
    const QString singular = "Etes-vous sûr de vouloir supprimer cet élément de la liste ?";
    const QStringList all{"001", "002", "003", "004", "005"};
    using A = QList<Prompter::Answer>;
    // Rows 1, 2 and 4 are 002, 003 and 005, so Oui leaves 001 and 004.
    QTest::newRow("three, Oui") << "1" << QList<int>{1, 2, 4} << A{Prompter::Answer::Yes}
                                << QStringList{plural} << QStringList{"001", "004"};
    QTest::newRow("three, Non") << "1" << QList<int>{1, 2, 4} << A{Prompter::Answer::No}
                                << QStringList{plural} << all;
    QTest::newRow("one, Oui") << "1" << QList<int>{0} << A{Prompter::Answer::Yes} << QStringList{singular}
                              << QStringList{"002", "003", "004", "005"};
    // With the option set to 0 no question is asked, so no answer is queued and the rows go at
    // once.
    QTest::newRow("confirmation off")
        << "0" << QList<int>{1, 2, 4} << A{} << QStringList{} << QStringList{"001", "004"};
    // With nothing selected the singular question is still asked, and Oui deletes nothing.
    QTest::newRow("nothing selected")
        << "1" << QList<int>{} << A{Prompter::Answer::Yes} << QStringList{singular} << all;
}

void TestItemCommands::deleteItems()
{
    QFETCH(QString, conESuppr);
    QFETCH(QList<int>, selected);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(QStringList, question);
    QFETCH(QStringList, left);
    c->setSetting("ConESuppr", conESuppr, Keys::Options);
    startWindow();
    selectRows(w->listView(), selected);
    // The stamp is taken before the command so that it can show the file was not rewritten.
    const FileStamp before = FileStamp::of(c->data() + "France.pmf");
    prompter->answers.append(answers);
    w->findChild<QAction*>("supprimer")->trigger();
    QCOMPARE(prompter->shownTexts(), question);
    QCOMPARE(captions(w->itemModel()->items()), left);
    QCOMPARE(captions(readList(c->data() + "France.pmf")), left);
    // Nothing deleted, nothing written.
    if (left.size() == 5)
        QCOMPARE(FileStamp::of(c->data() + "France.pmf"), before);
}

void TestItemCommands::deleteScatteredRowsKeepsThePlace()
{
    // 300 items with references 1000 to 1299, enough that row 150 can be scrolled to the top.
    ItemList many;
    for (int i = 0; i < 300; ++i)
        many.append(coin(QByteArray::number(1000 + i).constData(), "a", ""));
    writeFile(c->data() + "France.pmf", ListFile::serialize(many));
    startWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTableView* view = w->listView();
    view->scrollTo(view->model()->index(150, 0), QAbstractItemView::PositionAtTop);
    const int scrolled = view->verticalScrollBar()->value();
    // The view must really scroll, otherwise the check that the scroll position is kept would
    // prove nothing.
    QVERIFY(scrolled > 0);

    // Click one row, Ctrl+click two more further down.
    for (int row : {151, 153, 156}) {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        // The first click selects row 151 alone; Ctrl adds rows 153 and 156.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, row == 151 ? Qt::NoModifier : Qt::ControlModifier,
                          cell.center());
    }
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("300 Elément(s) dans ce dossier, 3 sélectionné(s)"));
    prompter->answers.enqueue(Prompter::Answer::Yes);
    // Shift+Delete goes to whichever widget has focus, which is the list after the clicks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);

    // 1151, 1153 and 1156 are gone, so from index 150 the file reads 1150, 1152, 1154 and 1155,
    // and 297 items are left.
    const ItemList left = readList(c->data() + "France.pmf");
    QCOMPARE(left.size(), 297);
    QCOMPARE(left[150].captionText(), QStringLiteral("1150"));
    QCOMPARE(left[151].captionText(), QStringLiteral("1152"));
    QCOMPARE(left[152].captionText(), QStringLiteral("1154"));
    QCOMPARE(left[153].captionText(), QStringLiteral("1155"));
    QCOMPARE(captions(w->itemModel()->items()), captions(left));
    // The scroll position is kept, and the current row becomes 151, which is the row that followed
    // the first deleted one and now holds 1152.
    QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    QCOMPARE(view->currentIndex().row(), 151);
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("297 Elément(s) dans ce dossier, 0 sélectionné(s)"));
}

void TestItemCommands::editCellInPlace()
{
    startWindow();
    QTableView* view = w->listView();
    // Column 2 shows value 1, so column n shows value n-1 and column 0 shows the reference.
    const QModelIndex year = view->model()->index(2, 2);
    view->setCurrentIndex(year);
    view->edit(year);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("vers 1900"));
    QTest::keyClick(editor, Qt::Key_Return);

    // The delegate commits from the event loop.
    QTRY_COMPARE(w->itemModel()->items()[2].valueText(1), QStringLiteral("vers 1900"));
    QCOMPARE(captions(w->itemModel()->items()), (QStringList{"001", "002", "003", "004", "005"}));
    const ItemList onDisk = readList(c->data() + "France.pmf");
    QCOMPARE(onDisk[2].valueText(1), QStringLiteral("vers 1900"));
    // The edited record keeps all 19 of its values on disk.
    QCOMPARE(onDisk[2].valueCount(), 19);

    // Any text goes, the reference too, and the list is not sorted again.
    QVERIFY(view->model()->setData(view->model()->index(0, 0), QStringLiteral("zz")));
    QCOMPARE(captions(readList(c->data() + "France.pmf")), (QStringList{"zz", "002", "003", "004", "005"}));
}

void TestItemCommands::editCellInPlaceKeepsTheItemWhenACharacterCannotBeStored()
{
    startWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTableView* view = w->listView();
    QSignalSpy refused(w->itemModel(), &ItemListModel::editRefused);
    const QModelIndex type = view->model()->index(2, 1);
    view->setCurrentIndex(type);
    view->edit(type);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // Ctrl+A selects the current text so that the typed text replaces it instead of being added to
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(QStringLiteral("50 złotych"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The delegate commits from the event loop.
    QCoreApplication::processEvents();

    // editRefused carries the row, the column, the refused text and the message naming the
    // character that cannot be stored.
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0],
             (QVariantList{2, 1, QStringLiteral("50 złotych"), cannotStore(QStringLiteral("ł"))}));
    // Value 0 of row 2 is still c, and the file bytes still equal the starting five items.
    QCOMPARE(w->itemModel()->items()[2].valueText(0), QStringLiteral("c"));
    QCOMPARE(readAll(c->data() + "France.pmf"), five);
}

void TestItemCommands::selectAll()
{
    startWindow();
    w->listView()->setFocus();
    w->findChild<QAction*>("Slctionnertout1")->trigger();
    QCOMPARE(w->listView()->selectionModel()->selectedRows().size(), 5);
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("5 Elément(s) dans ce dossier, 5 sélectionné(s)"));
    auto* menu = w->findChild<QMenu*>("El");
    // The menu's enabling is refreshed when it is about to show, so the signal is emitted before
    // the actions are checked.
    emit menu->aboutToShow();
    for (const char* name : {"supprimer", "dep", "cop", "Modifier1", "ModifierButton", "SupprimerButton"})
        QVERIFY2(w->findChild<QAction*>(name)->isEnabled(), name);
    emit w->findChild<QMenu*>("Lstpopmn")->aboutToShow();
    QVERIFY(w->findChild<QAction*>("Supprimer2")->isEnabled());

    // A hint shown then left brings the counts back.
    QStatusTipEvent hint(QStringLiteral("Supprime"));
    QApplication::sendEvent(w.get(), &hint);
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Supprime"));
    // An empty status tip stands for the hint being left.
    QStatusTipEvent left{QString()};
    QApplication::sendEvent(w.get(), &left);
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("5 Elément(s) dans ce dossier, 5 sélectionné(s)"));
}

void TestItemCommands::damagedFolderRefusesChanges()
{
    QByteArray damaged = five;
    // Dropping the last three bytes makes the file unreadable as a whole, which the window reports
    // as a damaged folder.
    damaged.chop(3);
    writeFile(c->data() + "France.pmf", damaged);
    startWindow();
    QVERIFY(w->folderDamaged());
    w->listView()->selectAll();
    auto* menu = w->findChild<QMenu*>("El");
    emit menu->aboutToShow();
    QVERIFY(!w->findChild<QAction*>("supprimer")->isEnabled());
    QVERIFY(!w->findChild<QAction*>("Creer1")->isEnabled());
    QVERIFY(!w->findChild<QAction*>("SupprimerButton")->isEnabled());
    // In-place edits are refused as well as the commands.
    QVERIFY(!w->listView()->model()->setData(w->listView()->model()->index(0, 1), QStringLiteral("x")));
    // Calling the slot directly skips the disabled action and shows that the slot itself writes
    // nothing.
    QMetaObject::invokeMethod(w.get(), "supprimerClick");
    QCOMPARE(readAll(c->data() + "France.pmf"), damaged);
}

void TestItemCommands::copyAndMove_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("destination"); // pre-order index: 0 France, 1 Francs, 2 Euros, 3 Billets
    QTest::addColumn<QStringList>("source");
    // Captions expected in the destination's file; rows 1 and 3, that is 002 and 004, are the
    // selected ones.
    QTest::addColumn<QStringList>("target");

    const QStringList all{"001", "002", "003", "004", "005"};
    // Euros has a file of its own, Francs none.
    QTest::newRow("copy 2 and 4") << "cop" << 2 << all << QStringList{"100", "002", "004"};
    QTest::newRow("copy to a folder without file") << "cop" << 1 << all << QStringList{"002", "004"};
    // Copying into the same folder appends the copies at the end of France's own list, and no
    // other file is written.
    QTest::newRow("copy to the folder itself")
        << "cop" << 0 << QStringList{"001", "002", "003", "004", "005", "002", "004"} << QStringList{};
    // -1 clicks Annuler, so Euros keeps only its 100.
    QTest::newRow("copy cancelled") << "cop" << -1 << all << QStringList{"100"};
    QTest::newRow("move 2 and 4") << "dep" << 2 << QStringList{"001", "003", "005"}
                                  << QStringList{"100", "002", "004"};
    QTest::newRow("move to a folder without file")
        << "dep" << 1 << QStringList{"001", "003", "005"} << QStringList{"002", "004"};
    QTest::newRow("move to the folder itself") << "dep" << 0 << all << QStringList{};
    QTest::newRow("move cancelled") << "dep" << -1 << all << QStringList{"100"};
    QTest::newRow("copy from the pop-up") << "Copier2" << 2 << all << QStringList{"100", "002", "004"};
    QTest::newRow("move from the pop-up")
        << "Deplacer2" << 2 << QStringList{"001", "003", "005"} << QStringList{"100", "002", "004"};
}

void TestItemCommands::copyAndMove()
{
    QFETCH(QString, command);
    QFETCH(int, destination);
    QFETCH(QStringList, source);
    QFETCH(QStringList, target);
    // Euros starts with one item, 100, so that copies can be seen appended after it.
    const QByteArray euros = ListFile::serialize({coin("100", "euro", "")});
    writeFile(c->data() + "Euros.pmf", euros);
    startWindow();
    selectRows(w->listView(), {1, 3});
    answerChooser(*w, destination);
    w->findChild<QAction*>(command.toLatin1())->trigger();

    QCOMPARE(captions(readList(c->data() + "France.pmf")), source);
    QCOMPARE(captions(w->itemModel()->items()), source);
    // A copy or move to another folder clears the selection; after a cancel or a copy into the
    // same folder it may remain.
    QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty() || destination < 0 || destination == 0);
    // The destination file is named after the folder at that pre-order index, so for Francs, which
    // had none, a new file must hold the two items.
    if (destination > 0)
        QCOMPARE(captions(readList(c->data() + w->tree().at(destination).name + ".pmf")), target);
    else
        QCOMPARE(readAll(c->data() + "Euros.pmf"), euros);
    if (destination == 2) {
        // The copies carry every value and the four numbers of their record.
        const ItemList onDisk = readList(c->data() + "Euros.pmf");
        QCOMPARE(onDisk[1], coin("002", "b", ""));
    }
    // Neither a copy, a move nor a cancel shows any prompt.
    QVERIFY(prompter->shown.isEmpty());
}

void TestItemCommands::moveKeepsItemsWhenDestinationFails()
{
    // A destination that cannot be read whole is never rewritten.
    const QByteArray damaged = ListFile::serialize({coin("100", "euro", "")}).chopped(2);
    writeFile(c->data() + "Euros.pmf", damaged);
    startWindow();
    selectRows(w->listView(), {1, 3});
    answerChooser(*w, 2);
    w->findChild<QAction*>("dep")->trigger();
    QCOMPARE(prompter->shown.size(), 1);
    // A single message names the unreadable file, and all three checks below show that neither
    // list nor the model changed.
    QVERIFY(prompter->shown[0].text.contains("Euros.pmf"));
    QCOMPARE(readAll(c->data() + "France.pmf"), five);
    QCOMPARE(w->itemModel()->rowCount(), 5);
    QCOMPARE(readAll(c->data() + "Euros.pmf"), damaged);
}

void TestItemCommands::propertiesShowTheFolder()
{
    startWindow();
    auto* file = w->findChild<QMenu*>("Fi");
    // Props is enabled when the File menu is about to show, so the signal is emitted first.
    emit file->aboutToShow();
    QVERIFY(w->findChild<QAction*>("Props")->isEnabled());
    w->findChild<QAction*>("Props")->trigger();
    QVERIFY(w->propertiesWindow()->isVisible());
    // While the properties window is shown, the main window is disabled.
    QVERIFY(!w->isEnabled());
}

void TestItemCommands::createAndModifyThroughTheEditor()
{
    startWindow();
    TForm2* editor = w->itemEditor();
    w->findChild<QAction*>("Creer1")->trigger();
    QVERIFY(editor->isVisible());
    // The main window takes no input while the editor is shown.
    QCOMPARE(QApplication::activeModalWidget(), editor);
    // arType holds value 0 of the item, the text checked on disk below.
    auto* type = editor->findChild<QLineEdit*>("arType");
    type->setText(QStringLiteral("2 euros Semeuse"));
    editor->findChild<QPushButton*>("OKbutton")->click();
    QVERIFY(!editor->isVisible());
    QVERIFY(!QApplication::activeModalWidget());

    // Saved at once, sorted with the stored key, with the next reference.
    ItemList onDisk = readList(c->data() + "France.pmf");
    // The new item gets 006, the reference after the highest one, and is saved with all 19 values.
    QCOMPARE(captions(onDisk), (QStringList{"001", "002", "003", "004", "005", "006"}));
    QCOMPARE(onDisk.last().valueText(0), QStringLiteral("2 euros Semeuse"));
    QCOMPARE(onDisk.last().valueCount(), 19);
    QCOMPARE(captions(w->itemModel()->items()), captions(onDisk));

    // Double click opens the selected item for modification.
    selectRows(w->listView(), {1});
    // The same editor object is reused, so the type field found above now shows the double-clicked
    // item's value.
    emit w->listView()->doubleClicked(w->listView()->model()->index(1, 1));
    QVERIFY(editor->isVisible());
    QCOMPARE(type->text(), QStringLiteral("b"));
    type->setText(QStringLiteral("b modifié"));
    editor->findChild<QPushButton*>("OKbutton")->click();
    onDisk = readList(c->data() + "France.pmf");
    QCOMPARE(onDisk[1].valueText(0), QStringLiteral("b modifié"));
    // Modifying rewrites row 1 in place and leaves the count at six.
    QCOMPARE(onDisk.size(), 6);
}

QTEST_MAIN(TestItemCommands)
#include "tst_itemcommands.moc"
