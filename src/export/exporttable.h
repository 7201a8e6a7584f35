#pragma once

#include <QByteArray>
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
    int rowCount() const { return int(m_rows.size()); }
    const QList<QByteArray>& row(int r) const { return m_rows.at(r); }
    // Windows-1252 bytes; empty beyond the row's last cell.
    QByteArray cell(int r, int c) const;
    QString text(int r, int c) const;

private:
    QList<int> m_columns;
    QList<QList<QByteArray>> m_rows;
};
