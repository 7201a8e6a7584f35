#pragma once

#include <QString>
#include <QStringList>

// The backup archive: a plain zip of the collection's field definitions,
// folder tree and folder item files, under their bare names.
namespace BackupArchive {

inline const QString kNothingToReplaceWith = QStringLiteral(
    "La collection ne contient aucun dossier : la sauvegarde existante n'est pas remplacée.");

// The files a backup holds, in archive order: *.pmm, *.pmd, then *.pmf, each
// group by name, directly in the directory (the first collection's directory
// also holds the others), links and special files included.
QStringList collectionFiles(const QString& dataPath);
// Why the file name of the collection cannot be archived (a link, a FIFO...),
// or nothing.
QString notArchived(const QString& dataPath, const QString& name);

// Writes the archive of the collection at dataPath (ending with '/') to
// archivePath, each file as it stood at one moment and read whole. An
// existing archive is replaced only by a complete new one holding at least
// one folder; false with a French error otherwise.
bool write(const QString& archivePath, const QString& dataPath, QString* error);

} // namespace BackupArchive
