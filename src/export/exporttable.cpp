#include "export/exporttable.h"

#include "store/codec.h"
#include "store/shownlist.h"

#include <algorithm>

namespace {

constexpr int kPhotoColumn = 7;
constexpr int kRemarksColumn = 8;
constexpr int kPhotoValue = kPhotoColumn - 1;
constexpr int kRemarksValue = kRemarksColumn - 1;

} // namespace

ExportTable ExportTable::build(const ShownList& list, BlankRow blank)
{
    ExportTable table;
    for (const ShownList::Column& column : list.columns()) {
        if (column.index != kPhotoColumn && column.index != kRemarksColumn)
            table.m_columns.append(column.index);
    }
    std::sort(table.m_columns.begin(), table.m_columns.end());

    QList<QByteArray> header;
    header.reserve(table.m_columns.size());
    for (int column : table.m_columns)
        header.append(Cp1252::encode(list.caption(column)));
    table.m_rows.reserve(list.rowCount() + 2);
    table.m_rows.append(header);

    if (blank == BlankRow::AfterHeader)
        table.m_rows.append(QList<QByteArray>(table.m_columns.size(), QByteArray(" ")));

    for (const ItemRecord& item : list.rows()) {
        QList<QByteArray> cells;
        cells.reserve(item.valueCount() + 1);
        cells.append(item.caption().toByteArray());
        for (int v = 0; v < item.valueCount(); ++v) {
            if (v != kPhotoValue && v != kRemarksValue)
                cells.append(item.value(v).toByteArray());
        }
        table.m_rows.append(std::move(cells));
    }
    return table;
}

QByteArray ExportTable::cell(int r, int c) const
{
    const QList<QByteArray>& cells = m_rows.at(r);
    return c < cells.size() ? cells.at(c) : QByteArray();
}

QString ExportTable::text(int r, int c) const
{
    return Cp1252::decode(cell(r, c));
}
