#pragma once

#include <QString>

// The two photo paths of the item editor and the folders remembered for them.
namespace PhotoPaths {

// The Photo value: first "|" second when either is set, else empty.
QString value(const QString& first, const QString& second);

// The path without its last part and without a trailing separator, except
// for a root ("/", "C:\"); empty for an empty path or a bare file name.
QString folderOf(const QString& path);

// The open dialog's filter: every picture format Pelmora can read, then all files.
QString pictureFilter();

} // namespace PhotoPaths
