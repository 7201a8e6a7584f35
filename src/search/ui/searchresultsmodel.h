#pragma once

#include "search/advancedsearch.h"
#include "store/shownlist.h"

#include <QAbstractTableModel>

// The rows found by the advanced search: the folder, then the main list's
// columns in its order, with its captions.
class SearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(const QList<ShownList::Column>& columns);
    const QList<ShownList::Column>& columns() const { return m_columns; }
    void setRows(QList<AdvancedSearch::Row> rows);
    const QList<AdvancedSearch::Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ShownList::Column> m_columns;
    QList<AdvancedSearch::Row> m_rows;
};
