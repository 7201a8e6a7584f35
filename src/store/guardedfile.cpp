#include "store/guardedfile.h"

#include "store/collectionfiles.h"
#include "store/safefile.h"

#include <QDir>
#include <QFile>

QString GuardedFile::backupPath() const
{
    return CollectionFiles::backupOf(m_path);
}

bool GuardedFile::keepAside()
{
    m_damaged = true;
    QFile original(m_path);
    QString error;
    m_locked = !(original.open(QIODevice::ReadOnly) &&
                 SafeFile::writeWhole(backupPath(), original.readAll(), &error));
    return !m_locked;
}

QString GuardedFile::lockedMessage(const QString& path)
{
    return QStringLiteral("Impossible de garder une copie de \"%1\" : ce fichier ne sera pas remplacé.")
        .arg(QDir::toNativeSeparators(path));
}
