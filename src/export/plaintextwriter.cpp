#include "export/plaintextwriter.h"

#include "export/exportfile.h"
#include "export/exporttable.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace PlainTextWriter {

bool write(const ExportTable& table, QIODevice& device, QString* error)
{
    // Windows-1252 has one byte a character, so widths are byte counts.
    QList<qsizetype> widths(table.columnCount(), 0);
    QList<QByteArrayView> cells;
    for (int r = 0; r < table.rowCount(); ++r) {
        table.rowCells(r, cells);
        for (int c = 0; c < table.columnCount(); ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    }
    // Every line has the same length: each cell padded to its column's width
    // and one blank more, then CR LF. Lines go out in pieces of about a megabyte.
    qsizetype lineLength = 2;
    for (qsizetype width : std::as_const(widths))
        lineLength += width + 1;
    QByteArray out;
    out.reserve((1 << 20) + lineLength);
    for (int r = 0; r < table.rowCount(); ++r) {
        table.rowCells(r, cells);
        const qsizetype at = out.size();
        out.resize(at + lineLength);
        char* p = out.data() + at;
        for (int c = 0; c < table.columnCount(); ++c) {
            if (!cells[c].isEmpty()) // an empty cell may have no bytes at all
                std::memcpy(p, cells[c].data(), cells[c].size());
            std::memset(p + cells[c].size(), ' ', widths[c] - cells[c].size() + 1);
            p += widths[c] + 1;
        }
        p[0] = '\r';
        p[1] = '\n';
        if (out.size() >= (1 << 20) || r == table.rowCount() - 1) {
            if (!ExportFile::put(device, out, error))
                return false;
            out.clear();
        }
    }
    return true;
}

} // namespace PlainTextWriter
