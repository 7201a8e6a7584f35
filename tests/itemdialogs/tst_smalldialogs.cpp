/*
 * Qt Test cases that drive three small dialogs through their visible controls: a folder chooser
 * (TForm3), a read-only properties window (TForm4) and a list of confirmation switches (TForm9)
 * read from and written to Settings in an ini file. init() gives every test function and data row
 * a fresh temporary directory, so ini files and data paths never carry over between them. Chooser
 * tests call choose() and act from a zero-delay timer inside its modal loop, then close the dialog
 * from there. Properties and confirmation tests act on shown, non-modal windows and check that the
 * parent main window is disabled until they close. Warnings from TForm9 are checked through a
 * ScriptedPrompter, whose answers are queued before acting and whose shown list is read
 * afterwards.
 */
#include "dialogcontrols.h"
#include "itemdialogs/ui/tform3.h"
#include "itemdialogs/ui/tform4.h"
#include "itemdialogs/ui/tform9.h"
#include "scriptedprompter.h"
#include "store/collectionfiles.h"
#include "store/foldertree.h"
#include "store/installation.h"
#include "store/settings.h"
#include "treelines.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>

namespace {

// France { Francs { Anciens }, Euros }, Billets: folders 0 to 4 in tree order.
FolderTree sampleTree()
{
    FolderTree tree;
    const int france = tree.appendTopLevel(QStringLiteral("France"));
    const int francs = tree.appendChild(france, QStringLiteral("Francs"));
    // Anciens is appended under Francs before Euros is added to France, so tree order puts Anciens
    // at index 2 and Euros at 3 even though both descend from France.
    tree.appendChild(francs, QStringLiteral("Anciens"));
    tree.appendChild(france, QStringLiteral("Euros"));
    tree.appendTopLevel(QStringLiteral("Billets"));
    return tree;
}

// Counts items in the iterator's depth-first order until it reaches index, so index 3 on the
// sample tree gives Euros. A negative index or one past the last item never matches and gives
// nullptr.
QTreeWidgetItem* itemAt(QTreeWidget* tree, int index)
{
    QTreeWidgetItemIterator it(tree);
    for (int i = 0; *it; ++it, ++i)
        if (i == index)
            return *it;
    return nullptr;
}

// Runs chooser.choose() with act playing the collector's part inside its
// modal loop; act must close the dialog.
int chooseWith(TForm3& chooser, TForm3::Mode mode, const FolderTree& tree, std::function<void()> act)
{
    // The zero-delay timer only fires once an event loop runs, which here is the modal loop inside
    // choose(), so act sees the dialog already filled. With chooser as the context object, the
    // callback is dropped if the chooser is destroyed first. If act does not close the dialog,
    // choose() never returns and the test hangs.
    QTimer::singleShot(0, &chooser, act);
    return chooser.choose(mode, tree);
}

// The exact text TForm9 must show as a warning when OK is pressed with folder deletion unticked;
// confirmationsOk compares it character for character.
const QString kFolderWarning = QStringLiteral(
    "Attention, si vous désactivez cette case Pelmora ne vous demandera pas de confirmation avant de "
    "supprimer un dossier, et vous risquez de perdre vos données si vous supprimez un dossier par erreur. "
    "Êtes-vous vraiment sûr de vouloir désactiver les confirmations avant la suppression de dossiers ?");

// The dialog itself holds the focus, or nothing does.
bool noControlFocused(QWidget* dialog)
{
    // Logs the focused widget's objectName when the check fails, so the failure says which control
    // took the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != dialog)
        qWarning("focused: %s", qPrintable(focus->objectName()));
    return !focus || focus == dialog;
}

QList<bool> ticks(const TForm9& dialog)
{
    // The order is item deletion, folder deletion, quit, the same order as ConESuppr, ConDSuppr
    // and ConQuit in the data rows.
    return {dialog.confirmItemDeletion(), dialog.confirmFolderDeletion(), dialog.confirmQuit()};
}

// Ticks or unticks an entry as the keyboard does.
void toggle(TForm9& dialog, int entry)
{
    // The TForm9 entry values are used as row numbers; Space then flips the check state of the
    // current row, as a keyboard user would.
    auto* list = control<QListWidget>(&dialog, "Liste");
    list->setCurrentRow(entry);
    QTest::keyClick(list, Qt::Key_Space);
}

} // namespace

// Needed so QTest::addColumn and QFETCH accept these types as data columns.
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(TForm3::Mode)
Q_DECLARE_METATYPE(Prompter::Answer)

