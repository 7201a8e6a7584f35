/*
 * Checks that enabledIn() returns exactly the expected enabled/disabled map for each combination
 * of menu and window state. Two helpers build Window values: folders() sets folder and selection
 * fields, and pane() starts from a two-folder selection and then switches the pane. menus_data()
 * adds one row per case, and QtTest then runs menus() once per row to compare the actual map with
 * the expected one.
 */
#include "mainwindow/commandstates.h"

#include <QtTest>

using namespace CommandStates;
using States = std::map<Command, bool>;
// These types must be declared as metatypes before QTest::addColumn and QFETCH can carry them in
// rows. The States alias is needed because a template argument containing a comma cannot be passed
// to the macro directly.
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Menu)
Q_DECLARE_METATYPE(States)

namespace {

// folderSelected is derived from count, so folders(0, ...) gives a window with no folder selected,
// which stands for an empty tree. Fields not set here keep the defaults of Window.
Window folders(int count, bool itemsSelected, bool damaged = false)
{
    Window w;
    w.folderCount = count;
    w.folderSelected = count > 0;
    w.itemsSelected = itemsSelected;
    w.folderDamaged = damaged;
    return w;
}

// Starts from two folders with items selected, so in the rows that use this helper only the pane
// and the entry selection explain any disabled command.
Window pane(Pane p, bool entriesSelected)
{
    Window w = folders(2, true);
    w.pane = p;
    w.entriesSelected = entriesSelected;
    return w;
}

} // namespace

class TestCommandStates : public QObject
{
    Q_OBJECT

private slots:
    // By QtTest naming, menus_data() supplies the rows that menus() runs over.
    void menus_data();
    void menus();
};

