/*
 * Tracks the damaged and locked state of one file. keepAside marks the file damaged and tries to
 * copy its bytes to the backup path, locking it when either the read or the write fails.
 */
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
    // Through the checked reader: the original may be a FIFO or a device.
    QByteArray original;
    QString error;
    // The read must return Read and the write must succeed; otherwise the file is locked and the
    // error text is dropped.
    m_locked = !(SafeFile::readWhole(m_path, original, &error) == SafeFile::ReadResult::Read &&
                 SafeFile::writeWhole(backupPath(), original, &error));
    return !m_locked;
}

QString GuardedFile::lockedMessage(const QString& path)
{
    return QStringLiteral("Impossible de garder une copie de \"%1\" : ce fichier ne sera pas remplacé.")
        .arg(QDir::toNativeSeparators(path));
}
