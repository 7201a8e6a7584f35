// glib names struct members "signals": its headers come before any of Qt's.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include "export/spreadsheetwriter.h"

#include "store/codec.h"
#include "store/shownlist.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Record numbers of the workbook stream.
enum : quint16
{
    kBof = 0x0809,
    kEof = 0x000A,
    kCodepage = 0x0042,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kDimensions = 0x0200,
    kColInfo = 0x007D,
    kLabel = 0x0204,
    kWindow2 = 0x023E,
};

constexpr int kPhotoColumn = 7;
constexpr int kRemarksColumn = 8;

// Colours of the standard palette.
constexpr quint32 kBlack = 8;
constexpr quint32 kYellow = 13;
constexpr quint32 kGrey = 23; // #808080
constexpr quint32 kWindowText = 64;
constexpr quint32 kWindowBackground = 65;

// Sixteen style formats come first, then the default cell format.
constexpr quint16 kDefaultXf = 15;
constexpr quint16 kHeaderXf = 16;
constexpr quint16 kItemXf = 17;

constexpr int kTahoma8pt = 8 * 20; // in twips
constexpr int kMaxColumnWidth = 255 * 256;
// Smaller streams go to the compound file's short sectors, which some
// readers of the format refuse for a workbook.
constexpr int kMinStreamSize = 4096;

const QString kSheetName = QStringLiteral("Données exportés depuis Pelmora 2007").left(31).trimmed();

// Windows-1252 bytes outside 0x80-0x9F are the same characters in Latin-1.
bool latin1(QByteArrayView cp1252)
{
    return std::none_of(cp1252.begin(), cp1252.end(),
                        [](char c) { return quint8(c) >= 0x80 && quint8(c) < 0xA0; });
}

