/*
 * Drives the main window through whole collection scenarios. Each slot writes collection files and
 * settings into the data directory, starts the window, and acts through named actions, dialogs and
 * invoked slots. It then checks the window's state and the files written. Every slot runs between
 * setUpWindowFixture and tearDownWindowFixture. Modal dialogs are answered in one of two ways: a
 * zero-delay timer queued before the action that opens them, or answers queued on the scripted
 * prompter.
 */
#include "itemdialogs/ui/amountedit.h"
#include "itemdialogs/ui/tform2.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/columnmanager.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/tcolchange.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/tgest.h"
#include "mainwindow/ui/tnewbuy.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindow/ui/treorder.h"
#include "mainwindowfixture.h"
#include "options/displayfont.h"
#include "options/policefile.h"
#include "options/ui/toptions.h"
#include "scriptedprompter.h"
#include "store/collections.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

ItemRecord buy(const char* type)
{
    // Builds a to-buy record with the given caption and fixed other values. Only the caption
    // differs, so lists of these records are compared by captions alone.
    return ItemRecord(type, {"2001", "France", "", "1", ""});
}

} // namespace

class TestCollectionWindow : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstRun();
    void switchShowsTheOtherCollection();
    void renamedCollectionKeepsItsFiles();
    void switchCancelledChangesNothing();
    void reorderedColumnsDisableSwitching();
    void startupNumberOutOfRange();
    void currencyFollowsTheOptions();
    void doubleClickOption();
    void displayFontAppliedAndWritten();
    void currencyUpdateFromTheOptions();

private:
    // Chooses collection row in the switch dialog once it shows, or cancels for -1.
    void answerSwitch(int row);
    // Appends the collection name and a slash to data(). The result then ends with a separator, as
    // w->dataPath() does at the comparison after the switch.
    QString timbres() const { return c->data() + "Timbres/"; }
};

void TestCollectionWindow::init()
{
    setUpWindowFixture();
}

void TestCollectionWindow::cleanup()
{
    tearDownWindowFixture();
}

void TestCollectionWindow::answerSwitch(int row)
{
    // The zero-delay timer only fires once an event loop runs, so it must be queued before the
    // action that opens the dialog. The lambda then runs inside the dialog's loop, which is why it
    // can check that the dialog is visible.
    QTimer::singleShot(0, w.get(), [this, row] {
        Tcolchange* d = w->collectionSwitch();
        QVERIFY(d->isVisible());
        // A negative row clicks Annuler instead of choosing an entry, for the cancelled-switch
        // case.
        if (row < 0) {
            d->findChild<QPushButton*>("Annuler")->click();
            return;
        }
        d->findChild<QListWidget*>("Liste")->setCurrentRow(row);
        d->findChild<QPushButton*>("OK")->click();
    });
}

void TestCollectionWindow::firstRun()
{
    // Emptying and recreating the directory leaves no settings and no collection list. The window
    // then starts with one default collection at index 0 and an empty folder tree.
    QDir(c->dir.path()).removeRecursively();
    QDir().mkpath(c->dir.path());
    startWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Ma collection - Pelmora 6.0"));
    QCOMPARE(w->collections()->names(), QStringList{"Ma collection"});
    QCOMPARE(w->collections()->current(), 0);
    QCOMPARE(w->tree().count(), 0);
    // The font file is written at every start beside the settings.
    QVERIFY(QFile::exists(c->dir.path() + "/Police.pm"));
}

