// The third-octave analyser: a minute of 48 kHz audio to the Leq of its 24
// bands, against its anchor in the same run: a bare loop of the same
// second-order sections over the same samples (each band's three sections
// over the samples of its rate, each rate's two low-pass sections over the
// rate above it, the squares summed), without the analyser's intervals,
// time weightings, clipping count and lanes. Target: under 100 ms, within
// three times the anchor.
#include <benchmark/benchmark.h>

#include "measure/signals.h"
#include "measure/third_octave.h"
#include "paired_cases.h"

#include <vector>

namespace {

using measure::Biquad;

// One section run over x in place (transposed direct form II).
void RunSection(const Biquad& q, std::vector<double>& x)
{
    double s1 = 0, s2 = 0;
    for (double& v : x) {
        const double y = q.b0 * v + s1;
        s1 = q.b1 * v - q.a1 * y + s2;
        s2 = q.b2 * v - q.a2 * y;
        v = y;
    }
}

void BM_ThirdOctaveMinuteAgainstBareSections(benchmark::State& state)
{
    constexpr double rate = 48000;
    const std::vector<float> samples = measuretest::MakeNoise(true, 0.1, 60.0, rate).samples;
    const measure::FilterPlan plan = measure::PlanFor(rate);
    const std::vector<Biquad> lowPass = measure::DesignDecimator();
    std::vector<std::vector<Biquad>> bands;
    for (int b = 0; b < measure::AnalysedBands; ++b)
        bands.push_back(measure::DesignBandPass(measure::BandLowerEdge(b), measure::BandUpperEdge(b),
                                                rate / double(1 << plan.stage[b])));
    // The samples of each rate, made once: the anchor filters them again.
    std::vector<std::vector<double>> streams(std::size_t(plan.stages));
    streams[0].assign(samples.begin(), samples.end());
    for (int s = 1; s < plan.stages; ++s) {
        std::vector<double> x = streams[std::size_t(s - 1)];
        for (const Biquad& q : lowPass) RunSection(q, x);
        for (std::size_t i = 0; i < x.size(); i += 2) streams[std::size_t(s)].push_back(x[i]);
    }
    std::vector<double> work;
    double leq1k = 0;
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 1) {
            measure::ThirdOctaveAnalyser a(rate);
            a.Push(samples.data(), samples.size());
            a.Finish();
            const measure::BandLeq leq = measure::LeqOver(a.Intervals(), 0, a.Intervals().size(), rate);
            leq1k = leq.db[13];
            benchmark::DoNotOptimize(leq1k);
            return std::isfinite(leq1k);
        }
        double total = 0;
        for (int s = 0; s + 1 < plan.stages; ++s) {
            work = streams[std::size_t(s)];
            for (const Biquad& q : lowPass) RunSection(q, work);
            benchmark::DoNotOptimize(work.data());
        }
        for (int b = 0; b < measure::AnalysedBands; ++b) {
            work = streams[std::size_t(plan.stage[b])];
            for (const Biquad& q : bands[std::size_t(b)]) RunSection(q, work);
            double e = 0;
            for (const double v : work) e += v * v;
            total += e;
        }
        benchmark::DoNotOptimize(total);
        return true;
    });
}
BENCHMARK(BM_ThirdOctaveMinuteAgainstBareSections)->Unit(benchmark::kMillisecond);

}  // namespace
