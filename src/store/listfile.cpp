#include "store/listfile.h"

#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qsizetype kHeader = 8;
constexpr qsizetype kNumbers = 20;
// The smallest record: its numbers and an empty caption.
constexpr qsizetype kMinRecord = kNumbers + 1;
// What the allocator takes for the smallest text of a record in memory: Qt's
// header, the bytes and their terminator, rounded up to its 32-byte chunks.
constexpr qint64 kRecordHeap = 32;

void put32(char* at, quint32 v)
{
    qToLittleEndian(v, at);
}
quint32 get32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

// What the parser reads from: the whole file in memory, or the file itself
// read forward in pieces so that loading a large folder holds its records and
// one piece, not a second copy of the file. Offsets are from the file's start.
class MemorySource
{
public:
    explicit MemorySource(QByteArrayView bytes) : m_bytes(bytes) {}
    bool ensure(qint64, qint64) { return true; }
    const char* at(qint64 pos) const { return m_bytes.data() + pos; }
    void keepFrom(qint64) {}

private:
    QByteArrayView m_bytes;
};

class FileSource
{
public:
    static constexpr qint64 kPiece = 1 << 20;

    // read: the bytes already read from the file's start.
    FileSource(QFile& file, QByteArray read, qint64 limit)
        : m_file(file), m_buffer(std::move(read)), m_limit(limit)
    {
    }

    // Makes [pos, pos + n) readable; false when the file cannot give it.
    bool ensure(qint64 pos, qint64 n)
    {
        const qint64 end = pos + n;
        if (end <= m_start + m_buffer.size())
            return true;
        if (end > m_limit)
            return false;
        // Drop what the parser is done with, then read at least a piece.
        const qint64 drop = std::min<qint64>(m_keep - m_start, m_buffer.size());
        if (drop > 0) {
            m_buffer.remove(0, drop);
            m_start += drop;
        }
        const qint64 have = m_start + m_buffer.size();
        const qint64 want = std::min(std::max(end - have, kPiece), m_limit - have);
        const qsizetype old = m_buffer.size();
        m_buffer.resize(old + want);
        const qint64 got = m_file.read(m_buffer.data() + old, want);
        m_buffer.resize(old + std::max<qint64>(0, got));
        return end <= m_start + m_buffer.size();
    }
    const char* at(qint64 pos) const { return m_buffer.constData() + (pos - m_start); }
    // Bytes before pos will not be asked for again.
    void keepFrom(qint64 pos) { m_keep = pos; }

private:
    QFile& m_file;
    QByteArray m_buffer;
    qint64 m_start = 0;
    qint64 m_keep = 0;
    qint64 m_limit;
};

bool failWith(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return false;
}

// The memory this process can be given: the machine's, or less when the
// process is limited.
qint64 memoryAvailable()
{
    qint64 available = std::numeric_limits<qint64>::max();
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        available = qint64(pages) * pageSize;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit;
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            available = std::min<qint64>(
                available, qint64(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<qint64>::max())));
    }
    return available;
}

qint64 megabytes(qint64 bytes)
{
    return (bytes + (1 << 20) - 1) >> 20;
}

// Why count records of a file of size bytes cannot be held in memory, or
// nothing. A list may take half of what the process can have: the window's
// views of it and the program itself need the rest.
QString tooLarge(qint64 count, qint64 size)
{
    const qint64 needed = count * qint64(sizeof(ItemRecord) + kRecordHeap) + (size - kHeader);
    const qint64 allowed = memoryAvailable() / 2;
    if (needed <= allowed)
        return {};
    return QStringLiteral("ses %1 éléments demanderaient %2 Mo de mémoire, plus que les %3 Mo qu'une liste "
                          "peut prendre sur cette machine.")
        .arg(count)
        .arg(megabytes(needed))
        .arg(allowed >> 20);
}

QString tooShort(qint64 length)
{
    return QStringLiteral("il est trop court pour contenir sa taille (%1 octets).").arg(length);
}

