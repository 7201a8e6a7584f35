/*
 * Builds each installation path by appending a CollectionFiles name to one directory, which is
 * made absolute and cleaned once, when the Installation is constructed.
 */
#include "store/installation.h"

#include "store/collectionfiles.h"

#include <QDir>
#include <QStandardPaths>

// cleanPath drops a trailing separator, so each path built below joins its name with a single '/'.
Installation::Installation(const QString& dir) : m_dir(QDir::cleanPath(QDir(dir).absolutePath())) {}

Installation Installation::fromEnvironment()
{
    const QString home = qEnvironmentVariable("PELMORA_HOME");
    if (!home.isEmpty())
        return Installation(home);
    return Installation(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/Pelmora"));
}

QString Installation::dataRoot() const
{
    return m_dir + u'/' + CollectionFiles::kDataDir + u'/';
}

QString Installation::settingsFile() const
{
    return m_dir + u'/' + CollectionFiles::kSettings;
}

QString Installation::lockFile() const
{
    return m_dir + u'/' + CollectionFiles::kLock;
}

QString Installation::fontFile() const
{
    return m_dir + u'/' + CollectionFiles::kFont;
}
