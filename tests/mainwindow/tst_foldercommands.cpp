/*
 * Tests the main window's folder commands against an on-disk collection fixture: creating,
 * renaming, deleting and dragging folders, keeping branches open or closed, the folder drop-down,
 * sorting, toolbar toggles and menu enabling. Each test gets a fresh Collection and
 * ScriptedPrompter from init(). startWindow() then builds Tform1 over the collection's
 * installation. A test queues answers in the prompter, triggers an action by its object name, and
 * checks three things: the boxes the prompter recorded, the window's widgets, and the bytes of
 * Dossiers.pmd and the .pmf files. The fixture tree is France holding Francs and Euros, then
 * Billets.
 */
#include "collectionfixture.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/tform1.h"
#include "scriptedprompter.h"
#include "store/foldernames.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

namespace {

// Reads the caption of each loaded item in model order, so sort tests can compare the displayed
// order of references such as "001".
QStringList refs(const Tform1& w)
{
    QStringList out;
    for (const ItemRecord& r : w.itemModel()->items())
        out << r.captionText();
    return out;
}

// Lists a combo box's entries in index order, for comparison with the folder tree's names.
QStringList comboItems(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Drops the selected folder where the collector would release the mouse.
void dropAt(FolderTreeWidget* tree, const QPoint& pos)
{
    // The dragged folder is whatever item is current, so callers must set the current item first;
    // the unique_ptr keeps the mime data alive across both events, which only point to it.
    std::unique_ptr<QMimeData> mime(tree->model()->mimeData({tree->currentIndex()}));
    // Qt delivers a drop to the widget that accepted the drag when it entered.
    QDragEnterEvent enter(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    // A failure here returns from this helper only; the drop is skipped and the caller's later
    // comparisons report the problem.
    QVERIFY(enter.isAccepted());
    // No drag-move event is sent: the drop lands at the same point the enter event was accepted
    // at.
    QDropEvent drop(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
}

void dropOn(FolderTreeWidget* tree, const QString& target)
{
    // MatchRecursive also searches children, and the target must occur exactly once; the drop
    // lands mid-row, so it counts as a drop on that folder.
    const auto found = tree->findItems(target, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    dropAt(tree, tree->visualItemRect(found.first()).center());
}

// The folders whose branch is open, in tree order.
QStringList expandedFolders(QTreeWidget* tree)
{
    // The iterator walks every item depth-first, including children of closed branches, so the
    // order matches the tree file's order.
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isExpanded())
            out << (*it)->text(0);
    return out;
}

QTreeWidgetItem* folderItem(QTreeWidget* tree, const QString& name)
{
    // Returns null both when the name is absent and when it occurs more than once.
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

// Clicks a folder shown in the tree, as the collector selects it.
void clickFolder(QTreeWidget* tree, const QString& name)
{
    // An item inside a closed branch has an empty visual rect, so this check fails before a click
    // could land on the wrong row.
    QTreeWidgetItem* item = folderItem(tree, name);
    QVERIFY2(item && !tree->visualItemRect(item).isEmpty(), qPrintable(name + " is not in sight"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

} // namespace

class TestFolderCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; values formatted through QLocale then use French conventions,
    // like the "12,5 €" Cote texts that sortCommands relies on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();
    void cleanup();

    void createFolder_data();
    void createFolder();
    void createFirstFolderOfEmptyCollection();
    void createSubFolder();
    void subFolderNeedsAParent();
    void rename_data();
    void rename();
    void renameOverLeftoverKeepsOwnItems();
    void deleteFolder_data();
    void deleteFolder();
    void dragAndDrop_data();
    void dragAndDrop();
    void dropOffTheFoldersOfAScrolledTree();
    void branchesStayAsTheCollectorLeftThem_data();
    void branchesStayAsTheCollectorLeftThem();
    void folderDropDownSelects();
    void selectedFoldersOpenUnlessManual_data();
    void selectedFoldersOpenUnlessManual();
    void sortCommands();
    void sortSettingsAtFolderOpening_data();
    void sortSettingsAtFolderOpening();
    void toggles();
    void menuStates();

private:
    // The collection on disk, the scripted answers to message and input boxes, and the window
    // under test; each is rebuilt per test function.
    std::unique_ptr<Collection> c;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Tform1> w;

    // Start-up may itself show boxes (none are asserted here), so the record is cleared;
    // afterwards shown holds only what the command under test produced.
    void startWindow()
    {
        w = std::make_unique<Tform1>(c->installation());
        w->start();
        prompter->shown.clear();
    }
};

// A new collection per test keeps files written by one test, such as leftover .pmf files, from
// reaching the next.
void TestFolderCommands::init()
{
    c = std::make_unique<Collection>();
    prompter = std::make_unique<ScriptedPrompter>();
}

// The window goes first, in reverse order of creation, so nothing it was built over is destroyed
// while it still exists.
void TestFolderCommands::cleanup()
{
    w.reset();
    prompter.reset();
    c.reset();
}

void TestFolderCommands::createFolder_data()
{
    // Each answer is consumed by one input box; std::nullopt stands for the collector cancelling
    // that box.
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<QStringList>("shown");    // every box shown, in order
    QTest::addColumn<QStringList>("initials"); // the text each input box started with
    QTest::addColumn<QByteArray>("treeFile");

    // The fixture's tree file: one CRLF-terminated line per folder, one leading tab per level of
    // depth, so "\tFrancs" is a child of France.
    const QByteArray before = "France\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n";
    const QString ask = "Nom du dossier :";
    const QString inUse =
        "Impossible de donner ce nom au nouveau dossier. Un dossier portant ce nom existe déja.";
    using Answers = QList<std::optional<QString>>;
    // The literal is split after \xE9 because a hex escape swallows every following hex digit, and
    // "d" and "a" are hex digits.
    QTest::newRow("new top-level folder") << Answers{"Médailles"} << QStringList{ask} << QStringList{""}
                                          << before + "M\xE9"
                                                      "dailles\r\n";
    // Names are compared across the whole tree and case-insensitively, so "EUROS" collides with
    // the sub-folder Euros; the box asks again, starting from the refused text, and cancelling
    // there leaves the tree as it was.
    QTest::newRow("name of a sub-folder, any case, asks again")
        << Answers{"EUROS", std::nullopt} << QStringList{ask, inUse, ask} << QStringList{"", "", "EUROS"}
        << before;
    QTest::newRow("asked again, then a free name")
        << Answers{"euros", "Jetons"} << QStringList{ask, inUse, ask} << QStringList{"", "", "euros"}
        << before + "Jetons\r\n";
    // After a forbidden character only the message follows; unlike a name in use, the input box is
    // not shown again.
    QTest::newRow("forbidden character ends the command")
        << Answers{"a/b"}
        << QStringList{ask,
                       "Un nom de dossier ne peut pas contenir l'un des caractères :  \\ / : * ? \" < > |"}
        << QStringList{"", ""} << before;
    QTest::newRow("dot-dot is refused")
        << Answers{".."} << QStringList{ask, FolderNames::kForbiddenMessage} << QStringList{"", ""} << before;
    QTest::newRow("leading blank is refused")
        << Answers{" Jetons"}
        << QStringList{ask, "Un nom de dossier ne peut pas commencer par un espace ou une tabulation."}
        << QStringList{"", ""} << before;
    // An empty answer ends the command without any message and without writing the tree file.
    QTest::newRow("empty answer") << Answers{""} << QStringList{ask} << QStringList{""} << before;
    QTest::newRow("cancel") << Answers{std::nullopt} << QStringList{ask} << QStringList{""} << before;
}

// Runs one row: queues its answers, triggers the "Dossier" action, then checks the boxes, their
// starting texts and the resulting tree file.
void TestFolderCommands::createFolder()
{
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, initials);
    QFETCH(QByteArray, treeFile);
    startWindow();
    prompter->texts.append(answers);
    w->findChild<QAction*>("Dossier")->trigger();

    QCOMPARE(prompter->shownTexts(), shown);
    QStringList gotInitials;
    // Each recorded box keeps the text its input field started with; message boxes contribute an
    // empty one.
    for (const auto& s : prompter->shown)
        gotInitials << s.initial;
    QCOMPARE(gotInitials, initials);
    QCOMPARE(prompter->shown.first().title, QStringLiteral("Créer un nouveau dossier"));
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), treeFile == c->tree ? c->tree : treeFile);
    // When the file changed, a new top-level folder was appended, so it is the last line of the
    // tree view. It must be selected, empty, last in the drop-down, named in the pane title, and
    // counted: 4 fixture folders + 1 = "5 Dossier(s)".
    if (treeFile != c->tree) {
        const QString name = treeLines(w->treeView()).last();
        QCOMPARE(w->selectedFolderName(), name);
        QCOMPARE(w->itemModel()->rowCount(), 0);
        QCOMPARE(comboItems(w->folderDropDown()).last(), name);
        QCOMPARE(w->folderDropDown()->currentText(), name);
        QCOMPARE(w->paneTitle()->text(), PaneTitle::kFolderPrefix + name);
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("5 Dossier(s)"));
    } else {
        QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
        QCOMPARE(w->tree().count(), 4);
    }
}

// With no tree file the collection has no folders, and the status bar shows the hint to create
// one.
void TestFolderCommands::createFirstFolderOfEmptyCollection()
{
    QFile::remove(c->data() + "Dossiers.pmd");
    // Left behind by a folder deleted long ago: the new folder must start empty.
    writeFile(c->data() + "Jetons.pmf", ListFile::serialize({coin("001", "vieux", "")}));
    // The window must be started after the leftover file is written, so the file already exists
    // when the folder is created.
    startWindow();
    QVERIFY(w->statusPanel(1)->text().startsWith("Allez dans le menu Fichier/Nouveau"));
    prompter->texts.enqueue(QStringLiteral("Jetons"));
    w->findChild<QAction*>("Dossier")->trigger();
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Jetons"));
    QCOMPARE(w->itemModel()->rowCount(), 0);
    QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("1 Dossier(s)"));
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("0 Elément(s) dans ce dossier, 0 sélectionné(s)"));
    // Creating the folder removes the leftover file instead of loading its item, and the tree file
    // then holds only the new folder.
    QVERIFY(!QFile::exists(c->data() + "Jetons.pmf"));
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), QByteArray("Jetons\r\n"));
}

