/*
 * Reads a CSV export back into item records. read loads the whole file. readableText turns UTF-8,
 * UTF-16 or single-byte text into Windows-1252 and refuses control characters. The separator is
 * then detected unless the caller gave one, the bytes are cut into lines that respect quoted
 * fields, and each line is parsed into a reference and its values. Detection picks the candidate
 * that occurs the same, highest number of times on the first two lines.
 */
#include "export/csvreader.h"

#include "export/csvwriter.h"
#include "store/codec.h"
#include "store/safefile.h"

#include <algorithm>

namespace CsvReader {

namespace {

// The end of the quoted field that opens at start, just past its closing
// quote; -1 when no quote closes it.
qsizetype quotedFieldEnd(QByteArrayView bytes, qsizetype start)
{
    // A doubled quote is an escaped quote and is skipped. For example, in "a""b",x the search
    // starts after the opening quote, passes the pair at 2 and 3, stops at the closing quote at 5,
    // and returns 6.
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
        // A quote opens a quoted field only at the start of a field. A quote anywhere else, or one
        // that is never closed, is an ordinary byte.
        if (quoted && fieldStart && line[i] == '"') {
            const qsizetype end = quotedFieldEnd(line, i);
            if (end >= 0) {
                i = end - 1;
                fieldStart = false;
                continue;
            }
        }
        fieldStart = line[i] == c;
        // Only a separator with no copy of itself on either side counts, so a run such as ";;"
        // adds nothing. For example, "a;b;;c" counts 1.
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
    // 0 means no candidate was found. A candidate needs the same count on both lines and more than
    // the best count so far. A tie therefore keeps the earlier candidate in kCandidates, and a
    // candidate absent from the lines is never taken.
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
            // Each candidate cuts the file itself, because a break inside a quoted field can only
            // be told apart once the separator that starts fields is known.
            const QList<QByteArrayView> lines = splitLines(bytes, c, 2);
            return std::pair{lines.value(0), lines.value(1)};
        },
        true);
    // The quote-aware result is taken first. Only when it finds nothing are the lines cut with no
    // quoting at all.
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
        // Inside a quoted field, breaks and separators are skipped along with the rest of the
        // field.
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
        // Stops as soon as most lines are cut; for example, two are enough for separator
        // detection.
        if (lines.size() == most)
            return lines;
        // CR LF ends one line, and a lone CR or LF also ends one, so two breaks in a row give an
        // empty line.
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
    // For example, "x""y" is quoted and gives x"y, while "ab"c is not quoted, because its closing
    // quote is not last, and gives ab"c.
    if (rest.size() >= 2 && rest.startsWith('"') && quotedFieldEnd(rest, 0) == rest.size())
        return withSingleQuotes(rest.sliced(1, rest.size() - 2));
    return withoutQuotes(rest).toByteArray();
}

} // namespace

ItemRecord parseLine(QByteArrayView line, char separator)
{
    QList<QByteArray> fields;
    QByteArrayView rest = line;
    // Each pass takes one field that ends at a separator. The loop stops when no separator is
    // left, leaving the last field in rest.
    while (rest.contains(separator)) {
        if (rest.startsWith('"')) {
            const qsizetype end = quotedFieldEnd(rest, 0);
            if (end < 0) {
                // An unclosed quote takes the rest of the line, separators included, as one field
                // without its opening quote.
                fields << rest.sliced(1).toByteArray();
                rest = {};
                break;
            }
            fields << withSingleQuotes(rest.sliced(1, end - 2));
            // Whatever follows the closing quote up to the separator is dropped.
            rest = rest.sliced(end);
            const qsizetype next = rest.indexOf(separator);
            // A closed field with no separator after it ends the line, so rest is emptied and no
            // last field is added.
            rest = next < 0 ? QByteArrayView() : rest.sliced(next + 1);
        } else {
            const qsizetype next = rest.indexOf(separator);
            fields << rest.first(next).toByteArray();
            rest = rest.sliced(next + 1);
        }
    }
    // The line held no separator at all, so the whole line is the reference and the item has no
    // values.
    if (fields.isEmpty()) {
        ItemRecord item(lastField(rest), {});
        item.imageIndex = -1;
        return item;
    }
    // An empty rest adds nothing, so a line that ends with a separator has no empty last value.
    // For example, "R1;a;" gives reference R1 and the single value a.
    if (!rest.isEmpty())
        fields << lastField(rest);
    const QByteArray reference = fields.takeFirst();
    ItemRecord item(reference, fields);
    item.imageIndex = -1;
    return item;
}

