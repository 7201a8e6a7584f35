#include "export/plaintextwriter.h"

#include "export/exportfile.h"
#include "export/exporttable.h"

#include <QIODevice>

#include <algorithm>

namespace PlainTextWriter {

bool write(const ExportTable& table, QIODevice& device, QString* error)
{
    // Windows-1252 has one byte a character, so widths are byte counts.
    QList<qsizetype> widths(table.columnCount(), 0);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            widths[c] = std::max(widths[c], table.cell(r, c).size());
    QByteArray line;
    for (int r = 0; r < table.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArray cell = table.cell(r, c);
            line += cell;
            line.append(widths[c] - cell.size() + 1, ' ');
        }
        line += "\r\n";
        if (!ExportFile::put(device, line, error))
            return false;
    }
    return true;
}

} // namespace PlainTextWriter
