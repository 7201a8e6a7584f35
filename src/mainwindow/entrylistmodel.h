#pragma once

#include "mainwindow/celllook.h"
#include "store/itemrecord.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <QSet>
#include <QStringList>

// A small list of the main window kept in a list file, the to-buy list or the
// web addresses: column 0 the caption of a record, column c its value c - 1.
class EntryListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit EntryListModel(const QStringList& captions, QObject* parent = nullptr);

    const ItemList& entries() const { return m_entries; }
    void setEntries(ItemList entries);
    void appendEntry(const ItemRecord& entry);
    void replaceEntry(int row, const ItemRecord& entry);
    // Rows in any order; rows that do not exist are skipped.
    void removeEntries(QList<int> rows);

    void setStyler(CellStyler styler) { m_styler = std::move(styler); }
    void setBaseFont(const QFont& font) { m_baseFont = font; }
    void setRightAligned(int column) { m_rightAligned.insert(column); }
    // The arrows shown before the caption of the sorted column.
    void setSortIcons(const QIcon& ascending, const QIcon& descending)
    {
        m_ascendingIcon = ascending;
        m_descendingIcon = descending;
    }
    // Repaints every row after what decides their look changed.
    void restyle();

    // Sorts by the texts of column, compared byte by byte as stored (letter
    // case included); ties keep their order. The header shows the arrow.
    void sortByColumn(int column, bool ascending);
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_captions;
    ItemList m_entries;
    CellStyler m_styler;
    QFont m_baseFont;
    QSet<int> m_rightAligned;
    int m_sortColumn = -1;
    bool m_ascending = true;
    QIcon m_ascendingIcon;
    QIcon m_descendingIcon;
};
