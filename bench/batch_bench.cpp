// The batch commands as a script runs them: each iteration is the whole
// program process, from its start to its exit status. Goal: the workbook of
// the full sample project (tests/data/samples/LARGE_DESIGN.RCK) under
// 300 ms. Anchor, measured in the same run: `soundmask --version`, the
// process that starts and ends without a platform, catalogue or project.
#include <benchmark/benchmark.h>
#include "support/test_paths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

const QString Program = (testpaths::AppDir() + QStringLiteral("/soundmask"));

// One run of the program; false when it did not end with status 0.
bool RunProgram(const QStringList& args)
{
    static const QProcessEnvironment env = [] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("DISPLAY"));  // as a script on a server: no display
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return e;
    }();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(Program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void BM_ProcessVersion(benchmark::State& state)
{
    for (auto _ : state)
        if (!RunProgram({QStringLiteral("--version")})) state.SkipWithError("soundmask --version failed");
}
BENCHMARK(BM_ProcessVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_ProcessExportWorkbookLargeDesign(benchmark::State& state)
{
    QTemporaryDir out;
    const QStringList args{QStringLiteral("--export-workbook"), out.filePath(QStringLiteral("large.xlsx")),
                           QStringLiteral(SAMPLES_DIR "/LARGE_DESIGN.RCK")};
    for (auto _ : state)
        if (!RunProgram(args)) state.SkipWithError("soundmask --export-workbook failed");
}
BENCHMARK(BM_ProcessExportWorkbookLargeDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
