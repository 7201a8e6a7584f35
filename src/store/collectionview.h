#pragma once

#include "store/shownlist.h"

#include <QString>

class CollectionSession;
class Settings;

// What a subsystem's window side sees of the main window: the collection
// open, the folder selected and its list as the collector sees it.
class CollectionView
{
public:
    virtual ~CollectionView() = default;

    virtual CollectionSession& session() = 0;
    // -1 when no folder is selected.
    virtual int selectedFolder() const = 0;
    virtual QString selectedFolderName() const = 0;
    // The items of that list, without making it.
    virtual int itemCount() const = 0;
    // The selected folder's items in the list's order, columns and selection.
    virtual ShownList shownList() const = 0;
    virtual Settings& settings() = 0;
};
