/*
 * Builds the text grid a table print draws. It comes either from an export table whose row 0 is
 * the header, or from item records with their caption in front.
 */
#include "print/printtable.h"

#include "export/exporttable.h"

PrintTable PrintTable::fromExport(const ExportTable& table)
{
    PrintTable print;
    const int columns = table.columnCount();
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList texts;
        texts.reserve(columns);
        for (int c = 0; c < columns; ++c)
            texts << table.text(r, c);
        // An export table with no rows gives no captions and no rows.
        if (r == 0)
            print.captions = texts;
        else
            print.rows << texts;
    }
    return print;
}

PrintTable PrintTable::fromEntries(const QStringList& captions, const ItemList& entries)
{
    PrintTable print;
    print.captions = captions;
    print.rows.reserve(entries.size());
    for (const ItemRecord& entry : entries) {
        QStringList texts;
        texts << entry.captionText();
        // Each record gives captions.size() cells: its caption, then values 0 to size - 2.
        for (int c = 1; c < captions.size(); ++c)
            texts << entry.valueText(c - 1);
        print.rows << texts;
    }
    return print;
}
