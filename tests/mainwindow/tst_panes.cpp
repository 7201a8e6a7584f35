/*
 * Exercises the main window's three panes (folders, to-buy list and web addresses) through a
 * fixture that writes data files into a temporary directory before startWindow builds the window.
 * The tests then drive menus, actions, dialogs and keys, and check both the models and the files
 * on disk. Modal dialogs are answered by lambdas queued with QTimer::singleShot(0) before the call
 * that opens them, so each lambda runs inside that dialog's event loop. Message boxes and text
 * prompts go through a scripted prompter: tests queue its answers and texts beforehand and inspect
 * its shown list afterwards. URLs end up in a shell object's opened list instead of a real
 * desktop.
 */
#include "common/ui/desktopshell.h"
#include "itemdialogs/ui/amountedit.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/findbox.h"
#include "mainwindow/ui/folderpane.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/listsearch.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/tnewbuy.h"
#include "mainwindow/ui/turlfrm.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindowfixture.h"
#include "recordingshell.h"
#include "rules/ui/rulescontroller.h"
#include "rules/ui/tlaws.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds a to-buy record with the caption as its type. The third value is the price text, read
// back later through valueText(2). The fourth value is "1", which createBuyEntry also expects in
// entries made through the dialog.
ItemRecord buy(const char* type, const char* prix)
{
    return ItemRecord(type, {"2001", "France", prix, "1", ""});
}

// Builds a web record whose first value is the address that Visiter opens. An empty third value
// means the row has no link cell to click.
ItemRecord site(const char* name, const char* url)
{
    return ItemRecord(name, {url, "Divers", ""});
}

} // namespace

// Each slot with a _data twin runs once per row added there, and its QFETCH names must match that
// twin's column names and types exactly. MainWindowFixture supplies the window w, the data
// directory c, the prompter, the shell and file helpers.
class TestPanes : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paneSwitch_data();
    void paneSwitch();
    void newMenuFollowsThePane_data();
    void newMenuFollowsThePane();
    void editButtonsFollowThePane();
    void folderPaneToggles();
    void listsReadAtStartAndWrittenAtClose();
    void createBuyEntry_data();
    void createBuyEntry();
    void modifyBuyEntryInPlace();
    void unreadablePriceStopsModify();
    void deleteBuyEntries_data();
    void deleteBuyEntries();
    void buyHeaderSorts();
    void damagedBuyFileKept_data();
    void damagedBuyFileKept();
    void headerWithoutFolder();
    void itemShortcutsFollowThePane();
    void webAddresses();
    void visitAndLinks();
    void linksWithoutAProgramAreSaid();
    void ctrlAInsideTheItemList();
    void quickSearchThroughTheFindBox();
    void referenceSearch();
    void rulesStyleTheLists();

private:
    // Fills the to-buy dialog once it shows, then presses OK (or Annuler for an empty type).
    void answerBuyDialog(const QString& type, double prix);
};

void TestPanes::init()
{
    // Runs before every test function, so each one builds its own window from the files it writes
    // before calling startWindow.
    setUpWindowFixture();
}

void TestPanes::cleanup()
{
    // Runs after every test function, including failed ones, so a failing row does not leave its
    // window or files to the next row.
    tearDownWindowFixture();
}

void TestPanes::answerBuyDialog(const QString& type, double prix)
{
    // A zero-delay timer fires once the event loop spins, which first happens inside the dialog's
    // modal loop started by the caller's next statement. With w as the context object, Qt drops
    // the call if the window is destroyed first. A failing QVERIFY here only leaves the lambda,
    // and the dialog is then never answered.
    QTimer::singleShot(0, w.get(), [this, type, prix] {
        TNewbuy* d = w->buyView()->dialog();
        QVERIFY(d->isVisible());
        d->findChild<QLineEdit*>("artype")->setText(type);
        d->findChild<AmountEdit*>("prix")->setAmount(prix);
        // An empty type is used to mean cancel, so callers can test the dialog's Annuler path with
        // the same helper.
        d->findChild<QPushButton*>(type.isEmpty() ? "Annuler" : "OK")->click();
    });
}

