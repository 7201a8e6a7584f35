#include "export/csvwriter.h"

#include "export/exportfile.h"
#include "store/shownlist.h"

#include <QIODevice>

#include <algorithm>

namespace CsvWriter {

bool hasContent(const ShownList& list)
{
    return !list.columns().isEmpty() && list.rowCount() > 0;
}

bool write(const ShownList& list, char separator, QIODevice& device, QString* error)
{
    const int columns = int(list.columns().size());
    // Lines go out in pieces of about a megabyte.
    QByteArray out;
    out.reserve(1 << 20);
    const ItemList& rows = list.rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ItemRecord& item = rows[r];
        out.append(item.caption());
        const int values = std::min(columns, item.valueCount());
        for (int v = 0; v < values; ++v) {
            out += separator;
            out.append(item.value(v));
        }
        out += "\r\n";
        if (out.size() >= (1 << 20) || r == rows.size() - 1) {
            if (!ExportFile::put(device, out, error))
                return false;
            out.clear();
        }
    }
    return true;
}

} // namespace CsvWriter