namespace {

bool refuse(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool refuseAsNotCsv(QString* error, const QString& why)
{
    return refuse(error, kNotCsv + u'\n' + why);
}

// The line, from 1, that position is on; CR LF ends one line.
template <typename Text> qsizetype lineAt(const Text& text, qsizetype position)
{
    qsizetype line = 1;
    for (qsizetype i = 0; i < position; ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++line;
    return line;
}

// Tab, CR and LF are a CSV file's own; the other controls, and the bytes
// Windows-1252 leaves undefined, are found in no text.
bool isControl(char16_t c)
{
    // For example, DEL (U+007F) and U+0085 are refused, while a tab (U+0009) passes.
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

bool refuseControl(QString* error, char16_t c, qsizetype line)
{
    if (c == 0)
        return refuseAsNotCsv(error, QStringLiteral("Il contient des octets nuls (ligne %1).").arg(line));
    return refuseAsNotCsv(error, QStringLiteral("La ligne %1 contient le caractère de contrôle U+%2.")
                                     .arg(line)
                                     .arg(QStringLiteral("%1").arg(int(c), 4, 16, QChar(u'0')).toUpper()));
}

// The offset of the first byte that breaks UTF-8, or -1 when all of bytes is UTF-8.
qsizetype invalidUtf8At(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t min = 0;
        char32_t code = 0;
        // The lead byte gives the length of the sequence, the smallest code that length may carry,
        // and its own payload bits.
        if ((b & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = b & 0x07;
        } else {
            return i;
        }
        if (i + length > bytes.size())
            return i;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, codes past U+10FFFF and surrogates. For example, C0 80 decodes
        // to 0, which is below the two-byte minimum 0x80, so it fails at its first byte.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

enum class Utf16
{
    None,
    LittleEndian,
    BigEndian
};

// UTF-16 without its BOM: text whose every other byte is NUL, on one side only.
Utf16 utf16WithoutBom(QByteArrayView bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return Utf16::None;
    const qsizetype pairs = std::min<qsizetype>(bytes.size() / 2, 4096);
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype k = 0; k < pairs; ++k) {
        evenNuls += bytes[2 * k] == 0;
        oddNuls += bytes[2 * k + 1] == 0;
    }
    // Text with only ASCII characters has zeros in the odd bytes alone when little-endian. At
    // least half the pairs must have such a zero, and no even byte may be zero. For example,
    // "A\0B\0" has 2 odd zeros in 2 pairs.
    if (evenNuls == 0 && oddNuls * 2 >= pairs)
        return Utf16::LittleEndian;
    if (oddNuls == 0 && evenNuls * 2 >= pairs)
        return Utf16::BigEndian;
    return Utf16::None;
}

bool fromUtf16(QByteArrayView bytes, Utf16 order, QString& text, QString* error)
{
    text.resize(bytes.size() / 2);
    for (qsizetype k = 0; k < text.size(); ++k) {
        const auto low = static_cast<unsigned char>(bytes[2 * k + (order == Utf16::BigEndian)]);
        const auto high = static_cast<unsigned char>(bytes[2 * k + (order == Utf16::LittleEndian)]);
        text[k] = QChar(char16_t(high << 8 | low));
    }
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A high surrogate followed by a low one is a valid pair and is skipped whole; any other
        // surrogate is refused with its line.
        const bool paired = text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate();
        if (paired)
            ++k;
        else if (text[k].isSurrogate())
            return refuseAsNotCsv(
                error, QStringLiteral("La ligne %1 n'est pas un texte UTF-16 valable.").arg(lineAt(text, k)));
    }
    if (bytes.size() % 2 != 0)
        return refuseAsNotCsv(
            error,
            QStringLiteral("La ligne %1 n'est pas un texte UTF-16 valable.").arg(lineAt(text, text.size())));
    return true;
}

// Text read from Unicode becomes the Windows-1252 of the collection files.
bool toWindows1252(const QString& text, QByteArray& bytes, QString* error)
{
    // Controls are checked before the encodability test, so a control in the text is reported as a
    // control.
    for (qsizetype k = 0; k < text.size(); ++k)
        if (isControl(text[k].unicode()))
            return refuseControl(error, text[k].unicode(), lineAt(text, k));
    if (const QStringView c = Cp1252::firstUnencodable(text); !c.isEmpty())
        return refuse(error,
                      QStringLiteral("Le caractère « %1 » (ligne %2 du fichier source) ne peut pas être "
                                     "enregistré.")
                          .arg(c)
                          .arg(lineAt(text, c.data() - text.constData())));
    // bytes is replaced only after the whole text has passed, so on failure the caller's bytes are
    // left unchanged.
    bytes = Cp1252::encode(text);
    return true;
}

} // namespace

bool readableText(QByteArray& bytes, QString* error)
{
    QString text;
    // A UTF-8 byte order mark means UTF-8. The text after it must be valid throughout, or the file
    // is refused with the line of the first bad byte.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArrayView utf8 = QByteArrayView(bytes).sliced(3);
        if (const qsizetype bad = invalidUtf8At(utf8); bad >= 0)
            return refuseAsNotCsv(
                error,
                QStringLiteral("La ligne %1 n'est pas un texte UTF-8 valable.").arg(lineAt(utf8, bad)));
        return toWindows1252(QString::fromUtf8(utf8), bytes, error);
    }
    const bool littleBom = bytes.startsWith("\xFF\xFE");
    if (littleBom || bytes.startsWith("\xFE\xFF")) {
        const Utf16 order = littleBom ? Utf16::LittleEndian : Utf16::BigEndian;
        return fromUtf16(QByteArrayView(bytes).sliced(2), order, text, error) &&
               toWindows1252(text, bytes, error);
    }
    // A NUL without a byte order mark is taken as UTF-16 only when the pattern of NULs fits.
    // Otherwise the first NUL is reported as a control.
    if (bytes.contains('\0')) {
        const Utf16 order = utf16WithoutBom(bytes);
        if (order == Utf16::None)
            return refuseControl(error, 0, lineAt(bytes, bytes.indexOf('\0')));
        return fromUtf16(bytes, order, text, error) && toWindows1252(text, bytes, error);
    }
    // Pure ASCII skips conversion. Other bytes that form valid UTF-8 are taken as UTF-8 and
    // converted.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                   [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    if (!ascii && invalidUtf8At(bytes) < 0)
        return toWindows1252(QString::fromUtf8(bytes), bytes, error);
    // The text is kept as Windows-1252 as it stands. Each byte is decoded only to find and refuse
    // controls.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t c = Cp1252::decodeChar(static_cast<unsigned char>(bytes[i])).unicode();
        if (isControl(c))
            return refuseControl(error, c, lineAt(bytes, i));
    }
    return true;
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
    if (!readableText(bytes, error))
        return false;
    // A separator of 0 asks for detection, and the detected separator is written back to the
    // caller. If detection finds none, separator stays 0 and the writer's default separator is
    // used to cut the lines.
    if (separator == 0)
        separator = detectSeparator(bytes);
    const char used = separator ? separator : CsvWriter::kDefaultSeparator;
    const QList<QByteArrayView> lines = splitLines(bytes, used);
    // The result is cleared only after the file has been read and checked, so a failure leaves the
    // previous items as they were.
    result.items.clear();
    result.items.reserve(lines.size());
    result.widestLine = 0;
    for (QByteArrayView line : lines) {
        result.items.append(parseLine(line, used));
        // widestLine is the largest valueCount() plus one over all lines; an empty file leaves it
        // at 0.
        result.widestLine = std::max(result.widestLine, result.items.last().valueCount() + 1);
    }
    return true;
}

} // namespace CsvReader
