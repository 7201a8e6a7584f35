/*
 * Turns the item editor's control texts into a stored item record and back. defaults fills a fresh
 * form, prepare trims it and normalizes the Cote, validate returns the first failing check with
 * its field and message, and build writes the padded reference caption, the eight standard values
 * and the custom values. load goes the other way: it reads a record's caption, Cote and values
 * into ItemFormValues, with one SlotFill per custom slot. Custom slots are written by kind through
 * emptySlot, numericSlot, moneySlot and slotFromInput, so a fresh form, a loaded one and typed
 * input give the same text for each kind.
 */
#include "itemdialogs/itemform.h"

#include "itemdialogs/amounttext.h"
#include "itemdialogs/datepattern.h"
#include "itemdialogs/itemchoices.h"
#include "itemdialogs/photopaths.h"
#include "store/amount.h"
#include "store/codec.h"
#include "store/itemvalues.h"
#include "store/photovalue.h"
#include "store/wholenumber.h"

#include <QFileInfo>

namespace {

// Shared by the Année, Cote and Quantité checks; the Cote message adds a hint about the decimal
// separator after it.
const QString kNotNumeric = QStringLiteral("Cette case doit contenir une valeur numérique.");

// A directory does not count, so a photo path naming a folder fails validate as a missing file.
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString controlName(char16_t c)
{
    // "U+" and four zero-padded uppercase hex digits, e.g. 0x1B gives "U+001B"; the three common
    // controls get a French name after it.
    const QString code = QStringLiteral("U+%1").arg(int(c), 4, 16, QChar(u'0')).toUpper();
    switch (c) {
    case u'\t':
        return code + QStringLiteral(" (tabulation)");
    case u'\n':
        return code + QStringLiteral(" (saut de ligne)");
    case u'\r':
        return code + QStringLiteral(" (retour chariot)");
    default:
        return code;
    }
}

// A control character would cut the lines and cells of the exports and of
// pelmora-cli's own output; the remarks keep their line breaks, CR LF.
QString refusal(QStringView text, bool lineBreaks = false)
{
    // Every character that is at least 0x20 and outside 0x7F to 0x9F passes; those below 0x20 and
    // from 0x7F to 0x9F are control characters.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && (c < 0x7F || c > 0x9F))
            continue;
        // Only with lineBreaks, and only a CR directly followed by LF, skipped as a pair: a lone
        // CR or a lone LF still fails.
        if (lineBreaks && c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        // Stops at the first control character found.
        return QStringLiteral("Le caractère de contrôle %1 ne peut pas être enregistré.").arg(controlName(c));
    }
    // With no control character, the rest is left to Cp1252::refusal; callers treat an empty
    // result as accepted.
    return Cp1252::refusal(text);
}

} // namespace

