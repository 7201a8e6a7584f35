#pragma once

#include <map>

// Which commands a menu enables when it opens, from what the window shows.
// The same command may follow one rule in a menu and another in a pop-up,
// so each menu has its own rule and nothing else decides.
namespace CommandStates {

enum class Pane
{
    Folders,
    ToBuy,
    Web
};

// What the rules look at.
struct Window
{
    Pane pane = Pane::Folders;
    int folderCount = 0;
    bool folderSelected = false;
    // The selected folder could not be read whole: shown read-only.
    bool folderDamaged = false;
    // Rows selected in the list the active pane shows.
    bool itemsSelected = false;
    bool entriesSelected = false;
    bool collectionSwitchAllowed = true;
};

enum class Menu
{
    File,       // "&Fichier"
    New,        // "&Nouveau" and the "&Créer..." drop-down that mirrors it
    Item,       // "&Elément"
    TreePopup,  // the folder tree's pop-up
    ListPopup,  // the item list's pop-up
    EditButtons // the toolbar's "&Modifier" and "&Supprimer", kept up to date
};

enum class Command
{
    SwitchCollection,
    FolderMenu,
    Properties,
    FolderRename,
    FolderDelete,
    NewItem,
    NewFolder,
    NewSubFolder,
    NewWeb,
    CreateItem,
    ModifyItem,
    DeleteItems,
    CopyItems,
    MoveItems,
    QuickSearch,
    ReferenceSearch,
    ModifyButton,
    DeleteButton,
};

std::map<Command, bool> enabledIn(Menu menu, const Window& window);

} // namespace CommandStates
