/*
 * Builds the table that the word-processor and plain-text exports share. Its columns are the
 * list's columns without the photo and remarks, sorted by index. Header rows are encoded to
 * Windows-1252 once at build time, while item rows are read from the stored items on demand. Row
 * numbers below the head count are header rows and the rest map to items. cell and rowCells map a
 * table column to an item value, skip the two left-out values, and give an empty view beyond an
 * item's values.
 */
#include "export/exporttable.h"

#include "store/codec.h"
#include "store/shownlist.h"

#include <algorithm>

namespace {

constexpr int kPhotoColumn = 7;
constexpr int kRemarksColumn = 8;
constexpr int kPhotoValue = kPhotoColumn - 1;
constexpr int kRemarksValue = kRemarksColumn - 1;

// The value a cell past the reference shows: the photo and the remarks are skipped.
int valueOfCell(int c)
{
    // Cells 1 to 6 show values 0 to 5; from cell 7 on, two values are skipped, so cell 7 shows
    // value 8.
    return c - 1 < kPhotoValue ? c - 1 : c - 1 + (kRemarksValue - kPhotoValue + 1);
}

} // namespace

ExportTable ExportTable::build(const ShownList& list, BlankRow blank)
{
    ExportTable table;
    for (const ShownList::Column& column : list.columns()) {
        if (column.index != kPhotoColumn && column.index != kRemarksColumn)
            table.m_columns.append(column.index);
    }
    // Sorting puts the columns in index order, whatever order the list shows them in.
    std::sort(table.m_columns.begin(), table.m_columns.end());

    QList<QByteArray> header;
    header.reserve(table.m_columns.size());
    for (int column : table.m_columns)
        header.append(Cp1252::encode(list.caption(column)));
    table.m_head.append(header);
    if (blank == BlankRow::AfterHeader)
        table.m_head.append(QList<QByteArray>(table.m_columns.size(), QByteArray(" ")));
    table.m_items = list.rows();
    return table;
}

QByteArrayView ExportTable::cell(int r, int c) const
{
    if (r < m_head.size()) {
        const QList<QByteArray>& cells = m_head.at(r);
        return c < cells.size() ? QByteArrayView(cells.at(c)) : QByteArrayView();
    }
    const ItemRecord& item = m_items.at(r - m_head.size());
    if (c == 0)
        return item.caption();
    const int value = valueOfCell(c);
    return value < item.valueCount() ? item.value(value) : QByteArrayView();
}

void ExportTable::rowCells(int r, QList<QByteArrayView>& cells) const
{
    // Every cell starts empty, so a short header row or an item with few values leaves blanks.
    cells.fill(QByteArrayView(), columnCount());
    if (r < m_head.size()) {
        const QList<QByteArray>& head = m_head.at(r);
        for (qsizetype c = 0; c < std::min(head.size(), cells.size()); ++c)
            cells[c] = head.at(c);
        return;
    }
    const ItemRecord& item = m_items.at(r - m_head.size());
    if (!cells.isEmpty())
        cells[0] = item.caption();
    // m_values is refilled for each row, and cells point into it until the next call.
    item.valueViews(m_values);
    for (int c = 1; c < cells.size(); ++c) {
        const int value = valueOfCell(c);
        if (value < m_values.size())
            cells[c] = m_values.at(value);
    }
}

QString ExportTable::text(int r, int c) const
{
    return Cp1252::decode(cell(r, c));
}
