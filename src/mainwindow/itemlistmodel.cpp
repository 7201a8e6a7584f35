#include "itemlistmodel.h"

#include <algorithm>

ItemListModel::ItemListModel(QObject* parent) : QAbstractTableModel(parent), m_captions(defaultCaptions()) {}

QStringList ItemListModel::defaultCaptions()
{
    return {QStringLiteral("Réf."),  QStringLiteral("Type"),     QStringLiteral("Année"),
            QStringLiteral("Etat"),  QStringLiteral("Pays"),     QStringLiteral("Cote"),
            QStringLiteral("Quantité"), QStringLiteral("Photo"), QStringLiteral("Remarques")};
}

void ItemListModel::setItems(ItemList items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void ItemListModel::sortItems(SortKey key, bool ascending)
{
    beginResetModel();
    ItemSorter::sort(m_items, key, ascending);
    endResetModel();
}

void ItemListModel::appendItem(const ItemRecord& item)
{
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.append(item);
    endInsertRows();
}

void ItemListModel::replaceItem(int row, const ItemRecord& item)
{
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row] = item;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ItemListModel::removeItems(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= m_items.size())
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
    }
}

void ItemListModel::setCaptions(const QStringList& captions)
{
    beginResetModel();
    m_captions = captions;
    endResetModel();
}

void ItemListModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const ItemRecord& r = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == 0 ? r.captionText() : r.valueText(index.column() - 1);
    case Qt::TextAlignmentRole:
        // Cote and Quantité are amounts.
        if (index.column() == 5 || index.column() == 6)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole && (section == 5 || section == 6))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_editable || !index.isValid() || index.row() >= m_items.size() ||
        index.column() >= columnCount())
        return false;
    ItemRecord& r = m_items[index.row()];
    if (index.column() == 0)
        r.setCaptionText(value.toString());
    else
        r.setValueText(index.column() - 1, value.toString());
    emit dataChanged(index, index);
    emit cellEdited(index.row(), index.column());
    return true;
}
