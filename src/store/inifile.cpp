/*
 * Implements a QSettings format that reads and writes INI text. parse turns the text into a flat
 * map of slash-separated keys, and serialize groups those keys by their first part into sections.
 * In keys, slash is written as backslash and characters outside a plain set become %XX or %UXXXX.
 * Values escape control characters, quotes and backslashes, and are quoted when they hold ; , = or
 * edge blanks; lists are joined by commas, and a leading @ is doubled. format registers readDevice
 * and writeDevice once, and writeDevice records the errno of a failed write for lastWriteError.
 */
#include "store/inifile.h"

#include <QFileDevice>
#include <QStringList>

#include <cerrno>
#include <map>

namespace IniFile {

namespace {

// The only characters written into a key unescaped.
bool plainKeyChar(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'_' || ch == u'-' || ch == u'.';
}

const char kHex[] = "0123456789ABCDEF";

// For example, "a b" becomes "a%20b", "é" becomes "%E9", "€" becomes "%U20AC", and "/" becomes a
// backslash.
void escapeKey(const QString& key, QByteArray& out)
{
    for (const QChar qc : key) {
        const char16_t ch = qc.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if (plainKeyChar(ch)) {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        } else {
            out += "%U";
            // Four hex digits, highest first, for one UTF-16 unit; a surrogate pair gives two %U
            // escapes.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(ch >> shift) & 15];
        }
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes outside escapes are gathered and decoded as UTF-8 together, so multibyte sequences are not
// split.
QString unescapeKey(const QByteArray& key)
{
    QString result;
    QByteArray run; // undecoded bytes, read as UTF-8
    auto flush = [&] {
        result += QString::fromUtf8(run);
        run.clear();
    };
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char c = key.at(i);
        if (c == '\\') {
            flush();
            result += u'/';
        } else if (c == '%' && i + 5 < key.size() && key.at(i + 1) == 'U') {
            int value = 0;
            bool ok = true;
            for (int k = 2; k < 6; ++k) {
                const int h = hexValue(key.at(i + k));
                ok = ok && h >= 0;
                value = value * 16 + h;
            }
            // A bad digit keeps "%" as a literal byte; the following "U" is then read as a plain
            // byte.
            if (!ok) {
                run += c;
                continue;
            }
            flush();
            result += QChar(char16_t(value));
            // Skips "U" and three digits; the loop's increment skips the fourth.
            i += 5;
        } else if (c == '%' && i + 2 < key.size() && hexValue(key.at(i + 1)) >= 0 &&
                   hexValue(key.at(i + 2)) >= 0) {
            flush();
            result += QChar(char16_t(hexValue(key.at(i + 1)) * 16 + hexValue(key.at(i + 2))));
            i += 2;
        } else {
            run += c;
        }
    }
    flush();
    return result;
}

void escapeText(const QString& text, QByteArray& out)
{
    // Remembered so the quotes wrap only this value's bytes and not what out already held.
    const qsizetype start = out.size();
    bool quotes = false;
    // After \0 or \x, a following hex digit would be read as part of that escape, so it is written
    // as \x too. The flag stays set through such digits: U+0001 followed by "A" gives \x1\x41, not
    // \x1A.
    bool escapeNextHexDigit = false;
    // Plain characters go out together so that surrogate pairs stay one character.
    QString plain;
    auto flush = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        if (ch > 0x1F && ch != u'"' && ch != u'\\' &&
            !(escapeNextHexDigit && ch < 0x80 && hexValue(char(ch)) >= 0)) {
            // The reader stops at an unquoted ";" and splits on ",", so these force quotes.
            if (ch == u';' || ch == u',' || ch == u'=')
                quotes = true;
            escapeNextHexDigit = false;
            plain += qc;
            continue;
        }
        flush();
        if (escapeNextHexDigit && ch < 0x80 && hexValue(char(ch)) >= 0) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextHexDigit = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeNextHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            // Other control characters are written in hex without leading zeros, so 0x1F becomes
            // \x1f.
            out += "\\x" + QByteArray::number(uint(ch), 16);
            escapeNextHexDigit = true;
        }
    }
    flush();
    // The reader trims unquoted edge blanks, so a value starting or ending with a space is quoted
    // too.
    if (quotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// One value as the settings file reads it: quoted parts, escapes, and a
// comma outside quotes making a list.
QVariant unescapeValue(const QByteArray& raw)
{
    QStringList pieces;
    QByteArray current;
    bool inQuotes = false;
    bool hadComma = false;
    qsizetype i = 0;
    // Drops trailing blanks from the current piece; it is called only when unquoted bytes follow
    // the last quoted or escaped ones.
    auto trimmedEnd = [&] {
        while (!current.isEmpty() && (current.back() == ' ' || current.back() == '\t'))
            current.chop(1);
    };
    // Blanks around an unquoted piece are not part of it.
    auto skipBlanks = [&] {
        while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t'))
            ++i;
    };
    skipBlanks();
    // The length of current that came from quotes or escapes.
    qsizetype quotedUpTo = 0; // blanks inside quotes are kept
    while (i < raw.size()) {
        const char c = raw.at(i);
        if (c == '"') {
            inQuotes = !inQuotes;
            ++i;
            if (!inQuotes)
                quotedUpTo = current.size();
            continue;
        }
        // An unquoted ";" starts a comment, and CR or LF ends the value.
        if (!inQuotes && (c == ';' || c == '\n' || c == '\r'))
            break;
        // A comma outside quotes closes a piece and makes the result a list.
        if (!inQuotes && c == ',') {
            if (current.size() > quotedUpTo)
                trimmedEnd();
            pieces << QString::fromUtf8(current);
            current.clear();
            quotedUpTo = 0;
            hadComma = true;
            ++i;
            skipBlanks();
            continue;
        }
        // A backslash with nothing after it is kept as a plain byte.
        if (c == '\\' && i + 1 < raw.size()) {
            const char e = raw.at(i + 1);
            i += 2;
            switch (e) {
            case 'a':
                current += '\a';
                break;
            case 'b':
                current += '\b';
                break;
            case 'f':
                current += '\f';
                break;
            case 'n':
                current += '\n';
                break;
            case 'r':
                current += '\r';
                break;
            case 't':
                current += '\t';
                break;
            case 'v':
                current += '\v';
                break;
            case 'x': {
                uint value = 0;
                while (i < raw.size() && hexValue(raw.at(i)) >= 0)
                    value = value * 16 + uint(hexValue(raw.at(i++)));
                current += QString(QChar(char16_t(value))).toUtf8();
                break;
            }
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7': {
                // Octal continues through every following digit from 0 to 7.
                uint value = uint(e - '0');
                while (i < raw.size() && raw.at(i) >= '0' && raw.at(i) <= '7')
                    value = value * 8 + uint(raw.at(i++) - '0');
                current += QString(QChar(char16_t(value))).toUtf8();
                break;
            }
            default:
                current += e;
            }
            // An escaped blank is part of the value, never trimmed.
            quotedUpTo = current.size();
            continue;
        }
        current += c;
        if (inQuotes)
            quotedUpTo = current.size();
        ++i;
    }
    if (current.size() > quotedUpTo)
        trimmedEnd();
    pieces << QString::fromUtf8(current);
    // Undoes the doubled leading "@" that serialize writes.
    for (QString& piece : pieces)
        if (piece.startsWith(QStringLiteral("@@")))
            piece.remove(0, 1);
    // Any comma gives a list, even with empty pieces: "a," reads as ["a", ""].
    if (hadComma)
        return pieces;
    // serialize writes this text for both an invalid value and an empty list; it reads back as an
    // invalid QVariant.
    if (pieces.first() == QStringLiteral("@Invalid()"))
        return QVariant();
    return pieces.first();
}

// As QSettings names a key: no slash at either end, no two in a row. A
// hand-made "[/Main]" then reads as the "Main" the program asks for, and is
// written back the same way each time.
QString normalizedKey(const QString& key)
{
    // For example, "/Main//x/" becomes "Main/x", and "general/a" becomes "General/a".
    QStringList parts = key.split(u'/', Qt::SkipEmptyParts);
    // A first group "general" in any case is written "[%General]", which reads
    // back as "General": named so at once, the key stays put across saves.
    if (parts.size() > 1 && parts.first().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        parts.first() = QStringLiteral("General");
    return parts.join(u'/');
}

} // namespace

QSettings::SettingsMap parse(const QByteArray& text)
{
    QSettings::SettingsMap values;
    QString section;
    // Trimming each line also drops the CR of a CR LF ending.
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        // Lines starting with ";" or "#" are comments.
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // A header with no "]" takes the rest of the line.
            QByteArray name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            // "[General]" holds top-level keys (an empty section), while "[%General]" is a real
            // group named General.
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QStringLiteral("General/");
            else
                section = unescapeKey(name) + u'/';
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Lines with no "=", or with "=" first, are skipped.
        if (equals <= 0)
            continue;
        const QString key = unescapeKey(line.left(equals).trimmed());
        // A key of slashes alone names nothing QSettings could ask for.
        const QString name = normalizedKey(section + key);
        // A key repeated later replaces the earlier value, since insert overwrites.
        if (!name.isEmpty())
            values.insert(name, unescapeValue(line.mid(equals + 1)));
    }
    return values;
}

QByteArray serialize(const QSettings::SettingsMap& values)
{
    // Sections by the first part of each name, in name order, as Qt writes them.
    std::map<QString, std::map<QString, QVariant>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        // Split at the first slash only: "a/b/c" goes to section "a" as key "b/c", which escapeKey
        // writes as "b\c".
        sections[section][slash < 0 ? it.key() : it.key().mid(slash + 1)] = it.value();
    }
    QByteArray out;
    bool first = true;
    for (const auto& [name, entries] : sections) {
        if (!first)
            out += '\n';
        first = false;
        QByteArray header;
        escapeKey(name, header);
        // Top-level keys go under "[General]", and a real group named general under "[%General]",
        // matching how parse tells them apart.
        if (header.isEmpty())
            header = "General";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            header = "%General";
        out += '[' + header + "]\n";
        for (const auto& [key, value] : entries) {
            escapeKey(key, out);
            out += '=';
            if (value.metaType().id() == QMetaType::QStringList) {
                const QStringList list = value.toStringList();
                if (list.isEmpty())
                    out += "@Invalid()";
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (i > 0)
                        out += ", ";
                    QString piece = list.at(i);
                    // A leading "@" is doubled so the reader does not take it as a marker such as
                    // @Invalid().
                    if (piece.startsWith(u'@'))
                        piece.prepend(u'@');
                    escapeText(piece, out);
                }
            } else if (!value.isValid()) {
                out += "@Invalid()";
            } else {
                QString text = value.toString();
                if (text.startsWith(u'@'))
                    text.prepend(u'@');
                escapeText(text, out);
            }
            out += '\n';
        }
    }
    return out;
}