// selectFolder takes an index in tree order: France 0, Francs 1, Euros 2, Billets 3. Here it
// selects Francs as the parent.
void TestFolderCommands::createSubFolder()
{
    startWindow();
    w->selectFolder(1); // Francs
    // "billets" clashes with the top-level Billets although the new folder would sit under Francs,
    // so a second answer is needed.
    prompter->texts.append({QStringLiteral("billets"), QStringLiteral("Semeuse")});
    w->findChild<QAction*>("Sousdossier")->trigger();
    QCOMPARE(
        prompter->shownTexts(),
        (QStringList{
            "Nom du sous-dossier :",
            "Impossible de donner ce nom au nouveau sous-dossier. Un dossier portant ce nom existe déja.",
            "Nom du sous-dossier :"}));
    QCOMPARE(prompter->shown[0].title, QStringLiteral("Créer un sous-dossier"));
    QCOMPARE(prompter->shown[2].initial, QStringLiteral("billets"));
    // treeLines marks depth with one dot per level, so "..Semeuse" is a grandchild of France,
    // shown before Euros because Francs comes first.
    QCOMPARE(treeLines(w->treeView()), (QStringList{"France", ".Francs", "..Semeuse", ".Euros", "Billets"}));
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Semeuse"));
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"),
             QByteArray("France\r\n\tFrancs\r\n\t\tSemeuse\r\n\tEuros\r\nBillets\r\n"));
    QCOMPARE(comboItems(w->folderDropDown()),
             (QStringList{"France", "Francs", "Semeuse", "Euros", "Billets"}));
    // The drop-down lists folders in tree order, so Semeuse, right after France and Francs, sits
    // at index 2.
    QCOMPARE(w->folderDropDown()->currentIndex(), 2);
}

