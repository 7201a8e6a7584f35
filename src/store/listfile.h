#pragma once

#include "store/itemrecord.h"

#include <QByteArray>
#include <QString>

// The binary layout every list of a collection is stored in: a size field,
// a record count, the records back to back and a zero tail up to the size.
namespace ListFile {

enum class LoadStatus
{
    Missing, // no file: the list was left as it was
    Loaded,
    Failed, // the list holds the records read before the fault
};

// The whole file content of list.
QByteArray serialize(const ItemList& list);

// Parses a list file already in memory into list (emptied first). On a fault,
// list keeps the records read before it and reason says what is wrong.
bool parse(QByteArrayView bytes, ItemList& list, QString* reason);

bool SaveToFile(const ItemList& list, const QString& path, QString* error);
LoadStatus LoadFromFile(ItemList& list, const QString& path, QString* error);

} // namespace ListFile