class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void chooserShowsWholeTreeExpanded_data();
    void chooserShowsWholeTreeExpanded();
    void chooserResult_data();
    void chooserResult();
    void chooserFirstArrowKeyChoosesFirstFolder();
    void chooserStartsEachUseWithNothingChosen();

    void propertiesShowFolder_data();
    void propertiesShowFolder();
    void propertiesCannotBeChanged();
    void propertiesDisableMainWindowWhileShown_data();
    void propertiesDisableMainWindowWhileShown();

    void confirmationsShowEveryEntryWhole();
    void confirmationsLoadStoredSwitches_data();
    void confirmationsLoadStoredSwitches();
    void confirmationsOk_data();
    void confirmationsOk();
    void confirmationsWarnAtEveryOk();
    void confirmationsCancelPutsBackLastStored_data();
    void confirmationsCancelPutsBackLastStored();

private:
    // Held by pointer so init() can replace it before each test function and data row; dropping
    // the old one deletes its directory and the ini file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every Settings built on this path reads or writes the same file, so a newly constructed
    // Settings shows what was actually persisted.
    QString ini() const { return m_dir->path() + QStringLiteral("/Pelmora.ini"); }
};

void TestSmallDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestSmallDialogs::chooserShowsWholeTreeExpanded_data()
{
    QTest::addColumn<TForm3::Mode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");

    QTest::newRow("move") << TForm3::Mode::Move << "Déplacer un élément"
                          << "Déplacer l'élément sélectionné vers le dossier :";
    QTest::newRow("copy") << TForm3::Mode::Copy << "Copier un élément"
                          << "Copier l'élément sélectionné dans le dossier :";
}

void TestSmallDialogs::chooserShowsWholeTreeExpanded()
{
    QFETCH(TForm3::Mode, mode);
    QFETCH(QString, title);
    QFETCH(QString, prompt);

    QMainWindow main;
    TForm3 chooser(&main);
    // The other mode first: the dialog is reused between commands.
    chooser.setMode(mode == TForm3::Mode::Move ? TForm3::Mode::Copy : TForm3::Mode::Move);
    QString shownTitle, shownPrompt;
    QStringList lines;
    bool expanded = true, icons = true, focused = false, nothingChosen = false;
    // Results are captured by reference while the dialog is still open. expanded and icons start
    // true and are ANDed over every item; focused and nothingChosen start false, so a check that
    // never runs fails.
    const int result = chooseWith(chooser, mode, sampleTree(), [&] {
        auto* tree = control<QTreeWidget>(&chooser, "TreeView");
        shownTitle = chooser.windowTitle();
        shownPrompt = control<QLabel>(&chooser, "prompt")->text();
        lines = treeLines(tree);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // Leaves count as expanded; only items with children must be open.
            expanded = expanded && ((*it)->childCount() == 0 || (*it)->isExpanded());
            icons = icons && !(*it)->icon(0).isNull();
        }
        focused = chooser.focusWidget() == tree;
        nothingChosen = tree->selectedItems().isEmpty() && !tree->currentItem();
        click(&chooser, "Annuler");
    });

    // Leaving with Annuler makes choose() return -1.
    QCOMPARE(result, -1);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownPrompt, prompt);
    // The folder the items come from (any of them) is offered like the others.
    QCOMPARE(lines, QStringList({"France", ".Francs", "..Anciens", ".Euros", "Billets"}));
    QVERIFY(expanded);
    QVERIFY(icons);
    QVERIFY(focused);
    QVERIFY(nothingChosen);
}

void TestSmallDialogs::chooserResult_data()
{
    QTest::addColumn<int>("pick");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<int>("expected");

    // pick is a tree-order index into sampleTree, with -1 meaning no click: 3 is Euros, 2 is
    // Anciens, 4 is Billets.
    QTest::newRow("OK without a chosen folder counts as cancel") << -1 << Leave::OkButton << -1;
    QTest::newRow("OK with a sub-folder") << 3 << Leave::OkButton << 3;
    QTest::newRow("OK with a sub-sub-folder") << 2 << Leave::OkButton << 2;
    QTest::newRow("Enter presses OK") << 4 << Leave::Enter << 4;
    QTest::newRow("Annuler forgets the chosen folder") << 3 << Leave::AnnulerButton << -1;
    QTest::newRow("Escape forgets the chosen folder") << 3 << Leave::Escape << -1;
}

