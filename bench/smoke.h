#pragma once
// The suite's smoke run (ctest's bench_smoke sets SOUNDMASK_BENCH_SMOKE) runs
// every benchmark once, to show that each still works and ends cleanly; the
// rounds and minimum times a figure needs are for the measuring runs.
//   ->MinTime(benchsmoke::MinTime(2.0))    ->Iterations(benchsmoke::Rounds(5))
#include <cstdlib>

namespace benchsmoke {

inline bool On()
{
    static const bool on = [] {
        const char* v = std::getenv("SOUNDMASK_BENCH_SMOKE");
        return v && *v && *v != '0';
    }();
    return on;
}

inline double MinTime(double seconds) { return On() ? 0.001 : seconds; }
inline int Rounds(int rounds) { return On() ? 1 : rounds; }

} // namespace benchsmoke
