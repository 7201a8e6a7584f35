/*
 * Writes the shown list as CSV with no header line: each item's reference, then its values up to
 * the list's column count, joined by the separator and ending in CR LF. A value is quoted, with
 * inner quotes doubled, only when it holds the separator, a double quote, CR or LF. That test
 * reads a 256-entry table built once per write. Output gathers in one buffer, which is flushed
 * through ExportFile::put once it reaches a megabyte or the last row is added.
 */
#include "export/csvwriter.h"

#include "export/exportfile.h"
#include "store/shownlist.h"

#include <QIODevice>

#include <algorithm>
#include <array>

namespace CsvWriter {

namespace {

// The bytes that make a value need quotes, for one separator.
using Specials = std::array<bool, 256>;

Specials specialsFor(char separator)
{
    // Value-initialised to all false, so only the four bytes set below trigger quoting.
    Specials specials{};
    for (char c : {separator, '"', '\r', '\n'})
        specials[static_cast<unsigned char>(c)] = true;
    return specials;
}

bool needsQuotes(QByteArrayView value, const Specials& specials)
{
    return std::any_of(value.begin(), value.end(),
                       [&specials](char c) { return specials[static_cast<unsigned char>(c)]; });
}

void appendValue(QByteArray& out, QByteArrayView value, const Specials& specials)
{
    if (!needsQuotes(value, specials)) {
        out.append(value);
        return;
    }
    out += '"';
    for (char c : value) {
        // Each quote is doubled: the value a"b goes out as "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

bool hasContent(const ShownList& list)
{
    return !list.columns().isEmpty() && list.rowCount() > 0;
}

bool write(const ShownList& list, char separator, QIODevice& device, QString* error)
{
    const int columns = int(list.columns().size());
    const Specials specials = specialsFor(separator);
    // Lines go out in pieces of about a megabyte.
    QByteArray out;
    out.reserve(1 << 20);
    const ItemList& rows = list.rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ItemRecord& item = rows[r];
        appendValue(out, item.caption(), specials);
        // An item with fewer values than columns ends its line early, with no trailing empty
        // fields, and any values beyond the column count are dropped.
        const int values = std::min(columns, item.valueCount());
        for (int v = 0; v < values; ++v) {
            out += separator;
            appendValue(out, item.value(v), specials);
        }
        out += "\r\n";
        // Flushing at the last row sends the remainder. With no rows the loop never runs and
        // nothing is written.
        if (out.size() >= (1 << 20) || r == rows.size() - 1) {
            if (!ExportFile::put(device, out, error))
                return false;
            out.clear();
        }
    }
    return true;
}

} // namespace CsvWriter
