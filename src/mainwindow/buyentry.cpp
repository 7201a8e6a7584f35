/*
 * Converts between the to-buy list's editable Fields and an ItemRecord. Type becomes the caption,
 * and the five values are written by position. build() and rewrite() format Prix with the locale
 * and add the currency, storing 0 as empty text. read() parses the values back and fails only when
 * Prix cannot be read. check() reports the first text field that Cp1252 refuses.
 */
#include "mainwindow/buyentry.h"

#include "store/amount.h"
#include "store/codec.h"

namespace BuyEntry {

QStringList captions()
{
    // Type comes first, then the five values, in the same order as the record's values.
    return {QStringLiteral("Type"),
            QStringLiteral("Année"),
            QStringLiteral("Pays"),
            QStringLiteral("Prix"),
            QStringLiteral("Quantité à acheter"),
            QStringLiteral("Remarques")};
}

QStringList countries()
{
    // Spelled as the collector has always seen them, "Pirou" and "Sinégal" included.
    return {
        QStringLiteral("Afrique du sud"),
        QStringLiteral("Algérie"),
        QStringLiteral("Allemagne"),
        QStringLiteral("Angleterre"),
        QStringLiteral("Argentine"),
        QStringLiteral("Australie"),
        QStringLiteral("Belgique"),
        QStringLiteral("Bolivie"),
        QStringLiteral("Brésil"),
        QStringLiteral("Cameroun"),
        QStringLiteral("Canada"),
        QStringLiteral("Chine"),
        QStringLiteral("Congo"),
        QStringLiteral("Cote d'ivoire"),
        QStringLiteral("Cuba"),
        QStringLiteral("Danemark"),
        QStringLiteral("Egypte"),
        QStringLiteral("Espagne"),
        QStringLiteral("Etats unis (USA)"),
        QStringLiteral("Finlande"),
        QStringLiteral("France"),
        QStringLiteral("Grèce"),
        QStringLiteral("Inde"),
        QStringLiteral("Indonésie"),
        QStringLiteral("Israel"),
        QStringLiteral("Italie"),
        QStringLiteral("Japan"),
        QStringLiteral("Liban"),
        QStringLiteral("Libye"),
        QStringLiteral("Mali"),
        QStringLiteral("Maroc"),
        QStringLiteral("Mexique"),
        QStringLiteral("Norvège"),
        QStringLiteral("Pays bas"),
        QStringLiteral("Pirou"),
        QStringLiteral("Polynésie"),
        QStringLiteral("Portugal"),
        QStringLiteral("Sinégal"),
        QStringLiteral("Suède"),
        QStringLiteral("Suisse"),
        QStringLiteral("Tunisie"),
        QStringLiteral("Turquie"),
        QStringLiteral("Yougoslavie"),
    };
}

ItemRecord build(const Fields& fields, const QString& currency, const QLocale& locale)
{
    // Building is rewriting an empty record.
    return rewrite(ItemRecord(), fields, currency, locale);
}

ItemRecord rewrite(const ItemRecord& entry, const Fields& fields, const QString& currency,
                   const QLocale& locale)
{
    // Works on a copy, so list numbers and any values past the fifth keep their contents.
    ItemRecord out = entry;
    out.setCaptionText(fields.type);
    const QString prix =
        fields.prix == 0 ? QString() : Amount::storedText(fields.prix, locale) + u' ' + currency;
    // Index i in this array is the value slot written. read() takes the same slots by their
    // BuyValue names, so this order must match those indices.
    const QString values[kValueCount] = {fields.annee, fields.pays, prix, QString::number(fields.quantite),
                                         fields.remarques};
    for (int i = 0; i < kValueCount; ++i)
        out.setValueText(i, values[i]);
    return out;
}

std::optional<Fields> read(const ItemRecord& entry, QString* error, const QLocale& locale)
{
    const QString prix = entry.valueText(BuyValue::Prix);
    const std::optional<double> amount = Amount::readCote(prix, locale);
    if (!amount) {
        // The item editor's words for an unreadable Cote.
        if (error)
            *error = Amount::unreadable(prix);
        return std::nullopt;
    }
    Fields f;
    f.type = entry.captionText();
    f.annee = entry.valueText(BuyValue::Annee);
    f.pays = entry.valueText(BuyValue::Pays);
    f.prix = *amount;
    // An unreadable Quantité does not fail the read; it becomes 1.
    f.quantite = quantity(entry.valueText(BuyValue::Quantite));
    f.remarques = entry.valueText(BuyValue::Remarques);
    return f;
}

qint64 quantity(QStringView text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // For example, " 3 " gives 3 after trimming, while "", "abc" and "2.5" all give 1.
    return ok ? n : 1;
}

std::optional<Failure> check(const Fields& fields)
{
    // Only the four typed texts are checked, in the order Type, Année, Pays, Remarques, and the
    // first refusal wins. Prix and Quantité are written from numbers.
    if (auto refused = Cp1252::firstRefusal<Field>({{Field::Type, fields.type},
                                                    {Field::Annee, fields.annee},
                                                    {Field::Pays, fields.pays},
                                                    {Field::Remarques, fields.remarques}}))
        return Failure{refused->first, std::move(refused->second)};
    return std::nullopt;
}

} // namespace BuyEntry
