#pragma once

#include "store/itemrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class ShownList;

// The table the document, plain-text and printed exports are made from: the
// item list's columns without the photo and the remarks, a header row of their
// captions, then one row per item in display order.
//
// A row holds the reference then every value of its item but the photo and
// the remarks, so an item with more values than the list has columns has more
// cells than the table has columns; writers stop at the column count.
class ExportTable
{
public:
    enum class BlankRow
    {
        None,
        AfterHeader
    };

    ExportTable() = default;
    static ExportTable build(const ShownList& list, BlankRow blank = BlankRow::None);

    // List column indices, ascending.
    const QList<int>& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }

    // Header row first, then the blank row when asked for, then the items.
    int rowCount() const { return int(m_head.size() + m_items.size()); }
    // Windows-1252 bytes, valid while the table lives; empty beyond the row's
    // last cell.
    QByteArrayView cell(int r, int c) const;
    QString text(int r, int c) const;
    // Every cell of row r, in one walk of its item (views kept allocated
    // between calls): a row has columnCount() cells.
    void rowCells(int r, QList<QByteArrayView>& cells) const;

private:
    QList<int> m_columns;
    QList<QList<QByteArray>> m_head; // the header and the blank row
    ItemList m_items;                // shared with the list, not copied
    mutable QList<QByteArrayView> m_values;
};
