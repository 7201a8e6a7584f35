#include "viewer/packagereader.h"

#include "store/safefile.h"

#include <QDir>
#include <QFile>

namespace {

using Result = PackageReader::Result;

Result failed(const PackageTrailer* trailer, QString* error, const QString& why)
{
    if (error)
        *error = why;
    return trailer && trailer->marker == PackageTrailer::kMarker ? Result::Damaged : Result::NotPackage;
}

// Where the list stream lies: from the trailer's offset to the trailer.
bool listRange(const PackageTrailer& trailer, qint64 fileSize, qint64& length, QString* error)
{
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

} // namespace

Result PackageReader::readBytes(QByteArrayView bytes, Package& package, QString* error)
{
    if (!PackageTrailer::parse(bytes, package.trailer))
        return failed(nullptr, error, tooShort());
    qint64 length = 0;
    if (!listRange(package.trailer, bytes.size(), length, error))
        return failed(&package.trailer, nullptr, {});
    return readList(bytes.sliced(package.trailer.listOffset, length), package, error);
}

Result PackageReader::read(const QString& path, Package& package, QString* error)
{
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
    if (size < PackageTrailer::kSize)
        return failed(nullptr, error, tooShort());
    QByteArray tail;
    if (!file.seek(size - PackageTrailer::kSize) ||
        (tail = file.read(PackageTrailer::kSize)).size() != PackageTrailer::kSize)
        return unreadable();
    PackageTrailer::parse(tail, package.trailer);
    qint64 length = 0;
    if (!listRange(package.trailer, size, length, error))
        return failed(&package.trailer, nullptr, {});
    QByteArray stream;
    if (!file.seek(package.trailer.listOffset) || (stream = file.read(length)).size() != length)
        return unreadable();
    return readList(stream, package, error);
}