void TestPanes::paneSwitch_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("counts");
    // Every header starts with six spaces. The folders header also names the selected folder,
    // which is "France" from the fixture's default data.
    QTest::newRow("folders") << Tform1::kFoldersPane << "      Mes dossiers :  France"
                             << "Ma collection - Pelmora 6"
                             << "ListView"
                             << "4 Dossier(s)";
    // The two counts come from the files written in the test: two to-buy entries and one web
    // address.
    QTest::newRow("to buy") << Tform1::kBuyPane << QString::fromUtf8("      À acheter")
                            << QString::fromUtf8("Liste À acheter - Pelmora 6") << "Lvs"
                            << QString::fromUtf8("2 Elément(s)");
    QTest::newRow("web") << Tform1::kWebPane << "      Navigation"
                         << "Navigation - Pelmora 6"
                         << "lvweb"
                         << "1 Adresse(s) Web";
}

void TestPanes::paneSwitch()
{
    QFETCH(QString, pane);
    QFETCH(QString, header);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(QString, counts);
    // The lists are read only when the window starts, so the files must exist before startWindow.
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("Jeton", ""), buy("Louis", "300 \x80")}));
    writeFile(c->dir.path() + "/Data/Urls.pml", ListFile::serialize({site("Numista", "http://numista.com")}));
    startWindow();
    // The title right after start differs from the one a pane click sets, so the startup text is
    // checked on its own here.
    QCOMPARE(w->windowTitle(), QStringLiteral("Ma collection - Pelmora 6.0"));
    // Switching to the web pane first makes sure the later click really changes pane, even for the
    // pane active at start.
    w->tookItemClick(Tform1::kWebPane);
    w->tookItemClick(pane);
    QCOMPARE(w->paneTitle()->text(), header);
    QCOMPARE(w->windowTitle(), title);
    // Exactly one of the three tables, found by object name, should be visible for each pane.
    for (const char* name : {"ListView", "Lvs", "lvweb"})
        QCOMPARE(w->findChild<QTableView*>(name)->isVisible(), shown == QLatin1String(name));
    QCOMPARE(w->statusPanel(0)->text(), counts);
    // The folder pane never shows beside the two lists, though it stays ticked.
    QCOMPARE(w->folderPane()->isVisible(), pane == Tform1::kFoldersPane);
    // The second status panel is filled only in the folders pane and is empty in the two list
    // panes.
    QCOMPARE(w->statusPanel(1)->text().isEmpty(), pane != Tform1::kFoldersPane);
    auto* view = w->findChild<QMenu*>("Af");
    // The test never opens the menu, so emitting aboutToShow by hand runs the code that refreshes
    // the check marks.
    emit view->aboutToShow();
    QCOMPARE(w->findChild<QAction*>("Mesdossiers1")->isChecked(), pane == Tform1::kFoldersPane);
    QCOMPARE(w->findChild<QAction*>("ListeAacheter1")->isChecked(), pane == Tform1::kBuyPane);
    QCOMPARE(w->findChild<QAction*>("Navigation1")->isChecked(), pane == Tform1::kWebPane);
}

void TestPanes::newMenuFollowsThePane_data()
{
    QTest::addColumn<QString>("pane");
    // The four flags are indexed in the same order as the menu and dropDown arrays below.
    QTest::addColumn<QList<bool>>("enabled"); // Elément, Dossier, Sous-dossier, Adresse Web
    QTest::newRow("folders") << Tform1::kFoldersPane << QList<bool>{true, true, true, false};
    QTest::newRow("to buy") << Tform1::kBuyPane << QList<bool>{true, false, false, false};
    QTest::newRow("web") << Tform1::kWebPane << QList<bool>{false, false, false, true};
}

void TestPanes::newMenuFollowsThePane()
{
    QFETCH(QString, pane);
    QFETCH(QList<bool>, enabled);
    startWindow();
    w->tookItemClick(pane);
    emit w->findChild<QMenu*>("Nouveau1")->aboutToShow();
    // Each new-item command exists twice, once in the Nouveau menu and once in the toolbar
    // drop-down, and both copies must agree.
    const char* menu[4] = {"Element1", "Dossier", "Sousdossier", "AdresseWeb1"};
    const char* dropDown[4] = {"Unnouvellment1", "Unnouveaudossier1", "Unsousdossier1", "AdresseWeb2"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w->findChild<QAction*>(menu[i])->isEnabled(), enabled[i]);
        QCOMPARE(w->findChild<QAction*>(dropDown[i])->isEnabled(), enabled[i]);
    }
    emit w->findChild<QMenu*>("Fi")->aboutToShow();
    // Properties and both searches act on folder items only, so they are enabled only in the
    // folders pane.
    QCOMPARE(w->findChild<QAction*>("Props")->isEnabled(), pane == Tform1::kFoldersPane);
    emit w->findChild<QMenu*>("El")->aboutToShow();
    QCOMPARE(w->findChild<QAction*>("Rechercheparreference1")->isEnabled(), pane == Tform1::kFoldersPane);
    QCOMPARE(w->findChild<QAction*>("Rechercherapide1")->isEnabled(), pane == Tform1::kFoldersPane);
}

