#pragma once

#include "store/fielddefinitions.h"
#include "store/itemrecord.h"

#include <QString>

class Settings;

// What the item editor needs of the main window: its item list, the folder
// it mirrors and the collection around it.
class ItemEditorHost
{
public:
    virtual ~ItemEditorHost() = default;

    // The items of the selected folder, in list order.
    virtual int itemCount() const = 0;
    virtual ItemRecord itemAt(int row) const = 0;
    // Puts item in the place of the one at row (-1: adds it), sorts the list
    // with the stored sort key and direction and writes the folder's file. On
    // failure the host has shown the error and returns false.
    virtual bool saveItem(const ItemRecord& item, int row) = 0;

    // The current caption of a list column (0 reference, 1 Type, ... 9 onward custom fields).
    virtual QString columnCaption(int column) const = 0;
    virtual FieldDefinitionList customFields() const = 0;
    virtual QString currencySymbol() const = 0;
    // The collection directory, ending with a separator.
    virtual QString dataPath() const = 0;
    virtual QString selectedFolderName() const = 0;
    virtual Settings& settings() = 0;

    // Called each time the editor is shown, for the list of distinct Types of the charts window.
    virtual void rebuildTypeList() {}
};
