#pragma once
// The program run as a script runs it, for the batch benchmarks: each run
// is the whole process, from its start to its exit status, with the plan
// readers it started (waited for even when they end after it), in a cache
// folder of the benchmarks' own (the catalogue's snapshot is theirs, the
// user's neither read nor written).
//
// A floor benchmark times four runs a round, alternately forwards and
// backwards: the anchor (`soundmask --version`), the command, the floor's
// bare start and the floor (a helper process doing the command's writing
// alone, with the program's own writer and library). Counters: anchor_ms,
// case_ms and ratio as the other batch benchmarks; floor_start_ms and
// floor_ms, the floor's two runs; `workName` (the floor less its start) and
// least_ratio, the anchor and that work over the anchor: the command's ratio
// if its own work (reading, pricing, predicting, laying out) took no time.
#include <benchmark/benchmark.h>

#include "support/child_processes.h"
#include "support/test_paths.h"
#include "paired_cases.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <vector>

namespace benchbatch {

inline QString Program() { return testpaths::AppDir() + QStringLiteral("/soundmask"); }

inline const QTemporaryDir& CacheHome()
{
    static const QTemporaryDir dir;
    return dir;
}

// One run of `program`; false when it did not end with status 0.
inline bool RunProgramAt(const QString& program, const QStringList& args)
{
    static const QProcessEnvironment env = [] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("DISPLAY"));  // as a script on a server: no display
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        e.insert(QStringLiteral("XDG_CACHE_HOME"), CacheHome().path());
        return e;
    }();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    static const bool adopting = (testsupport::AdoptOrphans(), true);
    (void)adopting;
    const std::set<pid_t> before = testsupport::ChildProcesses();
    p.start(program, args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // its plan readers too: the whole of the command's work
    const bool readersEnded = testsupport::ReapOrphans(before) >= 0;
    return ok && readersEnded;
}

inline bool RunProgram(const QStringList& args) { return RunProgramAt(Program(), args); }

struct Side {
    QString program;
    QStringList args;
};

// The four sides (anchor, command, floor's start, floor) in rounds; the
// counters as the header says. Every side runs once untimed first.
inline void FloorRounds(benchmark::State& state, const Side (&sides)[4], const char* workName, const char* failure)
{
    constexpr int Sides = 4;
    std::vector<double> ms[Sides];
    std::size_t round = 0;
    for (auto _ : state) {
        const bool backwards = round++ % 2;
        for (int k = 0; k < Sides; ++k) {
            const int s = backwards ? Sides - 1 - k : k;
            const double before = benchpair::ChildrenCpuSeconds();
            if (!RunProgramAt(sides[s].program, sides[s].args)) {
                state.SkipWithError(failure);
                return;
            }
            ms[s].push_back(1000 * (benchpair::ChildrenCpuSeconds() - before));
        }
    }
    const double anchor = benchpair::Median(ms[0]);
    const double work = std::max(0.0, benchpair::Median(ms[3]) - benchpair::Median(ms[2]));
    state.counters["anchor_ms"] = anchor;
    state.counters["case_ms"] = benchpair::Median(ms[1]);
    state.counters["ratio"] = anchor > 0 ? benchpair::Median(ms[1]) / anchor : 0;
    state.counters["floor_start_ms"] = benchpair::Median(ms[2]);
    state.counters["floor_ms"] = benchpair::Median(ms[3]);
    state.counters[workName] = work;
    state.counters["least_ratio"] = anchor > 0 ? (anchor + work) / anchor : 0;
}

} // namespace benchbatch
