#pragma once

// The values of an item record by position, and their list columns: column 0
// shows the reference (the record's caption), column c the value c - 1.
namespace ItemValue {

enum Index : int
{
    Type = 0,
    Annee = 1,
    Etat = 2,
    Pays = 3,
    Cote = 4,
    Quantite = 5,
    Photo = 6,
    Remarques = 7,
    FirstCustom = 8,
};

constexpr int kCustomCount = 11;
constexpr int kCount = FirstCustom + kCustomCount;
constexpr int kStandardCount = FirstCustom;

// The value of custom field n, from 0.
constexpr int custom(int n)
{
    return FirstCustom + n;
}

constexpr int column(int value)
{
    return value + 1;
}

// -1 for column 0, the reference.
constexpr int fromColumn(int column)
{
    return column - 1;
}

constexpr int kReferenceColumn = 0;
constexpr int kPhotoColumn = column(Photo);
constexpr int kRemarksColumn = column(Remarques);
constexpr int kFirstCustomColumn = column(FirstCustom);
constexpr int kColumnCount = column(kCount);

} // namespace ItemValue

// The values of a to-buy entry, whose Type is the record's caption.
namespace BuyValue {

enum Index : int
{
    Annee = 0,
    Pays = 1,
    Prix = 2,
    Quantite = 3,
    Remarques = 4,
};

constexpr int kCount = 5;

} // namespace BuyValue
