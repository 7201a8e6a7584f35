/*
 * Reads a package laid out as program, list stream, then a fixed trailer. The trailer is parsed
 * from the last kSize bytes, and listRange checks that its offset lies between 0 and the trailer
 * start. The range in between must be consumed exactly by PackageList::read. finished classifies
 * failures: with the marker the result is Damaged. Without it, noTrailer compares the size with
 * the end that the ELF headers give, to tell the bare viewer from an altered file. read only loads
 * the header, the trailer and the stream, not the whole file.
 */
#include "viewer/packagereader.h"

#include "store/safefile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

using Result = PackageReader::Result;

Result failed(const PackageTrailer* trailer, QString* error, const QString& why)
{
    if (error)
        *error = why;
    // A null trailer, or one without the marker, gives NotPackage.
    return trailer && trailer->marker == PackageTrailer::kMarker ? Result::Damaged : Result::NotPackage;
}

// Where the list stream lies: from the trailer's offset to the trailer.
bool listRange(const PackageTrailer& trailer, qint64 fileSize, qint64& length, QString* error)
{
    // For a 10000-byte file, trailerStart is 8968, so an offset of 8000 gives a length of 968. An
    // offset equal to trailerStart gives length 0.
    const qint64 trailerStart = fileSize - PackageTrailer::kSize;
    if (trailer.listOffset < 0 || trailer.listOffset > trailerStart) {
        if (error)
            *error = QStringLiteral("la liste devrait commencer à l'octet %1, hors du fichier.")
                         .arg(trailer.listOffset);
        return false;
    }
    length = trailerStart - trailer.listOffset;
    return true;
}

Result readList(QByteArrayView stream, PackageReader::Package& package, QString* error)
{
    qsizetype end = 0;
    QString why;
    if (!PackageList::read(stream, package.list, &why, &end))
        return failed(&package.trailer, error, why);
    // Any bytes left between the stream's end and the trailer are an error. For example, a
    // 968-byte range that the stream ends after 960 bytes reports 8 bytes.
    if (end != stream.size())
        return failed(&package.trailer, error,
                      QStringLiteral("%1 octets inattendus séparent la liste de la fin du fichier.")
                          .arg(stream.size() - end));
    return Result::Read;
}

QString tooShort()
{
    return QStringLiteral("il est trop court pour contenir un dossier.");
}

// Where a 64-bit ELF program ends by its own headers (the section and
// program header tables come last); 0 for anything else.
qint64 programEnd(QByteArrayView header)
{
    // Requires 64 bytes, the ELF magic, class 2 (64-bit) and data encoding 1 (little-endian).
    if (header.size() < 64 || !header.startsWith("\x7f" "ELF") || header[4] != 2 || header[5] != 1)
        return 0;
    auto word = [&](int at, int bytes) {
        quint64 value = 0;
        for (int k = bytes - 1; k >= 0; --k)
            value = value << 8 | quint8(header[at + k]);
        return value;
    };
    // The section table ends at e_shoff plus e_shentsize times e_shnum, and the program header
    // table at e_phoff plus e_phentsize times e_phnum. For example, 0x10000 + 64 × 30 = 67456.
    const quint64 sections = word(0x28, 8) + word(0x3A, 2) * word(0x3C, 2);
    const quint64 segments = word(0x20, 8) + word(0x36, 2) * word(0x38, 2);
    // The later end is taken, capped at 2^62 so that damaged header values still convert to a
    // positive qint64.
    return qint64(std::min<quint64>(std::max(sections, segments), quint64(1) << 62));
}

// Without a trailer: the bare viewer, unless bytes follow its program.
// The marker is not required to read a list: it only tells why one fails.
Result noTrailer(QByteArrayView header, qint64 size, QString* error, const QString& why)
{
    const qint64 end = programEnd(header);
    // Anything that is not a 64-bit little-endian ELF, or that is no longer than its own headers
    // say, is reported as not a package, with the caller's reason.
    if (end == 0 || size <= end)
        return failed(nullptr, error, why);
    if (error)
        *error = QStringLiteral("il a été tronqué, ou des octets ont été ajoutés à sa fin.");
    return Result::Altered;
}

Result finished(Result result, const PackageTrailer& trailer, QByteArrayView header, qint64 size, QString* error,
                const QString& why)
{
    if (result == Result::Read)
        return result;
    // A trailer that parsed but lacks the marker is handled as if there were none.
    if (trailer.marker != PackageTrailer::kMarker)
        return noTrailer(header, size, error, why);
    if (error)
        *error = why;
    return Result::Damaged;
}

} // namespace

Result PackageReader::readBytes(QByteArrayView bytes, Package& package, QString* error)
{
    // Up to 64 bytes, fewer for a shorter input, for programEnd.
    const QByteArrayView header = bytes.first(std::min<qsizetype>(64, bytes.size()));
    if (!PackageTrailer::parse(bytes, package.trailer))
        return noTrailer(header, bytes.size(), error, tooShort());
    qint64 length = 0;
    QString why;
    // The result stays Damaged when listRange fails, and why then holds listRange's reason.
    Result result = Result::Damaged;
    if (listRange(package.trailer, bytes.size(), length, &why))
        result = readList(bytes.sliced(package.trailer.listOffset, length), package, &why);
    return finished(result, package.trailer, header, bytes.size(), error, why);
}

Result PackageReader::read(const QString& path, Package& package, QString* error)
{
    // A path that is not a regular file is refused before it is opened.
    if (const QString why = SafeFile::notRegular(path); !why.isEmpty())
        return failed(nullptr, error, why);
    QFile file(path);
    auto unreadable = [&] {
        return failed(nullptr, error,
                      QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                          .arg(QDir::toNativeSeparators(path), SafeFile::reason(file)));
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    const qint64 size = file.size();
    // Read before the size check so that noTrailer can still classify a file shorter than a
    // trailer.
    const QByteArray header = file.read(64);
    if (size < PackageTrailer::kSize)
        return noTrailer(header, size, error, tooShort());
    QByteArray tail;
    if (!file.seek(size - PackageTrailer::kSize) ||
        (tail = file.read(PackageTrailer::kSize)).size() != PackageTrailer::kSize)
        return unreadable();
    // The result is ignored: tail holds exactly kSize bytes, so parse cannot fail here.
    PackageTrailer::parse(tail, package.trailer);
    qint64 length = 0;
    QString why;
    Result result = Result::Damaged;
    if (listRange(package.trailer, size, length, &why)) {
        QByteArray stream;
        if (!file.seek(package.trailer.listOffset) || (stream = file.read(length)).size() != length)
            return unreadable();
        result = readList(stream, package, &why);
    }
    return finished(result, package.trailer, header, size, error, why);
}