QString badSize(qint64 size)
{
    return QStringLiteral("sa taille annoncée (%1 octets) n'est pas valable.").arg(size);
}

QString beyondLength(qint64 length, qint64 size)
{
    return QStringLiteral("il fait %1 octets alors que sa taille annoncée est de %2 octets.")
        .arg(length)
        .arg(size);
}

// The records of a file whose size field, already checked, is size: the
// count, then each record, every length checked against size before use.
// tooBig, when given, tells a list too large for memory from a damaged one.
template <typename Source>
bool parseRecords(Source& source, qint64 size, ItemList& list, QString* reason, bool* tooBig = nullptr)
{
    if (!source.ensure(4, 4))
        return failWith(reason, beyondLength(4, size));
    const qint32 count = qint32(get32(source.at(4)));
    if (count < 0 || count > (size - kHeader) / kMinRecord)
        return failWith(reason, QStringLiteral("son nombre d'éléments (%1) n'est pas valable.").arg(count));
    // Refused before anything is allocated: running out of memory half-way
    // would end the program.
    if (const QString why = tooLarge(count, size); !why.isEmpty()) {
        if (tooBig)
            *tooBig = true;
        return failWith(reason, why);
    }
    list.reserve(count);
    qint64 at = kHeader;
    for (qint32 n = 0; n < count; ++n) {
        auto pastEnd = [&] {
            return failWith(reason, QStringLiteral("l'élément %1 dépasse la taille du fichier.").arg(n + 1));
        };
        source.keepFrom(at);
        if (size - at < kMinRecord || !source.ensure(at, kMinRecord))
            return pastEnd();
        const qint32 valueCount = qint32(get32(source.at(at + 12)));
        // Each value takes at least its length byte.
        if (valueCount < 0 || valueCount > size - at - kMinRecord)
            return pastEnd();
        const qint64 packedStart = at + kNumbers;
        qint64 p = packedStart;
        for (qint64 k = 0; k <= valueCount; ++k) {
            if (p >= size || !source.ensure(p, 1))
                return pastEnd();
            p += 1 + static_cast<unsigned char>(*source.at(p));
        }
        if (p > size || !source.ensure(at, p - at))
            return pastEnd();
        ItemRecord r =
            ItemRecord::fromPacked(QByteArray(source.at(packedStart), p - packedStart), valueCount);
        const char* numbers = source.at(at);
        r.imageIndex = qint32(get32(numbers));
        r.stateIndex = qint32(get32(numbers + 4));
        r.overlayIndex = qint32(get32(numbers + 8));
        r.data = get32(numbers + 16);
        list.append(std::move(r));
        at = p;
    }
    return true;
}

// Cuts the file of list into pieces for write: the header, the records, then
// the zero tail that fills it up to its size.
template <typename Write> bool writeRecords(const ItemList& list, qint64 size, qsizetype piece, Write write)
{
    QByteArray out;
    out.reserve(piece + kNumbers + 256 * 2);
    qint64 written = 0;
    auto flush = [&] {
        written += out.size();
        const bool ok = write(out);
        out.clear();
        return ok;
    };
    auto put = [&out](quint32 v) {
        char b[4];
        put32(b, v);
        out.append(b, 4);
    };
    put(quint32(size));
    put(quint32(list.size()));
    for (const ItemRecord& r : list) {
        // The five numbers and the texts in one step: a million items make
        // a million records.
        const QByteArray& packed = r.packed();
        const qsizetype at = out.size();
        out.resize(at + kNumbers + packed.size());
        char* p = out.data() + at;
        put32(p, quint32(r.imageIndex));
        put32(p + 4, quint32(r.stateIndex));
        put32(p + 8, quint32(r.overlayIndex));
        put32(p + 12, quint32(r.valueCount()));
        put32(p + 16, r.data);
        std::memcpy(p + kNumbers, packed.constData(), size_t(packed.size()));
        if (out.size() >= piece && !flush())
            return false;
    }
    for (qint64 tail = size - written - out.size(); tail > 0;) {
        const qsizetype zeros = qsizetype(std::min<qint64>(tail, piece));
        out.append(zeros, '\0');
        tail -= zeros;
        if (out.size() >= piece && !flush())
            return false;
    }
    return out.isEmpty() || flush();
}

