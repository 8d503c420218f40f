#pragma once
// Two cases of the same work compared in one run: the anchor (side 0) and
// the case (side 1) run alternately, anchor-case then case-anchor, each
// side timed alone in the process's CPU time (or, for work run as child
// processes, in theirs: AlternateSidesTimed with ChildrenCpuSeconds). A figure taken from separate
// benchmarks moves with the state the earlier ones left (the heap above
// all); alternating gives both sides the same state, and the medians of the
// per-side times are what the counters report:
//   anchor_ms, case_ms   median CPU time of one side, in ms
//   ratio                case_ms / anchor_ms
//   ratio_min            the fastest case over the fastest anchor
// Run with --benchmark_repetitions=N for N such medians, and their median.
// The benchmark's own time is both sides together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <sys/resource.h>

namespace benchpair {

inline double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2) return upper;
    return (*std::max_element(v.begin(), v.begin() + std::ptrdiff_t(mid)) + upper) / 2;
}

// The CPU time (user + system) of the finished child processes, in seconds:
// the clock of work done in processes of its own, each waited for.
inline double ChildrenCpuSeconds()
{
    struct rusage u {};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// `use(side)` makes a side the current one and `tidy(side)` clears up after
// its work, both outside the timing; `work(side)` is the timed work and
// returns false when it failed (the benchmark then stops with an error).
// `clock()` gives the seconds a side is timed in (CpuSeconds by default);
// `caseFailure` is the error a failed case stops the benchmark with.
template <class Clock, class Use, class Work, class Tidy>
void AlternateSidesTimed(benchmark::State& state, Clock clock, Use use, Work work, Tidy tidy,
                         const char* caseFailure = "the case failed")
{
    std::vector<double> ms[2];
    std::size_t round = 0;
    for (auto _ : state) {
        const int first = int(round++ % 2);
        for (const int side : {first, 1 - first}) {
            state.PauseTiming();
            use(side);
            state.ResumeTiming();
            const double start = clock();
            const bool ok = work(side);
            ms[side].push_back(1000 * (clock() - start));
            state.PauseTiming();
            tidy(side);
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError(side ? caseFailure : "the anchor failed");
                return;
            }
        }
    }
    const double anchor = Median(ms[0]);
    const double sideCase = Median(ms[1]);
    state.counters["anchor_ms"] = anchor;
    state.counters["case_ms"] = sideCase;
    state.counters["ratio"] = anchor > 0 ? sideCase / anchor : 0;
    if (!ms[0].empty() && !ms[1].empty()) {
        const double fastAnchor = *std::min_element(ms[0].begin(), ms[0].end());
        const double fastCase = *std::min_element(ms[1].begin(), ms[1].end());
        state.counters["ratio_min"] = fastAnchor > 0 ? fastCase / fastAnchor : 0;
    }
}

template <class Use, class Work, class Tidy>
void AlternateSides(benchmark::State& state, Use use, Work work, Tidy tidy)
{
    AlternateSidesTimed(state, CpuSeconds, use, work, tidy);
}

template <class Use, class Work>
void AlternateSides(benchmark::State& state, Use use, Work work)
{
    AlternateSides(state, use, work, [](int) {});
}

} // namespace benchpair
