/*
 * Tests the keyboard and mouse paths of the main window, set up and torn down through
 * MainWindowFixture, which supplies the collection, window, prompter, shell recorder and the
 * press, clickRows and cellCentre helpers. startWithItems writes a list of numbered items, turns
 * the double-click option off, then starts and exposes the window, so every test starts from real
 * visible rows. The tests cover status counts after deletion, Return and keypad Enter, Delete in
 * whichever list has focus, keys inside the in-place editor, toolbar letters, the list pop-up,
 * type-ahead search and the help shortcuts.
 */
#include "itemdialogs/ui/tform2.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/tcol.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindowfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace {

ItemRecord buy(const char* type)
{
    return ItemRecord(type, {"2001", "France", "", "1", ""});
}

ItemRecord site(const char* name)
{
    return ItemRecord(name, {"http://example.org", "Divers", ""});
}

} // namespace

class TestKeyboard : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { tearDownWindowFixture(); }

    void statusCountsWhatIsLeftAfterADeletion_data();
    void statusCountsWhatIsLeftAfterADeletion();
    void enterOpensTheSelectedItem_data();
    void enterOpensTheSelectedItem();
    void deleteKeyDeletesInTheFocusedList_data();
    void deleteKeyDeletesInTheFocusedList();
    void inPlaceEditorKeepsItsKeys();
    void toolbarLetters_data();
    void toolbarLetters();
    void fieldsButtonSharesItsLetterWithCreate();
    void listPopupPropertiesFollowsTheSelection();
    void typedLettersFindTheItem();
    void f1OpensTheHelpContents();

private:
    void startWithItems(int count);
};

void TestKeyboard::init()
{
    setUpWindowFixture();
}

// References are zero-padded to three digits and types follow the row number: with 12 items, row 0
// is 001 t1 and row 11 is 012 t12.
void TestKeyboard::startWithItems(int count)
{
    ItemList items;
    for (int i = 1; i <= count; ++i)
        items << coin(QByteArray::number(i).rightJustified(3, '0'), "t" + QByteArray::number(i), "");
    writeFile(c->data() + "France.pmf", ListFile::serialize(items));
    // Double-clic set to 0 turns the double-click option off, which enterOpensTheSelectedItem
    // relies on.
    c->setSetting("Double-clic", "0", Keys::Options);
    startWindow();
    w->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestKeyboard::statusCountsWhatIsLeftAfterADeletion_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("the first") << QList<int>{0};
    QTest::newRow("the last") << QList<int>{11};
    QTest::newRow("scattered") << QList<int>{1, 4, 5, 9};
    QTest::newRow("every other one, last included") << QList<int>{1, 3, 5, 7, 9, 11};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

void TestKeyboard::statusCountsWhatIsLeftAfterADeletion()
{
    QFETCH(QList<int>, rows);
    startWithItems(12);
    clickRows(w->listView(), rows);
    QCOMPARE(w->statusPanel(1)->text(),
             QStringLiteral("12 Elément(s) dans ce dossier, %1 sélectionné(s)").arg(rows.size()));
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Delete);
    // For example, the scattered row deletes four items and leaves eight.
    const int left = 12 - int(rows.size());
    QCOMPARE(w->itemModel()->rowCount(), left);
    // The expected selection count is read back from the view, since what stays selected after a
    // deletion is not fixed by this test.
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("%1 Elément(s) dans ce dossier, %2 sélectionné(s)")
                                            .arg(left)
                                            .arg(w->listView()->selectionModel()->selectedRows().size()));
}

void TestKeyboard::enterOpensTheSelectedItem_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
}

void TestKeyboard::enterOpensTheSelectedItem()
{
    QFETCH(int, key);
    startWithItems(5);
    clickRows(w->listView(), {2});
    // Without the double-click option, a double click leaves the item closed...
    QTest::mouseDClick(w->listView()->viewport(), Qt::LeftButton, {}, cellCentre(w->listView(), 2, 0));
    QVERIFY(!w->itemEditor()->isVisible());
    // ...and the keyboard opens it all the same.
    clickRows(w->listView(), {2});
    // The keypad key arrives with KeypadModifier, as a real keypad press would.
    press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(w->itemEditor()->isVisible());
    // Row 2 holds t3.
    QCOMPARE(w->itemEditor()->findChild<QLineEdit*>("arType")->text(), QStringLiteral("t3"));
    w->itemEditor()->reject();
}

