#include "export/csvreader.h"

#include <cstddef>
#include <cstdint>

// A CSV file comes from any program: every line becomes an item whose
// reference and values are pieces of that line, whatever it holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const char separator = CsvReader::detectSeparator(bytes);
    for (char used : {separator, ','}) {
        if (used == 0)
            continue;
        const QList<QByteArrayView> lines = CsvReader::splitLines(bytes, used);
        for (const QByteArrayView& line : lines)
            if (line.data() < bytes.data() || line.data() + line.size() > bytes.data() + bytes.size())
                __builtin_trap();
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
