#include "store/itemchange.h"

#include <algorithm>

namespace {

// The positions of a list of size items that are not in skipped (ascending).
std::vector<int> keptPositions(qsizetype size, const QList<int>& skipped)
{
    std::vector<int> kept;
    kept.reserve(size - skipped.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (next < skipped.size() && skipped[next] == i)
            ++next;
        else
            kept.push_back(int(i));
    }
    return kept;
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

// Each item is moved once into a list built in order: a huge folder is
// neither copied nor filled with placeholders first.
void ItemChange::apply(ItemList& list) const
{
    // By rank, where each kept item stands in the older list.
    const std::vector<int> from = keptPositions(list.size(), removedAt);
    const qsizetype total = qsizetype(from.size()) + added.size();
    ItemList result;
    result.reserve(total);
    qsizetype next = 0;
    qsizetype kept = 0;
    for (qsizetype at = 0; at < total; ++at) {
        if (next < addedAt.size() && addedAt[next] == at) {
            result.append(added[next++]);
        } else {
            const int rank = keptOrder.isEmpty() ? int(kept) : keptOrder[kept];
            ++kept;
            result.append(std::move(list[from[rank]]));
        }
    }
    list = std::move(result);
}

void ItemChange::revert(ItemList& list) const
{
    // In the newer order, where each kept item stands in the newer list.
    const std::vector<int> from = keptPositions(list.size(), addedAt);
    std::vector<int> byRank;
    if (!keptOrder.isEmpty()) {
        byRank.resize(from.size());
        for (qsizetype k = 0; k < keptOrder.size(); ++k)
            byRank[keptOrder[k]] = int(k);
    }
    const qsizetype total = qsizetype(from.size()) + removed.size();
    ItemList result;
    result.reserve(total);
    qsizetype next = 0;
    qsizetype rank = 0;
    for (qsizetype at = 0; at < total; ++at) {
        if (next < removedAt.size() && removedAt[next] == at) {
            result.append(removed[next++]);
        } else {
            const int k = byRank.empty() ? int(rank) : byRank[rank];
            ++rank;
            result.append(std::move(list[from[k]]));
        }
    }
    list = std::move(result);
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
