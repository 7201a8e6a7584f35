#pragma once

#include "store/itemrecord.h"

#include <QByteArrayView>
#include <QString>

// What the item list can be sorted by.
enum class SortKey
{
    Reference,
    Type,
    Annee,
    Quantite,
    Cote,
    Pays
};

namespace ItemSorter {

// The keys in the order of the sort menus.
inline constexpr SortKey kMenuOrder[6] = {SortKey::Reference, SortKey::Type, SortKey::Annee,
                                          SortKey::Quantite,  SortKey::Cote, SortKey::Pays};

// The text kept in the settings store; the Cote key is stored as "Côte".
QString storedText(SortKey key);
// A text that is none of the six stored texts gives the reference key.
SortKey fromStored(const QString& text);
QString menuCaption(SortKey key);
// The value compared for key, or -1 for the reference (the caption).
int valueIndex(SortKey key);

// Negative, zero or positive. Windows-1252 codes compared byte by byte with
// only a to z folded to capitals; a text sorts before any text it begins.
int compareTexts(QByteArrayView a, QByteArrayView b);

// Items whose compared texts are equal keep their order in both directions.
// A given origin, one value per item, is reordered along with the items.
void sort(ItemList& items, SortKey key, bool ascending, QList<int>* origin = nullptr);

} // namespace ItemSorter