// Without any folder to act as a parent, only an Information box is shown: no input box appears
// and nothing is created.
void TestFolderCommands::subFolderNeedsAParent()
{
    QFile::remove(c->data() + "Dossiers.pmd");
    startWindow();
    w->findChild<QAction*>("Sousdossier")->trigger();
    QCOMPARE(prompter->shownTexts(),
             QStringList{"Veuillez sélectionner le dossier parent du nouveau sous-dossier."});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Information);
    QVERIFY(w->tree().isEmpty());
}

void TestFolderCommands::rename_data()
{
    // A single answer, since rename shows its input box only once.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QStringList>("messages"); // boxes after the input box
    QTest::addColumn<QString>("name");         // the folder's name afterwards
    QTest::addColumn<QString>("file");         // where France's items are afterwards

    // The folder's items file follows the name: France.pmf becomes Monnaies.pmf.
    QTest::newRow("new name") << std::optional<QString>("Monnaies") << QStringList{} << "Monnaies"
                              << "Monnaies.pmf";
    // A change of case is not a clash with the folder's own name, so FRANCE is accepted and the
    // file is renamed too.
    QTest::newRow("case only") << std::optional<QString>("FRANCE") << QStringList{} << "FRANCE"
                               << "FRANCE.pmf";
    // Unlike creation, a clash shows the message once and leaves the name unchanged without asking
    // again.
    QTest::newRow("name of another folder") << std::optional<QString>("euros")
                                            << QStringList{"Impossible de donner ce nom au nouveau dossier. "
                                                           "Un dossier portant ce nom existe déja."}
                                            << "France"
                                            << "France.pmf";
    QTest::newRow("cancel keeps the name") << std::optional<QString>() << QStringList{} << "France"
                                           << "France.pmf";
    QTest::newRow("empty") << std::optional<QString>("") << QStringList{} << "France"
                           << "France.pmf";
    QTest::newRow("forbidden") << std::optional<QString>("A:B") << QStringList{FolderNames::kForbiddenMessage}
                               << "France"
                               << "France.pmf";
}

// Renames the folder selected at start-up, France, whose input box starts from its current name.
void TestFolderCommands::rename()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, name);
    QFETCH(QString, file);
    startWindow();
    prompter->texts.enqueue(answer);
    w->findChild<QAction*>("Renommer1")->trigger();

    QCOMPARE(prompter->shown[0].title, QStringLiteral("Renommer le dossier"));
    QCOMPARE(prompter->shown[0].initial, QStringLiteral("France"));
    QCOMPARE(prompter->shownTexts().mid(1), messages);
    QCOMPARE(w->selectedFolderName(), name);
    QCOMPARE(treeLines(w->treeView()).first(), name);
    // France.pmf must be the only .pmf file afterwards, under whichever name the row expects; its
    // bytes and its 3 loaded items stay the same.
    QCOMPARE(QDir(c->data()).entryList({"*.pmf"}), QStringList{file});
    QCOMPARE(readAll(c->data() + file), c->france);
    QCOMPARE(w->itemModel()->rowCount(), 3);
    QCOMPARE(w->paneTitle()->text(), PaneTitle::kFolderPrefix + name);
    QCOMPARE(comboItems(w->folderDropDown()).first(), name);
    // The tree file holds names as Latin-1 bytes, the same encoding as the \xE9 escape in the data
    // rows.
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), name.toLatin1() + "\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n");
}