void TestCollectionWindow::switchShowsTheOtherCollection()
{
    // Two collections are listed. Timbres gets its own folder list, to-buy list, rules and folder
    // file, while Urls.pml exists only at the top level.
    writeFile(c->data() + "Collections.pml", "Ma collection\r\nTimbres\r\n");
    writeFile(c->data() + "Achats.pmb", ListFile::serialize({buy("b"), buy("a")}));
    writeFile(c->data() + "Urls.pml",
              ListFile::serialize({ItemRecord("Numista", {"http://numista.com", "", ""})}));
    QDir().mkpath(timbres());
    writeFile(timbres() + "Dossiers.pmd", "Sellos\r\n");
    writeFile(timbres() + "Achats.pmb", ListFile::serialize({buy("Penny Black")}));
    writeFile(timbres() + "Rules.pmr", ListFile::serialize({ItemRecord("R1", {"0", "0", "x", "clRed"})}));
    writeFile(timbres() + "Sellos.pmf", ListFile::serialize({ItemRecord("001", {"x"})}));
    // The top-level rule uses clBlue and the Timbres rule clRed, so the colours of the first list
    // cell show whose rules are in force.
    writeFile(c->data() + "Rules.pmr", ListFile::serialize({ItemRecord("R1", {"4", "1", "", "clBlue"})}));
    startWindow();
    QCOMPARE(captions(w->buyView()->model()->entries()), (QStringList{"b", "a"}));
    // A new order of the to-buy list is written before the collection changes.
    w->tookItemClick(Tform1::kBuyPane);
    // Clicking header section 0 of the to-buy view re-sorts the captions from b, a to a, b. The
    // read-back after the switch shows this order was written to the first collection's
    // Achats.pmb.
    emit w->buyView()->horizontalHeader()->sectionClicked(0);
    // Row 1 of the switch list is Timbres, the second name in Collections.pml.
    answerSwitch(1);
    w->findChild<QAction*>("Changerdecollection1")->trigger();
    QCOMPARE(captions(readList(c->data() + "Achats.pmb")), (QStringList{"a", "b"}));

    QCOMPARE(w->collections()->current(), 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Timbres - Pelmora 6.0"));
    // After a switch the Folders pane is active and the first folder of the new collection,
    // Sellos, is selected.
    QCOMPARE(w->activePane(), Tform1::Pane::Folders);
    QCOMPARE(w->dataPath(), timbres());
    QCOMPARE(w->tree().names(), QStringList{"Sellos"});
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Sellos"));
    QCOMPARE(w->folderDropDown()->count(), 1);
    QCOMPARE(captions(w->buyView()->model()->entries()), QStringList{"Penny Black"});
    // The other collection's rules draw its items; the first one's are gone.
    const QModelIndex cell = w->listView()->model()->index(0, 0);
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!cell.data(Qt::BackgroundRole).isValid() ||
            cell.data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::blue));
    // The web addresses belong to every collection.
    QCOMPARE(w->webView()->model()->rowCount(), 1);
    // Closing writes the second collection's to-buy list into its own folder and leaves the first
    // collection's Dossiers.pmd as it was.
    QVERIFY(w->close());
    QCOMPARE(captions(readList(timbres() + "Achats.pmb")), QStringList{"Penny Black"});
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), c->tree);
}

void TestCollectionWindow::renamedCollectionKeepsItsFiles()
{
    writeFile(c->data() + "Collections.pml", "Ma collection\r\nTimbres\r\n");
    QDir().mkpath(timbres());
    // A "Bevel1_Tag" of 1 makes the window start on the second collection, as the check after
    // startWindow shows.
    c->setSetting("Bevel1_Tag", "1", Keys::Gest);
    startWindow();
    QCOMPARE(w->collections()->current(), 1);
    // The queued text is the answer to the prompt for the new name.
    prompter->texts.enqueue(QStringLiteral("Monnaies"));
    // Runs once the collection manager is shown: it renames row 1 to the queued text, then closes
    // the manager so the trigger below returns.
    QTimer::singleShot(0, w.get(), [this] {
        TGest* gest = w->collectionManager();
        gest->findChild<QListWidget*>("Liste")->setCurrentRow(1);
        gest->findChild<QPushButton*>("Renommer")->click();
        gest->findChild<QPushButton*>("Fermer")->click();
    });
    w->findChild<QAction*>("Grerlescollections1")->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("Monnaies - Pelmora 6.0"));
    QCOMPARE(w->dataPath(), c->data() + "Monnaies/");
    // The column manager's data path must follow the rename, or its column files would be written
    // under the old folder name.
    QCOMPARE(w->columns()->dataPath(), w->dataPath());
    QVERIFY(w->close());
    // The folder on disk is renamed at close; the old Timbres folder no longer exists.
    QVERIFY(QFileInfo(c->data() + "Monnaies").isDir());
    QVERIFY(!QFile::exists(timbres()));
}

void TestCollectionWindow::switchCancelledChangesNothing()
{
    writeFile(c->data() + "Collections.pml", "Ma collection\r\nTimbres\r\n");
    startWindow();
    answerSwitch(-1);
    w->findChild<QAction*>("Changerdecollection1")->trigger();
    QCOMPARE(w->collections()->current(), 0);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    QCOMPARE(w->itemModel()->rowCount(), 3);
    // Cancelling must not create the chosen collection's folder.
    QVERIFY(!QFile::exists(timbres()));
}

void TestCollectionWindow::reorderedColumnsDisableSwitching()
{
    startWindow();
    emit w->findChild<TReorder*>()->columnsReordered();
    // The switch action's enabled state is refreshed when menu "Fi" is about to show, so the test
    // emits that signal by hand after the reorder.
    emit w->findChild<QMenu*>("Fi")->aboutToShow();
    QVERIFY(!w->findChild<QAction*>("Changerdecollection1")->isEnabled());
    // Calling the slot directly, bypassing the disabled action, still does not show the switch
    // dialog.
    QMetaObject::invokeMethod(w.get(), "Changerdecollection1Click");
    QVERIFY(!w->collectionSwitch()->isVisible());
}

