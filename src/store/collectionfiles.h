#pragma once

#include <QString>
#include <QStringList>

class QDateTime;

// Every file and directory name of a collection, of the data root and of the
// installation directory, and the one place that builds their paths. No other
// code joins separators or names a file by hand.
namespace CollectionFiles {

// In a collection directory.
inline const QString kTree = QStringLiteral("Dossiers.pmd");
inline const QString kFolderExtension = QStringLiteral(".pmf");
inline const QString kFields = QStringLiteral("Columns.pmm");
inline const QString kOrder = QStringLiteral("Order.pmo");
inline const QString kBuys = QStringLiteral("Achats.pmb");
inline const QString kRules = QStringLiteral("Rules.pmr");
inline const QString kHistory = QStringLiteral("history.txt");
// Held by whoever changes the collection; no reader takes it for a collection file.
inline const QString kWriteLock = QStringLiteral("Modification.lock");
// In the data root.
inline const QString kCollections = QStringLiteral("Collections.pml");
inline const QString kWebs = QStringLiteral("Urls.pml");
// In the installation directory.
inline const QString kDataDir = QStringLiteral("Data");
inline const QString kSettings = QStringLiteral("Pelmora.ini");
inline const QString kLock = QStringLiteral("Pelmora.lock");
inline const QString kFont = QStringLiteral("Police.pm");

// Where the original of a damaged file is kept before anything can replace it.
inline const QString kBackupSuffix = QStringLiteral(".bak");

// The directory of the current collection: the data root for collection 0,
// else the root and the collection's name. Created with its parents when
// missing; a failure shows up as the error of the file operation that follows.
QString dataPath(const QString& dataRoot, int current, const QStringList& collections);

// Empty for a name that could reach outside the collection directory: such a
// folder has no file, and nothing is read, written or removed for it.
QString folderItemFile(const QString& dataPath, const QString& folder);
QString treeFile(const QString& dataPath);
QString fieldsFile(const QString& dataPath);
QString orderFile(const QString& dataPath);
QString buysFile(const QString& dataPath);
QString rulesFile(const QString& dataPath);
QString historyFile(const QString& dataPath);
QString collectionListFile(const QString& dataRoot);
QString websFile(const QString& dataRoot);
QString backupOf(const QString& path);
QString lockFile(const QString& dataPath);
// Where Pelmora keeps its own version of a file another program changed
// meanwhile: beside it, under a name no reader takes for a collection file.
QString conflictCopy(const QString& path, const QDateTime& when);
// A file of that name in a directory whose path ends with '/'.
QString file(const QString& directory, const QString& name);

} // namespace CollectionFiles