// Checks that a rename never adopts a .pmf file left over under the new name.
void TestFolderCommands::renameOverLeftoverKeepsOwnItems()
{
    const QByteArray leftover = ListFile::serialize({coin("999", "reste", "")});
    writeFile(c->data() + "Monnaies.pmf", leftover);
    writeFile(c->data() + "Anciens.pmf", leftover);
    startWindow();
    prompter->texts.enqueue(QStringLiteral("Monnaies"));
    w->findChild<QAction*>("Renommer1")->trigger();
    // The leftover Monnaies.pmf is replaced by France's items rather than kept or merged.
    QCOMPARE(readAll(c->data() + "Monnaies.pmf"), c->france);
    QVERIFY(!QFile::exists(c->data() + "France.pmf"));

    // A folder without items must not inherit a leftover either.
    w->selectFolder(3);
    prompter->texts.enqueue(QStringLiteral("Anciens"));
    w->findChild<QAction*>("Renommer1")->trigger();
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Anciens"));
    QVERIFY(!QFile::exists(c->data() + "Anciens.pmf"));
    // Selecting another folder and coming back reloads Anciens from disk, which must give 0 rows;
    // only the two input boxes may have appeared.
    w->selectFolder(0);
    w->selectFolder(3);
    QCOMPARE(w->itemModel()->rowCount(), 0);
    QCOMPARE(prompter->shownTexts(), (QStringList{"Nom du dossier :", "Nom du dossier :"}));
}

void TestFolderCommands::deleteFolder_data()
{
    // "1" turns on the confirmation box before a deletion, "0" turns it off.
    QTest::addColumn<QString>("conDSuppr");
    QTest::addColumn<int>("folder");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<QStringList>("treeAfter");
    QTest::addColumn<QString>("selectedAfter");

    const QStringList all{"France", ".Francs", ".Euros", "Billets"};
    const QString withSubs =
        "Etes-vous sûr de vouloir supprimer le dossier \"France\" et tous ses sous-dossiers ?";
    // Deleting France also removes Francs and Euros, so only Billets remains and becomes the
    // selection; answering No keeps all 4 folders and France selected.
    QTest::newRow("with sub-folders, Oui") << "1" << 0 << QList<Prompter::Answer>{Prompter::Answer::Yes}
                                           << QStringList{withSubs} << QStringList{"Billets"} << "Billets";
    QTest::newRow("with sub-folders, Non") << "1" << 0 << QList<Prompter::Answer>{Prompter::Answer::No}
                                           << QStringList{withSubs} << all << "France";
    // A folder without sub-folders gets a differently worded question.
    QTest::newRow("leaf, Oui")
        << "1" << 2 << QList<Prompter::Answer>{Prompter::Answer::Yes}
        << QStringList{"Etes-vous sûr de vouloir supprimer le dossier \"Euros\" et tout son contenu ?"}
        << QStringList{"France", ".Francs", "Billets"} << "Billets";
    QTest::newRow("confirmation off")
        << "0" << 0 << QList<Prompter::Answer>{} << QStringList{} << QStringList{"Billets"} << "Billets";
    // Deleting the last folder, Billets at index 3, moves the selection back to Euros, the folder
    // before it in tree order.
    QTest::newRow("last folder") << "0" << 3 << QList<Prompter::Answer>{} << QStringList{}
                                 << QStringList{"France", ".Francs", ".Euros"} << "Euros";
}