void TestCollectionWindow::startupNumberOutOfRange()
{
    writeFile(c->data() + "Collections.pml", "Ma collection\r\nTimbres\r\n");
    // With only two names (indices 0 and 1), a stored index of 2 falls back to collection 0.
    c->setSetting("Bevel1_Tag", "2", Keys::Gest);
    startWindow();
    QCOMPARE(w->collections()->current(), 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ma collection - Pelmora 6.0"));
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
}

void TestCollectionWindow::currencyFollowsTheOptions()
{
    // Currency setting 1 gives the symbol CAD, as the next check shows.
    c->setSetting("Currency", "1", Keys::Options);
    startWindow();
    QCOMPARE(w->currencySymbol(), QStringLiteral("CAD"));
    w->tookItemClick(Tform1::kBuyPane);
    QTimer::singleShot(0, w.get(), [this] {
        TNewbuy* d = w->buyView()->dialog();
        d->findChild<QLineEdit*>("artype")->setText("Dollar");
        d->findChild<AmountEdit*>("prix")->setAmount(2.5);
        d->findChild<QPushButton*>("OK")->click();
    });
    // creerClick opens the TNewbuy dialog, which the timer above fills and confirms.
    QMetaObject::invokeMethod(w.get(), "creerClick");
    // Value 2 of the first stored record carries the amount with a decimal comma and the symbol:
    // 2.5 becomes "2,5 CAD".
    QCOMPARE(readList(c->data() + "Achats.pmb").value(0).valueText(2), QStringLiteral("2,5 CAD"));
}

void TestCollectionWindow::doubleClickOption()
{
    // "Double-clic" set to 0 stops a double click in the list from opening the item editor.
    c->setSetting("Double-clic", "0", Keys::Options);
    startWindow();
    const QModelIndex first = w->listView()->model()->index(0, 1);
    w->listView()->setCurrentIndex(first);
    QMetaObject::invokeMethod(w.get(), "ListViewDblClick");
    QVERIFY(!w->itemEditor()->isVisible());
}

void TestCollectionWindow::displayFontAppliedAndWritten()
{
    DisplayFont font;
    font.name = QStringLiteral("Verdana");
    font.height = DisplayFont::heightForPoints(10);
    // The font file is written before start. The window applies it to both the list and the tree,
    // and the file rewritten at start still loads with the same name.
    QVERIFY(PoliceFile::save(font, c->dir.path() + "/Police.pm", nullptr));
    startWindow();
    QCOMPARE(w->listView()->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(w->listView()->font().pointSize(), 10);
    QCOMPARE(w->treeView()->font().family(), QStringLiteral("Verdana"));
    DisplayFont back;
    QCOMPARE(PoliceFile::load(back, c->dir.path() + "/Police.pm", nullptr), PoliceFile::LoadStatus::Loaded);
    QCOMPARE(back.name, QStringLiteral("Verdana"));
}

void TestCollectionWindow::currencyUpdateFromTheOptions()
{
    startWindow();
    w->findChild<QAction*>("Options1")->trigger();
    Toptions* options = w->optionsDialog();
    QVERIFY(options->isVisible());
    // Index 1 of "Cu" corresponds to setting "1", which is CAD, as the checks after OK show.
    options->findChild<QComboBox*>("Cu")->setCurrentIndex(1);
    // Yes answers the confirmation that comes before the rewrite; the last two messages shown are
    // that question and the completion notice.
    prompter->answers.enqueue(Prompter::Answer::Yes);
    options->findChild<QPushButton*>("MettreAJour")->click();
    QCOMPARE(prompter->shownTexts().mid(prompter->shown.size() - 2),
             (QStringList{QString::fromUtf8("Toutes les cotes de la collection seront réécrites en dollars "
                                            "canadiens, sans conversion des montants. Continuer ?"),
                          QString::fromUtf8("Mise à jour terminée")}));
    // The list shows the rewritten folder at once.
    QStringList cotes;
    // Items are collected and sorted because their order in the model is not fixed; one item has
    // no cote, hence the empty string.
    for (const ItemRecord& r : w->itemModel()->items())
        cotes << r.valueText(4);
    cotes.sort();
    QCOMPARE(cotes, (QStringList{"", "12,5 CAD", "2,5 CAD"}));
    // The rewrite also reaches the disk: record 1 of France.pmf carries the new currency.
    QCOMPARE(readList(c->data() + "France.pmf").value(1).valueText(4), QStringLiteral("12,5 CAD"));
    // OK stores the currency choice in the Options section and updates the window's symbol.
    options->findChild<QPushButton*>("OK")->click();
    QCOMPARE(w->currencySymbol(), QStringLiteral("CAD"));
    QCOMPARE(c->setting({Keys::Options, "Currency", "0"}), QStringLiteral("1"));
}

QTEST_MAIN(TestCollectionWindow)
#include "tst_collectionwindow.moc"