qint64 serializedSize(const ItemList& list)
{
    qint64 size = kHeader;
    for (const ItemRecord& r : list)
        size += kNumbers + r.packed().size() + 2 * qint64(r.valueCount());
    return size;
}

} // namespace

namespace ListFile {

QByteArray serialize(const ItemList& list)
{
    const qint64 size = serializedSize(list);
    QByteArray out;
    out.reserve(size);
    writeRecords(list, size, 1 << 16, [&out](const QByteArray& piece) {
        out.append(piece);
        return true;
    });
    return out;
}

bool parse(QByteArrayView bytes, ItemList& list, QString* reason)
{
    list.clear();
    if (bytes.size() < 4)
        return failWith(reason, tooShort(bytes.size()));
    const qint32 size = qint32(get32(bytes.data()));
    if (size < kHeader)
        return failWith(reason, badSize(size));
    if (size > bytes.size())
        return failWith(reason, beyondLength(bytes.size(), size));
    MemorySource source(bytes);
    bool tooBig = false;
    const bool parsed = parseRecords(source, size, list, reason, &tooBig);
    if (tooBig && reason)
        *reason = QStringLiteral("il est trop grand pour être ouvert : ") + *reason;
    return parsed;
}

bool SaveToFile(const ItemList& list, const QString& path, QString* error)
{
    const qint64 size = serializedSize(list);
    if (size > std::numeric_limits<qint32>::max()) {
        if (error)
            *error = QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : la liste est trop grande.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Written piece by piece: a second copy of a large folder would double
    // what saving needs.
    return SafeFile::writeWith(
        path,
        [&](QIODevice& file) {
            return writeRecords(list, size, FileSource::kPiece, [&file](const QByteArray& piece) {
                return file.write(piece) == piece.size();
            });
        },
        error);
}

LoadStatus LoadFromFile(ItemList& list, const QString& path, QString* error)
{
    QFile file(path);
    if (const QString refusal = SafeFile::notRegular(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return LoadStatus::Failed;
    }
    if (!file.exists())
        return LoadStatus::Missing;
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2.")
                         .arg(shown, SafeFile::reason(file));
        return LoadStatus::Failed;
    }
    list.clear();
    auto readError = [&] {
        if (error)
            *error = QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                         .arg(shown, SafeFile::reason(file));
        return LoadStatus::Failed;
    };
    auto damaged = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Le fichier \"%1\" est endommagé : %2").arg(shown, why);
        return LoadStatus::Failed;
    };
    // The size field bounds the reading, and the file's own length bounds the
    // size field, so no allocation follows an unchecked number.
    const QByteArray head = file.read(4);
    if (file.error() != QFileDevice::NoError)
        return readError();
    if (head.size() < 4)
        return damaged(tooShort(head.size()));
    const qint32 size = qint32(get32(head.constData()));
    if (size < kHeader)
        return damaged(badSize(size));
    if (size > file.size())
        return damaged(beyondLength(file.size(), size));
    FileSource source(file, head, size);
    QString why;
    bool tooBig = false;
    const bool parsed = parseRecords(source, size, list, &why, &tooBig);
    if (file.error() != QFileDevice::NoError)
        return readError();
    if (tooBig) {
        if (error)
            *error = QStringLiteral("Le fichier \"%1\" est trop grand pour être ouvert : %2").arg(shown, why);
        return LoadStatus::Failed;
    }
    return parsed ? LoadStatus::Loaded : damaged(why);
}

} // namespace ListFile