void TestPanes::editButtonsFollowThePane()
{
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("Jeton", "")}));
    startWindow();
    auto* modify = w->findChild<QAction*>("ModifierButton");
    auto* remove = w->findChild<QAction*>("SupprimerButton");
    w->tookItemClick(Tform1::kBuyPane);
    // With nothing selected in the to-buy list, Modifier stays disabled even though the pane has
    // an entry.
    QVERIFY(!modify->isEnabled());
    selectRows(w->buyView(), {0});
    QVERIFY(modify->isEnabled() && remove->isEnabled());
    // No item selected in the folders pane: the to-buy selection does not count.
    w->tookItemClick(Tform1::kFoldersPane);
    QVERIFY(!modify->isEnabled() && !remove->isEnabled());
    // Row 1 of the fixture's item list is selected to show that the buttons follow the active
    // pane's own selection.
    selectRows(w->listView(), {1});
    QVERIFY(modify->isEnabled());
}

void TestPanes::folderPaneToggles()
{
    startWindow();
    auto* tick = w->findChild<QAction*>("Dossiers1");
    QVERIFY(tick->isChecked() && w->folderPane()->isVisible());
    // The close button on the folder pane unticks the menu action and stores "0" in the Dossiers
    // setting at once.
    w->findChild<QToolButton*>("FermerDossiers")->click();
    QVERIFY(!tick->isChecked());
    QVERIFY(!w->folderPane()->isVisible());
    QCOMPARE(c->setting(Keys::Dossiers), QStringLiteral("0"));
    // Hidden it stays hidden in the folders pane, ticked it comes back with it.
    w->tookItemClick(Tform1::kBuyPane);
    w->tookItemClick(Tform1::kFoldersPane);
    QVERIFY(!w->folderPane()->isVisible());
    // Triggering the ticked action brings the pane back and stores "1" again.
    tick->trigger();
    QVERIFY(w->folderPane()->isVisible());
    QCOMPARE(c->setting(Keys::Dossiers), QStringLiteral("1"));
}

void TestPanes::listsReadAtStartAndWrittenAtClose()
{
    const QByteArray buys = ListFile::serialize({buy("Jeton", ""), buy("Louis", "300 \x80")});
    const QByteArray webs = ListFile::serialize({site("Numista", "http://numista.com")});
    writeFile(c->data() + "Achats.pmb", buys);
    writeFile(c->dir.path() + "/Data/Urls.pml", webs);
    startWindow();
    QCOMPARE(captions(w->buyView()->model()->entries()), (QStringList{"Jeton", "Louis"}));
    QCOMPARE(captions(w->webView()->model()->entries()), QStringList{"Numista"});
    // Lists left as they were read are not written again at close.
    QFile::remove(c->data() + "Achats.pmb");
    QFile::remove(c->dir.path() + "/Data/Urls.pml");
    QVERIFY(w->close());
    QCOMPARE(readAll(c->data() + "Achats.pmb"), QByteArray("<missing>"));
    QCOMPARE(readAll(c->dir.path() + "/Data/Urls.pml"), QByteArray("<missing>"));
}

void TestPanes::createBuyEntry_data()
{
    QTest::addColumn<double>("prix");
    QTest::addColumn<QString>("stored");
    // A zero price is stored as an empty text. 12.5 is stored with a comma and the currency sign,
    // as "12,5 €".
    QTest::newRow("no price") << 0.0 << QString();
    QTest::newRow("euros") << 12.5 << QString::fromUtf8("12,5 €");
}

