#pragma once

#include "viewer/packagelist.h"
#include "viewer/packagetrailer.h"

#include <QString>

// Reads what a standalone package carries from its own file, in place: the
// trailer at the end, then the list stream where the trailer says.
class PackageReader
{
public:
    struct Package
    {
        PackageTrailer trailer;
        PackageList list;
    };

    enum class Result
    {
        Read,
        // No trailer holding the marker: the viewer started on its own.
        NotPackage,
        Damaged,
        // No trailer at the end of a program longer than its own headers
        // say: a package cut short, or with bytes appended.
        Altered,
    };

    // Anything but Read comes with a French reason in error. The marker is
    // not required: it only tells the bare viewer from a damaged package.
    static Result read(const QString& path, Package& package, QString* error);
    // The same over a package already in memory.
    static Result readBytes(QByteArrayView bytes, Package& package, QString* error);
};
