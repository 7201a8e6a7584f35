#pragma once

#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

// Tells when the files on screen may have changed on disk. The directory is
// watched as well as the files: a save renames a new file over the old one,
// which ends the watch of that file.
class DiskWatch : public QObject
{
    Q_OBJECT

public:
    explicit DiskWatch(QObject* parent = nullptr);

    // Watches directory and files in it, instead of what was watched before.
    void watch(const QString& directory, const QStringList& files);

signals:
    // Once a burst of changes has settled.
    void changed();

private:
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
    QStringList m_files;
};
