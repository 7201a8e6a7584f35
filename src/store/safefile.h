#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;
class QSaveFile;

// Every file Pelmora writes goes through here: written aside, then renamed over
// the old one, so a failed write leaves the old file whole.
namespace SafeFile {

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error);
// The same, for a file written in pieces: write returns false on a short write.
bool writeWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error);

// Commits what was written to file. A short write stays in Qt's buffer, and
// QSaveFile::commit() ignores a failing final flush and renames the cut file
// over the old one: this flushes and checks first. On failure, cause holds
// the system's error number (0 when there is none).
bool commit(QSaveFile& file, int* cause);

enum class ReadResult
{
    Missing,
    Read,
    Failed
};
// Reads the whole file into bytes; Missing when there is no file, Failed with
// a French error naming it when it cannot be opened or read.
ReadResult readWhole(const QString& path, QByteArray& bytes, QString* error);

// Empty when path names no file or a regular one; else why it cannot be read
// as one (a FIFO would block every read, a device would never end).
QString notRegular(const QString& path);

// A French explanation of why a file operation failed.
QString reason(const QFileDevice& file);
// The same, naming the system's cause (an errno value) where there is one.
QString reason(const QFileDevice& file, int systemError);
// Why file could not create path, seen being errno right after the failure.
QString creationReason(const QString& path, const QFileDevice& file, int seen);

} // namespace SafeFile
