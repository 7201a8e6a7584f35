/*
 * Keeps the collector's display rules both as stored text and as read once into numbers and
 * colours, and applies them to cells of the item list and the to-buy list. Each rule is stored as
 * a record of its name and four values (condition, action, value, colour); further values and the
 * record's other fields pass through untouched, so a load then save keeps them. Every change edits
 * m_rules and m_compiled at the same index, keeping them the same length, and cell styling reads
 * only m_compiled. For each cell a Facts object reads the record's fields lazily, each at most
 * once.
 */
#include "rules/displayrules.h"

#include "store/amount.h"
#include "store/codec.h"
#include "store/collectionfiles.h"
#include "store/colortext.h"
#include "store/installation.h"
#include "store/itemvalues.h"
#include "store/photovalue.h"
#include "store/textfold.h"
#include "store/wholenumber.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// Value indexes of an item record, and of a to-buy entry's price.
constexpr int kType = ItemValue::Type;
constexpr int kYear = ItemValue::Annee;
constexpr int kState = ItemValue::Etat;
constexpr int kCountry = ItemValue::Pays;
constexpr int kCote = ItemValue::Cote;
constexpr int kQuantity = ItemValue::Quantite;
constexpr int kPhoto = ItemValue::Photo;
constexpr int kBuyPrice = BuyValue::Prix;

// Values of rule records: condition, action, value, colour.
constexpr int kRuleValues = 4;

// A folder at the photo's path does not count as a photo.
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// The fields of one record, each read at most once per cell.
class Facts
{
public:
    // amountIndex: where the record keeps the amount its rules compare.
    Facts(const ItemRecord& record, int amountIndex, const std::function<bool(const QString&)>& exists)
        : m_record(record), m_amountIndex(amountIndex), m_exists(exists)
    {
    }

    // Not cached, unlike the numbers: several rules may compare different fields or texts.
    bool textIs(int index, QStringView folded) const
    {
        return TextFold::storedEqualsFolded(m_record.value(index), folded);
    }

    // m_known marks what was already read, so an amount that cannot be read (nullopt) is still
    // read only once, however many rules ask.
    std::optional<double> amount()
    {
        if (!(m_known & kAmount)) {
            // Which value this is comes from the constructor: the cote for items, the price for
            // to-buy entries.
            m_amount = Amount::readStoredCote(m_record.value(m_amountIndex));
            m_known |= kAmount;
        }
        return m_amount;
    }
    std::optional<int> year()
    {
        if (!(m_known & kYearKnown)) {
            m_year = WholeNumber::readStored(m_record.value(kYear));
            m_known |= kYearKnown;
        }
        return m_year;
    }
    std::optional<int> quantity()
    {
        if (!(m_known & kQuantityKnown)) {
            m_quantity = WholeNumber::readStored(m_record.value(kQuantity));
            m_known |= kQuantityKnown;
        }
        return m_quantity;
    }
    // Asked of the disk on every cell: photos come and go while the list shows.
    bool hasPhoto()
    {
        if (!(m_known & kPhotoKnown)) {
            // The item has a photo when either of its two paths is non-empty and exists; an empty
            // path is never asked of the disk.
            const PhotoValue photo = PhotoValue::split(Cp1252::decode(m_record.value(kPhoto)));
            m_hasPhoto = (!photo.first.isEmpty() && m_exists(photo.first)) ||
                         (!photo.second.isEmpty() && m_exists(photo.second));
            m_known |= kPhotoKnown;
        }
        return m_hasPhoto;
    }

private:
    // Bit flags in m_known, one for each cached field.
    enum Known
    {
        kAmount = 1,
        kYearKnown = 2,
        kQuantityKnown = 4,
        kPhotoKnown = 8
    };

    const ItemRecord& m_record;
    const int m_amountIndex;
    // Held by reference: the function must outlive the Facts, which lasts one cell.
    const std::function<bool(const QString&)>& m_exists;
    int m_known = 0;
    std::optional<double> m_amount;
    std::optional<int> m_year;
    std::optional<int> m_quantity;
    bool m_hasPhoto = false;
};

// Whether a number of the item compares as asked with the rule's number;
// nothing when either cannot be read.
template <typename T, typename Compare>
std::optional<bool> compareNumbers(const std::optional<T>& mine, const std::optional<int>& rule,
                                   Compare compare)
{
    // Example: a rule "cote above 100" against a cote that cannot be read gives nullopt, which
    // itemCell treats as the end of the rules for the cell rather than as false.
    if (!mine || !rule)
        return std::nullopt;
    return compare(*mine, *rule);
}

} // namespace

// File existence is asked of the disk unless setFileExists puts another function in its place.
DisplayRules::DisplayRules() : m_fileExists(fileExists) {}

DisplayRules::~DisplayRules() = default;

