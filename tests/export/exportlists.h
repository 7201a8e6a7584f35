#pragma once

#include "store/shownlist.h"

#include <QStringList>

// The nine standard columns, and custom ones after them, shown in index order.
inline ShownList standardList(ItemList rows, const QStringList& custom = {}, QList<int> selected = {})
{
    QStringList captions = {"Réf.", "Type",     "Année", "Etat",     "Pays",
                            "Cote", "Quantité", "Photo", "Remarques"};
    captions += custom;
    QList<ShownList::Column> columns;
    for (int c = 0; c < captions.size(); ++c)
        columns.append({c, captions[c], 50 + c, false});
    return ShownList(columns, std::move(rows), std::move(selected));
}

// An item with the values given, from value 0 on.
inline ItemRecord itemOf(const QByteArray& reference, const QList<QByteArray>& values)
{
    return ItemRecord(reference, values);
}