void TestPanes::createBuyEntry()
{
    QFETCH(double, prix);
    QFETCH(QString, stored);
    startWindow();
    w->tookItemClick(Tform1::kBuyPane);
    // The answer is queued before F2, the shortcut that opens the to-buy dialog in this pane.
    answerBuyDialog("Écu", prix);
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->buyView()->model()->rowCount(), 1);
    // Written at once, and the folders' files are untouched.
    const ItemList onDisk = readList(c->data() + "Achats.pmb");
    QCOMPARE(onDisk.size(), 1);
    QCOMPARE(onDisk[0].captionText(), QString::fromUtf8("Écu"));
    QCOMPARE(onDisk[0].valueText(2), stored);
    QCOMPARE(onDisk[0].valueText(3), QStringLiteral("1"));
    // c->france holds the folder file's original bytes, so any write to it would show here.
    QCOMPARE(readAll(c->data() + "France.pmf"), c->france);
    QCOMPARE(w->statusPanel(0)->text(), QString::fromUtf8("1 Elément(s)"));
}

void TestPanes::modifyBuyEntryInPlace()
{
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("Jeton", ""), buy("Louis", "300 \x80")}));
    startWindow();
    w->tookItemClick(Tform1::kBuyPane);
    selectRows(w->buyView(), {0});
    // Nothing selected in the item list: the command still goes to the to-buy entry.
    QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
    answerBuyDialog("Jeton de Paris", 4);
    // The Modifier1 entry is refreshed by the El menu's aboutToShow, so the menu is "opened"
    // before the action is triggered.
    emit w->findChild<QMenu*>("El")->aboutToShow();
    w->findChild<QAction*>("Modifier1")->trigger();
    QCOMPARE(captions(readList(c->data() + "Achats.pmb")), (QStringList{"Jeton de Paris", "Louis"}));
    QCOMPARE(readList(c->data() + "Achats.pmb")[0].valueText(2), QString::fromUtf8("4 €"));
    // After the edit the changed entry stays selected, still at row 0.
    QCOMPARE(w->buyView()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w->buyView()->selectionModel()->selectedRows().first().row(), 0);
}

void TestPanes::unreadablePriceStopsModify()
{
    // A bare "12" price makes ModifierClick report an error instead of opening the dialog, and the
    // file keeps its bytes.
    const QByteArray buys = ListFile::serialize({buy("Jeton", "12")});
    writeFile(c->data() + "Achats.pmb", buys);
    startWindow();
    w->tookItemClick(Tform1::kBuyPane);
    selectRows(w->buyView(), {0});
    // invokeMethod calls the slot by name directly, without going through an action.
    QMetaObject::invokeMethod(w.get(), "ModifierClick");
    QVERIFY(!w->buyView()->dialog()->isVisible());
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Error);
    QCOMPARE(readAll(c->data() + "Achats.pmb"), buys);
}

void TestPanes::deleteBuyEntries_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    // The question is singular for one selected row and plural for several, as the rows below
    // show.
    const QString one = QString::fromUtf8("Êtes-vous sûr de vouloir supprimer l'élément sélectionné ?");
    const QString many = QString::fromUtf8("Êtes-vous sûr de vouloir supprimer les éléments sélectionnés ?");
    QTest::newRow("one, yes") << QList<int>{1} << true << one << QStringList{"A", "C"};
    QTest::newRow("two, yes") << QList<int>{0, 2} << true << many << QStringList{"B"};
    QTest::newRow("two, no") << QList<int>{0, 2} << false << many << QStringList{"A", "B", "C"};
}

void TestPanes::deleteBuyEntries()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    const QByteArray buys = ListFile::serialize({buy("A", ""), buy("B", ""), buy("C", "")});
    writeFile(c->data() + "Achats.pmb", buys);
    startWindow();
    // Two folder items are selected first, so deleting in the to-buy pane is shown to leave them
    // alone.
    selectRows(w->listView(), {0, 1});
    w->tookItemClick(Tform1::kBuyPane);
    selectRows(w->buyView(), rows);
    // The answer is queued before the trigger because the prompter pops it while the message box
    // would be open.
    prompter->answers.enqueue(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
    w->findChild<QAction*>("SupprimerButton")->trigger();
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown[0].text, question);
    QCOMPARE(captions(w->buyView()->model()->entries()), left);
    // The deletion is written to disk at once, and on No the file still lists all three entries.
    QCOMPARE(captions(readList(c->data() + "Achats.pmb")), left);
    // The items of the folder are never touched, whatever the answer.
    QCOMPARE(w->itemModel()->rowCount(), 3);
    QCOMPARE(readAll(c->data() + "France.pmf"), c->france);
}

