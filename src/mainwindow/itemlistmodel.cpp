#include "itemlistmodel.h"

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
