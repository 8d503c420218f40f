// Automatic recovery of the largest project: what a check keeps the window
// thread (the project turned into bytes and compared; goal at most 5 ms) and
// the whole copy, written in the background and waited for (goal under
// 20 ms). Anchor, in the same run: the plain save of the same project
// (BM_SaveFullProject, project_file_bench.cpp).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "frame/ui/recovery_keeper.h"
#include "full_project.h"
#include "store/store.h"

namespace {

// A change of one value, so each check has new bytes to write.
void touch(int i)
{
    store::Prj().ClientData[8] = QStringLiteral("Revision %1").arg(i);
    store::St().ProjectChanged = true;
}

void BM_RecoveryWindowThread(benchmark::State& state)
{
    QTemporaryDir dir;
    fillFullProject();
    frame::RecoveryKeeper keeper(dir.path(), 3600 * 1000);
    int i = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        touch(++i);
        keeper.Check();
        ms.push_back(keeper.LastCheckNs() / 1e6);
        state.PauseTiming();
        keeper.Wait();  // the write itself is not the window's
        state.ResumeTiming();
    }
    // On a shared machine a single check may be preempted: the 99th
    // percentile and the share over 5 ms say more than the longest alone.
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["longest_ms"] = ms.back();
        state.counters["over_5ms"] =
            double(ms.end() - std::upper_bound(ms.begin(), ms.end(), 5.0)) / double(ms.size());
    }
    if (!keeper.LastError().isEmpty()) state.SkipWithError("the copy was not written");
}
BENCHMARK(BM_RecoveryWindowThread)->Unit(benchmark::kMillisecond);

void BM_RecoveryCopyWritten(benchmark::State& state)
{
    QTemporaryDir dir;
    fillFullProject();
    frame::RecoveryKeeper keeper(dir.path(), 3600 * 1000);
    int i = 0;
    for (auto _ : state) {
        touch(++i);
        keeper.Check();
        keeper.Wait();
    }
    if (!keeper.LastError().isEmpty()) state.SkipWithError("the copy was not written");
}
BENCHMARK(BM_RecoveryCopyWritten)->Unit(benchmark::kMillisecond);

} // namespace
