#pragma once

#include "store/itemrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

class ExportTable;

// The texts a table print is made of: the captions row, then the rows.
struct PrintTable
{
    QStringList captions;
    QList<QStringList> rows;

    int columnCount() const { return int(captions.size()); }
    // Empty beyond the row's last cell.
    QString text(int row, int column) const { return rows.at(row).value(column); }

    // The folder list: the export table's header becomes the captions row.
    static PrintTable fromExport(const ExportTable& table);
    // A list of the main window kept in a list file: column 0 the caption of
    // each record, column c its value c - 1.
    static PrintTable fromEntries(const QStringList& captions, const ItemList& entries);
};