void TestKeyboard::deleteKeyDeletesInTheFocusedList_data()
{
    // Ctrl+A brings up the to-buy pane and Ctrl+N the web pane; each list starts with two entries
    // and the item list with three, so each deletion leaves one fewer.
    QTest::addColumn<int>("paneKey"); // the pane switch, 0 for the folders
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("left");

    QTest::newRow("item list") << 0 << "Etes-vous sûr de vouloir supprimer cet élément de la liste ?" << 2;
    QTest::newRow("to-buy list") << int(Qt::Key_A)
                                 << "Êtes-vous sûr de vouloir supprimer l'élément sélectionné ?" << 1;
    QTest::newRow("web list") << int(Qt::Key_N)
                              << "Êtes-vous sûr de vouloir supprimer l'adresse web sélectionnée ?" << 1;
}

void TestKeyboard::deleteKeyDeletesInTheFocusedList()
{
    QFETCH(int, paneKey);
    QFETCH(QString, question);
    QFETCH(int, left);
    // Two to-buy records and two web addresses are written before the window starts, so both panes
    // have rows to delete.
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("Jeton"), buy("Louis")}));
    writeFile(c->dir.path() + "/Data/Urls.pml", ListFile::serialize({site("Numista"), site("Monnaies")}));
    startWithItems(3);
    QTableView* list = w->listView();
    if (paneKey) {
        w->treeView()->setFocus();
        press(paneKey, Qt::ControlModifier);
        list = paneKey == Qt::Key_A ? static_cast<QTableView*>(w->buyView()) : w->webView();
    }
    QVERIFY(list->isVisible());
    clickRows(list, {0});
    QCOMPARE(QApplication::focusWidget(), list);
    // Earlier prompts are cleared so that only the question raised by Delete is compared.
    prompter->shown.clear();
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Delete);
    QCOMPARE(prompter->shownTexts(), QStringList{question});
    QCOMPARE(list->model()->rowCount(), left);
    // The folders are left alone.
    QCOMPARE(w->tree().count(), 4);
}

void TestKeyboard::inPlaceEditorKeepsItsKeys()
{
    startWithItems(3);
    QTableView* list = w->listView();
    clickRows(list, {1});
    // A click on the selected cell edits it in place.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 1));
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // Home then Delete removes the first letter of t2, leaving 2, which is stored when Return
    // closes the editor.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    // The edit is stored once the editor has closed.
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QVERIFY(prompter->shown.isEmpty());
    QVERIFY(!w->itemEditor()->isVisible());
    QCOMPARE(w->itemModel()->rowCount(), 3);
    QCOMPARE(w->itemModel()->items()[1].valueText(0), QStringLiteral("2"));
    // The Delete key deleted a letter, not the item.
    QCOMPARE(readList(c->data() + "France.pmf")[1].valueText(0), QStringLiteral("2"));
}

void TestKeyboard::toolbarLetters_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    // Each row pairs a toolbar action with its caption and its Alt letter: M opens row 1 (t2) in
    // the editor, S deletes it after the queued Oui, Q closes the window.
    QTest::newRow("Modifier") << "ModifierButton"
                              << "&Modifier" << int(Qt::Key_M);
    QTest::newRow("Supprimer") << "SupprimerButton"
                               << "&Supprimer" << int(Qt::Key_S);
    QTest::newRow("Quitter") << "QuitterButton"
                             << "&Quitter" << int(Qt::Key_Q);
}

void TestKeyboard::toolbarLetters()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(int, key);
    startWithItems(3);
    auto* bar = w->findChild<QToolBar*>("ToolBar1");
    auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(w->findChild<QAction*>(action)));
    QVERIFY(button);
    // The caption keeps its letter, which the style underlines.
    QCOMPARE(button->text(), caption);
    clickRows(w->listView(), {1});
    // Only the S row uses this answer; the other rows leave it in the queue.
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(key, Qt::AltModifier);
    if (key == Qt::Key_M) {
        QTRY_VERIFY(w->itemEditor()->isVisible());
        QCOMPARE(w->itemEditor()->findChild<QLineEdit*>("arType")->text(), QStringLiteral("t2"));
        w->itemEditor()->reject();
    } else if (key == Qt::Key_S) {
        QTRY_COMPARE(w->itemModel()->rowCount(), 2);
        QCOMPARE(prompter->shownTexts(),
                 QStringList{"Etes-vous sûr de vouloir supprimer cet élément de la liste ?"});
    } else {
        QTRY_VERIFY(!w->isVisible());
    }
}

