#pragma once

#include <QList>
#include <QString>

class QIODevice;
class ShownList;

// The item list as an Excel 97-2003 workbook: one sheet, a yellow header row
// of the chosen columns' captions, then one row per item, every cell a text
// in Tahoma 8 pt with thin grey borders.
class SpreadsheetWriter
{
public:
    // A sheet holds 65 536 rows, the header among them.
    static constexpr int kMaxItems = 65535;

    // The list columns the collector may choose from, in list order: all but
    // the photo and the remarks.
    static QList<int> offeredColumns(const ShownList& list);

    // columns: list column indices, in the order the sheet shows them.
    // Nothing is written when the list has more items than a sheet holds.
    static bool write(const ShownList& list, const QList<int>& columns, QIODevice& out, QString* error);
};
