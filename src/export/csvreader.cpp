#include "export/csvreader.h"

#include "export/csvwriter.h"
#include "store/safefile.h"

namespace CsvReader {

namespace {

int singleOccurrences(QByteArrayView line, char c)
{
    int count = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == c && (i == 0 || line[i - 1] != c) && (i + 1 == line.size() || line[i + 1] != c))
            ++count;
    return count;
}

QByteArrayView withoutQuotes(QByteArrayView field)
{
    if (field.startsWith('"'))
        field = field.sliced(1);
    if (field.endsWith('"'))
        field.chop(1);
    return field;
}

} // namespace

char detectSeparator(QByteArrayView first, QByteArrayView second)
{
    char taken = 0;
    int best = 0;
    for (char c : kCandidates) {
        const int count = singleOccurrences(first, c);
        if (count == singleOccurrences(second, c) && count > best) {
            best = count;
            taken = c;
        }
    }
    return taken;
}

QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines << bytes.sliced(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines << bytes.sliced(start);
    return lines;
}

ItemRecord parseLine(QByteArrayView line, char separator)
{
    QList<QByteArray> fields;
    QByteArrayView rest = line;
    while (rest.contains(separator)) {
        if (rest.startsWith('"')) {
            rest = rest.sliced(1);
            qsizetype quote = rest.indexOf('"');
            while (quote >= 0 && quote + 1 < rest.size() && rest[quote + 1] == '"')
                quote = rest.indexOf('"', quote + 2);
            if (quote < 0) {
                fields << rest.toByteArray();
                rest = {};
                break;
            }
            fields << rest.first(quote).toByteArray();
            rest = rest.sliced(quote + 1);
            const qsizetype next = rest.indexOf(separator);
            rest = next < 0 ? QByteArrayView() : rest.sliced(next + 1);
        } else {
            const qsizetype next = rest.indexOf(separator);
            fields << rest.first(next).toByteArray();
            rest = rest.sliced(next + 1);
        }
    }
    if (fields.isEmpty()) {
        ItemRecord item(withoutQuotes(rest), {});
        item.imageIndex = -1;
        return item;
    }
    if (!rest.isEmpty())
        fields << withoutQuotes(rest).toByteArray();
    const QByteArray reference = fields.takeFirst();
    ItemRecord item(reference, fields);
    item.imageIndex = -1;
    return item;
}

bool read(const QString& path, char& separator, Result& result, QString* error)
{
    QByteArray bytes;
    switch (SafeFile::readWhole(path, bytes, error)) {
    case SafeFile::ReadResult::Missing:
        return false;
    case SafeFile::ReadResult::Failed:
        return false;
    case SafeFile::ReadResult::Read:
        break;
    }
    const QList<QByteArrayView> lines = splitLines(bytes);
    if (separator == 0)
        separator = detectSeparator(lines.value(0), lines.value(1));
    const char used = separator ? separator : CsvWriter::kDefaultSeparator;
    result.items.clear();
    result.items.reserve(lines.size());
    result.widestLine = 0;
    for (QByteArrayView line : lines) {
        result.items.append(parseLine(line, used));
        result.widestLine = std::max(result.widestLine, result.items.last().valueCount() + 1);
    }
    return true;
}

} // namespace CsvReader
