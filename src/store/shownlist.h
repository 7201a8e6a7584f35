#pragma once

#include "store/itemrecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

class Settings;

// The item list as the collector sees it, for those that print, export or
// package it: the columns from left to right with their captions and widths,
// the items in display order and the selected rows.
//
// The rows are the item records themselves, shared with whoever holds them:
// a list of a million items costs no copy, and each cell's text is made only
// when asked for.
class ShownList
{
public:
    struct Column
    {
        int index = 0; // list column: 0 the reference, c >= 1 value c - 1
        QString caption;
        int width = 0;
        bool hidden = false;

        bool operator==(const Column& other) const = default;
    };

    ShownList() = default;
    // Columns from left to right, each index at most once, rows in display
    // order. Selected rows may come in any order; those that are no row go.
    ShownList(QList<Column> columns, ItemList rows, QList<int> selectedRows = {});

    // The list the main window shows for a collection, from its files and the
    // settings alone, over items already sorted as the window sorts them.
    // Nothing is written: an Order.pmo that does not hold one record per
    // column gives the natural order. When Columns.pmm is damaged or holds
    // unreadable values, list holds what could be read and error says why.
    static bool fromStored(const QString& dataPath, const Settings& settings, ItemList items, ShownList& list,
                           QString* error);

    // Hidden ones included.
    const QList<Column>& columns() const { return m_columns; }
    QList<Column> visibleColumns() const;
    bool hasColumn(int column) const { return position(column) >= 0; }
    // By list column index; empty, 0 and hidden for a column the list lacks.
    QString caption(int column) const;
    int width(int column) const;
    bool isHidden(int column) const;

    int rowCount() const { return int(m_rows.size()); }
    const ItemList& rows() const { return m_rows; }
    const ItemRecord& row(int r) const { return m_rows.at(r); }
    // The stored Windows-1252 bytes of a cell, for writers that keep them.
    QByteArrayView cell(int row, int column) const;
    // A cell as the list shows it; a value the item lacks is the empty text.
    QString text(int row, int column) const;
    static QByteArrayView cell(const ItemRecord& item, int column);
    static QString text(const ItemRecord& item, int column);

    // Ascending, each row once.
    const QList<int>& selectedRows() const { return m_selected; }
    void setSelectedRows(QList<int> rows);
    // The selected rows when only the selection is asked for, else every row;
    // with nothing selected, the selection is no row at all.
    QList<int> rowsToExport(bool selectionOnly) const;

    bool operator==(const ShownList& other) const = default;

private:
    int position(int column) const;

    QList<Column> m_columns;
    // By column index: its place in m_columns, or -1.
    QList<int> m_positions;
    ItemList m_rows;
    QList<int> m_selected;
};
