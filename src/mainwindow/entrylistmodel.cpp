/*
 * Provides a table model over an ItemList. Column 0 shows each record's caption and later columns
 * show its values, shifted by one. Changes go through methods that emit the matching reset,
 * insert, remove or change signals. sortByColumn() reorders the entries and moves the persistent
 * indexes so views keep their selection. Fonts and colours come from an optional styler over a
 * base font, alignment from the set of right-aligned columns, and the header shows an arrow on the
 * sorted column.
 */
#include "mainwindow/entrylistmodel.h"

#include <algorithm>
#include <numeric>

EntryListModel::EntryListModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

void EntryListModel::setEntries(ItemList entries)
{
    // A reset is needed because every row may have changed, so row-level signals would not
    // describe it.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void EntryListModel::appendEntry(const ItemRecord& entry)
{
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(entry);
    endInsertRows();
}

void EntryListModel::replaceEntry(int row, const ItemRecord& entry)
{
    // Rows outside the list are ignored without any signal.
    if (row < 0 || row >= m_entries.size())
        return;
    m_entries[row] = entry;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void EntryListModel::removeEntries(QList<int> rows)
{
    // Removing from the highest row down keeps rows still to be removed from shifting, and
    // duplicates are dropped. For example, {1,3,1} becomes {3,1}: row 3 is removed first, then row
    // 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= m_entries.size())
            continue;
        beginRemoveRows({}, row, row);
        m_entries.removeAt(row);
        endRemoveRows();
    }
}

void EntryListModel::restyle()
{
    // Refreshes every cell so the styler is asked again. An empty list is skipped because
    // index(-1, …) would be invalid.
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void EntryListModel::sortByColumn(int column, bool ascending)
{
    // An out-of-range column is ignored and the previous sort state is kept.
    if (column < 0 || column >= columnCount())
        return;
    m_sortColumn = column;
    m_ascending = ascending;
    const auto text = [&](int row) {
        const ItemRecord& r = m_entries[row];
        // Column 0 sorts on the record's caption and the others on value(column−1). These differ
        // from the captionText and valueText accessors that data() shows.
        return column == 0 ? r.caption() : r.value(column - 1);
    };
    QList<int> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps entries with equal text in their current order in both directions. The
    // comparison is case-sensitive.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = text(a).compare(text(b), Qt::CaseSensitive);
        return ascending ? c < 0 : c > 0;
    });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    ItemList sorted;
    sorted.reserve(m_entries.size());
    QList<int> newRow(m_entries.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(m_entries[order[i]]);
        // newRow maps each old row to its new one. For example, order [2,0,1] gives newRow[2]=0,
        // newRow[0]=1 and newRow[1]=2.
        newRow[order[i]] = i;
    }
    m_entries = std::move(sorted);
    // The selection follows its entries to their new rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after.append(index.isValid() ? this->index(newRow.value(index.row()), index.column())
                                     : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // The header is refreshed so the arrow moves to the new sorted column.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int EntryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    // A row past the end, for example during a view's refresh, gets an invalid variant.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ItemRecord& r = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? r.captionText() : r.valueText(index.column() - 1);
    case Qt::TextAlignmentRole:
        return int((m_rightAligned.contains(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    case Qt::FontRole:
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        // The styler receives column−1, so the caption column reaches it as −1, as CellStyler
        // expects.
        return m_styler ? m_styler(r, index.column() - 1).role(role, m_baseFont) : QVariant();
    default:
        return {};
    }
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_captions[section];
    case Qt::TextAlignmentRole:
        return int((m_rightAligned.contains(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::DecorationRole:
        // The arrow sits before the caption of the sorted column.
        if (section == m_sortColumn)
            return m_ascending ? m_ascendingIcon : m_descendingIcon;
        return {};
    default:
        return {};
    }
}

#include "moc_entrylistmodel.cpp"
