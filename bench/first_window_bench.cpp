// The program's first window as a user meets it: the whole process from its
// start to the first paint of its first window (the agreement), in a fresh
// home folder on the offscreen platform. Anchor, measured in the same run: a
// bare QMainWindow process timed the same way. Goal: within 1.15x. Both are
// timed by the probe (bench/first_paint/probe.cpp) preloaded into them,
// which ends the process right after that paint; cpu_ms is the process's CPU
// time (user + system) a run.
#include <benchmark/benchmark.h>

#include "smoke.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "children_cpu.h"

#include "support/test_paths.h"

namespace {

void FirstPaintOf(benchmark::State& state, const QString& program)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("LD_PRELOAD"), QCoreApplication::applicationDirPath() + QStringLiteral("/libfirst_paint_probe.so"));
    const double before = ChildrenCpuMs();
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, {});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished();
            state.SkipWithError("the program did not paint its first window");
            return;
        }
    }
    state.counters["cpu_ms"] = benchmark::Counter((ChildrenCpuMs() - before) / double(state.iterations()));
}

void BM_ProcessFirstWindow(benchmark::State& state) { FirstPaintOf(state, testpaths::AppDir() + QStringLiteral("/soundmask")); }
BENCHMARK(BM_ProcessFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(1.0));

void BM_ProcessBareWindowAnchor(benchmark::State& state)
{
    FirstPaintOf(state, QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"));
}
BENCHMARK(BM_ProcessBareWindowAnchor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(benchsmoke::MinTime(1.0));

} // namespace
