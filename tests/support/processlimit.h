#pragma once

#include <QByteArray>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process whose resource (RLIMIT_AS, RLIMIT_NOFILE...)
// is limited to limit, as on a machine with that much memory or a session
// with that many files. The child's answer comes back through a pipe; an
// empty answer means the child died (an allocation that failed ends it).
inline QByteArray underLimit(int resource, rlim_t limit, const std::function<QByteArray()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // A failed allocation ends the child at once, without the test
        // library's report of a crash.
        for (const int sig : {SIGABRT, SIGSEGV, SIGBUS})
            signal(sig, SIG_DFL);
        const rlimit rl{limit, limit};
        setrlimit(resource, &rl);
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

inline QByteArray underMemoryLimit(rlim_t limit, const std::function<QByteArray()>& work)
{
    return underLimit(RLIMIT_AS, limit, work);
}