void put16(char* p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

class Stream
{
public:
    QByteArray bytes;

    // Room for n more bytes, to be filled in.
    char* grow(qsizetype n)
    {
        const qsizetype at = bytes.size();
        bytes.resize(at + n);
        return bytes.data() + at;
    }

    void u8(quint32 v) { bytes.append(char(v & 0xFF)); }
    void u16(quint32 v)
    {
        const char le[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        bytes.append(le, 2);
    }
    void u32(quint32 v)
    {
        const char le[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        bytes.append(le, 4);
    }

    // Starts a record whose length is filled in by end().
    void begin(quint16 id)
    {
        u16(id);
        m_length = bytes.size();
        u16(0);
    }
    void end()
    {
        const qsizetype length = bytes.size() - m_length - 2;
        bytes[m_length] = char(length & 0xFF);
        bytes[m_length + 1] = char(length >> 8);
    }

    // Text as one byte a character when every one is below 256, else UTF-16.
    void text(const QString& s, bool shortLength)
    {
        shortLength ? u8(s.size()) : u16(s.size());
        const bool wide = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
        u8(wide ? 1 : 0);
        for (QChar c : s)
            wide ? u16(c.unicode()) : u8(c.unicode());
    }

private:
    qsizetype m_length = 0;
};

void bof(Stream& s, quint16 type)
{
    s.begin(kBof);
    s.u16(0x0600); // BIFF8
    s.u16(type);
    s.u16(0x0DBB); // build
    s.u16(1996);   // year
    s.u32(0);      // file history
    s.u32(0x06);   // lowest version that can read it
    s.end();
}

void eof(Stream& s)
{
    s.begin(kEof);
    s.end();
}

void xf(Stream& s, bool style, quint8 used, quint32 borders, quint32 pattern, quint32 colour,
        quint32 background)
{
    s.begin(kXf);
    s.u16(0); // font
    s.u16(0); // general number format
    s.u16(style ? 0xFFF5 : 0x0001);
    s.u8(0x20); // general, bottom
    s.u8(0);
    s.u8(0);
    s.u8(used << 2);
    const quint32 line = borders ? 1 : 0; // thin
    s.u32(line | line << 4 | line << 8 | line << 12 | borders << 16 | borders << 23);
    s.u32(borders | borders << 7 | pattern << 26);
    s.u16(colour | background << 7);
    s.end();
}

void globals(Stream& s, qsizetype& sheetOffset)
{
    bof(s, 0x0005);
    s.begin(kCodepage);
    s.u16(1200); // UTF-16
    s.end();

    s.begin(kWindow1);
    for (quint32 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 600})
        s.u16(v);
    s.end();

    // Font 4 does not exist in the format: four records make fonts 0 to 3.
    for (int i = 0; i < 4; ++i) {
        s.begin(kFont);
        s.u16(kTahoma8pt);
        s.u16(0);      // options
        s.u16(0x7FFF); // automatic colour
        s.u16(400);    // normal weight
        s.u16(0);      // escapement
        s.u8(0);       // underline
        s.u8(0);       // family
        s.u8(0);       // character set
        s.u8(0);
        s.text(QStringLiteral("Tahoma"), true);
        s.end();
    }

    xf(s, true, 0x00, 0, 0, kWindowText, kWindowBackground);
    for (int i = 1; i < kDefaultXf; ++i)
        xf(s, true, 0x3D, 0, 0, kWindowText, kWindowBackground);
    xf(s, false, 0x00, 0, 0, kWindowText, kWindowBackground);
    xf(s, false, 0x3E, kGrey, 1, kYellow, kBlack);
    xf(s, false, 0x3E, kGrey, 0, kWindowText, kWindowBackground);

    s.begin(kStyle);
    s.u16(0x8000); // built-in, on format 0
    s.u8(0);       // Normal
    s.u8(0xFF);
    s.end();

    s.begin(kBoundSheet);
    sheetOffset = s.bytes.size();
    s.u32(0); // filled in once the sheet starts
    s.u8(0);  // visible
    s.u8(0);  // worksheet
    s.text(kSheetName, true);
    s.end();

    eof(s);
}

// Only what Delphi's Trim would leave empty counts as blank.
bool isBlank(QByteArrayView value)
{
    return std::all_of(value.begin(), value.end(), [](char c) { return quint8(c) <= ' '; });
}

void label(Stream& s, int row, int column, quint16 format, QByteArrayView value)
{
    QByteArray lf;
    if (isBlank(value)) {
        value = " ";
    } else if (value.contains("\r\n")) {
        lf = value.toByteArray();
        lf.replace("\r\n", "\n");
        value = lf;
    }
    // Most bytes from 0x80 to 0x9F stand for characters beyond Latin-1 (the
    // euro sign): such a cell is written in UTF-16, any other one byte a
    // character. One append a cell: a large folder has hundreds of thousands.
    const bool plain = latin1(value);
    const bool wide = !plain && std::any_of(value.begin(), value.end(), [](char c) {
        return Cp1252::decodeChar(quint8(c)).unicode() > 0xFF;
    });
    const qsizetype size = value.size() * (wide ? 2 : 1);
    char* p = s.grow(13 + size);
    put16(p, kLabel);
    put16(p + 2, quint16(9 + size));
    put16(p + 4, row);
    put16(p + 6, column);
    put16(p + 8, format);
    put16(p + 10, quint16(value.size()));
    p[12] = wide ? 1 : 0;
    if (plain) {
        std::memcpy(p + 13, value.data(), size);
        return;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = Cp1252::decodeChar(quint8(value[i])).unicode();
        if (wide)
            put16(p + 13 + 2 * i, c);
        else
            p[13 + i] = char(c);
    }
}

void sheet(Stream& s, const ShownList& list, const QList<int>& columns)
{
    bof(s, 0x0010);

    s.begin(kDimensions);
    s.u32(0);
    s.u32(list.rowCount() + 1);
    s.u16(0);
    s.u16(columns.size());
    s.u16(0);
    s.end();

    for (int j = 0; j < columns.size(); ++j) {
        s.begin(kColInfo);
        s.u16(j);
        s.u16(j);
        s.u16(std::clamp(list.width(columns[j]) * 40, 0, kMaxColumnWidth));
        s.u16(kDefaultXf);
        s.u16(0);
        s.u16(0);
        s.end();
    }

    for (int j = 0; j < columns.size(); ++j)
        label(s, 0, j, kHeaderXf, Cp1252::encode(list.caption(columns[j])));
    // Rows in order: readers of the format expect a sheet's cells row by row.
    for (int r = 0; r < list.rowCount(); ++r) {
        const ItemRecord& item = list.row(r);
        for (int j = 0; j < columns.size(); ++j)
            label(s, r + 1, j, kItemXf, ShownList::cell(item, columns[j]));
    }

    s.begin(kWindow2);
    s.u16(0x06B6); // grid, headers, zeros, outline, default grid colour, selected and shown
    s.u16(0);
    s.u16(0);
    s.u16(kWindowText);
    s.u16(0);
    s.u16(0);
    s.u16(0);
    s.u32(0);
    s.end();

    eof(s);
}

QByteArray workbook(const ShownList& list, const QList<int>& columns)
{
    Stream s;
    s.bytes.reserve(1024 + qsizetype(list.rowCount() + 1) * columns.size() * 24);
    qsizetype sheetOffset = 0;
    globals(s, sheetOffset);
    const quint32 start = quint32(s.bytes.size());
    for (int i = 0; i < 4; ++i)
        s.bytes[sheetOffset + i] = char(start >> (8 * i));
    sheet(s, list, columns);
    if (s.bytes.size() < kMinStreamSize)
        s.bytes.append(kMinStreamSize - s.bytes.size(), '\0');
    return s.bytes;
}

struct Unref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GsfPtr = std::unique_ptr<T, Unref>;

// A device may take part of the bytes and fail only on the rest: that
// failure is the one that names the cause.
bool writeAll(const char* data, qint64 size, QIODevice& out, QString* error)
{
    for (qint64 done = 0; done < size;) {
        const qint64 n = out.write(data + done, size - done);
        if (n <= 0) {
            if (error)
                *error = out.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

// The compound file with its single "Workbook" stream, made in memory: the
// device need not seek.
bool writeCompoundFile(const QByteArray& stream, QIODevice& out, QString* error)
{
    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
    GsfPtr<GsfOutput> child(ole ? gsf_outfile_new_child(ole.get(), "Workbook", FALSE) : nullptr);
    bool ok =
        child && gsf_output_write(child.get(), stream.size(), reinterpret_cast<const guint8*>(stream.data()));
    ok = child && gsf_output_close(child.get()) && ok;
    ok = ole && gsf_output_close(GSF_OUTPUT(ole.get())) && ok;
    if (!ok) {
        const GError* why = child ? gsf_output_error(child.get()) : nullptr;
        if (error)
            *error = why ? QString::fromUtf8(why->message) : QStringLiteral("libgsf");
        return false;
    }
    return writeAll(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
        gsf_output_size(memory.get()), out, error);
}

} // namespace

QList<int> SpreadsheetWriter::offeredColumns(const ShownList& list)
{
    QList<int> offered;
    for (const ShownList::Column& column : list.columns())
        if (column.index != kPhotoColumn && column.index != kRemarksColumn)
            offered.append(column.index);
    std::sort(offered.begin(), offered.end());
    return offered;
}

bool SpreadsheetWriter::write(const ShownList& list, const QList<int>& columns, QIODevice& out,
                              QString* error)
{
    if (list.rowCount() > kMaxItems) {
        if (error)
            *error = QStringLiteral("Un classeur ne peut recevoir que %1 éléments : ce dossier en compte %2.")
                         .arg(kMaxItems)
                         .arg(list.rowCount());
        return false;
    }
    return writeCompoundFile(workbook(list, columns), out, error);
}
