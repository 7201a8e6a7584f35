#include "store/installation.h"

#include "store/foldernames.h"

#include <QDir>
#include <QStandardPaths>

Installation::Installation(const QString& dir) : m_dir(QDir::cleanPath(QDir(dir).absolutePath())) {}

Installation Installation::fromEnvironment()
{
    const QString home = qEnvironmentVariable("PELMORA_HOME");
    if (!home.isEmpty())
        return Installation(home);
    return Installation(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/Pelmora"));
}

namespace CollectionPaths {

QString dataPath(const QString& dataRoot, int current, const QStringList& collections)
{
    QString dir = dataRoot;
    if (current > 0 && current < collections.size())
        dir += collections[current] + u'/';
    QDir().mkpath(dir);
    return dir;
}

QString folderItemFile(const QString& dataPath, const QString& folder)
{
    if (!FolderNames::isSafeFileName(folder))
        return {};
    return dataPath + folder + QStringLiteral(".pmf");
}

QString treeFile(const QString& dataPath)
{
    return dataPath + QStringLiteral("Dossiers.pmd");
}

QString file(const QString& dataPath, const QString& name)
{
    return dataPath + name;
}

} // namespace CollectionPaths
