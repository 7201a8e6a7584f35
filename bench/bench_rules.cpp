// Drawing the item list with display rules: every visible cell asks the rules
// for its style while the collector scrolls through a large folder.
//
//   make bench && build/bin/bench_rules [items]

#include "benchsupport.h"

#include "rules/displayrules.h"
#include "store/amount.h"
#include "store/codec.h"
#include "store/colortext.h"
#include "store/photovalue.h"
#include "store/textfold.h"
#include "store/wholenumber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Rows per screen: scroll walks the folder 40 rows at a time.
constexpr int kRows = 40;
// From -1 to 8 inclusive makes the ten columns that every row asks for.
constexpr int kFirstColumn = -1; // the reference
constexpr int kLastColumn = 8;   // ten columns in all
constexpr int kRuns = 5;

// Keeps the answers from being optimised away.
volatile quint64 g_sink;

// Turns a UTF-8 literal into Cp1252 bytes, the form in which these values are stored.
QByteArray cp(const char* utf8)
{
    return Cp1252::encode(QString::fromUtf8(utf8));
}

ItemList makeFolder(int count)
{
    // A fixed seed, so every run builds the same folder and the same cells are compared.
    QRandomGenerator random(20240611);
    const QList<QByteArray> types{cp("5 francs Semeuse argent"),     cp("1 euro"),
                                  cp("20 francs Napoléon III or"),   cp("Timbre Marianne de Gandon"),
                                  cp("Billet 100 francs Delacroix"), cp("Médaille Exposition universelle")};
    const QList<QByteArray> etats{"B", "TB", "TTB", "SUP", "SPL", "FDC"};
    const QList<QByteArray> countries{"France", "Belgique", "Suisse", cp("Égypte"), cp("Québec"), "Monaco"};
    ItemList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) {
        QList<QByteArray> v(19);
        v[0] = types[random.bounded(int(types.size()))];
        // bounded(20) is zero about one time in twenty, which leaves the year empty, so the number
        // rules also meet items without a year.
        v[1] = random.bounded(20) ? QByteArray::number(1850 + random.bounded(174)) : QByteArray();
        v[2] = etats[random.bounded(int(etats.size()))];
        v[3] = countries[random.bounded(int(countries.size()))];
        // About one item in ten is left without a Cote.
        if (random.bounded(10))
            v[4] = QByteArray::number(random.bounded(2000)) + ',' + QByteArray::number(random.bounded(100)) +
                   cp(" €");
        v[5] = QByteArray::number(1 + random.bounded(12));
        if (random.bounded(100) < 30)
            v[6] = cp("/nonexistent/Photos/pièce") + QByteArray::number(i) + ".jpg|";
        // References here are the bare item number, with no padding.
        items.append(ItemRecord(QByteArray::number(i), v));
    }
    return items;
}

