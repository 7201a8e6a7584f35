#include "store/itemsorter.h"
#include "store/itemvalues.h"
#include "store/textfold.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr qsizetype kPrefix = 8;

int compareFolded(const unsigned char* a, qsizetype na, const unsigned char* b, qsizetype nb)
{
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(TextFold::kOrderingFold[a[i]]) - int(TextFold::kOrderingFold[b[i]]);
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// The key texts are copied folded into one buffer (past the prefix each entry
// holds), so that comparing them is a memcmp over a few compact megabytes
// instead of chasing every record.
struct SortEntry
{
    quint64 prefix; // the first eight folded bytes, zero-padded, big-endian
    quint32 offset; // of the bytes past the prefix, in the folded buffer
    quint32 size;
    quint32 index; // in the list
};

// Equal prefixes mean equal bytes wherever both texts have them (the padding
// is zero), so the rest of the longer texts or their lengths decide; ties go
// by position in the list, so that equal keys keep their order without the
// merge buffer a stable sort would take.
struct Order
{
    const unsigned char* folded;
    bool ascending;

    bool operator()(const SortEntry& a, const SortEntry& b) const
    {
        const int d = compare(a, b);
        return d != 0 ? (ascending ? d < 0 : d > 0) : a.index < b.index;
    }

    int compare(const SortEntry& a, const SortEntry& b) const
    {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        const quint32 common = std::min(a.size, b.size);
        if (common > kPrefix) {
            const int d = std::memcmp(folded + a.offset, folded + b.offset, common - kPrefix);
            if (d != 0)
                return d;
        }
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    }
};

} // namespace

namespace ItemSorter {

QString storedText(SortKey key)
{
    switch (key) {
    case SortKey::Reference:
        break;
    case SortKey::Type:
        return QStringLiteral("Type");
    case SortKey::Annee:
        return QStringLiteral("Année");
    case SortKey::Quantite:
        return QStringLiteral("Quantité");
    case SortKey::Cote:
        return QStringLiteral("Côte");
    case SortKey::Pays:
        return QStringLiteral("Pays");
    }
    return QStringLiteral("Référence");
}

SortKey fromStored(const QString& text)
{
    for (SortKey key : {SortKey::Type, SortKey::Annee, SortKey::Quantite, SortKey::Cote, SortKey::Pays})
        if (text == storedText(key))
            return key;
    return SortKey::Reference;
}

QString menuCaption(SortKey key)
{
    return key == SortKey::Cote ? QStringLiteral("Cote") : storedText(key);
}

int valueIndex(SortKey key)
{
    switch (key) {
    case SortKey::Reference:
        break;
    case SortKey::Type:
        return ItemValue::Type;
    case SortKey::Annee:
        return ItemValue::Annee;
    case SortKey::Quantite:
        return ItemValue::Quantite;
    case SortKey::Cote:
        return ItemValue::Cote;
    case SortKey::Pays:
        return ItemValue::Pays;
    }
    return -1;
}

int compareTexts(QByteArrayView a, QByteArrayView b)
{
    return compareFolded(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                         reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

void sort(ItemList& items, SortKey key, bool ascending, QList<int>* origin)
{
    const qsizetype n = items.size();
    if (n < 2)
        return;
    const int field = valueIndex(key);
    auto keyText = [&](qsizetype i) {
        const ItemRecord& r = std::as_const(items)[i];
        return field < 0 ? r.caption() : r.value(field);
    };
    qsizetype total = 0;
    for (qsizetype i = 0; i < n; ++i)
        total += std::max<qsizetype>(keyText(i).size() - kPrefix, 0);
    // Beyond what 32-bit offsets reach (millions of long keys), compare in place.
    if (total > std::numeric_limits<quint32>::max() || n > std::numeric_limits<quint32>::max()) {
        std::vector<qsizetype> at(n);
        std::iota(at.begin(), at.end(), 0);
        std::stable_sort(at.begin(), at.end(), [&](qsizetype a, qsizetype b) {
            const int d = compareTexts(keyText(a), keyText(b));
            return ascending ? d < 0 : d > 0;
        });
        ItemList sorted;
        sorted.reserve(n);
        QList<int> moved;
        for (qsizetype i : at) {
            sorted.append(std::move(items[i]));
            if (origin)
                moved.append((*origin)[i]);
        }
        items = std::move(sorted);
        if (origin)
            *origin = std::move(moved);
        return;
    }
    std::vector<unsigned char> folded(total);
    std::vector<SortEntry> entries(n);
    qsizetype offset = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArrayView text = keyText(i);
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        unsigned char head[kPrefix] = {};
        for (qsizetype k = 0; k < std::min<qsizetype>(text.size(), kPrefix); ++k)
            head[k] = TextFold::kOrderingFold[p[k]];
        for (qsizetype k = kPrefix; k < text.size(); ++k)
            folded[offset + k - kPrefix] = TextFold::kOrderingFold[p[k]];
        entries[i] = {qFromBigEndian<quint64>(head), quint32(offset), quint32(text.size()), quint32(i)};
        offset += std::max<qsizetype>(text.size() - kPrefix, 0);
    }
    // A list is kept in the order of its last sort, and an added item goes at
    // its end: only the part past the sorted run is sorted, then merged in
    // (a quicksort degrades on a sorted run followed by a small key).
    const Order order{folded.data(), ascending};
    const auto run = std::is_sorted_until(entries.begin(), entries.end(), order);
    if (run != entries.end()) {
        std::sort(run, entries.end(), order);
        std::inplace_merge(entries.begin(), run, entries.end(), order);
    }

    if (origin) {
        QList<int> moved(n);
        for (qsizetype i = 0; i < n; ++i)
            moved[i] = (*origin)[entries[i].index];
        *origin = std::move(moved);
    }
    // Records move once each, along the cycles of the permutation; a placed
    // entry is marked so that its cycle is not walked again.
    constexpr quint32 kPlaced = std::numeric_limits<quint32>::max();
    for (qsizetype start = 0; start < n; ++start) {
        if (entries[start].index == kPlaced || entries[start].index == start)
            continue;
        ItemRecord held = std::move(items[start]);
        qsizetype at = start;
        while (entries[at].index != start) {
            const qsizetype next = entries[at].index;
            items[at] = std::move(items[next]);
            entries[at].index = kPlaced;
            at = next;
        }
        items[at] = std::move(held);
        entries[at].index = kPlaced;
    }
}

} // namespace ItemSorter