// Each expected map lists every command the menu should report, because menus() also checks the
// map size.
void TestCommandStates::menus_data()
{
    QTest::addColumn<Menu>("menu");
    QTest::addColumn<Window>("window");
    QTest::addColumn<States>("expected");
    using C = Command;

    QTest::newRow("file, folders shown") << Menu::File << folders(1, false)
                                         << States{{C::SwitchCollection, true},
                                                   {C::FolderMenu, true},
                                                   {C::Properties, true},
                                                   {C::FolderRename, true},
                                                   {C::FolderDelete, true}};
    QTest::newRow("file, no folder") << Menu::File << folders(0, false)
                                     << States{{C::SwitchCollection, true},
                                               {C::FolderMenu, false},
                                               {C::Properties, false},
                                               {C::FolderRename, false},
                                               {C::FolderDelete, false}};
    // Differs from the "folders shown" row only in this flag, so SwitchCollection is the only
    // expected change.
    Window reordered = folders(1, false);
    reordered.collectionSwitchAllowed = false;
    QTest::newRow("file, columns reordered") << Menu::File << reordered
                                             << States{{C::SwitchCollection, false},
                                                       {C::FolderMenu, true},
                                                       {C::Properties, true},
                                                       {C::FolderRename, true},
                                                       {C::FolderDelete, true}};
    QTest::newRow("file, to-buy pane") << Menu::File << pane(Pane::ToBuy, false)
                                       << States{{C::SwitchCollection, true},
                                                 {C::FolderMenu, false},
                                                 {C::Properties, false},
                                                 {C::FolderRename, false},
                                                 {C::FolderDelete, false}};

    // With zero folders, NewFolder and NewSubFolder are still expected to be enabled.
    QTest::newRow("new, folders") << Menu::New << folders(0, false)
                                  << States{{C::NewItem, true},
                                            {C::NewFolder, true},
                                            {C::NewSubFolder, true},
                                            {C::NewWeb, false}};
    QTest::newRow("new, to-buy") << Menu::New << pane(Pane::ToBuy, false)
                                 << States{{C::NewItem, true},
                                           {C::NewFolder, false},
                                           {C::NewSubFolder, false},
                                           {C::NewWeb, false}};
    QTest::newRow("new, web") << Menu::New << pane(Pane::Web, false)
                              << States{{C::NewItem, false},
                                        {C::NewFolder, false},
                                        {C::NewSubFolder, false},
                                        {C::NewWeb, true}};

    // With one folder, MoveItems is expected off. With two folders in the next row it is expected
    // on, and that count is the only difference between the rows.
    QTest::newRow("item, selection in one folder")
        << Menu::Item << folders(1, true)
        << States{{C::CreateItem, true},     {C::ModifyItem, true}, {C::DeleteItems, true},
                  {C::CopyItems, true},      {C::MoveItems, false}, {C::QuickSearch, true},
                  {C::ReferenceSearch, true}};
    QTest::newRow("item, selection, two folders")
        << Menu::Item << folders(2, true)
        << States{{C::CreateItem, true},     {C::ModifyItem, true}, {C::DeleteItems, true},
                  {C::CopyItems, true},      {C::MoveItems, true},  {C::QuickSearch, true},
                  {C::ReferenceSearch, true}};
    // The third argument marks the folder damaged, so only the read-only commands CopyItems and
    // the two searches stay enabled.
    QTest::newRow("item, damaged folder: copy only")
        << Menu::Item << folders(2, true, true)
        << States{{C::CreateItem, false},    {C::ModifyItem, false}, {C::DeleteItems, false},
                  {C::CopyItems, true},      {C::MoveItems, false},  {C::QuickSearch, true},
                  {C::ReferenceSearch, true}};
    QTest::newRow("item, to-buy pane with an entry")
        << Menu::Item << pane(Pane::ToBuy, true)
        << States{{C::CreateItem, true},      {C::ModifyItem, true}, {C::DeleteItems, true},
                  {C::CopyItems, false},      {C::MoveItems, false}, {C::QuickSearch, false},
                  {C::ReferenceSearch, false}};
    // CreateItem stays enabled without a selected entry, while ModifyItem and DeleteItems need
    // one.
    QTest::newRow("item, web pane without entry")
        << Menu::Item << pane(Pane::Web, false)
        << States{{C::CreateItem, true},      {C::ModifyItem, false}, {C::DeleteItems, false},
                  {C::CopyItems, false},      {C::MoveItems, false},  {C::QuickSearch, false},
                  {C::ReferenceSearch, false}};

    QTest::newRow("tree pop-up, empty tree")
        << Menu::TreePopup << folders(0, false)
        << States{{C::FolderRename, false}, {C::FolderDelete, false}, {C::Properties, false}};
    // The list pop-up follows the same damaged-folder rule as the Item menu, but its map has only
    // four commands.
    QTest::newRow("list pop-up, damaged folder")
        << Menu::ListPopup << folders(3, true, true)
        << States{
               {C::ModifyItem, false}, {C::DeleteItems, false}, {C::CopyItems, true}, {C::MoveItems, false}};
    QTest::newRow("buttons, web entry") << Menu::EditButtons << pane(Pane::Web, true)
                                        << States{{C::ModifyButton, true}, {C::DeleteButton, true}};
    QTest::newRow("buttons, nothing selected") << Menu::EditButtons << folders(2, false)
                                               << States{{C::ModifyButton, false}, {C::DeleteButton, false}};
}

void TestCommandStates::menus()
{
    QFETCH(Menu, menu);
    QFETCH(Window, window);
    QFETCH(States, expected);
    // enabledIn returns a map keyed by Command, so a command can appear at most once.
    const States actual = enabledIn(menu, window);
    // The size check together with the loop's presence and value checks makes the comparison
    // exact. An extra command in the result would fail here.
    QCOMPARE(actual.size(), expected.size());
    for (const auto& [command, enabled] : expected) {
        // Checking presence first keeps at() from throwing std::out_of_range on a missing key. The
        // failure message shows the command's integer value.
        QVERIFY2(actual.count(command), qPrintable(QString::number(int(command))));
        QVERIFY2(actual.at(command) == enabled, qPrintable(QString::number(int(command))));
    }
}

// Runs the tests under a QCoreApplication without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCommandStates)
#include "tst_commandstates.moc"
