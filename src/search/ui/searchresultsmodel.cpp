/*
 * A read-only table over the advanced search's rows. Column 0 shows the folder name, and each
 * further column shows the item's text for one of the main list's columns. Both setters reset the
 * whole model, so attached views reload everything.
 */
#include "search/ui/searchresultsmodel.h"

#include <QFont>

void SearchResultsModel::setColumns(const QList<ShownList::Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void SearchResultsModel::setRows(QList<AdvancedSearch::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const AdvancedSearch::Row& row = m_rows[index.row()];
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return row.folder;
        // Table column c shows list column c - 1, whose index picks the item's value.
        return ShownList::text(row.item, m_columns[index.column() - 1].index);
    }
    if (role == Qt::FontRole && index.column() == 0) {
        // The folder column is drawn in bold Tahoma.
        QFont font(QStringLiteral("Tahoma"));
        font.setBold(true);
        return font;
    }
    return {};
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("Dossier");
    // value() gives an empty caption for a section beyond the columns.
    return m_columns.value(section - 1).caption;
}

#include "moc_searchresultsmodel.cpp"