QString DisplayRules::fileName()
{
    // The name alone; load and save use the path built from the data folder.
    return CollectionFiles::kRules;
}

ListFile::LoadStatus DisplayRules::load(const QString& dataPath, QString* error)
{
    // Cleared first, so a failed load leaves no rules rather than the old ones.
    clear();
    ItemList records;
    const ListFile::LoadStatus status =
        ListFile::LoadFromFile(records, CollectionFiles::rulesFile(dataPath), error);
    // Rules read before a fault are dropped: half a rule list would draw the
    // list differently from what the collector set.
    if (status != ListFile::LoadStatus::Loaded)
        return status;
    for (const ItemRecord& r : records)
        append(fromRecord(r));
    return status;
}

bool DisplayRules::save(const QString& dataPath, QString* error) const
{
    // Written in their current order, which is also the order they are applied in.
    return ListFile::SaveToFile(toRecords(), CollectionFiles::rulesFile(dataPath), error);
}

QStringList DisplayRules::names() const
{
    QStringList out;
    out.reserve(m_rules.size());
    for (const DisplayRule& r : m_rules)
        out.append(r.name);
    return out;
}

void DisplayRules::append(const DisplayRule& rule)
{
    m_rules.append(rule);
    // Compiled once here; cells never parse the rule's texts.
    m_compiled.push_back(compile(rule));
}

void DisplayRules::replace(int i, const DisplayRule& rule)
{
    m_rules[i] = rule;
    // i must be a valid index; both lists change at the same place.
    m_compiled[size_t(i)] = compile(rule);
}

void DisplayRules::remove(int i)
{
    m_rules.removeAt(i);
    // Erased at the same index so that the compiled rules stay matched with their texts.
    m_compiled.erase(m_compiled.begin() + i);
}

void DisplayRules::clear()
{
    m_rules.clear();
    m_compiled.clear();
}

void DisplayRules::setFileExists(std::function<bool(const QString&)> exists)
{
    // An empty function restores the disk check, so m_fileExists is never empty when a cell asks.
    m_fileExists = exists ? std::move(exists) : fileExists;
}

ItemList DisplayRules::toRecords() const
{
    ItemList records;
    records.reserve(m_rules.size());
    for (const DisplayRule& rule : m_rules) {
        QList<QByteArray> values{Cp1252::encode(rule.condition), Cp1252::encode(rule.action),
                                 Cp1252::encode(rule.value), Cp1252::encode(rule.colour)};
        // Values past the four known ones go back after them, in the order they were read.
        values.append(rule.extraValues);
        ItemRecord r(Cp1252::encode(rule.name), values);
        r.imageIndex = rule.imageIndex;
        r.stateIndex = rule.stateIndex;
        r.overlayIndex = rule.overlayIndex;
        r.data = rule.data;
        records.append(std::move(r));
    }
    return records;
}

DisplayRule DisplayRules::fromRecord(const ItemRecord& record)
{
    DisplayRule rule;
    rule.name = record.captionText();
    rule.condition = record.valueText(0);
    rule.action = record.valueText(1);
    rule.value = record.valueText(2);
    rule.colour = record.valueText(3);
    // Values past the fourth are kept as bytes, so a save writes them back unchanged.
    for (int i = kRuleValues; i < record.valueCount(); ++i)
        rule.extraValues.append(record.value(i).toByteArray());
    rule.imageIndex = record.imageIndex;
    rule.stateIndex = record.stateIndex;
    rule.overlayIndex = record.overlayIndex;
    rule.data = record.data;
    return rule;
}

DisplayRules::Compiled DisplayRules::compile(const DisplayRule& rule)
{
    Compiled c;
    // A part that cannot be read is left empty (nullopt); itemCell and buyCell stop at it when
    // they reach it.
    c.colour = ColorText::parse(rule.colour);
    c.condition = WholeNumber::read(rule.condition);
    c.action = WholeNumber::read(rule.action);
    c.number = WholeNumber::read(rule.value);
    // The value is kept both as a number and as folded text, since only the condition decides
    // which one is compared.
    c.folded = TextFold::foldAscii(rule.value);
    return c;
}

