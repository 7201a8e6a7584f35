#pragma once

#include "store/restoredfile.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Puts a collection's files back from a backup archive. Everything is checked
// and extracted beside its target before any file of the collection is
// replaced, so a refused archive leaves the collection exactly as it was.
namespace RestoreArchive {

// Far above any collection, far below a full disk: what an archive may
// unpack to in all.
constexpr qint64 kSizeLimit = qint64(1) << 30;

// Restores the entries named *.pmf, *.pmd and *.pmm, each under its bare
// name in dataPath (ending with '/'); every other entry is ignored. False
// with a French error when the archive cannot be read whole, is damaged,
// would unpack to more than sizeLimit bytes or a file cannot be written.
// With keep, restored lists every file put in place.
bool restore(const QString& archivePath, const QString& dataPath, QString* error,
             qint64 sizeLimit = kSizeLimit, const KeepReplaced& keep = {},
             QList<RestoredFile>* restored = nullptr);

// The restore of archivePath into dataPath, for the collection session to run.
Restorer restorerOf(const QString& archivePath, const QString& dataPath);

// The name an entry is restored under: its last path component, or nothing
// when the entry is not one the backup holds.
QString restoredName(const QString& entryName);

} // namespace RestoreArchive
