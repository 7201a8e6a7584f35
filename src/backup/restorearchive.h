#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// Puts a collection's files back from a backup archive. Everything is checked
// and extracted beside its target before any file of the collection is
// replaced, so a refused archive leaves the collection exactly as it was.
namespace RestoreArchive {

// Far above any collection, far below a full disk: what an archive may
// unpack to in all.
constexpr qint64 kSizeLimit = qint64(1) << 30;

// A file the restore put in place, and where the file it replaced was kept
// (empty: there was none, or it could not be kept).
struct Restored
{
    QString target;
    QString kept;
    bool replaced = false;
};
// Where to keep a file the restore replaces, for undoing it; empty drops it.
using KeepReplaced = std::function<QString(const QString& target)>;

// Restores the entries named *.pmf, *.pmd and *.pmm, each under its bare
// name in dataPath (ending with '/'); every other entry is ignored. False
// with a French error when the archive cannot be read whole, is damaged,
// would unpack to more than sizeLimit bytes or a file cannot be written.
// With keep, restored lists every file put in place.
bool restore(const QString& archivePath, const QString& dataPath, QString* error,
             qint64 sizeLimit = kSizeLimit, const KeepReplaced& keep = {},
             QList<Restored>* restored = nullptr);

// The name an entry is restored under: its last path component, or nothing
// when the entry is not one the backup holds.
QString restoredName(const QString& entryName);

} // namespace RestoreArchive
