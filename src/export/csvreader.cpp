#include "export/csvreader.h"

#include "export/csvwriter.h"
#include "store/safefile.h"

namespace CsvReader {

namespace {

// The end of the quoted field that opens at start, just past its closing
// quote; -1 when no quote closes it.
qsizetype quotedFieldEnd(QByteArrayView bytes, qsizetype start)
{
    qsizetype quote = bytes.indexOf('"', start + 1);
    while (quote >= 0 && quote + 1 < bytes.size() && bytes[quote + 1] == '"')
        quote = bytes.indexOf('"', quote + 2);
    return quote < 0 ? -1 : quote + 1;
}

// With quoted, a separator within a quoted field is part of its text and not counted.
int singleOccurrences(QByteArrayView line, char c, bool quoted)
{
    int count = 0;
    bool fieldStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (quoted && fieldStart && line[i] == '"') {
            const qsizetype end = quotedFieldEnd(line, i);
            if (end >= 0) {
                i = end - 1;
                fieldStart = false;
                continue;
            }
        }
        fieldStart = line[i] == c;
        if (line[i] == c && (i == 0 || line[i - 1] != c) && (i + 1 == line.size() || line[i + 1] != c))
            ++count;
    }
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

QByteArray withSingleQuotes(QByteArrayView quoted)
{
    QByteArray text = quoted.toByteArray();
    return text.replace("\"\"", "\"");
}

} // namespace

namespace {

// first and second give the two lines as a candidate cuts them.
template <typename Lines> char detect(const Lines& lines, bool quoted)
{
    char taken = 0;
    int best = 0;
    for (char c : kCandidates) {
        const auto [first, second] = lines(c);
        const int count = singleOccurrences(first, c, quoted);
        if (count == singleOccurrences(second, c, quoted) && count > best) {
            best = count;
            taken = c;
        }
    }
    return taken;
}

} // namespace

char detectSeparator(QByteArrayView first, QByteArrayView second)
{
    return detect([&](char) { return std::pair{first, second}; }, false);
}

char detectSeparator(QByteArrayView bytes)
{
    const char quoted = detect(
        [bytes](char c) {
            const QList<QByteArrayView> lines = splitLines(bytes, c, 2);
            return std::pair{lines.value(0), lines.value(1)};
        },
        true);
    if (quoted)
        return quoted;
    // Files of the earlier versions quote nothing, and may hold a stray quote.
    const QList<QByteArrayView> lines = splitLines(bytes, 0, 2, false);
    return detectSeparator(lines.value(0), lines.value(1));
}

QList<QByteArrayView> splitLines(QByteArrayView bytes, char separator, qsizetype most, bool quoted)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    bool fieldStart = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted && fieldStart && c == '"') {
            // An unclosed quote protects nothing: its line ends at its own break.
            const qsizetype end = quotedFieldEnd(bytes, i);
            fieldStart = false;
            if (end >= 0)
                i = end - 1;
            continue;
        }
        fieldStart = c == separator;
        if (c != '\r' && c != '\n')
            continue;
        lines << bytes.sliced(start, i - start);
        if (lines.size() == most)
            return lines;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
        fieldStart = true;
    }
    if (start < bytes.size())
        lines << bytes.sliced(start);
    return lines;
}

namespace {

// A last field is quoted only when a quote closes it at its very end; a
// stray quote at either end is dropped.
QByteArray lastField(QByteArrayView rest)
{
    if (rest.size() >= 2 && rest.startsWith('"') && quotedFieldEnd(rest, 0) == rest.size())
        return withSingleQuotes(rest.sliced(1, rest.size() - 2));
    return withoutQuotes(rest).toByteArray();
}

} // namespace

ItemRecord parseLine(QByteArrayView line, char separator)
{
    QList<QByteArray> fields;
    QByteArrayView rest = line;
    while (rest.contains(separator)) {
        if (rest.startsWith('"')) {
            const qsizetype end = quotedFieldEnd(rest, 0);
            if (end < 0) {
                fields << rest.sliced(1).toByteArray();
                rest = {};
                break;
            }
            fields << withSingleQuotes(rest.sliced(1, end - 2));
            // Whatever follows the closing quote up to the separator is dropped.
            rest = rest.sliced(end);
            const qsizetype next = rest.indexOf(separator);
            rest = next < 0 ? QByteArrayView() : rest.sliced(next + 1);
        } else {
            const qsizetype next = rest.indexOf(separator);
            fields << rest.first(next).toByteArray();
            rest = rest.sliced(next + 1);
        }
    }
    if (fields.isEmpty()) {
        ItemRecord item(lastField(rest), {});
        item.imageIndex = -1;
        return item;
    }
    if (!rest.isEmpty())
        fields << lastField(rest);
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
    if (separator == 0)
        separator = detectSeparator(bytes);
    const char used = separator ? separator : CsvWriter::kDefaultSeparator;
    const QList<QByteArrayView> lines = splitLines(bytes, used);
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
