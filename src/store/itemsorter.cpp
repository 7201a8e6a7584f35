#include "itemsorter.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr std::array<unsigned char, 256> makeFoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    return t;
}

constexpr std::array<unsigned char, 256> kFold = makeFoldTable();

constexpr qsizetype kPrefix = 8;

int compareFolded(const unsigned char* a, qsizetype na, const unsigned char* b, qsizetype nb)
{
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(kFold[a[i]]) - int(kFold[b[i]]);
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// The first eight folded bytes as one number, so that most comparisons of a
// sort are a single integer comparison.
quint64 foldedPrefix(QByteArrayView text)
{
    unsigned char bytes[kPrefix] = {};
    const qsizetype n = std::min(text.size(), kPrefix);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = kFold[p[i]];
    return qFromBigEndian<quint64>(bytes);
}

struct SortEntry
{
    quint64 prefix;
    const unsigned char* text;
    qsizetype size;
    qsizetype index;
};

// Equal prefixes mean equal bytes wherever both texts have them (the padding
// is zero), so the rest of the longer texts or their lengths decide.
bool lessThan(const SortEntry& a, const SortEntry& b)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    if (a.size <= kPrefix || b.size <= kPrefix)
        return a.size < b.size;
    return compareFolded(a.text + kPrefix, a.size - kPrefix, b.text + kPrefix, b.size - kPrefix) < 0;
}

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
        return 0;
    case SortKey::Annee:
        return 1;
    case SortKey::Quantite:
        return 5;
    case SortKey::Cote:
        return 4;
    case SortKey::Pays:
        return 3;
    }
    return -1;
}

int compareTexts(QByteArrayView a, QByteArrayView b)
{
    return compareFolded(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                         reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

void sort(ItemList& items, SortKey key, bool ascending)
{
    const qsizetype n = items.size();
    if (n < 2)
        return;
    const int field = valueIndex(key);
    std::vector<SortEntry> entries;
    entries.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const ItemRecord& r = std::as_const(items)[i];
        const QByteArrayView text = field < 0 ? r.caption() : r.value(field);
        entries.push_back(
            {foldedPrefix(text), reinterpret_cast<const unsigned char*>(text.data()), text.size(), i});
    }
    if (ascending)
        std::stable_sort(entries.begin(), entries.end(), lessThan);
    else
        std::stable_sort(entries.begin(), entries.end(),
                         [](const SortEntry& a, const SortEntry& b) { return lessThan(b, a); });

    // Records move once each, along the cycles of the permutation.
    std::vector<qsizetype> from(n);
    for (qsizetype i = 0; i < n; ++i)
        from[i] = entries[i].index;
    entries = {};
    for (qsizetype start = 0; start < n; ++start) {
        if (from[start] == start || from[start] < 0)
            continue;
        ItemRecord held = std::move(items[start]);
        qsizetype at = start;
        while (from[at] != start) {
            const qsizetype next = from[at];
            items[at] = std::move(items[next]);
            from[at] = -1;
            at = next;
        }
        items[at] = std::move(held);
        from[at] = -1;
    }
}

} // namespace ItemSorter
