// Commissioning: a measurement file of 1,000 locations imported into a
// round as the window imports it (read strictly, then merged by name into
// the zone; goal: under 50 ms), beside the raw read of the same bytes
// (BM_AnchorRawReadMeasurementCsv in acoustics_bench.cpp reads a file of the
// same layout and size); and the figures of every location of that round
// (dBA, SII, AI, PI, the check against the target and the corrections).
#include <benchmark/benchmark.h>

#include "acoustics/measurement_csv.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_rules.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace commissioning;

QByteArray File1000()
{
    QByteArray text = acoustics::MeasurementHeader().toUtf8() + '\n';
    unsigned seed = 777;
    for (int i = 0; i < 1000; ++i) {
        text += "\"Location " + QByteArray::number(i + 1) + ", open plan\"";
        for (int b = 0; b < acoustics::BandCount; ++b) {
            seed = seed * 1103515245u + 12345u;
            text += ',' + QByteArray::number(30.0 + double((seed >> 8) % 3000) / 100.0, 'f', 1);
        }
        text += '\n';
    }
    return text;
}

void BM_ImportMeasurementCsv1000IntoARound(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meter.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(File1000()) < 0) state.SkipWithError("cannot write the file");
    f.close();
    for (auto _ : state) {
        Commissioning c;
        const acoustics::MeasurementRead read = acoustics::ReadMeasurementFile(path);
        const MergeResult r = read ? MergeMeasurements(c, 1, 1, *read) : MergeResult::Failed(read.Why());
        if (!r || r->added != 1000) state.SkipWithError("not imported");
        benchmark::DoNotOptimize(c.locations.data());
    }
}
BENCHMARK(BM_ImportMeasurementCsv1000IntoARound)->Unit(benchmark::kMillisecond);

void BM_EvaluateRoundOf1000Locations(benchmark::State& state)
{
    Commissioning c;
    const acoustics::MeasurementRead read = acoustics::ParseMeasurements(File1000());
    if (read) (void)MergeMeasurements(c, 1, 1, *read);
    Target t;
    t.bands.fill(40.0);
    c.targets.push_back(t);
    const std::vector<int> channels(31, 1);
    for (auto _ : state) {
        const RoundResult r = EvaluateRound(c, 1, channels);
        benchmark::DoNotOptimize(r.zones.data());
    }
}
BENCHMARK(BM_EvaluateRoundOf1000Locations)->Unit(benchmark::kMillisecond);

} // namespace
