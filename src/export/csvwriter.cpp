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
    QByteArray line;
    for (const ItemRecord& item : list.rows()) {
        line = item.caption().toByteArray();
        const int values = std::min(columns, item.valueCount());
        for (int v = 0; v < values; ++v) {
            line += separator;
            line += item.value(v);
        }
        line += "\r\n";
        if (!ExportFile::put(device, line, error))
            return false;
    }
    return true;
}

} // namespace CsvWriter