void TestPanes::buyHeaderSorts()
{
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("b", "2 \x80"), buy("B", "10 \x80"),
                                                             buy("a", "1 \x80"), buy("C", "")}));
    startWindow();
    w->tookItemClick(Tform1::kBuyPane);
    // The selected entry is followed through each sort rather than its row number, so "b" ends up
    // at row 3.
    selectRows(w->buyView(), {0}); // "b"
    QHeaderView* header = w->buyView()->horizontalHeader();
    auto click = [header](int column) { emit header->sectionClicked(column); };
    // Uppercase letters sort before lowercase ones, giving B, C, a, b.
    click(0); // byte order: capitals first
    QCOMPARE(captions(w->buyView()->model()->entries()), (QStringList{"B", "C", "a", "b"}));
    QCOMPARE(w->buyView()->selectionModel()->selectedRows().first().row(), 3);
    // The sorted column gets an icon through DecorationRole, which moves off column 0 when another
    // column is sorted.
    QVERIFY(!w->buyView()->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).isNull());
    // The order on disk changes at the next write only.
    QCOMPARE(captions(readList(c->data() + "Achats.pmb")), (QStringList{"b", "B", "a", "C"}));
    click(0); // the same column again reverses
    // Reversing B, C, a, b gives b, a, C, B.
    QCOMPARE(captions(w->buyView()->model()->entries()), (QStringList{"b", "a", "C", "B"}));
    // The price texts "2 …", "10 …", "1 …" and "" are compared as text, so descending gives 2, 10,
    // 1, then empty: b, B, a, C.
    click(3); // another column keeps the direction: Prix texts, descending
    QCOMPARE(captions(w->buyView()->model()->entries()), (QStringList{"b", "B", "a", "C"}));
    QVERIFY(w->buyView()->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).isNull());
    click(1);
    // Both clicks on the Année column keep b, B, a, C, so the sort keeps ties in order in both
    // directions.
    click(1); // Année, all equal: ties keep their order in both directions
    QCOMPARE(captions(w->buyView()->model()->entries()), (QStringList{"b", "B", "a", "C"}));
    // The direction goes ascending, descending, descending, descending, then ascending twice, so
    // this click sorts column 0 ascending to B, C, a, b, the order written at close.
    click(0);
    QVERIFY(w->close());
    QCOMPARE(captions(readList(c->data() + "Achats.pmb")), (QStringList{"B", "C", "a", "b"}));
}

void TestPanes::damagedBuyFileKept_data()
{
    QTest::addColumn<bool>("backupBlocked");
    QTest::newRow("kept aside") << false;
    QTest::newRow("no copy possible") << true;
}

void TestPanes::damagedBuyFileKept()
{
    QFETCH(bool, backupBlocked);
    QByteArray damaged = ListFile::serialize({buy("A", ""), buy("B", "")});
    // Cutting twelve bytes off the end leaves a file that cannot be read in full.
    damaged.chop(12);
    writeFile(c->data() + "Achats.pmb", damaged);
    if (backupBlocked)
        QDir().mkpath(c->data() + "Achats.pmb.bak/x");
    startWindow();
    QCOMPARE(prompter->shown.size(), backupBlocked ? 2 : 1);
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Error);
    if (!backupBlocked)
        QCOMPARE(readAll(c->data() + "Achats.pmb.bak"), damaged);
    // Unchanged, the damaged file is never replaced by what could be read,
    // kept aside or not.
    QVERIFY(w->close());
    QCOMPARE(readAll(c->data() + "Achats.pmb"), damaged);
}

void TestPanes::headerWithoutFolder()
{
    // A folder file with the single folder "Solo", so deleting it leaves the tree empty.
    writeFile(c->data() + "Dossiers.pmd", "Solo\r\n");
    startWindow();
    QCOMPARE(w->paneTitle()->text(), QStringLiteral("      Mes dossiers :  Solo"));
    prompter->answers.enqueue(Prompter::Answer::Yes);
    // Supprimer1Click is called directly on the folder command object, and the queued Yes confirms
    // it.
    w->findChild<FolderCommands*>()->Supprimer1Click();
    QCOMPARE(w->tree().count(), 0);
    // With no folder left, the header drops the colon and the folder name.
    QCOMPARE(w->paneTitle()->text(), QStringLiteral("      Mes dossiers"));
}

