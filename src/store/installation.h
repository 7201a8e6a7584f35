#pragma once

#include <QString>
#include <QStringList>

// The one per-installation directory holding the data root and the settings:
// $PELMORA_HOME when set, else the user's generic data location + "/Pelmora".
class Installation
{
public:
    explicit Installation(const QString& dir);
    static Installation fromEnvironment();

    QString dir() const { return m_dir; }
    // Every directory path ends with '/'.
    QString dataRoot() const { return m_dir + QStringLiteral("/Data/"); }
    QString settingsFile() const { return m_dir + QStringLiteral("/Pelmora.ini"); }
    QString lockFile() const { return m_dir + QStringLiteral("/Pelmora.lock"); }

private:
    QString m_dir;
};

// Paths inside a collection directory; no other code joins separators by hand.
namespace CollectionPaths {

// The directory of the current collection: the data root for collection 0,
// else the root and the collection's name. Created with its parents when
// missing; a failure shows up as the error of the file operation that follows.
QString dataPath(const QString& dataRoot, int current, const QStringList& collections);

// Empty for a name that could reach outside the collection directory: such a
// folder has no file, and nothing is read, written or removed for it.
QString folderItemFile(const QString& dataPath, const QString& folder);
QString treeFile(const QString& dataPath);
QString file(const QString& dataPath, const QString& name);

} // namespace CollectionPaths