void TestFolderCommands::deleteFolder()
{
    QFETCH(QString, conDSuppr);
    QFETCH(int, folder);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(QStringList, question);
    QFETCH(QStringList, treeAfter);
    QFETCH(QString, selectedAfter);
    c->setSetting("ConDSuppr", conDSuppr, Keys::Options);
    // Francs gets an items file so the test can follow what happens to a sub-folder's file.
    const QByteArray francs = ListFile::serialize({coin("001", "franc", "")});
    writeFile(c->data() + "Francs.pmf", francs);
    startWindow();
    w->selectFolder(folder);
    const QString name = w->selectedFolderName();
    prompter->answers.append(answers);
    w->findChild<QAction*>("Supprimer1")->trigger();

    QCOMPARE(prompter->shownTexts(), question);
    if (!question.isEmpty())
        QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Warning);
    QCOMPARE(treeLines(w->treeView()), treeAfter);
    QCOMPARE(w->selectedFolderName(), selectedAfter);
    // The fixture has 4 folders, so a shorter tree means something was deleted.
    const bool deleted = treeAfter.size() < 4;
    // This reads A == (!deleted && A): it holds whatever the file's state when nothing was
    // deleted, and when deleted it requires the folder's own file to be gone.
    QCOMPARE(QFile::exists(c->data() + name + ".pmf"), !deleted && QFile::exists(c->data() + name + ".pmf"));
    if (name == "France")
        QCOMPARE(QFile::exists(c->data() + "France.pmf"), !deleted);
    // Sub-folders' files are kept aside with the folder's, for an undo.
    const bool francsGone = !w->tree().nameInUse(QStringLiteral("Francs"));
    // readAll yields "<missing>" for an absent file; a removed sub-folder's file must be moved
    // aside to exactly one name beginning "Francs.pmf.annulation-", with its bytes unchanged.
    QCOMPARE(readAll(c->data() + "Francs.pmf"), francsGone ? QByteArray("<missing>") : francs);
    const QStringList aside = QDir(c->data()).entryList({"Francs.pmf.annulation-*"}, QDir::Files);
    QCOMPARE(aside.size(), francsGone ? 1 : 0);
    if (francsGone)
        QCOMPARE(readAll(c->data() + aside.first()), francs);
    QCOMPARE(w->tree().names().size(), treeAfter.size());
    QCOMPARE(comboItems(w->folderDropDown()), w->tree().names());
    QCOMPARE(w->folderDropDown()->currentText(), selectedAfter);
    // Only a deletion rewrites the tree file, and it then matches the window's own serialization
    // of the tree.
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), deleted ? w->tree().toFileBytes() : c->tree);
}

void TestFolderCommands::dragAndDrop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target"); // empty: below the last folder
    QTest::addColumn<QByteArray>("treeFile");

    // Dropping on a folder puts the dragged one just before it, as its sibling: Billets dropped on
    // Euros becomes France's child between Francs and Euros.
    QTest::newRow("before a folder of another branch")
        << "Billets"
        << "Euros" << QByteArray("France\r\n\tFrancs\r\n\tBillets\r\n\tEuros\r\n");
    // Euros dropped on the top-level France lands before France, at the top level.
    QTest::newRow("a sub-folder to the top level")
        << "Euros"
        << "France" << QByteArray("Euros\r\nFrance\r\n\tFrancs\r\nBillets\r\n");
    // An unchanged tree is not written again: the file removed above stays so.
    QTest::newRow("onto its own sub-folder changes nothing")
        << "France"
        << "Euros" << QByteArray("<missing>");
    // A drop below every row, in a tree that is not scrolled, places the folder first at the top
    // level.
    QTest::newRow("nowhere: before the first folder")
        << "Billets"
        << "" << QByteArray("Billets\r\nFrance\r\n\tFrancs\r\n\tEuros\r\n");
}

// Runs one row: selects the dragged folder, drops it, then checks the tree file, the selection,
// the loaded items and the drop-down.
void TestFolderCommands::dragAndDrop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QByteArray, treeFile);
    startWindow();
    // The window is made large enough that all 4 rows fit and space remains below the last one.
    w->resize(800, 600);
    // The tree file is removed so the file's presence afterwards shows whether the drop rewrote
    // the tree.
    QFile::remove(c->data() + "Dossiers.pmd");
    FolderTreeWidget* tree = w->treeView();
    // The collector opens the branches to reach every folder.
    tree->expandAll();
    // Making the dragged folder current is what dropAt puts into the mime data.
    tree->setCurrentItem(tree->findItems(dragged, Qt::MatchExactly | Qt::MatchRecursive).first());
    // A move must not reload or lose the moved folder's items, so the row count is compared after
    // the drop.
    const int rows = w->itemModel()->rowCount();
    if (target.isEmpty())
        dropAt(tree, QPoint(5, tree->viewport()->height() - 5));
    else
        dropOn(tree, target);
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), treeFile);
    QCOMPARE(w->selectedFolderName(), dragged);
    QCOMPARE(w->itemModel()->rowCount(), rows);
    QCOMPARE(comboItems(w->folderDropDown()), w->tree().names());
    QCOMPARE(w->folderDropDown()->currentText(), dragged);
    QVERIFY(prompter->shown.isEmpty());
}

