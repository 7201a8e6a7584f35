/*
 * Maps a web address onto an ItemRecord, with the name as caption and the URL, theme and comment
 * as values 0 to 2, and checks the texts before they are stored. build is rewrite applied to an
 * empty record, so both fill the same slots, and read takes them back out in Fields order.
 */
#include "mainwindow/weblink.h"

#include "store/codec.h"

namespace WebLink {

QStringList captions()
{
    // The name column comes first, then the captions of values 0, 1 and 2 in the order rewrite
    // writes them.
    return {QStringLiteral("Nom du site"), QStringLiteral("Adresse URL"), QStringLiteral("Thème"),
            QStringLiteral("Commenatire")};
}

QStringList themes()
{
    return {QStringLiteral("Divers"), QStringLiteral("Prospection"), QStringLiteral("Raretés"),
            QStringLiteral("Annonces"), QStringLiteral("Enchères")};
}

ItemRecord build(const QString& name, const QString& url, const QString& theme, const QString& comment)
{
    return rewrite(ItemRecord(), {name, url, theme, comment});
}

ItemRecord rewrite(const ItemRecord& address, const Fields& fields)
{
    ItemRecord out = address;
    out.setCaptionText(fields.name);
    out.setValueText(0, fields.url);
    out.setValueText(1, fields.theme);
    out.setValueText(2, fields.comment);
    return out;
}

Fields read(const ItemRecord& address)
{
    return {address.captionText(), address.valueText(0), address.valueText(1), address.valueText(2)};
}

// The name is tested before the URL, so a blank name with an empty URL reports the name. Blanks
// alone count as missing, but the texts themselves are not trimmed. Only after both are present
// does Cp1252::firstRefusal go through the four texts in Field order, and the first text it
// refuses becomes the failure, with its own message.
std::optional<Failure> validate(const Fields& fields)
{
    if (fields.name.trimmed().isEmpty())
        return Failure{Field::Name, QStringLiteral("Vous devez spécifier un nom pour le site web")};
    if (fields.url.trimmed().isEmpty())
        return Failure{Field::Url, QStringLiteral("Vous devez spécifier l'adresse du site web")};
    if (auto refused = Cp1252::firstRefusal<Field>({{Field::Name, fields.name},
                                                    {Field::Url, fields.url},
                                                    {Field::Theme, fields.theme},
                                                    {Field::Comment, fields.comment}}))
        return Failure{refused->first, std::move(refused->second)};
    return std::nullopt;
}

} // namespace WebLink
