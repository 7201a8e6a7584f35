/*
 * Holds a list's columns in display order, its item rows and its selected rows, and answers column
 * questions by list column index through a position table built once in the constructor.
 * fromStored builds the columns from the collection's field definitions, the settings and the
 * stored column order, then passes them to the constructor. Cells come straight from the item
 * records: column 0 is the record's caption and column c is its value c - 1.
 */
#include "store/shownlist.h"

#include "store/codec.h"
#include "store/columnorder.h"
#include "store/fielddefinitions.h"
#include "store/listcolumns.h"
#include "store/settings.h"

#include <algorithm>
#include <numeric>

namespace {

// The list refuses a negative width and keeps the one it had, the default.
int storedWidth(const Settings& settings, int column)
{
    const SettingKey key = Keys::coloun(column);
    const int width = settings.number(key);
    return width >= 0 ? width : key.fallback.toInt();
}

} // namespace

ShownList::ShownList(QList<Column> columns, ItemList rows, QList<int> selectedRows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
    // Builds m_positions so that m_positions[index] is the column's place. For example, indices 0,
    // 3, 1 in that order give [0, 2, -1, 1]. A negative index gets no entry, and a repeated index
    // keeps its last place.
    for (int place = 0; place < m_columns.size(); ++place) {
        const int index = m_columns[place].index;
        if (index < 0)
            continue;
        if (index >= m_positions.size())
            m_positions.resize(index + 1, -1);
        m_positions[index] = place;
    }
    // This runs in the body, after m_rows is set, because it drops rows at or beyond rowCount().
    setSelectedRows(std::move(selectedRows));
}

bool ShownList::fromStored(const QString& dataPath, const Settings& settings, ItemList items, ShownList& list,
                           QString* error)
{
    FieldDefinitionList fields;
    // A failed read is returned to the caller, but the list is still built from whatever fields
    // holds.
    const bool read = FieldDefinitions::read(fields, dataPath, error);

    const QStringList defaults = ListColumns::defaultCaptions();
    QList<Column> byIndex;
    for (int c = 0; c < ListColumns::kStandard; ++c) {
        // Only the first kSettingsKept standard columns take their caption and width from the
        // settings. The others are hidden, with their default caption and width 0.
        if (c < ListColumns::kSettingsKept)
            byIndex.append({c, settings.text(Keys::col(c, defaults[c])), storedWidth(settings, c), false});
        else
            byIndex.append({c, defaults[c], 0, true});
    }
    for (int i = 0; i < fields.size(); ++i)
        byIndex.append({ListColumns::customColumn(i), fields[i].title, qMax(0, fields[i].width), false});

    const int count = int(byIndex.size());
    QList<Column> columns;
    columns.reserve(count);
    // The stored order lists positions in byIndex from left to right; without one, byIndex's own
    // order is used.
    for (int c : ColumnOrder::load(count, dataPath).value_or(ColumnOrder::natural(count)))
        columns.append(byIndex[c]);
    list = ShownList(std::move(columns), std::move(items));
    return read;
}

QList<ShownList::Column> ShownList::visibleColumns() const
{
    QList<Column> visible;
    for (const Column& c : m_columns)
        if (!c.hidden)
            visible.append(c);
    return visible;
}

int ShownList::position(int column) const
{
    return column >= 0 && column < m_positions.size() ? m_positions[column] : -1;
}

QString ShownList::caption(int column) const
{
    const int at = position(column);
    return at >= 0 ? m_columns[at].caption : QString();
}

int ShownList::width(int column) const
{
    const int at = position(column);
    return at >= 0 ? m_columns[at].width : 0;
}

bool ShownList::isHidden(int column) const
{
    const int at = position(column);
    return at < 0 || m_columns[at].hidden;
}

QByteArrayView ShownList::cell(const ItemRecord& item, int column)
{
    if (column < 0)
        return {};
    // Column 3, for instance, is item.value(2); a negative column gives the empty view.
    return column == 0 ? item.caption() : item.value(column - 1);
}

QString ShownList::text(const ItemRecord& item, int column)
{
    return Cp1252::decode(cell(item, column));
}

QByteArrayView ShownList::cell(int row, int column) const
{
    return cell(m_rows.at(row), column);
}

QString ShownList::text(int row, int column) const
{
    return text(m_rows.at(row), column);
}

void ShownList::setSelectedRows(QList<int> rows)
{
    // Drops rows outside 0 to rowCount() - 1, then sorts and removes repeats: [5, 2, -1, 2, 99]
    // over 10 rows becomes [2, 5].
    const int count = rowCount();
    rows.removeIf([count](int r) { return r < 0 || r >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    m_selected = std::move(rows);
}

QList<int> ShownList::rowsToExport(bool selectionOnly) const
{
    if (selectionOnly)
        return m_selected;
    QList<int> all(rowCount());
    // Fills 0, 1, ..., rowCount() - 1.
    std::iota(all.begin(), all.end(), 0);
    return all;
}