// The decision read straight from the rule texts, as if nothing had been read
// beforehand: the yardstick for speed and for the answers.
CellStyle afresh(const QList<DisplayRule>& rules, const ItemRecord& item, int column)
{
    CellStyle style;
    // Column 0 starts bold and column 4 starts with the yellow background; a matching rule's
    // action can replace either.
    if (column == 0)
        style.fontStyle = CellStyle::Bold;
    if (column == 4)
        style.background = DisplayRules::kCoteYellow;
    // Rules are read in order, and a later matching rule overwrites the fields set by an earlier
    // one.
    for (const DisplayRule& r : rules) {
        const std::optional<quint32> colour = ColorText::parse(r.colour);
        const std::optional<int> condition = WholeNumber::read(r.condition);
        // An unreadable colour or condition stops at this rule, returning the style gathered so
        // far; the rules after it are never read.
        if (!colour || !condition)
            return style;
        auto number = [&](int index) { return WholeNumber::read(item.valueText(index)); };
        auto cote = [&] { return Amount::readCote(item.valueText(4)); };
        auto photo = [&] {
            const PhotoValue p = PhotoValue::split(item.valueText(6));
            auto exists = [](const QString& path) {
                const QFileInfo info(path);
                return !path.isEmpty() && info.exists() && !info.isDir();
            };
            return exists(p.first) || exists(p.second);
        };
        // holds starts false, so a condition with no case, such as 8 or any number above 13,
        // matches nothing and the loop moves to the next rule.
        std::optional<bool> holds = false;
        const std::optional<int> value = WholeNumber::read(r.value);
        // compare gives nullopt when either the item's value or the rule's value does not read as
        // a number.
        auto compare = [&](auto mine, auto test) -> std::optional<bool> {
            if (!mine || !value)
                return std::nullopt;
            return test(*mine, *value);
        };
        switch (*condition) {
        case 0:
            holds = TextFold::equalsFolded(item.valueText(0), r.value);
            break;
        case 1:
            // The Cote is compared as a double against the rule's whole number: a Cote of 12.5
            // against 12 holds under condition 1.
            holds = compare(cote(), [](double a, int b) { return a > b; });
            break;
        case 2:
            holds = compare(cote(), [](double a, int b) { return a < b; });
            break;
        case 3:
            holds = TextFold::equalsFolded(item.valueText(3), r.value);
            break;
        case 4:
            holds = TextFold::equalsFolded(item.valueText(2), r.value);
            break;
        case 5:
            holds = compare(number(1), [](int a, int b) { return a == b; });
            break;
        case 6:
            holds = photo();
            break;
        case 7:
            holds = !photo();
            break;
        case 9:
            holds = compare(number(1), [](int a, int b) { return a < b; });
            break;
        case 10:
            holds = compare(number(1), [](int a, int b) { return a > b; });
            break;
        case 11:
            holds = !TextFold::equalsFolded(item.valueText(3), r.value);
            break;
        case 12:
            holds = compare(number(5), [](int a, int b) { return a < b; });
            break;
        case 13:
            holds = compare(number(5), [](int a, int b) { return a > b; });
            break;
        default:
            break;
        }
        // A nullopt, such as an item with an empty year under condition 5, returns the style so
        // far and skips every later rule.
        if (!holds.has_value())
            return style;
        if (!*holds)
            continue;
        // The action is read only for a matching rule: 0 sets the text colour, 1 the background,
        // and 2 to 5 pick from styles, so 3 gives Italic; any other number changes nothing.
        const std::optional<int> action = WholeNumber::read(r.action);
        if (!action)
            return style;
        static const int styles[] = {CellStyle::Bold, CellStyle::Italic, CellStyle::Underline,
                                     CellStyle::StrikeOut};
        if (*action == 0)
            style.textColor = *colour;
        else if (*action == 1)
            style.background = *colour;
        else if (*action >= 2 && *action <= 5)
            style.fontStyle = styles[*action - 2];
    }
    return style;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Scrolls through the whole folder a screen at a time; ms per pass.
template <typename Cell> double scroll(const ItemList& items, Cell cell, quint64* sink)
{
    QElapsedTimer t;
    t.start();
    // qMin shortens the last screen: 101 items give two screens of 40 rows and one of 21.
    for (qsizetype top = 0; top < items.size(); top += kRows)
        for (qsizetype row = top; row < qMin(top + kRows, items.size()); ++row)
            for (int column = kFirstColumn; column <= kLastColumn; ++column) {
                // Adding each style's fields into the sink makes every call's answer used.
                const CellStyle s = cell(items.at(row), column);
                *sink +=
                    s.textColor.value_or(0) + s.background.value_or(0) + quint64(s.fontStyle.value_or(0));
            }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // An argument that is not a number gives 0 items.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const ItemList items = makeFolder(count);
    const double cells = double(count) * (kLastColumn - kFirstColumn + 1);
    // The integer division rounds the count of screens up before it becomes a double: 101 items
    // make 3 screens.
    const double screens = (count + kRows - 1) / kRows;

    std::printf("%d items, 10 rules, screens of %d rows x %d columns\n", count, kRows,
                kLastColumn - kFirstColumn + 1);
    for (const bool photos : {false, true}) {
        // Each pass builds the rules with or without a photo rule, and every cell's answer is
        // checked against afresh before any timing; a single mismatch ends with 1.
        const QList<DisplayRule> list = bench::makeRules(photos);
        DisplayRules rules;
        for (const DisplayRule& r : list)
            rules.append(r);

        // Same answer for every cell, or the figures mean nothing.
        for (const ItemRecord& item : items)
            for (int column = kFirstColumn; column <= kLastColumn; ++column)
                if (rules.itemCell(item, column, true, true) != afresh(list, item, column)) {
                    std::fprintf(stderr, "different answer for item %s column %d\n",
                                 item.caption().toByteArray().constData(), column);
                    return 1;
                }

        quint64 sink = 0;
        std::vector<double> compiled, fresh;
        // The two ways are timed alternately within each run, so both meet similar conditions on
        // the machine.
        for (int run = 0; run < kRuns; ++run) {
            compiled.push_back(scroll(
                items,
                [&](const ItemRecord& item, int column) { return rules.itemCell(item, column, true, true); },
                &sink));
            fresh.push_back(scroll(
                items, [&](const ItemRecord& item, int column) { return afresh(list, item, column); },
                &sink));
        }
        const double ms = median(compiled);
        const double freshMs = median(fresh);
        std::printf("%s\n", photos ? "with a photo rule (a file check per cell)" : "without photo rules");
        // ms times 1e6 over the cells gives nanoseconds per cell: 50 ms over 1,000,000 cells is 50
        // ns a cell.
        std::printf("  rules read once:    %7.1f ns a cell, %6.1f us a screen, %7.1f ms the whole folder\n",
                    ms * 1e6 / cells, ms * 1e3 / screens, ms);
        std::printf("  texts read afresh:  %7.1f ns a cell, %6.1f us a screen, %7.1f ms the whole folder\n",
                    freshMs * 1e6 / cells, freshMs * 1e3 / screens, freshMs);
        // Storing the sum in the volatile global keeps the work from being dropped.
        g_sink = sink;
        bench::target(photos ? "display rules with a photo rule, a screen" : "display rules, a screen",
                      ms * 1e3 / screens, "rules read afresh", freshMs * 1e3 / screens, 1, "us");
    }
    return 0;
}
