#pragma once

#include "processlimit.h"

#include <QByteArray>
#include <QProcess>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

// Runs work in a child process whose files cannot grow past limit bytes, as on
// a full disk but without root: writes beyond it fail with EFBIG instead of
// raising SIGXFSZ. The child's answer comes back through a pipe; an empty
// answer means the child died.
inline QByteArray underFileSizeLimit(rlim_t limit, const std::function<QByteArray()>& work)
{
    return underLimit(RLIMIT_FSIZE, limit, [&work] {
        signal(SIGXFSZ, SIG_IGN);
        return work();
    });
}

// A program started by process cannot write files past limit bytes.
inline void limitFileSize(QProcess& process, rlim_t limit)
{
    process.setChildProcessModifier([limit] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
    });
}

// Runs work in a child process that is not the superuser, whom file rights
// do not stop: as root, the child becomes nobody first.
inline QByteArray asOrdinaryUser(const std::function<QByteArray()>& work)
{
    return underFileSizeLimit(RLIM_INFINITY, [&work] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return QByteArray("cannot leave the superuser");
        return work();
    });
}
