#include "store/listfile.h"

#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <limits>

namespace {

constexpr qsizetype kHeader = 8;
constexpr qsizetype kNumbers = 20;
// The smallest record: its numbers and an empty caption.
constexpr qsizetype kMinRecord = kNumbers + 1;

void put32(char* at, quint32 v)
{
    qToLittleEndian(v, at);
}
quint32 get32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

} // namespace

namespace ListFile {

QByteArray serialize(const ItemList& list)
{
    qint64 size = kHeader;
    for (const ItemRecord& r : list)
        size += kNumbers + r.packed().size() + 2 * qint64(r.valueCount());
    QByteArray out(size, '\0');
    char* d = out.data();
    put32(d, quint32(size));
    put32(d + 4, quint32(list.size()));
    qsizetype at = kHeader;
    for (const ItemRecord& r : list) {
        put32(d + at, quint32(r.imageIndex));
        put32(d + at + 4, quint32(r.stateIndex));
        put32(d + at + 8, quint32(r.overlayIndex));
        put32(d + at + 12, quint32(r.valueCount()));
        put32(d + at + 16, r.data);
        at += kNumbers;
        memcpy(d + at, r.packed().constData(), r.packed().size());
        at += r.packed().size();
    }
    return out;
}

bool parse(QByteArrayView bytes, ItemList& list, QString* reason)
{
    list.clear();
    auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (bytes.size() < 4)
        return fail(
            QStringLiteral("il est trop court pour contenir sa taille (%1 octets).").arg(bytes.size()));
    const qint32 size = qint32(get32(bytes.data()));
    if (size < kHeader)
        return fail(QStringLiteral("sa taille annoncée (%1 octets) n'est pas valable.").arg(size));
    if (size > bytes.size())
        return fail(QStringLiteral("il fait %1 octets alors que sa taille annoncée est de %2 octets.")
                        .arg(bytes.size())
                        .arg(size));
    const char* d = bytes.data();
    const qint32 count = qint32(get32(d + 4));
    if (count < 0 || count > (size - kHeader) / kMinRecord)
        return fail(QStringLiteral("son nombre d'éléments (%1) n'est pas valable.").arg(count));
    list.reserve(count);
    qsizetype at = kHeader;
    for (qint32 n = 0; n < count; ++n) {
        auto pastEnd = [&] {
            return fail(QStringLiteral("l'élément %1 dépasse la taille du fichier.").arg(n + 1));
        };
        if (size - at < kMinRecord)
            return pastEnd();
        const qint32 valueCount = qint32(get32(d + at + 12));
        // Each value takes at least its length byte.
        if (valueCount < 0 || valueCount > size - at - kMinRecord)
            return pastEnd();
        const qsizetype packedStart = at + kNumbers;
        qsizetype p = packedStart;
        for (qint64 k = 0; k <= valueCount; ++k) {
            if (p >= size)
                return pastEnd();
            p += 1 + static_cast<unsigned char>(d[p]);
        }
        if (p > size)
            return pastEnd();
        ItemRecord r = ItemRecord::fromPacked(QByteArray(d + packedStart, p - packedStart), valueCount);
        r.imageIndex = qint32(get32(d + at));
        r.stateIndex = qint32(get32(d + at + 4));
        r.overlayIndex = qint32(get32(d + at + 8));
        r.data = get32(d + at + 16);
        list.append(std::move(r));
        at = p;
    }
    return true;
}

bool SaveToFile(const ItemList& list, const QString& path, QString* error)
{
    QByteArray bytes = serialize(list);
    if (bytes.size() > std::numeric_limits<qint32>::max()) {
        if (error)
            *error = QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : la liste est trop grande.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return SafeFile::writeWhole(path, bytes, error);
}

LoadStatus LoadFromFile(ItemList& list, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists())
        return LoadStatus::Missing;
    const QString shown = QDir::toNativeSeparators(path);
    if (const QString refusal = SafeFile::notRegular(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return LoadStatus::Failed;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2.")
                         .arg(shown, SafeFile::reason(file));
        return LoadStatus::Failed;
    }
    list.clear();
    // The size field bounds the read, and the file's own length bounds the size
    // field, so no allocation follows an unchecked number.
    QByteArray head = file.read(4);
    QByteArray bytes = head;
    if (head.size() == 4) {
        const qint64 announced = qint32(get32(head.constData()));
        const qint64 want = qBound<qint64>(0, announced, file.size()) - 4;
        if (want > 0) {
            bytes.resize(4 + want);
            bytes.resize(4 + qMax<qint64>(0, file.read(bytes.data() + 4, want)));
        }
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                         .arg(shown, SafeFile::reason(file));
        return LoadStatus::Failed;
    }
    QString why;
    if (!parse(bytes, list, &why)) {
        if (error)
            *error = QStringLiteral("Le fichier \"%1\" est endommagé : %2").arg(shown, why);
        return LoadStatus::Failed;
    }
    return LoadStatus::Loaded;
}

} // namespace ListFile