void TestPanes::itemShortcutsFollowThePane()
{
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("A", "")}));
    startWindow();
    // The menu opened in the to-buy pane leaves no command dead afterwards.
    w->tookItemClick(Tform1::kBuyPane);
    auto* menu = w->findChild<QMenu*>("El");
    // Emitting aboutToShow and then aboutToHide stands in for opening and closing the menu while
    // the to-buy pane is active.
    emit menu->aboutToShow();
    emit menu->aboutToHide();
    w->tookItemClick(Tform1::kFoldersPane);
    w->findChild<QAction*>("Rechercherapide1")->trigger();
    QVERIFY(w->findChild<ListSearch*>()->findBox()->isVisible());
    // In the to-buy pane the find box leaves the hidden item list alone.
    selectRows(w->listView(), {1});
    w->tookItemClick(Tform1::kBuyPane);
    // A search that finds nothing raises no message here, and the hidden list keeps its one
    // selected row.
    w->findChild<ListSearch*>()->findBox()->textBox()->setText("nothing like this");
    w->findChild<ListSearch*>()->findBox()->findNextButton()->click();
    QCOMPARE(w->listView()->selectionModel()->selectedRows().size(), 1);
    QVERIFY(prompter->shown.isEmpty());
    // Shift+Del there deletes the to-buy entry shown, never the hidden items.
    selectRows(w->buyView(), {0});
    prompter->answers.enqueue(Prompter::Answer::Yes);
    // The action named "supprimer" is the one the test's comment calls Shift+Del.
    w->findChild<QAction*>("supprimer")->trigger();
    QCOMPARE(w->buyView()->model()->rowCount(), 0);
    QCOMPARE(w->itemModel()->rowCount(), 3);
    // The folder file keeps its bytes, so only the to-buy entry was removed.
    QCOMPARE(readAll(c->data() + "France.pmf"), c->france);
}

void TestPanes::webAddresses()
{
    startWindow();
    w->tookItemClick(Tform1::kWebPane);
    // The same dialog object is reused for every open, so one pointer serves all the lambdas
    // below.
    TUrlfrm* d = w->webView()->dialog();
    // A name of blanks only is refused and the dialog stays open.
    QTimer::singleShot(0, w.get(), [this, d] {
        d->findChild<QLineEdit*>("Nom")->setText("   ");
        d->findChild<QPushButton*>("OK")->click();
        QVERIFY(d->isVisible());
        // The refusal goes through the prompter while the dialog stays open for a second try in
        // the same lambda.
        QCOMPARE(prompter->shown.last().text,
                 QString::fromUtf8("Vous devez spécifier un nom pour le site web"));
        d->findChild<QLineEdit*>("Nom")->setText("Numista");
        d->findChild<QLineEdit*>("url")->setText("https://numista.com");
        d->findChild<QPushButton*>("OK")->click();
    });
    w->findChild<QAction*>("AdresseWeb1")->trigger();
    QCOMPARE(captions(w->webView()->model()->entries()), QStringList{"Numista"});
    // Unlike the to-buy list, the web list is not written when an address is added; it is written
    // only at close.
    QVERIFY(!QFile::exists(c->dir.path() + "/Data/Urls.pml"));

    // Cancelling a modification, then creating, adds an address.
    selectRows(w->webView(), {0});
    // This answer is queued first and is used up by ModifierClick. The next one is queued only
    // after that call returns, so each lambda meets its own opening of the dialog.
    QTimer::singleShot(0, w.get(), [d] {
        d->findChild<QLineEdit*>("Nom")->setText("Autre nom");
        d->findChild<QPushButton*>("Annuler")->click();
    });
    QMetaObject::invokeMethod(w.get(), "ModifierClick");
    QTimer::singleShot(0, w.get(), [d] {
        QCOMPARE(d->findChild<QLineEdit*>("url")->text(), QStringLiteral("http://"));
        d->findChild<QLineEdit*>("Nom")->setText("CGB");
        d->findChild<QLineEdit*>("url")->setText("http://cgb.fr");
        d->findChild<QPushButton*>("OK")->click();
    });
    QMetaObject::invokeMethod(w.get(), "creerClick");
    QCOMPARE(captions(w->webView()->model()->entries()), (QStringList{"Numista", "CGB"}));

    selectRows(w->webView(), {0});
    prompter->answers.enqueue(Prompter::Answer::Yes);
    w->findChild<QAction*>("SupprimerButton")->trigger();
    QCOMPARE(prompter->shown.last().text,
             QString::fromUtf8("Êtes-vous sûr de vouloir supprimer l'adresse web sélectionnée ?"));
    QCOMPARE(captions(w->webView()->model()->entries()), QStringList{"CGB"});
    QVERIFY(w->close());
    // Only the remaining address reaches the file at close.
    QCOMPARE(captions(readList(c->dir.path() + "/Data/Urls.pml")), QStringList{"CGB"});
}

