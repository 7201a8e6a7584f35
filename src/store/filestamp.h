#pragma once

#include <QString>
#include <QtGlobal>

// What tells one version of a file from another without reading it: a save
// renames a new file in, so the inode changes even when size and time do not.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    quint64 inode = 0;
    quint64 device = 0;

    static FileStamp of(const QString& path);
    bool operator==(const FileStamp& other) const = default;
};
