#pragma once

#include "store/itemrecord.h"

#include <QList>
#include <QMap>

// How one list of items became the next version of itself, holding only what
// changed: the items that went, those that came, and, when the items kept
// were reordered (a sort), where each came from. Undoing a deletion of a few
// items of a huge folder thus never holds a copy of the folder.
struct ItemChange
{
    // Ascending positions in the older list, with the items that stood there.
    QList<int> removedAt;
    ItemList removed;
    // Ascending positions in the newer list, with the items that stand there.
    QList<int> addedAt;
    ItemList added;
    // For each item kept, in the newer order, its rank among the kept items
    // in the older order; empty when they kept their order.
    QList<int> keptOrder;

    bool isEmpty() const { return removedAt.isEmpty() && addedAt.isEmpty() && keptOrder.isEmpty(); }
    // The sizes the change was made between: false when list is not the version it expects.
    bool fitsOlder(qsizetype size) const;
    bool fitsNewer(qsizetype size) const;
    // Older version to newer, in place.
    void apply(ItemList& list) const;
    // Newer version to older, in place.
    void revert(ItemList& list) const;

    // The change that made newer out of an older list of olderSize items:
    // origin gives for each item of newer its position in the older list, or
    // -1 for an item that came; removed holds, by position, every older item
    // that origin does not name.
    static ItemChange since(qsizetype olderSize, const QMap<int, ItemRecord>& removed, const ItemList& newer,
                            const QList<int>& origin);
};
