/*
 * Reads and writes Police.pm. serialize turns a DisplayFont into a TFontDialog stream object
 * through toStreamObject and the schema, then puts the resource header in front of it. parse
 * checks that header, reads the stream against the same schema and applies each property through
 * setProperty to a copy, which is kept only if every property succeeds. The Named tables turn the
 * stream's identifiers into charset numbers and style and option bits, and back. save and load
 * read and write whole files through SafeFile.
 */
#include "options/policefile.h"

#include "store/codec.h"
#include "store/colortext.h"
#include "store/safefile.h"
#include "viewer/componentstream.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <iterator>
#include <limits>

namespace {

// serialize writes the header's mark, resource type and flags as they stand; parse checks the mark
// and type only.
constexpr quint8 kResourceMark = 0xFF;
constexpr quint16 kRawData = 10;
constexpr quint16 kMemoryFlags = 0x1030;
const QString kClassName = QStringLiteral("TFontDialog");
const QString kObjectName = QStringLiteral("FontDialog1");

// Pairs an identifier, as the stream spells it, with its number or flag bit.
struct Named
{
    const char* name;
    int value;
};

// A charset listed here is written as its identifier; any other value is written as a bare
// integer.
constexpr Named kCharsets[] = {
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

constexpr Named kStyles[] = {
    {"fsBold", DisplayFont::Bold},
    {"fsItalic", DisplayFont::Italic},
    {"fsUnderline", DisplayFont::Underline},
    {"fsStrikeOut", DisplayFont::StrikeOut},
};

constexpr Named kOptions[] = {
    {"fdAnsiOnly", DisplayFont::AnsiOnly},
    {"fdTrueTypeOnly", DisplayFont::TrueTypeOnly},
    {"fdEffects", DisplayFont::Effects},
    {"fdFixedPitchOnly", DisplayFont::FixedPitchOnly},
    {"fdForceFontExist", DisplayFont::ForceFontExist},
    {"fdNoFaceSelChoose", DisplayFont::NoFaceSelChoose},
    {"fdNoOEMFonts", DisplayFont::NoOEMFonts},
    {"fdNoSimulations", DisplayFont::NoSimulations},
    {"fdNoSizeSel", DisplayFont::NoSizeSel},
    {"fdNoStyleSel", DisplayFont::NoStyleSel},
    {"fdNoVectorFonts", DisplayFont::NoVectorFonts},
    {"fdShowHelp", DisplayFont::ShowHelp},
    {"fdWysiwyg", DisplayFont::Wysiwyg},
    {"fdLimitSize", DisplayFont::LimitSize},
    {"fdScalableOnly", DisplayFont::ScalableOnly},
    {"fdApplyButton", DisplayFont::ApplyButton},
};

// A linear search that ignores case, so "fsbold" matches fsBold; it returns null when no entry
// matches.
template <std::size_t N> const Named* byName(const Named (&table)[N], const QString& name)
{
    for (const Named& n : table)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// Names follow table order, and bits that no entry holds are dropped. For example, Bold|Underline
// gives fsBold, fsUnderline.
template <std::size_t N> QStringList setNames(const Named (&table)[N], int bits)
{
    QStringList names;
    for (const Named& n : table)
        if (bits & n.value)
            names.append(QLatin1String(n.name));
    return names;
}

// A value that is not a set, or a set with an unknown name, fails rather than being skipped. An
// empty set gives 0. Callers use bits only when this returns true.
template <std::size_t N> bool setBits(const Named (&table)[N], const StreamValue& v, int& bits)
{
    if (v.type() != StreamValue::Type::Set)
        return false;
    bits = 0;
    for (const QString& name : v.names()) {
        const Named* n = byName(table, name);
        if (!n)
            return false;
        bits |= n->value;
    }
    return true;
}

// Only integers that fit in 32 bits are accepted; 2147483648 is refused, and out keeps its value
// on failure.
bool toInt(const StreamValue& v, int& out)
{
    if (!v.isInteger() || v.toInteger() < std::numeric_limits<qint32>::min() ||
        v.toInteger() > std::numeric_limits<qint32>::max())
        return false;
    out = int(v.toInteger());
    return true;
}

// The size limits and options default as a font dialog declares them; the
// font's own properties have none, so a written file always holds them.
const ComponentSchema& schema()
{
    static const ComponentSchema s = ComponentSchema()
                                         .add(QStringLiteral("Font.Charset"))
                                         .add(QStringLiteral("Font.Color"))
                                         .add(QStringLiteral("Font.Height"))
                                         .add(QStringLiteral("Font.Name"))
                                         .add(QStringLiteral("Font.Style"))
                                         .add(QStringLiteral("MinFontSize"), StreamValue::integer(0))
                                         .add(QStringLiteral("MaxFontSize"), StreamValue::integer(0))
                                         .add(QStringLiteral("Options"), StreamValue::set({"fdEffects"}))
                                         .add(QStringLiteral("Left"))
                                         .add(QStringLiteral("Top"));
    return s;
}

StreamObject toStreamObject(const DisplayFont& font)
{
    StreamObject o{kClassName, kObjectName, {}, {}};
    auto add = [&](const char* name, const StreamValue& v) { o.properties.append({QLatin1String(name), v}); };

    const Named* charset = nullptr;
    // Each value appears once in the table, so at most one entry matches.
    for (const Named& n : kCharsets)
        if (n.value == font.charset)
            charset = &n;
    add("Font.Charset",
        charset ? StreamValue::identifier(QLatin1String(charset->name)) : StreamValue::integer(font.charset));
    const QString color = ColorText::format(font.color);
    // A colour whose text form starts with '$' has no name. It is written as a signed 32-bit
    // integer, and setProperty takes it back with quint32, so the bits round-trip.
    add("Font.Color",
        color.startsWith(u'$') ? StreamValue::integer(qint32(font.color)) : StreamValue::identifier(color));
    add("Font.Height", StreamValue::integer(font.height));
    // A family the code page cannot spell would come back as question marks.
    add("Font.Name",
        Cp1252::canEncode(font.name) ? StreamValue::string(font.name) : StreamValue::wideString(font.name));
    // An empty style writes an empty set, and parse turns that back into no flags.
    add("Font.Style", StreamValue::set(setNames(kStyles, font.style)));
    add("MinFontSize", StreamValue::integer(font.minFontSize));
    add("MaxFontSize", StreamValue::integer(font.maxFontSize));
    add("Options", StreamValue::set(setNames(kOptions, font.options)));
    return o;
}

bool setProperty(DisplayFont& font, const StreamProperty& p)
{
    // Property names are matched without regard to case, just like the identifiers they carry.
    auto is = [&](const char* name) { return p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const StreamValue& v = p.value;
    if (is("Font.Charset")) {
        if (v.type() == StreamValue::Type::Identifier) {
            const Named* n = byName(kCharsets, v.text());
            if (!n)
                return false;
            font.charset = n->value;
            return true;
        }
        int n;
        // An identifier must be in kCharsets. A number must lie in 0..255, so 300 fails.
        if (!toInt(v, n) || n < 0 || n > 255)
            return false;
        font.charset = n;
        return true;
    }
    if (is("Font.Color")) {
        if (v.type() == StreamValue::Type::Identifier) {
            // Only a colour's name: the numeric spellings are not identifiers.
            const std::optional<quint32> c = ColorText::parse(v.text());
            // The round trip through format refuses any text that parse accepts but format would
            // not produce for that colour.
            if (!c || ColorText::format(*c).compare(v.text(), Qt::CaseInsensitive) != 0)
                return false;
            font.color = *c;
            return true;
        }
        int n;
        if (!toInt(v, n))
            return false;
        // A negative integer is taken back as its unsigned bits, mirroring what toStreamObject
        // writes.
        font.color = quint32(n);
        return true;
    }
    if (is("Font.Height"))
        return toInt(v, font.height);
    if (is("Font.Name")) {
        if (!v.isText())
            return false;
        font.name = v.text();
        return true;
    }
    if (is("Font.Style")) {
        int bits;
        if (!setBits(kStyles, v, bits))
            return false;
        font.style = DisplayFont::Styles(bits);
        return true;
    }
    // Any 32-bit value is accepted here; chosenFont and offeredSizes check min > 0 and max >= min
    // before using them.
    if (is("MinFontSize"))
        return toInt(v, font.minFontSize);
    if (is("MaxFontSize"))
        return toInt(v, font.maxFontSize);
    if (is("Options")) {
        int bits;
        if (!setBits(kOptions, v, bits))
            return false;
        font.options = DisplayFont::Options(bits);
        return true;
    }
    // Left and Top: the dialog's place on its window at design time.
    return true;
}

} // namespace

namespace PoliceFile {

QByteArray serialize(const DisplayFont& font)
{
    QByteArray stream;
    QString error;
    // A font dialog holds nothing the stream cannot carry.
    const bool written = ComponentStream::write(toStreamObject(font), &schema(), stream, &error);
    Q_ASSERT_X(written, "PoliceFile::serialize", qPrintable(error));

    // Header layout: the mark byte, the type as a little-endian 16-bit value, the upper-cased
    // class name with its zero, the flags as 16 bits, then the stream length as 32 bits. For
    // "TFONTDIALOG" this comes to 1+2+12+2+4 = 21 bytes before the stream.
    QByteArray out;
    out.append(char(kResourceMark));
    char word[2];
    qToLittleEndian(kRawData, word);
    out.append(word, 2);
    out.append(kClassName.toUpper().toLatin1());
    out.append('\0');
    qToLittleEndian(kMemoryFlags, word);
    out.append(word, 2);
    char length[4];
    qToLittleEndian(quint32(stream.size()), length);
    out.append(length, 4);
    out.append(stream);
    return out;
}

bool parse(QByteArrayView bytes, DisplayFont& font, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The size check comes before bytes[0] and the 16-bit type at offset 1 are read.
    if (bytes.size() < 3 || quint8(bytes[0]) != kResourceMark ||
        qFromLittleEndian<quint16>(bytes.data() + 1) != kRawData)
        return fail(ComponentStream::badFormatText());
    // The name ends at its zero byte; flags and length follow. The stream ends
    // itself, so the length field is not needed to find its end.
    const qsizetype nameEnd = bytes.indexOf('\0', 3);
    // Six bytes must follow the zero: two of flags and four of length. The stream therefore starts
    // at nameEnd+7; with "TFONTDIALOG" the zero sits at 14 and the stream at 21, as serialize
    // writes it.
    if (nameEnd < 0 || bytes.size() - (nameEnd + 1) < 6)
        return fail(QStringLiteral("Erreur de lecture du flux : l'en-tête de ressource est incomplet."));

    StreamObject object;
    // On a stream error the reader's own text is left in error, and font is not touched.
    if (!ComponentStream::read(bytes.sliced(nameEnd + 7), &schema(), object, error))
        return false;
    // Working on a copy is what leaves font unchanged when a later property fails. Properties the
    // file lacks keep font's values.
    DisplayFont read = font;
    for (const StreamProperty& p : object.properties)
        if (!setProperty(read, p))
            return fail(QStringLiteral("Erreur de lecture du flux : valeur incorrecte pour la propriété %1.")
                            .arg(p.name));
    font = read;
    return true;
}

bool save(const DisplayFont& font, const QString& path, QString* error)
{
    return SafeFile::writeWhole(path, serialize(font), error);
}

LoadStatus load(DisplayFont& font, const QString& path, QString* error)
{
    QByteArray bytes;
    // Only Read goes on to parse; a parse failure is reported as Failed, with its text in error.
    switch (SafeFile::readWhole(path, bytes, error)) {
    case SafeFile::ReadResult::Missing:
        return LoadStatus::Missing;
    case SafeFile::ReadResult::Failed:
        return LoadStatus::Failed;
    case SafeFile::ReadResult::Read:
        break;
    }
    return parse(bytes, font, error) ? LoadStatus::Loaded : LoadStatus::Failed;
}

} // namespace PoliceFile