void TestPanes::visitAndLinks()
{
    writeFile(c->dir.path() + "/Data/Urls.pml",
              ListFile::serialize(
                  {site("Numista", "http://numista.com"),
                   ItemRecord("Club", {"/home/club/page.html", "Divers", "mailto:club@example.org"})}));
    startWindow();
    w->tookItemClick(Tform1::kWebPane);
    // With no row selected, Visiter opens nothing.
    QMetaObject::invokeMethod(w.get(), "VisiterClick"); // nothing selected
    QVERIFY(shell->opened.isEmpty());
    selectRows(w->webView(), {1});
    w->findChild<QAction*>("Visiter1")->trigger();
    // A plain path is opened as a local file URL.
    QCOMPARE(shell->opened, QList<QUrl>{QUrl::fromLocalFile("/home/club/page.html")});

    // Link cells: underlined in the link colour, opened by one click.
    const QModelIndex mail = w->webView()->model()->index(1, 3);
    QVERIFY(mail.data(Qt::FontRole).value<QFont>().underline());
    QCOMPARE(mail.data(Qt::ForegroundRole).value<QColor>(), QColor(22, 121, 169));
    QVERIFY(w->webView()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    // The caption column is bold, while a plain column such as column 1 has no font of its own.
    QVERIFY(!w->webView()->model()->index(1, 1).data(Qt::FontRole).isValid());
    const QRect cell = w->webView()->visualRect(mail);
    // A single left click on the link cell opens it; no double click is needed.
    QTest::mouseClick(w->webView()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(shell->opened.last(), QUrl("mailto:club@example.org"));
}

void TestPanes::linksWithoutAProgramAreSaid()
{
    writeFile(c->dir.path() + "/Data/Urls.pml",
              ListFile::serialize(
                  {ItemRecord("Club", {"http://club.example.org", "Divers", "mailto:club@example.org"})}));
    // The desktop of the tests has no browser and no mail program.
    shell.reset();
    DesktopShell desktop;
    Shell::setInstance(&desktop);
    startWindow();
    w->tookItemClick(Tform1::kWebPane);
    selectRows(w->webView(), {0});
    w->findChild<QAction*>("Visiter1")->trigger();
    const QRect cell = w->webView()->visualRect(w->webView()->model()->index(0, 3));
    QTest::mouseClick(w->webView()->viewport(), Qt::LeftButton, {}, cell.center());
    // The instance is cleared before the local desktop goes out of scope, so no pointer to it
    // outlives this function.
    Shell::setInstance(nullptr);

    // Each failed opening reports its own text, once for the page and once for the link.
    QCOMPARE(prompter->shownTexts(),
             (QStringList{DesktopShell::failureText(QUrl("http://club.example.org")),
                          DesktopShell::failureText(QUrl("mailto:club@example.org"))}));
    QCOMPARE(prompter->shown.first().kind, Prompter::Kind::Error);
}

void TestPanes::ctrlAInsideTheItemList()
{
    startWindow();
    w->listView()->setFocus();
    QTest::keyClick(w->listView(), Qt::Key_A, Qt::ControlModifier);
    // In the item list, Ctrl+A selects all three items and the active pane stays on folders.
    QCOMPARE(w->activePane(), Tform1::Pane::Folders);
    QCOMPARE(w->listView()->selectionModel()->selectedRows().size(), 3);
    w->treeView()->setFocus();
    QTest::keyClick(w->treeView(), Qt::Key_A, Qt::ControlModifier);
    // In the tree view the same keys make the to-buy pane active instead.
    QCOMPARE(w->activePane(), Tform1::Pane::ToBuy);
}

void TestPanes::quickSearchThroughTheFindBox()
{
    startWindow();
    w->findChild<QAction*>("Rechercherapide1")->trigger();
    FindBox* box = w->findChild<ListSearch*>()->findBox();
    QVERIFY(box->isVisible());
    // Find next stays disabled while the text box is empty.
    QVERIFY(!box->findNextButton()->isEnabled());
    box->textBox()->setText("5 FRANCS");
    box->findNextButton()->click();
    QCOMPARE(w->listView()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w->listView()->selectionModel()->selectedRows().first().data().toString(),
             QStringLiteral("002"));
    // The second click searches past the only match, finds nothing, clears the selection and
    // reports the text.
    box->findNextButton()->click();
    // Not found: nothing stays selected.
    QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(prompter->shown.last().text, QStringLiteral("Impossible de trouver \"5 FRANCS\"."));
}

void TestPanes::referenceSearch()
{
    startWindow();
    // The prompter hands out queued texts as the user's input to the reference prompt.
    prompter->texts.enqueue(QStringLiteral("00"));
    w->findChild<QAction*>("Rechercheparreference1")->trigger();
    QCOMPARE(prompter->shown.last().title, QStringLiteral("Chercher un élément"));
    QCOMPARE(prompter->shown.last().text, QString::fromUtf8("Référence de l'élément recherché :"));
    // "00" selects the item with reference 001.
    QCOMPARE(w->listView()->selectionModel()->selectedRows().first().data().toString(),
             QStringLiteral("001"));
    prompter->texts.enqueue(QStringLiteral("5"));
    w->findChild<QAction*>("Rechercheparreference1")->trigger();
    QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(prompter->shown.last().text, QString::fromUtf8("Impossible de trouver la référence \"5\""));
    // Cancelling leaves the selection alone.
    selectRows(w->listView(), {2});
    // No text is queued this time, so the prompt acts as cancelled and the row 2 selection stays.
    w->findChild<QAction*>("Rechercheparreference1")->trigger();
    QCOMPARE(w->listView()->selectionModel()->selectedRows().size(), 1);
}

void TestPanes::rulesStyleTheLists()
{
    writeFile(c->data() + "Rules.pmr",
              ListFile::serialize({ItemRecord("R1", {"0", "0", "5 francs", "clRed"}),
                                   ItemRecord("R2", {"0", "1", "5 francs", "clAqua"}),
                                   ItemRecord("R3", {"8", "2", "100", "clRed"})}));
    writeFile(c->data() + "Achats.pmb",
              ListFile::serialize({buy("Jeton", "2 \x80"), buy("Louis", "300 \x80")}));
    startWindow();
    const QAbstractItemModel* items = w->listView()->model();
    auto role = [](const QAbstractItemModel* m, int row, int column, int role) {
        return m->index(row, column).data(role);
    };
    // Row 1 is "5 francs": red text and an aqua background over the yellow of Cote.
    QCOMPARE(role(items, 1, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(role(items, 1, 5, Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    QCOMPARE(role(items, 0, 5, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    QVERIFY(role(items, 0, 1, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!role(items, 0, 0, Qt::ForegroundRole).isValid());
    // The price rule draws only in the to-buy list.
    QVERIFY(!role(w->buyView()->model(), 0, 1, Qt::FontRole).isValid());
    QVERIFY(role(w->buyView()->model(), 1, 1, Qt::FontRole).value<QFont>().bold());
    // Captions in the to-buy list are always bold, whatever the rules say.
    QVERIFY(role(w->buyView()->model(), 0, 0, Qt::FontRole).value<QFont>().bold());

    // Removing the red rule shows at once when the dialog closes, even for
    // the cell whose look was decided last.
    QCOMPARE(role(items, 1, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The spy is attached before the dialog opens, so the dataChanged sent when it closes is
    // counted.
    QSignalSpy repainted(items, &QAbstractItemModel::dataChanged);
    prompter->answers.enqueue(Prompter::Answer::Yes);
    // In the rules dialog, Supprimer removes the selected rule after the queued Yes, and Fermer
    // closes the dialog.
    QTimer::singleShot(0, w.get(), [this] {
        TLaws* laws = w->findChild<RulesController*>()->dialog();
        QVERIFY(laws->isVisible());
        QCOMPARE(laws->findChild<QListWidget*>("Regles")->count(), 3);
        laws->findChild<QPushButton*>("Supprimer")->click();
        laws->findChild<QPushButton*>("Fermer")->click();
    });
    // F7 opens the rules dialog, which the queued lambda then answers.
    QTest::keyClick(w.get(), Qt::Key_F7);
    QVERIFY(!repainted.isEmpty());
    QVERIFY(!role(items, 1, 0, Qt::ForegroundRole).isValid());
    // The rules file is written at once, with two rules left.
    QCOMPARE(readList(c->data() + "Rules.pmr").size(), 2);
}

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