namespace ItemForm {

ItemFormValues defaults(int year, const FieldDefinitionList& fields, const QString& currency,
                        const QLocale& locale)
{
    ItemFormValues v;
    v.reference = kMinReference;
    v.annee = QString::number(year);
    v.etat = ItemChoices::kDefaultEtat;
    v.pays = ItemChoices::kDefaultPays;
    v.quant = QStringLiteral("1");
    // custom always gets exactly kSlots entries: slots past the collection's field definitions are
    // empty strings, and the others take the reset text of their kind.
    for (int n = 0; n < kSlots; ++n)
        v.custom.append(n < fields.size() ? emptySlot(fields.at(n).kind, currency, locale) : QString());
    return v;
}

QString referenceText(int reference)
{
    // Pads to three digits, e.g. 5 gives "005"; from 1000 up the number keeps all its digits.
    if (reference <= 9)
        return QStringLiteral("00") + QString::number(reference);
    if (reference <= 99)
        return QStringLiteral("0") + QString::number(reference);
    return QString::number(reference);
}

void prepare(ItemFormValues& values, const QLocale& locale)
{
    // Pays, Remarques and the custom slots are not trimmed.
    for (QString* text : {&values.type, &values.etat, &values.annee, &values.cote, &values.quant,
                          &values.image, &values.image2})
        *text = text->trimmed();
    // A Cote that normalize cannot read is left as typed, and validate then reports it on
    // Field::Cote if AmountText::read cannot read it either.
    if (const std::optional<QString> normal = AmountText::normalize(values.cote, locale))
        values.cote = *normal;
}

std::optional<Failure> validate(const ItemFormValues& values)
{
    // An empty Année passes; a non-empty one must be a whole number from 1 to 9999, so "0" fails
    // on range and "19a" on being numeric.
    if (!values.annee.isEmpty()) {
        const std::optional<int> annee = WholeNumber::read(values.annee);
        if (!annee)
            return Failure{Field::Annee, kNotNumeric};
        if (*annee < kMinAnnee || *annee > kMaxAnnee)
            return Failure{
                Field::Annee,
                QStringLiteral("L'année doit être comprise entre %1 et %2.").arg(kMinAnnee).arg(kMaxAnnee)};
    }
    // An empty Cote passes; the message joins kNotNumeric and the hint with CR CR.
    if (!values.cote.isEmpty() && !AmountText::read(values.cote))
        return Failure{Field::Cote,
                       kNotNumeric + QStringLiteral("\r\rVérifiez si vous avez saisi un point '.' au "
                                                    "lieu d'une virgule ',' pour taper les nombres "
                                                    "décimaux.")};
    // Unlike Année and Cote, Quantité is not skipped when empty: it always goes through
    // WholeNumber::read and must then be at least kMinQuantite.
    const std::optional<int> quantite = WholeNumber::read(values.quant);
    if (!quantite)
        return Failure{Field::Quant, kNotNumeric};
    if (*quantite < kMinQuantite)
        return Failure{Field::Quant,
                       QStringLiteral("La quantité doit être d'au moins %1.").arg(kMinQuantite)};
    // Photo paths are checked against the file system at the time of validation, first before
    // second.
    if (!values.image.isEmpty() && !fileExists(values.image))
        return Failure{Field::Image,
                       QStringLiteral("La première image spécifiée n'existe pas.\r\rVérifiez si vous "
                                      "avez tapé le chemin correctement.")};
    if (!values.image2.isEmpty() && !fileExists(values.image2))
        return Failure{Field::Image2,
                       QStringLiteral("La deuxième image spécifiée n'existe pas.\r\rVérifiez si vous "
                                      "avez tapé le chemin correctement.")};
    // Année, Cote and Quantité have passed as numbers and hold nothing else.
    const std::pair<Field, const QString*> texts[] = {{Field::Type, &values.type},
                                                      {Field::Etat, &values.etat},
                                                      {Field::Pays, &values.pays},
                                                      {Field::Image, &values.image},
                                                      {Field::Image2, &values.image2}};
    // Texts are checked in this order, the first refusal being returned with its field.
    for (const auto& [field, text] : texts)
        if (QString why = refusal(*text); !why.isEmpty())
            return Failure{field, std::move(why)};
    // Remarques is the only text checked with lineBreaks, so its stored CR LF pairs pass.
    if (QString why = refusal(values.remarques, true); !why.isEmpty())
        return Failure{Field::Remarques, std::move(why)};
    // The failing custom slot's index, from 0, goes into Failure.slot.
    for (int n = 0; n < values.custom.size(); ++n)
        if (QString why = refusal(values.custom.at(n)); !why.isEmpty())
            return Failure{Field::Slot, std::move(why), n};
    return std::nullopt;
}

ItemRecord build(const ItemFormValues& values, const QString& currency)
{
    ItemRecord record;
    // The caption is the reference padded to three digits by referenceText.
    record.setCaptionText(referenceText(values.reference));
    // In value order, Type to Remarques.
    const QString standard[ItemValue::kStandardCount] = {values.type,
                                                         values.annee,
                                                         values.etat,
                                                         values.pays,
                                                         AmountText::cote(values.cote, currency),
                                                         values.quant,
                                                         PhotoPaths::value(values.image, values.image2),
                                                         values.remarques};
    // Indices 0 to kStandardCount - 1 take the standard values in the order of the array above.
    for (int i = 0; i < ItemValue::kStandardCount; ++i)
        record.setValueText(i, standard[i]);
    // QStringList::value gives an empty string past the end, so a short custom list still writes
    // all kSlots values.
    for (int n = 0; n < kSlots; ++n)
        record.setValueText(ItemValue::custom(n), values.custom.value(n));
    return record;
}

int slotKind(int kind)
{
    // Every kind is mapped through FieldDefinitions::shownKind before the switches below compare
    // it.
    return FieldDefinitions::shownKind(kind);
}

QString numericSlot(std::optional<double> number, const QLocale& locale)
{
    // An empty box is written as the stored text of 0.
    return Amount::storedText(number.value_or(0), locale);
}

QString moneySlot(std::optional<double> amount, const QString& currency, const QLocale& locale)
{
    // The stored number, one space, then the currency symbol.
    return Amount::storedText(amount.value_or(0), locale) + u' ' + currency;
}

QString emptySlot(int kind, const QString& currency, const QLocale& locale)
{
    // Numeric and Money reset to the text of 0, Date to its pattern's empty text, and any other
    // kind to an empty string.
    switch (slotKind(kind)) {
    case FieldDefinition::Numeric:
        return numericSlot(std::nullopt, locale);
    case FieldDefinition::Date:
        return DatePattern(locale).emptyText();
    case FieldDefinition::Money:
        return moneySlot(std::nullopt, currency, locale);
    default:
        return {};
    }
}

std::optional<QString> slotFromInput(int kind, const QString& input, const QString& currency,
                                     const QLocale& locale)
{
    // Whitespace-only input counts as empty and gives the reset text, not the blanks.
    if (input.trimmed().isEmpty())
        return emptySlot(kind, currency, locale);
    switch (slotKind(kind)) {
    case FieldDefinition::Numeric:
        // Either separator is accepted by AmountText::read, and the number is written again in
        // stored form.
        if (const std::optional<double> n = AmountText::read(input))
            return numericSlot(n, locale);
        return std::nullopt;
    case FieldDefinition::Date: {
        const DatePattern pattern(locale);
        // The date is read from the trimmed text and written back through the same pattern, so the
        // slot holds the pattern's own form.
        const QDate date = pattern.date(input.trimmed());
        if (!date.isValid())
            return std::nullopt;
        return pattern.text(date);
    }
    case FieldDefinition::Money:
        if (const std::optional<double> a = AmountText::read(input))
            return moneySlot(a, currency, locale);
        return std::nullopt;
    default:
        // Text and any other kind keep the input exactly, surrounding blanks included.
        return input;
    }
}

QString remarksForEditor(const QString& stored)
{
    QString text = stored;
    // Only CR LF pairs become LF; a lone CR stays as it is.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString remarksFromEditor(const QString& edited)
{
    QString text = edited;
    // Every LF gets a CR before it.
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

qsizetype storedRemarksLength(const QString& edited)
{
    // Each LF adds one for the CR it gains when stored, e.g. "ab\ncd" has 5 characters and stores
    // as 6; compared with kMaxRemarks.
    return edited.size() + edited.count(u'\n');
}

bool load(const ItemRecord& item, const FieldDefinitionList& fields, const QString& currency, Loaded& out,
          QString* error, const QLocale& locale)
{
    // Writes error only when a pointer was given, and returns false so that each check can end
    // with return fail(...).
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // The caption must read as a whole number; WholeNumber::error gives the message.
    const std::optional<int> reference = WholeNumber::read(item.captionText());
    if (!reference)
        return fail(WholeNumber::error(item.captionText()));
    // The eight standard values, Type to Remarques, must be there before any of them is read.
    if (item.valueCount() < 8)
        return fail(QStringLiteral("L'élément \"%1\" est incomplet : il a %2 valeur(s) au lieu d'au moins 8.")
                        .arg(item.captionText())
                        .arg(item.valueCount()));
    // Read with Amount::readCote in the given locale; an unreadable Cote fails the whole load.
    const std::optional<double> cote = Amount::readCote(item.valueText(ItemValue::Cote), locale);
    if (!cote)
        return fail(Amount::unreadable(item.valueText(ItemValue::Cote)));

    Loaded loaded;
    ItemFormValues& v = loaded.values;
    v.reference = *reference;
    v.type = item.valueText(ItemValue::Type);
    v.annee = item.valueText(ItemValue::Annee);
    v.etat = item.valueText(ItemValue::Etat);
    v.pays = item.valueText(ItemValue::Pays);
    // A zero Cote gives an empty box, as the amount box shows nothing for zero.
    v.cote = *cote == 0 ? QString() : Amount::storedText(*cote, locale);
    v.quant = item.valueText(ItemValue::Quantite);
    // The Photo value is split back into the two editor paths.
    const PhotoValue photo = PhotoValue::split(item.valueText(ItemValue::Photo));
    v.image = photo.first;
    v.image2 = photo.second;
    v.remarques = item.valueText(ItemValue::Remarques);

    // One pattern, built from the locale, serves every Date slot.
    const DatePattern pattern(locale);
    for (int n = 0; n < kSlots; ++n) {
        SlotFill fill;
        // Slots without a field definition get an unset fill and an empty text, so fills and
        // custom both end with kSlots entries.
        if (n >= fields.size()) {
            loaded.fills.append(fill);
            v.custom.append(QString());
            continue;
        }
        const int kind = slotKind(fields.at(n).kind);
        const QString stored = item.valueText(ItemValue::custom(n));
        // A blank stored value leaves the fill unset, and the slot then takes its reset text.
        if (!stored.trimmed().isEmpty()) {
            switch (kind) {
            case FieldDefinition::Numeric: {
                bool ok = false;
                // Read with the locale's own separator, so in a French locale "3,5" gives 3.5; an
                // unreadable number leaves the slot unset.
                fill.number = locale.toDouble(stored, &ok);
                fill.set = ok;
                break;
            }
            case FieldDefinition::Date:
                // The text is kept even when it does not fit the pattern, but only a fitting date
                // sets the fill.
                fill.set = pattern.fits(stored);
                fill.text = stored;
                break;
            case FieldDefinition::Money:
                // Money values are read with Amount::readCote, as the Cote is.
                if (const std::optional<double> amount = Amount::readCote(stored, locale)) {
                    fill.set = true;
                    fill.number = *amount;
                }
                break;
            default:
                // Text and any other kind take the stored value as it is, blanks included.
                fill.set = true;
                fill.text = stored;
            }
        }
        loaded.fills.append(fill);
        // Numeric and Money values are written again with the given locale and currency, not
        // copied from the record.
        if (!fill.set)
            v.custom.append(emptySlot(kind, currency, locale));
        else if (kind == FieldDefinition::Numeric)
            v.custom.append(numericSlot(fill.number, locale));
        else if (kind == FieldDefinition::Money)
            v.custom.append(moneySlot(fill.number, currency, locale));
        else
            v.custom.append(fill.text);
    }
    // out is assigned only here, so a failed load leaves it as it was.
    out = std::move(loaded);
    return true;
}

} // namespace ItemForm
