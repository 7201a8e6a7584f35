#include "export/csvreader.h"

#include <cstddef>
#include <cstdint>

// A CSV file comes from any program: every line becomes an item whose
// reference and values are pieces of that line, whatever it holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QList<QByteArrayView> lines = CsvReader::splitLines(bytes);
    for (const QByteArrayView& line : lines)
        if (line.data() < bytes.data() || line.data() + line.size() > bytes.data() + bytes.size())
            __builtin_trap();
    const char separator = CsvReader::detectSeparator(lines.value(0), lines.value(1));
    for (char used : {separator, ','}) {
        if (used == 0)
            continue;
        for (const QByteArrayView& line : lines) {
            const ItemRecord item = CsvReader::parseLine(line, used);
            // Quotes are only ever taken away, never added.
            qsizetype total = item.caption().size();
            for (int k = 0; k < item.valueCount(); ++k)
                total += item.value(k).size();
            if (total > line.size())
                __builtin_trap();
        }
    }
    return 0;
}
