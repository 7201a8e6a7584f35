#pragma once

#include "store/itemrecord.h"
#include "store/listfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// One display rule as the rules file holds it: every field is the text the
// file has, read or checked only when a cell is drawn.
struct DisplayRule
{
    QString name, condition, action, value, colour;
    // Written back as read; a rule made by the program has 0, -1, -1 and 0.
    qint32 imageIndex = 0;
    qint32 stateIndex = -1;
    qint32 overlayIndex = -1;
    quint32 data = 0;
    // Values after the colour, from a file written by something else.
    QList<QByteArray> extraValues;

    bool operator==(const DisplayRule&) const = default;
};

// What the rules change in one cell; unset parts keep what the list uses.
struct CellStyle
{
    enum Style
    {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        StrikeOut = 8
    };
    std::optional<quint32> textColor; // colour value as ColorText has it (0x00BBGGRR or a system colour)
    std::optional<quint32> background;
    std::optional<int> fontStyle; // when set, replaces the cell's whole font style

    bool operator==(const CellStyle&) const = default;
};

namespace RuleCondition {
enum : int
{
    TypeIs,
    CoteAbove,
    CoteBelow,
    CountryIs,
    StateIs,
    YearIs,
    HasPhoto,
    NoPhoto,
    BuyPriceAbove,
    YearBefore,
    YearAfter,
    CountryIsNot,
    QuantityBelow,
    QuantityAbove,
    Count
};
}

namespace RuleAction {
enum : int
{
    TextColour,
    Background,
    Bold,
    Italic,
    Underline,
    StrikeOut,
    Count
};
}

// The display rules of the current collection, in file order.
class DisplayRules
{
public:
    DisplayRules();
    ~DisplayRules();

    static QString fileName(); // "Rules.pmr"
    // The yellow of the Cote column option.
    static constexpr quint32 kCoteYellow = 0x0000FFFF;

    // Empties the list, then reads the collection's Rules.pmr when it exists;
    // Failed leaves the list empty with error set.
    ListFile::LoadStatus load(const QString& dataPath, QString* error);
    // The whole file through the list file writer.
    bool save(const QString& dataPath, QString* error) const;

    int count() const { return int(m_rules.size()); }
    const DisplayRule& at(int i) const { return m_rules.at(i); }
    QStringList names() const;
    void append(const DisplayRule& rule);
    void replace(int i, const DisplayRule& rule);
    void remove(int i);
    void clear();

    // Main item list: column -1 is the reference, 0 and up the values by their place in the record.
    CellStyle itemCell(const ItemRecord& item, int column, bool typeBold, bool coteYellow) const;
    // To-buy list (condition 8 only), including the bold of the first column (column -1).
    CellStyle buyCell(const ItemRecord& entry, int column) const;

    // Tests replace the file-existence check of the photo conditions.
    void setFileExists(std::function<bool(const QString&)> exists);

    // The list as records of the rules file, and back.
    ItemList toRecords() const;
    static DisplayRule fromRecord(const ItemRecord& record);

private:
    // Each rule's texts read once; nothing unreadable is dropped, so that
    // drawing stops at the same rule as reading the texts afresh would.
    struct Compiled
    {
        std::optional<quint32> colour;
        std::optional<int> condition;
        std::optional<int> action;
        std::optional<int> number; // the value as a whole number
        QString folded;            // the value with A to Z folded
    };

    static Compiled compile(const DisplayRule& rule);

    QList<DisplayRule> m_rules;
    std::vector<Compiled> m_compiled;
    std::function<bool(const QString&)> m_fileExists;
};
