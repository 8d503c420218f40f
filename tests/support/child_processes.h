#pragma once
// The processes a run of the program leaves behind, found and waited for.
//
// A process that makes itself a subreaper (AdoptOrphans) is handed the
// descendants of its children that outlive them: the program's plan readers
// when the program ends first. Only those are waited for: the children this
// process had before the run (a database server a fixture keeps, say) are
// listed first and left alone.
//
//   AdoptOrphans();
//   const std::set<pid_t> before = ChildProcesses();
//   ... run the program and wait for it ...
//   const int left = ReapOrphans(before, 3000);   // -1: some still running then
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <set>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline void AdoptOrphans(bool on = true) { (void)::prctl(PR_SET_CHILD_SUBREAPER, on ? 1 : 0, 0, 0, 0); }

// This process's children now, ended ones not yet waited for included.
inline std::set<pid_t> ChildProcesses()
{
    std::set<pid_t> children;
    // none at all, the usual case: told without reading /proc
    siginfo_t info{};
    if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD) return children;
    const pid_t self = ::getpid();
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(name.toInt(&number));
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/") + name + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold anything but ends at the last ')'
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0) continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == self) children.insert(pid);
    }
    return children;
}

// Waits for every child that was not among `before`, for up to waitMs in
// all: their number, or -1 when some were still running then (those are
// killed, and waited for).
inline int ReapOrphans(const std::set<pid_t>& before, int waitMs = 60000)
{
    QElapsedTimer t;
    t.start();
    int reaped = 0;
    for (;;) {
        std::set<pid_t> left;
        for (const pid_t pid : ChildProcesses()) {
            if (before.count(pid)) continue;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) ++reaped;
            else left.insert(pid);
        }
        if (left.empty()) return reaped;
        if (t.elapsed() > waitMs) {
            for (const pid_t pid : left) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            return -1;
        }
        ::usleep(2000);
    }
}

} // namespace testsupport
