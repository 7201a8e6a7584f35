/*
 * Writes the export table as one RTF document. The header fixes Windows-1252, Arial and an A4 page
 * with 1134-twip margins. Every row of the table then becomes a bordered RTF table row, and a
 * closing paragraph ends the document. The cell layout is built once and copied in front of each
 * row. Each row goes to the device through ExportFile::put as soon as it is complete, so a write
 * failure stops the export at that row.
 */
#include "export/documentwriter.h"

#include "export/exportfile.h"
#include "export/exporttable.h"

#include <QIODevice>

namespace DocumentWriter {

namespace {

// The text width of an A4 page with margins of 2 cm, in twips.
constexpr int kTextWidth = 9638;

// Bytes above 0x7F are written by their Windows-1252 code, which the header
// names, so the euro sign and accents survive any reader's own code page.
void appendEscaped(QByteArray& out, QByteArrayView text)
{
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += char(b);
        } else if (b == '\r') {
            // CR LF counts as one break, giving a single \line instead of two.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\line ";
        } else if (b == '\n') {
            out += "\\line ";
        } else if (b == '\t') {
            out += "\\tab ";
        } else if (b < 0x20 || b >= 0x80) {
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += char(b);
        }
    }
}

} // namespace

bool write(const ExportTable& table, QIODevice& device, QString* error)
{
    if (!ExportFile::put(device,
                         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                         "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n",
                         error))
        return false;
    const int columns = table.columnCount();
    QByteArray rowStart = "\\trowd\\trgaph70\\trleft0";
    // Right cell edges split the text width evenly: with 3 columns they fall at 3212, 6425 and
    // 9638 twips. With no column the loop is skipped, so the division never runs with zero.
    for (int c = 1; c <= columns; ++c)
        rowStart += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                    "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
                    QByteArray::number(qint64(kTextWidth) * c / columns);
    rowStart += "\r\n\\pard\\intbl\\ql\\f0\\fs20 ";
    QByteArray row;
    for (int r = 0; r < table.rowCount(); ++r) {
        // Each row restarts from the shared cell layout, reusing the buffer between rows.
        row = rowStart;
        for (int c = 0; c < columns; ++c) {
            appendEscaped(row, table.cell(r, c));
            row += "\\cell ";
        }
        row += "\\row\r\n";
        if (!ExportFile::put(device, row, error))
            return false;
    }
    return ExportFile::put(device, "\\pard\\par\r\n}\r\n", error);
}

} // namespace DocumentWriter
