#pragma once
// CPU time (user + system) of the finished child processes so far, in ms:
// the benchmarks that run the program report it beside their wall time.
//
// The program's own helpers (the plan readers) may outlive it by a moment:
// a run's CPU time counts them only when they are waited for too.
// AdoptOrphans makes this process the one they are handed to when the
// program ends before them, and ReapOrphans waits for every one of them.
#include <cerrno>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

inline double ChildrenCpuMs()
{
    struct rusage u {};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

// This process adopts the descendants of its children that they leave
// behind (a subreaper).
inline void AdoptOrphans() { (void)::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0); }

// Waits for every child left, adopted ones included; call it once the
// child started last has been waited for, when no other child runs.
inline void ReapOrphans()
{
    int status = 0;
    while (::waitpid(-1, &status, 0) > 0 || errno == EINTR) {
    }
}