void TestSmallDialogs::chooserResult()
{
    QFETCH(int, pick);
    QFETCH(Leave, how);
    QFETCH(int, expected);

    QMainWindow main;
    TForm3 chooser(&main);
    const int result = chooseWith(chooser, TForm3::Mode::Move, sampleTree(), [&] {
        auto* tree = control<QTreeWidget>(&chooser, "TreeView");
        // Clicks the centre of the item's rectangle in viewport coordinates, as a user would,
        // instead of setting the current item directly.
        if (pick >= 0)
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(itemAt(tree, pick)).center());
        leave(&chooser, how);
    });
    QCOMPARE(result, expected);
}

void TestSmallDialogs::chooserFirstArrowKeyChoosesFirstFolder()
{
    TForm3 chooser;
    const int result = chooseWith(chooser, TForm3::Mode::Copy, sampleTree(), [&] {
        // With no current item, one Down key makes France, index 0, current, so OK returns 0.
        QTest::keyClick(control<QTreeWidget>(&chooser, "TreeView"), Qt::Key_Down);
        click(&chooser, "OK");
    });
    QCOMPARE(result, 0);
}

void TestSmallDialogs::chooserStartsEachUseWithNothingChosen()
{
    // One chooser is used for two calls to check that nothing from the first call carries into the
    // second.
    TForm3 chooser;
    FolderTree tree = sampleTree();
    QCOMPARE(chooseWith(chooser, TForm3::Mode::Copy, tree,
                        [&] {
                            auto* view = control<QTreeWidget>(&chooser, "TreeView");
                            view->setCurrentItem(itemAt(view, 4));
                            click(&chooser, "OK");
                        }),
             4);

    // The tree gains a sixth folder between uses. The second call must rebuild the view from the
    // new tree, and must not keep index 4 from the first call, so OK with nothing chosen returns
    // -1.
    tree.appendTopLevel(QStringLiteral("Timbres"));
    QStringList lines;
    QCOMPARE(chooseWith(chooser, TForm3::Mode::Copy, tree,
                        [&] {
                            lines = treeLines(control<QTreeWidget>(&chooser, "TreeView"));
                            click(&chooser, "OK");
                        }),
             -1);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.last(), QStringLiteral("Timbres"));
}

void TestSmallDialogs::propertiesShowFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("countText");

    // The count is shown as the number followed by " Elément(s)", including for 0.
    QTest::newRow("Monnaies") << "Monnaies" << 12 << "12 Elément(s)";
    QTest::newRow("empty folder") << "Billets" << 0 << "0 Elément(s)";
    QTest::newRow("accents and blanks") << "Pièces & billets (1999)." << 1 << "1 Elément(s)";
}

void TestSmallDialogs::propertiesShowFolder()
{
    QFETCH(QString, folder);
    QFETCH(int, count);
    QFETCH(QString, countText);

    // The first collection lies in the data root itself.
    const QString dataPath = CollectionFiles::dataPath(Installation(m_dir->path()).dataRoot(), 0, {});
    QMainWindow main;
    TForm4 properties(&main);
    // A first showFor with other values, then hide, checks that the second call overwrites the
    // name, the count and the path.
    properties.showFor(QStringLiteral("Ancien"), 99, dataPath);
    properties.hide();
    properties.showFor(folder, count, dataPath);

    QCOMPARE(properties.windowTitle(), QStringLiteral("Propriétés"));
    QCOMPARE(control<QLineEdit>(&properties, "Nom")->text(), folder);
    QCOMPARE(control<QLabel>(&properties, "Contient")->text(), countText);
    const QString path = control<QPlainTextEdit>(&properties, "Fichier")->toPlainText();
    // Five trailing spaces follow the file name. This check prints the path if only the ending is
    // wrong; the next line compares the whole path, with native separators, under the temporary
    // directory's Data folder.
    QVERIFY2(path.endsWith(folder + QStringLiteral(".pmf     ")), qPrintable(path));
    QCOMPARE(path, QDir::toNativeSeparators(m_dir->path() + "/Data/" + folder + ".pmf") + "     ");
}

void TestSmallDialogs::propertiesCannotBeChanged()
{
    QMainWindow main;
    TForm4 properties(&main);
    properties.showFor(QStringLiteral("Monnaies"), 3, m_dir->path() + QStringLiteral("/"));
    auto* name = control<QLineEdit>(&properties, "Nom");
    auto* file = control<QPlainTextEdit>(&properties, "Fichier");
    const QString path = file->toPlainText();
    // Typing and Backspace go to both fields, and both must stay as shown, so neither control
    // accepts edits.
    QTest::keyClicks(name, QStringLiteral("xy"));
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(file, QStringLiteral("xy"));
    QTest::keyClick(file, Qt::Key_Backspace);
    QCOMPARE(name->text(), QStringLiteral("Monnaies"));
    QCOMPARE(file->toPlainText(), path);
}

