#include "mainwindow/ui/diskwatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// A save is a write aside and a rename, and another program may save several
// files in a row: one look once they are done.
constexpr int kSettleMs = 150;

} // namespace

DiskWatch::DiskWatch(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
    connect(m_settle, &QTimer::timeout, this, [this] {
        // A file replaced by a rename is no longer watched: watch the new one.
        for (const QString& file : std::as_const(m_files))
            if (!m_watcher->files().contains(file) && QFileInfo::exists(file))
                m_watcher->addPath(file);
        emit changed();
    });
}

void DiskWatch::watch(const QString& directory, const QStringList& files)
{
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_files.clear();
    for (const QString& file : files)
        if (!file.isEmpty())
            m_files << file;
    if (QFileInfo(directory).isDir())
        m_watcher->addPath(directory);
    for (const QString& file : std::as_const(m_files))
        if (QFileInfo::exists(file))
            m_watcher->addPath(file);
}

#include "moc_diskwatch.cpp"
