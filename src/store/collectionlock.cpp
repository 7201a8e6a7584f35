#include "store/collectionlock.h"

#include "store/collectionfiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const QString CollectionLock::kBusy =
    QStringLiteral("La collection est en cours de modification par un autre programme.");

namespace {

int g_waitMs = 10000;

struct Held
{
    int fd = -1;
    int count = 0;
};

// flock belongs to an open file: a second open in the same thread would wait
// for itself, so a thread counts what it already holds.
thread_local QHash<QString, Held> t_held;

} // namespace

void CollectionLock::setWait(int milliseconds)
{
    g_waitMs = std::max(0, milliseconds);
}

int CollectionLock::wait()
{
    return g_waitMs;
}

CollectionLock::CollectionLock(const QString& dataPath) : m_path(CollectionFiles::lockFile(dataPath))
{
    auto found = t_held.find(m_path);
    if (found != t_held.end()) {
        ++found->count;
        m_held = true;
        return;
    }
    const QByteArray name = QFile::encodeName(m_path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No lock can be had where nothing can be created (a missing or
        // read-only directory): no writer of ours can change anything there
        // either, and the work itself reports why. Not counted as held, so
        // that a directory created meanwhile is locked for real.
        m_held = true;
        m_unlocked = true;
        return;
    }
    const QDeadlineTimer deadline(g_waitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(fd);
            return;
        }
        QThread::msleep(10);
    }
    m_held = true;
    t_held.insert(m_path, {fd, 1});
}

CollectionLock::~CollectionLock()
{
    if (!m_held || m_unlocked)
        return;
    auto found = t_held.find(m_path);
    if (found == t_held.end() || --found->count > 0)
        return;
    if (found->fd >= 0)
        ::close(found->fd); // releases the flock
    t_held.erase(found);
}