void TestSmallDialogs::propertiesDisableMainWindowWhileShown_data()
{
    QTest::addColumn<Leave>("how");

    QTest::newRow("OK") << Leave::OkButton;
    QTest::newRow("Annuler") << Leave::AnnulerButton;
    QTest::newRow("Enter") << Leave::Enter;
    QTest::newRow("Escape") << Leave::Escape;
    // All five ways out must hide the window and enable the main window again.
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestSmallDialogs::propertiesDisableMainWindowWhileShown()
{
    QFETCH(Leave, how);

    QMainWindow main;
    // The main window is shown so that its enabled state and the dialog's activation mean
    // something.
    main.show();
    TForm4 properties(&main);
    properties.showFor(QStringLiteral("Monnaies"), 3, m_dir->path() + QStringLiteral("/"));

    QVERIFY(properties.isVisible());
    // The dialog is not modal, yet the main window is disabled, so the dialog itself disables its
    // parent while shown and must enable it again on every way out.
    QVERIFY(!properties.isModal());
    QVERIFY(!main.isEnabled());
    QVERIFY(properties.isEnabled());
    // OK is the default button, which is how Enter leaves through OK.
    QVERIFY(control<QPushButton>(&properties, "OK")->isDefault());
    QVERIFY(QTest::qWaitForWindowActive(&properties));
    QVERIFY(noControlFocused(&properties));

    leave(&properties, how);
    QVERIFY(!properties.isVisible());
    QVERIFY(main.isEnabled());
}

void TestSmallDialogs::confirmationsShowEveryEntryWhole()
{
    Settings settings(ini());
    TForm9 dialog(settings);
    dialog.show();
    // Waiting until the window is exposed gives laid-out geometry. Each row's rectangle must then
    // lie inside the viewport, so no entry is cut off or scrolled away.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = control<QListWidget>(&dialog, "Liste");
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
        const QRect shown = list->visualItemRect(list->item(row));
        QVERIFY2(list->viewport()->rect().contains(shown), qPrintable(texts.last()));
    }
    QCOMPARE(texts, QStringList({"Confirmer avant de supprimer un élément de liste",
                                 "Confirmer avant de supprimer un dossier",
                                 "Demander la confirmation avant de quitter le programme"}));
}

void TestSmallDialogs::confirmationsLoadStoredSwitches_data()
{
    // A default-constructed entry is null and is skipped, so that key stays absent from the file.
    QTest::addColumn<QStringList>("stored"); // ConESuppr, ConDSuppr, ConQuit; empty for absent
    QTest::addColumn<QList<bool>>("expected");

    QTest::newRow("nothing stored: deletions ask, quitting does not")
        << QStringList{{}, {}, {}} << QList<bool>{true, true, false};
    QTest::newRow("all stored the other way")
        << QStringList{"0", "0", "1"} << QList<bool>{false, false, true};
    QTest::newRow("unreadable values give the defaults")
        << QStringList{"oui", "", "vrai"} << QList<bool>{true, true, false};
}

void TestSmallDialogs::confirmationsLoadStoredSwitches()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<bool>, expected);

    const SettingKey keys[] = {Keys::ConESuppr, Keys::ConDSuppr, Keys::ConQuit};
    {
        Settings writer(ini());
        for (int i = 0; i < 3; ++i)
            if (!stored[i].isNull())
                writer.setText(keys[i], stored[i]);
    }
    Settings settings(ini());
    QMainWindow main;
    TForm9 dialog(settings, &main);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Confirmations et messages"));
    QCOMPARE(ticks(dialog), expected);
}

void TestSmallDialogs::confirmationsOk_data()
{
    QTest::addColumn<bool>("untickFolder");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("folderTicked");
    QTest::addColumn<QString>("storedFolder");

    // In each row, answers are what the prompter will reply, warned says whether a warning must
    // appear, and the last two columns give the expected tick and the stored folder switch.
    QTest::newRow("folder deletion ticked: no warning")
        << false << QList<Prompter::Answer>{} << false << true << "1";
    QTest::newRow("unticked, Non ticks it again")
        << true << QList<Prompter::Answer>{Prompter::Answer::No} << true << true << "1";
    QTest::newRow("unticked, Oui leaves it unticked")
        << true << QList<Prompter::Answer>{Prompter::Answer::Yes} << true << false << "0";
}