// Checks that a drop below the rows of a scrolled tree places the folder before the top visible
// folder, not before the first folder of the tree.
void TestFolderCommands::dropOffTheFoldersOfAScrolledTree()
{
    QByteArray lines;
    // 60 top-level folders, D0 to D59, more than the viewport can show, so the tree can scroll.
    for (int i = 0; i < 60; ++i)
        lines += "D" + QByteArray::number(i) + "\r\n";
    writeFile(c->data() + "Dossiers.pmd", lines);
    startWindow();
    w->resize(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    FolderTreeWidget* tree = w->treeView();
    // Clicking D0 selects it and so makes it the dragged folder.
    clickFolder(tree, "D0");
    // Room below the last row, whatever the height of a row.
    const int row = tree->visualItemRect(folderItem(tree, "D0")).height();
    const int spare = tree->viewport()->height() % row;
    // Leaves row/2 + 2 free pixels below the last whole row: with row 20 and a viewport of 555
    // (spare 15), the window grows by 10 + 2 − 15 = −3, giving 552 = 27 × 20 + 12.
    w->resize(800, w->height() + row / 2 + 2 - spare);
    tree->scrollToBottom();
    // Waits until D59's bottom is above the viewport's bottom edge minus 2, so the point used for
    // the drop lies in empty space.
    QTRY_VERIFY(tree->visualItemRect(folderItem(tree, "D59")).bottom() < tree->viewport()->height() - 2);
    // The top visible row must not be D0, proving the tree is scrolled; that row is where D0 is
    // expected to land.
    QTreeWidgetItem* top = tree->itemAt(QPoint(0, 0));
    QVERIFY(top && top->text(0) != "D0");
    const QString first = top->text(0);

    // Drops 2 pixels above the viewport's bottom edge, inside the blank band below D59.
    dropAt(tree, QPoint(5, tree->viewport()->height() - 2));
    QStringList expected = w->tree().names();
    // D0 must now sit directly before the folder that was at the top of the view; the list is then
    // rebuilt in that order and compared with the whole tree file.
    QCOMPARE(expected.indexOf("D0"), expected.indexOf(first) - 1);
    expected.removeOne("D0");
    expected.insert(expected.indexOf(first), "D0");
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), QByteArray(expected.join("\r\n").toLatin1() + "\r\n"));
    QCOMPARE(w->selectedFolderName(), QStringLiteral("D0"));
}

void TestFolderCommands::branchesStayAsTheCollectorLeftThem_data()
{
    // An empty command only checks the state right after start-up.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expanded");

    // Billets is opened and France closed again by the collector before the command.
    QTest::newRow("right after start-up: every branch closed") << "" << QStringList{};
    // Each row expects Billets to stay open and France to stay closed; a new sub-folder also opens
    // its parent, Médailles, but not Bronzes.
    QTest::newRow("a new folder") << "folder" << QStringList{"Billets"};
    QTest::newRow("a sub-folder opens its parent only")
        << "sub-folder" << QStringList{"Billets", "Médailles"};
    QTest::newRow("a deletion with the Delete key") << "delete" << QStringList{"Billets"};
    QTest::newRow("a drop between top-level folders") << "drop" << QStringList{"Billets"};
    QTest::newRow("a drop into a branch") << "drop into" << QStringList{"Billets"};
}

// Writes a deeper tree (Billets holds Anciens, Médailles holds Bronzes, which holds Petits) and
// checks which branches are open after each command.
void TestFolderCommands::branchesStayAsTheCollectorLeftThem()
{
    QFETCH(QString, command);
    QFETCH(QStringList, expanded);
    writeFile(c->data() + "Dossiers.pmd", "France\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n\tAnciens\r\n"
                                          "M\xE9"
                                          "dailles\r\n\tBronzes\r\n\t\tPetits\r\n");
    startWindow();
    FolderTreeWidget* tree = w->treeView();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    if (command.isEmpty()) {
        QCOMPARE(expandedFolders(tree), expanded);
        QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
        return;
    }
    // The collector opens France and Billets with the keyboard, then closes France.
    tree->setFocus();
    QCOMPARE(QApplication::focusWidget(), tree);
    // From France: Right opens it, End goes to Médailles, the last visible row, and Up goes to
    // Billets.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Billets"));
    // Right opens Billets, Home returns to France and Left closes it, leaving France selected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(expandedFolders(tree), QStringList{"Billets"});

    if (command == "folder") {
        prompter->texts.enqueue(QStringLiteral("Jetons"));
        // Ctrl+D creates a folder through the keyboard while the tree has focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(w->selectedFolderName(), QStringLiteral("Jetons"));
    } else if (command == "sub-folder") {
        // With France closed, the last visible row is Médailles, which becomes the parent of the
        // new sub-folder.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(w->selectedFolderName(), QStringLiteral("Médailles"));
        prompter->texts.enqueue(QStringLiteral("Grands"));
        w->findChild<QAction*>("Sousdossier")->trigger();
        QCOMPARE(w->selectedFolderName(), QStringLiteral("Grands"));
    } else if (command == "delete") {
        prompter->answers.enqueue(Prompter::Answer::Yes);
        // France is selected, so Delete with a Yes answer removes France and its two sub-folders.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QVERIFY(!folderItem(tree, "France"));
    } else if (command == "drop") {
        // The selected France is dropped on Médailles, so it lands before Médailles, after Billets
        // and Anciens.
        dropAt(tree, tree->visualItemRect(folderItem(tree, "M\u00e9dailles")).center());
        QCOMPARE(w->tree().names().mid(0, 3), (QStringList{"Billets", "Anciens", "France"}));
    } else if (command == "drop into") {
        // Selects Médailles, then drops it on Anciens: it becomes a child of Billets, which is
        // index 3 in tree order, and the first 4 names stay as they were.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        dropAt(tree, tree->visualItemRect(folderItem(tree, "Anciens")).center());
        QCOMPARE(w->tree().names().mid(0, 4), (QStringList{"France", "Francs", "Euros", "Billets"}));
        QCOMPARE(w->tree().parentOf(w->selectedFolder()), 3);
    }
    QCOMPARE(expandedFolders(tree), expanded);
}

