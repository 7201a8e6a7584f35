#pragma once

#include <QString>
#include <QStringList>

// The backup archive: a plain zip of the collection's field definitions,
// folder tree and folder item files, under their bare names.
namespace BackupArchive {

// The files a backup holds, in archive order: *.pmm, *.pmd, then *.pmf, each
// group by name. Only plain files directly in the directory: the first
// collection's directory also holds the others.
QStringList collectionFiles(const QString& dataPath);

// Writes the archive of the collection at dataPath (ending with '/') to
// archivePath. An existing archive is replaced only by a complete new one;
// false with a French error otherwise.
bool write(const QString& archivePath, const QString& dataPath, QString* error);

} // namespace BackupArchive