void TestSmallDialogs::confirmationsOk()
{
    QFETCH(bool, untickFolder);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(bool, warned);
    QFETCH(bool, folderTicked);
    QFETCH(QString, storedFolder);

    ScriptedPrompter prompter;
    // A row with no answers expects no prompt at all.
    prompter.answers.append(answers);
    Settings settings(ini());
    QMainWindow main;
    main.show();
    TForm9 dialog(settings, &main);
    dialog.show();
    QVERIFY(!main.isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(noControlFocused(&dialog));
    // Item deletion and quit are flipped in every row, from their defaults true and false, so
    // ConESuppr must be stored as "0" and ConQuit as "1" whatever the row.
    toggle(dialog, TForm9::ItemDeletion);
    toggle(dialog, TForm9::Quit);
    if (untickFolder)
        toggle(dialog, TForm9::FolderDeletion);
    click(&dialog, "OK");

    // When the warning is answered Non, the folder entry is ticked again and "1" is stored; with
    // Oui it stays unticked and "0" is stored.
    if (warned) {
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Warning);
        QCOMPARE(prompter.shown[0].text, kFolderWarning);
    } else {
        QVERIFY(prompter.shown.isEmpty());
    }
    QCOMPARE(dialog.confirmFolderDeletion(), folderTicked);
    QVERIFY(!dialog.isVisible());
    QVERIFY(main.isEnabled());

    const Settings stored(ini());
    QCOMPARE(stored.text(Keys::ConESuppr), QStringLiteral("0"));
    QCOMPARE(stored.text(Keys::ConDSuppr), storedFolder);
    QCOMPARE(stored.text(Keys::ConQuit), QStringLiteral("1"));
}

void TestSmallDialogs::confirmationsWarnAtEveryOk()
{
    ScriptedPrompter prompter;
    // The two answers are used in order by the two OKs: Oui keeps the first untick, Non ticks the
    // entry again at the second.
    prompter.answers.append({Prompter::Answer::Yes, Prompter::Answer::No});
    Settings settings(ini());
    TForm9 dialog(settings);

    dialog.show();
    toggle(dialog, TForm9::FolderDeletion);
    click(&dialog, "OK");
    // A new Settings reads the file, so this checks what was persisted, not what the dialog holds.
    QCOMPARE(Settings(ini()).text(Keys::ConDSuppr), QStringLiteral("0"));

    // Already stored unticked, it is asked about all the same.
    dialog.show();
    click(&dialog, "OK");
    QCOMPARE(prompter.shown.size(), 2);
    QVERIFY(dialog.confirmFolderDeletion());
    QCOMPARE(Settings(ini()).text(Keys::ConDSuppr), QStringLiteral("1"));
}

void TestSmallDialogs::confirmationsCancelPutsBackLastStored_data()
{
    QTest::addColumn<Leave>("how");

    QTest::newRow("Annuler") << Leave::AnnulerButton;
    QTest::newRow("Escape") << Leave::Escape;
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestSmallDialogs::confirmationsCancelPutsBackLastStored()
{
    QFETCH(Leave, how);

    ScriptedPrompter prompter;
    // A temporary Settings stores ConQuit as "1" before the dialog's Settings is built, so the
    // dialog loads all three ticked. After item deletion is flipped and OK is pressed, the stored
    // state is false, true, true.
    Settings(ini()).setText(Keys::ConQuit, QStringLiteral("1"));
    Settings settings(ini());
    QMainWindow main;
    main.show();
    TForm9 dialog(settings, &main);

    dialog.show();
    toggle(dialog, TForm9::ItemDeletion);
    click(&dialog, "OK");
    const QList<bool> stored{false, true, true};
    QCOMPARE(ticks(dialog), stored);

    dialog.show();
    QVERIFY(!main.isEnabled());
    // Flipping all three gives true, false, false. Unticking folder deletion would bring a warning
    // at OK, but leaving by a cancel path must not warn; it must put back the last stored ticks
    // and leave the file unchanged.
    for (int entry : {TForm9::ItemDeletion, TForm9::FolderDeletion, TForm9::Quit})
        toggle(dialog, entry);
    QCOMPARE(ticks(dialog), QList<bool>({true, false, false}));
    leave(&dialog, how);

    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(!dialog.isVisible());
    QVERIFY(main.isEnabled());
    QCOMPARE(ticks(dialog), stored);
    const Settings file(ini());
    QCOMPARE(file.text(Keys::ConESuppr), QStringLiteral("0"));
    QCOMPARE(file.text(Keys::ConDSuppr), QStringLiteral("1"));
    QCOMPARE(file.text(Keys::ConQuit), QStringLiteral("1"));
}

QTEST_MAIN(TestSmallDialogs)
#include "tst_smalldialogs.moc"