// Each rule reads its colour, then its condition, then what its condition
// needs; the action is read only when the condition holds. The first text
// that cannot be read ends the rules for the cell, keeping what was set.
CellStyle DisplayRules::itemCell(const ItemRecord& item, int column, bool typeBold, bool coteYellow) const
{
    CellStyle style;
    // These fixed styles come first, so rules that hold may override them.
    if (typeBold && column == kType)
        style.fontStyle = CellStyle::Bold;
    if (coteYellow && column == kCote)
        style.background = kCoteYellow;

    Facts facts(item, kCote, m_fileExists);
    for (const Compiled& rule : m_compiled) {
        // A rule whose colour cannot be read stops the rules even when its condition would not
        // hold.
        if (!rule.colour || !rule.condition)
            return style;
        // Starts false so that a condition with no case below simply does not hold, and does not
        // stop the rules.
        std::optional<bool> holds = false;
        switch (*rule.condition) {
        case RuleCondition::TypeIs:
            // Text conditions always give a value, so they never stop the rules.
            holds = facts.textIs(kType, rule.folded);
            break;
        case RuleCondition::CoteAbove:
            // Example: rule value 100 against a stored cote of 150 gives 150 > 100, so the rule
            // holds; a cote of exactly 100 does not.
            holds = compareNumbers(facts.amount(), rule.number, std::greater<double>());
            break;
        case RuleCondition::CoteBelow:
            holds = compareNumbers(facts.amount(), rule.number, std::less<double>());
            break;
        case RuleCondition::CountryIs:
            holds = facts.textIs(kCountry, rule.folded);
            break;
        case RuleCondition::StateIs:
            holds = facts.textIs(kState, rule.folded);
            break;
        case RuleCondition::YearIs:
            holds = compareNumbers(facts.year(), rule.number, std::equal_to<int>());
            break;
        case RuleCondition::HasPhoto:
            holds = facts.hasPhoto();
            break;
        case RuleCondition::NoPhoto:
            // Shares the cached photo answer with HasPhoto, so the disk is asked at most once per
            // cell.
            holds = !facts.hasPhoto();
            break;
        case RuleCondition::YearBefore:
            holds = compareNumbers(facts.year(), rule.number, std::less<int>());
            break;
        case RuleCondition::YearAfter:
            holds = compareNumbers(facts.year(), rule.number, std::greater<int>());
            break;
        case RuleCondition::CountryIsNot:
            holds = !facts.textIs(kCountry, rule.folded);
            break;
        case RuleCondition::QuantityBelow:
            holds = compareNumbers(facts.quantity(), rule.number, std::less<int>());
            break;
        case RuleCondition::QuantityAbove:
            holds = compareNumbers(facts.quantity(), rule.number, std::greater<int>());
            break;
        default: // the to-buy price, and indexes no condition has
            break;
        }
        // Reached only when a number comparison had a side that cannot be read; the cell keeps the
        // styles set so far.
        if (!holds.has_value())
            return style;
        // A rule that does not hold moves on without reading its action.
        if (!*holds)
            continue;
        // An action that cannot be read stops the rules only when its condition holds.
        if (!rule.action)
            return style;
        // Later rules that hold overwrite earlier ones: a Bold rule followed by an Italic rule
        // leaves the cell italic only.
        switch (*rule.action) {
        case RuleAction::TextColour:
            style.textColor = *rule.colour;
            break;
        case RuleAction::Background:
            style.background = *rule.colour;
            break;
        case RuleAction::Bold:
            style.fontStyle = CellStyle::Bold;
            break;
        case RuleAction::Italic:
            style.fontStyle = CellStyle::Italic;
            break;
        case RuleAction::Underline:
            style.fontStyle = CellStyle::Underline;
            break;
        case RuleAction::StrikeOut:
            style.fontStyle = CellStyle::StrikeOut;
            break;
        default:
            break;
        }
    }
    return style;
}

// Only the rules on the to-buy price are read beyond their condition: what
// another rule holds, its colour included, cannot stop this list.
CellStyle DisplayRules::buyCell(const ItemRecord& entry, int column) const
{
    CellStyle style;
    // Entries compare their price where items compare their cote.
    Facts facts(entry, kBuyPrice, m_fileExists);
    for (const Compiled& rule : m_compiled) {
        // Checked before the condition's kind, so a rule of any kind with an unreadable condition
        // ends the loop.
        if (!rule.condition)
            break;
        if (*rule.condition != RuleCondition::BuyPriceAbove)
            continue;
        if (!rule.colour)
            break;
        // Example: a rule of 50 against a stored price of 49.9 does not hold, and the next rule is
        // read.
        const std::optional<bool> holds = compareNumbers(facts.amount(), rule.number, std::greater<double>());
        if (!holds.has_value())
            break;
        if (!*holds)
            continue;
        if (!rule.action)
            break;
        // Only these three actions apply here; italic, underline and strike-out rules change
        // nothing in the to-buy list.
        if (*rule.action == RuleAction::TextColour)
            style.textColor = *rule.colour;
        else if (*rule.action == RuleAction::Background)
            style.background = *rule.colour;
        else if (*rule.action == RuleAction::Bold)
            style.fontStyle = CellStyle::Bold;
    }
    // The to-buy list draws its first column in bold whatever the rules say.
    if (column == -1)
        style.fontStyle = CellStyle::Bold;
    return style;
}
