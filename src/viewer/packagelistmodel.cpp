/*
 * Exposes a PackageList as a flat table for a view. The rows are the items and the columns are the
 * stream's columns, each carrying its own caption and alignment. setList replaces the whole list
 * inside a model reset. Cell text comes from ShownList::text, and both cells and headers take
 * their alignment from the column.
 */
#include "viewer/packagelistmodel.h"

#include "store/shownlist.h"

void PackageListModel::setList(PackageList list)
{
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

int PackageListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no rows and no columns.
    return parent.isValid() ? 0 : int(m_list.items.size());
}

int PackageListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_list.columns.size());
}

QVariant PackageListModel::data(const QModelIndex& index, int role) const
{
    // An index beyond the current counts yields an empty QVariant rather than reaching at().
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return ShownList::text(m_list.items.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return {};
}

QVariant PackageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_list.columns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return {};
}

QVariant PackageListModel::alignment(int column) const
{
    // Every case is also vertically centered. Left, and any value the switch does not list, ends
    // at the left alignment after it.
    switch (m_list.columns.at(column).alignment) {
    case PackageList::Alignment::Right:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case PackageList::Alignment::Center:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case PackageList::Alignment::Left:
        break;
    }
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

#include "moc_packagelistmodel.cpp"
