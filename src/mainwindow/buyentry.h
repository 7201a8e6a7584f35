#pragma once

#include "store/itemrecord.h"
#include "store/itemvalues.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A row of the to-buy list: what the collector means to acquire, its year,
// country, price, quantity and remarks. Its Type is the record's caption.
namespace BuyEntry {

constexpr int kValueCount = BuyValue::kCount;
constexpr int kDefaultAnnee = 2003;
constexpr int kMaxAnnee = 9999;
constexpr qint64 kMaxQuantite = 100'000'000'000'000'000LL;
constexpr int kMaxRemarks = 255;
inline const QString kDefaultPays = QStringLiteral("France");

// The captions of the to-buy list's columns, Type first.
QStringList captions();

// The 43 names of the to-buy dialog, in order.
QStringList countries();

struct Fields
{
    QString type, annee, pays;
    double prix = 0;
    qint64 quantite = 1;
    // Line breaks as stored: carriage return and line feed.
    QString remarques;

    bool operator==(const Fields&) const = default;
};

// The record of a to-buy entry: Type as caption, then Année, Pays, Prix
// ("12,5 €", empty for 0), Quantité, Remarques.
ItemRecord build(const Fields& fields, const QString& currency, const QLocale& locale = QLocale());

// entry with its Type and five values replaced by those of fields; anything
// else it holds (list numbers, values beyond the fifth) stays as it was.
ItemRecord rewrite(const ItemRecord& entry, const Fields& fields, const QString& currency,
                   const QLocale& locale = QLocale());

// The fields to edit an entry with; nothing, with the conversion error in
// error, when its Prix cannot be read.
std::optional<Fields> read(const ItemRecord& entry, QString* error, const QLocale& locale = QLocale());

// A Quantité typed or stored: a text that is not a whole number counts as 1.
qint64 quantity(QStringView text);

// The box a refused entry sends the collector back to.
enum class Field
{
    Type,
    Annee,
    Pays,
    Remarques
};

struct Failure
{
    Field field;
    QString message;
};

// The first text that the to-buy file could not store as typed.
std::optional<Failure> check(const Fields& fields);

} // namespace BuyEntry
