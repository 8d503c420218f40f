#pragma once
// CPU time (user + system) of the finished child processes so far, in ms:
// the benchmarks that run the program report it beside their wall time.
//
// The program's own helpers (the plan readers) may outlive it by a moment:
// a run's CPU time counts them only when they are waited for too
// (support/child_processes.h).
#include <sys/resource.h>

inline double ChildrenCpuMs()
{
    struct rusage u {};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}
