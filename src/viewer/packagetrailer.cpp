/*
 * Packs the fixed trailer and unpacks it. At offset 0 is the marker and at offset 4 the list
 * offset, both little-endian 32-bit values. Four 256-byte slots follow from offset 8, so 8 + 4 ×
 * 256 = 1032 = kSize. Each slot holds a length byte and then Windows-1252 text.
 */
#include "viewer/packagetrailer.h"

#include "store/codec.h"

#include <QtEndian>

namespace {

constexpr qsizetype kFirstSlot = 8;

void putSlot(char* at, const QString& text)
{
    // The encoded text is cut to 255 bytes, so its length fits the single leading byte. The rest
    // of the slot stays zero from the buffer's fill.
    const QByteArray bytes = Cp1252::encode(text).left(PackageTrailer::kSlot - 1);
    at[0] = char(bytes.size());
    memcpy(at + 1, bytes.constData(), bytes.size());
}

QString slotText(const char* at)
{
    // The length byte is read unsigned, so values from 128 to 255 are not negative.
    return Cp1252::decode(QByteArrayView(at + 1, static_cast<unsigned char>(at[0])));
}

} // namespace

QByteArray PackageTrailer::bytes() const
{
    QByteArray out(kSize, '\0');
    char* d = out.data();
    qToLittleEndian(marker, d);
    qToLittleEndian(listOffset, d + 4);
    putSlot(d + kFirstSlot, folderName);
    putSlot(d + kFirstSlot + kSlot, collectorName);
    putSlot(d + kFirstSlot + 2 * kSlot, collectorType);
    putSlot(d + kFirstSlot + 3 * kSlot, collectorEmail);
    return out;
}

bool PackageTrailer::parse(QByteArrayView tail, PackageTrailer& trailer)
{
    if (tail.size() < kSize)
        return false;
    // The last kSize bytes are used, so a whole file's bytes can be passed.
    const char* d = tail.data() + tail.size() - kSize;
    trailer.marker = qFromLittleEndian<qint32>(d);
    trailer.listOffset = qFromLittleEndian<qint32>(d + 4);
    // A length byte can never reach past its 256-byte slot.
    trailer.folderName = slotText(d + kFirstSlot);
    trailer.collectorName = slotText(d + kFirstSlot + kSlot);
    trailer.collectorType = slotText(d + kFirstSlot + 2 * kSlot);
    trailer.collectorEmail = slotText(d + kFirstSlot + 3 * kSlot);
    return true;
}
