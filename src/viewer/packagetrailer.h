#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The fixed record at the very end of a standalone package: a marker, where
// the list stream starts, and four short strings of 256 bytes each.
struct PackageTrailer
{
    static constexpr qsizetype kSize = 1032;
    static constexpr qint32 kMarker = 2006;
    static constexpr int kSlot = 256;

    qint32 marker = kMarker;
    qint32 listOffset = 0;
    QString folderName;
    QString collectorName;
    QString collectorType;
    QString collectorEmail;

    // Texts in Windows-1252, each cut to 255 bytes, the rest of its slot zero.
    QByteArray bytes() const;
    // Reads the last kSize bytes of tail; false when it is shorter.
    static bool parse(QByteArrayView tail, PackageTrailer& trailer);

    bool operator==(const PackageTrailer&) const = default;
};
