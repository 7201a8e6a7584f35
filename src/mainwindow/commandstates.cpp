#include "mainwindow/commandstates.h"

namespace CommandStates {

namespace {

// An item of the folders pane that the collector may change.
bool editableItemSelected(const Window& w)
{
    return w.itemsSelected && w.folderSelected && !w.folderDamaged;
}

// What "&Modifier" and "&Supprimer" act on in the pane shown.
bool selectionToEdit(const Window& w)
{
    switch (w.pane) {
    case Pane::Folders:
        return editableItemSelected(w);
    case Pane::ToBuy:
    case Pane::Web:
        return w.entriesSelected;
    }
    return false;
}

} // namespace

std::map<Command, bool> enabledIn(Menu menu, const Window& w)
{
    const bool folders = w.pane == Pane::Folders;
    const bool anyFolder = w.folderCount > 0;
    switch (menu) {
    case Menu::File: {
        // The "&Dossier" sub-menu's commands are shared with the tree's
        // pop-up: opening the menu sets them too, or a pop-up opened over an
        // empty tree would leave them off.
        const bool folderMenu = anyFolder && folders;
        return {{Command::SwitchCollection, w.collectionSwitchAllowed},
                {Command::FolderMenu, folderMenu},
                {Command::Properties, folderMenu},
                {Command::FolderRename, folderMenu},
                {Command::FolderDelete, folderMenu}};
    }
    case Menu::New:
        return {{Command::NewItem, w.pane != Pane::Web},
                {Command::NewFolder, folders},
                {Command::NewSubFolder, folders},
                {Command::NewWeb, w.pane == Pane::Web}};
    case Menu::Item:
        return {{Command::CreateItem, !folders || !w.folderDamaged},
                {Command::ModifyItem, selectionToEdit(w)},
                {Command::DeleteItems, selectionToEdit(w)},
                // Copying out of a damaged folder rescues what could be read.
                {Command::CopyItems, folders && w.itemsSelected && w.folderSelected},
                {Command::MoveItems, folders && editableItemSelected(w) && w.folderCount > 1},
                {Command::QuickSearch, folders},
                {Command::ReferenceSearch, folders}};
    case Menu::TreePopup:
        return {{Command::FolderRename, anyFolder},
                {Command::FolderDelete, anyFolder},
                {Command::Properties, anyFolder}};
    case Menu::ListPopup:
        return {{Command::ModifyItem, editableItemSelected(w)},
                {Command::DeleteItems, editableItemSelected(w)},
                {Command::CopyItems, w.itemsSelected && w.folderSelected},
                {Command::MoveItems, editableItemSelected(w) && w.folderCount > 1}};
    case Menu::EditButtons:
        return {{Command::ModifyButton, selectionToEdit(w)}, {Command::DeleteButton, selectionToEdit(w)}};
    }
    return {};
}

} // namespace CommandStates