void TestFolderCommands::folderDropDownSelects()
{
    startWindow();
    QComboBox* dirs = w->folderDropDown();
    // The drop-down lists every folder in tree order, sub-folders included, with France selected
    // at start-up.
    QCOMPARE(comboItems(dirs), (QStringList{"France", "Francs", "Euros", "Billets"}));
    QCOMPARE(dirs->currentIndex(), 0);
    // setCurrentIndex alone does not emit activated, which is the signal that stands for a choice
    // by the collector, so the test emits it by hand.
    dirs->setCurrentIndex(3);
    emit dirs->activated(3);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Billets"));
    // Works the other way too: selecting a folder in code moves the drop-down to it.
    w->selectFolder(2);
    QCOMPARE(dirs->currentText(), QStringLiteral("Euros"));
}

void TestFolderCommands::selectedFoldersOpenUnlessManual_data()
{
    QTest::addColumn<QString>("manual");
    QTest::addColumn<bool>("opens");
    // DPManuel "1" leaves opening to the collector, so a clicked folder stays closed.
    QTest::newRow("opened by the collector") << "1" << false;
    QTest::newRow("opened as selected") << "0" << true;
}

// Clicked in the tree, a folder opens when the options say so, and the one
// left closes unless it holds the new one; a folder clicked below one that
// closes is the one selected.
void TestFolderCommands::selectedFoldersOpenUnlessManual()
{
    QFETCH(QString, manual);
    QFETCH(bool, opens);
    c->setSetting("DPManuel", manual, Keys::Options);
    startWindow();
    // The window is shown so that mouse clicks reach real row positions.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    FolderTreeWidget* tree = w->treeView();
    QTreeWidgetItem* france = tree->topLevelItem(0);
    QTreeWidgetItem* billets = tree->topLevelItem(1);
    const auto click = [tree](QTreeWidgetItem* item) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    click(billets);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Billets"));
    click(france);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    // The expanded state is read only after pending events have run.
    QCoreApplication::processEvents();
    QCOMPARE(france->isExpanded(), opens);
    // The rest applies only when selected folders open by themselves.
    if (!opens)
        return;
    // France holds the selected Euros, so it stays open.
    click(france->child(1));
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Euros"));
    QCoreApplication::processEvents();
    QVERIFY(france->isExpanded());
    click(france);
    QCoreApplication::processEvents();
    // Clicking France, then Billets: France no longer holds the selection and closes.
    click(billets);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Billets"));
    QCoreApplication::processEvents();
    QVERIFY(!france->isExpanded());
}

// Drives the sort commands and checks the order shown, the stored settings and the checked menu
// entries.
void TestFolderCommands::sortCommands()
{
    startWindow();
    auto trigger = [&](const char* name) { w->findChild<QAction*>(name)->trigger(); };
    // At start-up the items are sorted by reference, ascending.
    QCOMPARE(refs(*w), (QStringList{"001", "002", "003"}));

    // Sorting by Côte keeps the stored direction and records the key as "Côte" in the settings.
    trigger("Cte1");
    QCOMPARE(c->setting(Keys::Trier), QStringLiteral("Côte"));
    // Texts, not numbers: the empty Cote first, "12,5 €" before "2,5 €".
    QCOMPARE(refs(*w), (QStringList{"003", "002", "001"}));

    // As the test expects, Cro reverses the Côte order above, and the store then holds Croissance
    // "1" and Decroissance "0"; decro is left unchecked.
    trigger("Cro");
    QCOMPARE(c->setting(Keys::Croissance), QStringLiteral("1"));
    QCOMPARE(c->setting(Keys::Decroissance), QStringLiteral("0"));
    QCOMPARE(refs(*w), (QStringList{"001", "002", "003"}));
    QVERIFY(w->findChild<QAction*>("Cro")->isChecked());
    QVERIFY(!w->findChild<QAction*>("decro")->isChecked());

    // The pop-up's reference entry also ticks the main menu's rfrence1, and keeps the direction
    // set by Cro.
    trigger("rfrence1P");
    QCOMPARE(c->setting(Keys::Trier), QStringLiteral("Référence"));
    QCOMPARE(refs(*w), (QStringList{"003", "002", "001"}));
    QVERIFY(w->findChild<QAction*>("rfrence1")->isChecked());

    // Ascendant1 restores the order 001, 002, 003 and stores Decroissance "1".
    trigger("Ascendant1");
    QCOMPARE(refs(*w), (QStringList{"001", "002", "003"}));
    QCOMPARE(c->setting(Keys::Decroissance), QStringLiteral("1"));

    // The pop-up copies the ticks of the main menu when it opens.
    auto* popup = w->findChild<QMenu*>("Trierpar1");
    emit popup->aboutToShow();
    QVERIFY(w->findChild<QAction*>("rfrence1P")->isChecked());
    QVERIFY(w->findChild<QAction*>("Ascendant1")->isChecked());
}

