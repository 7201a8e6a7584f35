/*
 * Builds every path of a collection by joining a directory that already ends with '/' to one of
 * the header's constant names. Only dataPath touches the disk, creating the directory it returns.
 * folderItemFile gives an empty path for a folder name FolderNames::isSafeFileName refuses.
 */
#include "store/collectionfiles.h"

#include "store/foldernames.h"

#include <QDateTime>
#include <QDir>

namespace CollectionFiles {

QString dataPath(const QString& dataRoot, int current, const QStringList& collections)
{
    QString dir = dataRoot;
    // Collection 0 and any number outside the list stay in the data root; with root "/d/" and
    // current 2 of {"A","B","C"} the result is "/d/C/".
    if (current > 0 && current < collections.size())
        dir += collections[current] + u'/';
    QDir().mkpath(dir);
    return dir;
}

QString folderItemFile(const QString& dataPath, const QString& folder)
{
    // The empty path is what callers test to skip such a folder.
    if (!FolderNames::isSafeFileName(folder))
        return {};
    return dataPath + folder + kFolderExtension;
}

QString file(const QString& directory, const QString& name)
{
    return directory + name;
}

QString treeFile(const QString& dataPath)
{
    return file(dataPath, kTree);
}

QString fieldsFile(const QString& dataPath)
{
    return file(dataPath, kFields);
}

QString orderFile(const QString& dataPath)
{
    return file(dataPath, kOrder);
}

QString buysFile(const QString& dataPath)
{
    return file(dataPath, kBuys);
}

QString rulesFile(const QString& dataPath)
{
    return file(dataPath, kRules);
}

QString historyFile(const QString& dataPath)
{
    return file(dataPath, kHistory);
}

QString collectionListFile(const QString& dataRoot)
{
    return file(dataRoot, kCollections);
}

QString websFile(const QString& dataRoot)
{
    return file(dataRoot, kWebs);
}

QString backupOf(const QString& path)
{
    return path + kBackupSuffix;
}

QString lockFile(const QString& dataPath)
{
    return file(dataPath, kWriteLock);
}

QString conflictCopy(const QString& path, const QDateTime& when)
{
    // The quoted part is literal, the rest is the date and the time to the second, appended after
    // the file's full name so its extension no longer ends the name.
    return path + when.toString(QStringLiteral("'.conflit-'yyyy-MM-dd-HHmmss"));
}

} // namespace CollectionFiles