namespace {

// Shared by all writes: each writeDevice call overwrites it, and lastWriteError reads it.
int g_lastWriteError = 0;

bool readDevice(QIODevice& device, QSettings::SettingsMap& values)
{
    // parse has no failure case, so every file reads as whatever lines it can understand.
    values = parse(device.readAll());
    return true;
}

bool writeDevice(QIODevice& device, const QSettings::SettingsMap& values)
{
    const QByteArray text = serialize(values);
    errno = 0;
    // Qt commits the file even when its own last flush failed: a refusal here
    // keeps the old file.
    auto* file = qobject_cast<QFileDevice*>(&device);
    // Both a complete write and a successful flush are required before the file is reported
    // written.
    const bool written = device.write(text) == text.size() && (!file || file->flush());
    // EIO stands in when the failing call left errno at 0.
    g_lastWriteError = written ? 0 : (errno ? errno : EIO);
    return written;
}

} // namespace

int lastWriteError()
{
    return g_lastWriteError;
}

void clearLastWriteError()
{
    // Resets to the value a successful write leaves.
    g_lastWriteError = 0;
}

QSettings::Format format()
{
    // A function-local static, so the format is registered on the first call and the same Format
    // is returned afterwards.
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("ini"), readDevice, writeDevice);
    return registered;
}

} // namespace IniFile
