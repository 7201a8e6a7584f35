#pragma once

#include <QByteArray>
#include <QProcess>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process whose files cannot grow past limit bytes, as on
// a full disk but without root: writes beyond it fail with EFBIG instead of
// raising SIGXFSZ. The child's answer comes back through a pipe; an empty
// answer means the child died.
inline QByteArray underFileSizeLimit(rlim_t limit, const std::function<QByteArray()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        const QByteArray answer = work();
        ssize_t written = 0;
        while (written < answer.size()) {
            const ssize_t n = write(fds[1], answer.constData() + written, answer.size() - written);
            if (n <= 0)
                break;
            written += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return answer;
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