void TestKeyboard::fieldsButtonSharesItsLetterWithCreate()
{
    startWithItems(3);
    auto* bar = w->findChild<QToolBar*>("ToolBar1");
    QWidget* fields = bar->widgetForAction(w->findChild<QAction*>("Choixdechamps2"));
    QCOMPARE(qobject_cast<QAbstractButton*>(fields)->text(), QStringLiteral("&Champs"));
    // "&Créer..." shares the letter: each press moves on to the other button.
    for (int i = 0; i < 2 && QApplication::focusWidget() != fields; ++i)
        press(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), fields);
    // Space presses the focused button, which shows the TCol window.
    press(Qt::Key_Space);
    QTRY_VERIFY(w->findChild<TCol*>()->isVisible());
}

void TestKeyboard::listPopupPropertiesFollowsTheSelection()
{
    startWithItems(3);
    QTableView* list = w->listView();
    QAction* properties = w->findChild<QAction*>("Proprietes2");
    auto* popup = w->findChild<QMenu*>("Lstpopmn");
    // Five pixels above the bottom of the viewport, which the next check confirms lies below the
    // three rows.
    const QPoint below(10, list->viewport()->height() - 5);
    QVERIFY(!list->indexAt(below).isValid());

    // Below the rows nothing is selected: nothing to show.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    // The signal is emitted directly to open the pop-up at that point.
    list->customContextMenuRequested(below);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(!properties->isEnabled());
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());

    // On an item it opens that item, as "&Modifier" does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 2));
    list->customContextMenuRequested(cellCentre(list, 2));
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(properties->isEnabled());
    // Two Down presses make Proprietes2 the active action, as the next check confirms.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(popup->activeAction(), properties);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(w->itemEditor()->isVisible());
    QCOMPARE(w->itemEditor()->findChild<QLineEdit*>("arType")->text(), QStringLiteral("t3"));
    w->itemEditor()->reject();
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

// Letters typed in the list go to the next item whose cell starts with them,
// whatever their case.
void TestKeyboard::typedLettersFindTheItem()
{
    startWithItems(12);
    QTableView* list = w->listView();
    // A click on row 0's type cell (t1) makes that row current and gives the list focus.
    const QPoint type = list->visualRect(w->itemModel()->index(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, type);
    QCOMPARE(list->currentIndex().row(), 0);
    QTest::keyClicks(QApplication::focusWidget(), "T1");
    // The first letter searches past the current row and stops at row 1 (t2); the two-letter key
    // T1 then first matches at row 9 (t10), not back at row 0.
    QCOMPARE(list->currentIndex().row(), 9);
    QCOMPARE(w->itemModel()->items().at(list->currentIndex().row()).valueText(0), QStringLiteral("t10"));
}

// F1 and "Aide" > "Sommaire de l'aide" open the contents of the help pages
// beside the program; Ctrl+P prints the folder's list as Ctrl+I does.
void TestKeyboard::f1OpensTheHelpContents()
{
    startWithItems(1);
    press(Qt::Key_F1);
    // The shell recorder keeps each URL the program asked to open, in order.
    QCOMPARE(shell->opened.size(), 1);
    const QString page = shell->opened[0].toLocalFile();
    // The help contents page must sit in a help folder beside the program and must exist on disk.
    QCOMPARE(page, QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html"));
    QVERIFY2(QFileInfo::exists(page), qPrintable(page));
    QVERIFY(prompter->shown.isEmpty());
    // Sommaire de l'aide is the first action of the Aide menu.
    QAction* contents = w->findChild<QMenu*>("Aide")->actions().value(0);
    QCOMPARE(contents->text(), QStringLiteral("&Sommaire de l'aide"));
    contents->trigger();
    QCOMPARE(shell->opened.size(), 2);
    QCOMPARE(w->findChild<QAction*>("Listedeslmentsdudossier1")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_P)}));
}
