#include "store/itemchange.h"

#include <algorithm>

namespace {

// The items of list whose positions are not in skipped (ascending), in order.
ItemList without(ItemList& list, const QList<int>& skipped)
{
    ItemList kept;
    kept.reserve(list.size() - skipped.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (next < skipped.size() && skipped[next] == i) {
            ++next;
            continue;
        }
        kept.append(std::move(list[i]));
    }
    return kept;
}

// Interleaves the kept items with the others at their positions.
ItemList merged(ItemList& kept, const QList<int>& at, const ItemList& others)
{
    ItemList list;
    list.reserve(kept.size() + others.size());
    qsizetype next = 0;
    qsizetype k = 0;
    while (list.size() < kept.size() + others.size()) {
        if (next < at.size() && at[next] == list.size())
            list.append(others[next++]);
        else
            list.append(std::move(kept[k++]));
    }
    return list;
}

} // namespace

bool ItemChange::fitsOlder(qsizetype size) const
{
    const qsizetype kept = size - removedAt.size();
    return kept >= 0 && (removedAt.isEmpty() || removedAt.last() < size) &&
           (keptOrder.isEmpty() || keptOrder.size() == kept);
}

bool ItemChange::fitsNewer(qsizetype size) const
{
    const qsizetype kept = size - addedAt.size();
    return kept >= 0 && (addedAt.isEmpty() || addedAt.last() < size) &&
           (keptOrder.isEmpty() || keptOrder.size() == kept);
}

void ItemChange::apply(ItemList& list) const
{
    ItemList kept = without(list, removedAt);
    if (!keptOrder.isEmpty()) {
        ItemList ordered;
        ordered.reserve(kept.size());
        for (int rank : keptOrder)
            ordered.append(std::move(kept[rank]));
        kept = std::move(ordered);
    }
    list = merged(kept, addedAt, added);
}

void ItemChange::revert(ItemList& list) const
{
    ItemList kept = without(list, addedAt);
    if (!keptOrder.isEmpty()) {
        ItemList ordered(kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i)
            ordered[keptOrder[i]] = std::move(kept[i]);
        kept = std::move(ordered);
    }
    list = merged(kept, removedAt, removed);
}

ItemChange ItemChange::since(qsizetype olderSize, const QMap<int, ItemRecord>& removed, const ItemList& newer,
                             const QList<int>& origin)
{
    ItemChange change;
    for (qsizetype i = 0; i < newer.size(); ++i) {
        if (origin[i] < 0) {
            change.addedAt.append(int(i));
            change.added.append(newer[i]);
        }
    }
    change.removedAt.reserve(removed.size());
    change.removed.reserve(removed.size());
    for (auto it = removed.cbegin(); it != removed.cend(); ++it) {
        change.removedAt.append(it.key());
        change.removed.append(it.value());
    }
    // The kept items keep their order unless a sort moved them.
    int previous = -1;
    bool inOrder = true;
    for (int from : origin) {
        if (from < 0)
            continue;
        inOrder = inOrder && from > previous;
        previous = from;
    }
    if (!inOrder) {
        // A kept item's rank: its older position less the removed ones before it.
        std::vector<int> rank(olderSize, -1);
        int kept = 0;
        qsizetype next = 0;
        for (qsizetype i = 0; i < olderSize; ++i) {
            if (next < change.removedAt.size() && change.removedAt[next] == i)
                ++next;
            else
                rank[i] = kept++;
        }
        change.keptOrder.reserve(kept);
        for (int from : origin)
            if (from >= 0)
                change.keptOrder.append(rank[from]);
    }
    return change;
}