void TestFolderCommands::sortSettingsAtFolderOpening_data()
{
    // Raw values written to the sort store before the window starts.
    QTest::addColumn<QString>("trier");
    QTest::addColumn<QString>("croissance");
    QTest::addColumn<QString>("decroissance");
    QTest::addColumn<QString>("checkedKey");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("nothing stored: reference ascending")
        << QString() << QString() << QString() << "rfrence1" << QStringList{"001", "002", "003"};
    QTest::newRow("Type descending") << "Type"
                                     << "1"
                                     << "0"
                                     << "Type1" << QStringList{"003", "002", "001"};
    // "Cote" matches no key, so sorting falls back to reference; with Croissance "0" and
    // Decroissance "1" the order is ascending.
    QTest::newRow("Cote without circumflex is no key") << "Cote"
                                                       << "0"
                                                       << "1"
                                                       << "rfrence1" << QStringList{"001", "002", "003"};
    // With both flags "0" the order comes out descending.
    QTest::newRow("both directions off: descending") << "Référence"
                                                     << "0"
                                                     << "0"
                                                     << "rfrence1" << QStringList{"003", "002", "001"};
}

void TestFolderCommands::sortSettingsAtFolderOpening()
{
    QFETCH(QString, trier);
    QFETCH(QString, croissance);
    QFETCH(QString, decroissance);
    QFETCH(QString, checkedKey);
    QFETCH(QStringList, order);
    // Only the first row has a null trier, and it writes nothing, so it tests the defaults.
    if (!trier.isNull()) {
        c->setSetting("Trier", trier, Keys::Tri);
        c->setSetting("Croissance", croissance, Keys::Tri);
        c->setSetting("Décroissance", decroissance, Keys::Tri);
    }
    startWindow();
    QCOMPARE(refs(*w), order);
    QVERIFY(w->findChild<QAction*>(checkedKey)->isChecked());
    // The store is read again at each opening.
    c->setSetting("Trier", "Type", Keys::Tri);
    c->setSetting("Décroissance", "1", Keys::Tri);
    c->setSetting("Croissance", "0", Keys::Tri);
    w->selectFolder(1);
    w->selectFolder(0);
    QCOMPARE(refs(*w), (QStringList{"001", "002", "003"}));
    QVERIFY(w->findChild<QAction*>("Type1")->isChecked());
}

// Checks that the toolbar and status bar toggles hide their bars, clear their ticks and survive a
// restart.
void TestFolderCommands::toggles()
{
    startWindow();
    auto* standard = w->findChild<QToolBar*>("ToolBar1");
    QVERIFY(!standard->isHidden());
    w->findChild<QAction*>("Standard")->trigger();
    QVERIFY(standard->isHidden());
    QVERIFY(!w->findChild<QAction*>("Standard")->isChecked());
    w->findChild<QAction*>("Barredetat")->trigger();
    // Sync flushes the window's settings so the collection reads back the stored "0" values.
    w->settings().sync();
    QCOMPARE(c->setting(Keys::Standard), QStringLiteral("0"));
    QCOMPARE(c->setting(Keys::Etat), QStringLiteral("0"));
    // The window is destroyed and rebuilt, so the bars' state must come from the store alone.
    w.reset();
    startWindow();
    QVERIFY(w->findChild<QToolBar*>("ToolBar1")->isHidden());
    // Hiding the standard bar leaves the other toolbar, ToolBar2, visible.
    QVERIFY(!w->findChild<QToolBar*>("ToolBar2")->isHidden());
    QVERIFY(w->statusBar()->isHidden());
}

// Checks that folder commands are disabled while no folder exists and enabled again once one does.
void TestFolderCommands::menuStates()
{
    QFile::remove(c->data() + "Dossiers.pmd");
    startWindow();
    auto* file = w->findChild<QMenu*>("Fi");
    // aboutToShow is when the "Fi" menu updates the enabled state of its submenus.
    emit file->aboutToShow();
    QVERIFY(!w->findChild<QMenu*>("Dossier1")->isEnabled());
    // The tree's pop-up over an empty tree turns off the commands it shares
    // with "&Fichier" > "&Dossier"...
    emit w->treeView()->customContextMenuRequested(QPoint(5, 5));
    // The tree's pop-up menu is closed again once shown.
    w->findChild<QMenu*>("Treepopmn")->close();
    QVERIFY(!w->findChild<QAction*>("Renommer1")->isEnabled());
    prompter->texts.enqueue(QStringLiteral("Jetons"));
    w->findChild<QAction*>("Dossier")->trigger();
    // The file menu is opened again after a folder exists, which re-enables the commands that the
    // pop-up turned off.
    emit file->aboutToShow();
    // ...which the menu turns on again once there is a folder.
    QVERIFY(w->findChild<QMenu*>("Dossier1")->isEnabled());
    QVERIFY(w->findChild<QAction*>("Renommer1")->isEnabled());
    QVERIFY(w->findChild<QAction*>("Supprimer1")->isEnabled());
}

// Generates main(), which creates the application object and runs every private slot as a test.
QTEST_MAIN(TestFolderCommands)
#include "tst_foldercommands.moc"
