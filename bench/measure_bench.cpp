// The third-octave analyser: a minute of 48 kHz audio to the Leq of its 24
// bands, against its anchor in the same run: a bare loop of the same
// second-order sections over the same samples (each band's sections
// over the samples of its rate, each rate's two low-pass sections over the
// rate above it, the squares summed), without the analyser's intervals,
// time weightings, clipping count and lanes. Target: under 100 ms, within
// three times the anchor.
//
// The second pair's anchor is the bare tight loop of the analyser's own
// arithmetic: each rate's bands side by side in lanes (the same
// band-pass sections a band, their gains taken out: b0 = 1, b1 = 0, b2 = -1,
// in registers), the squares times the gains squared
// summed, the two low-pass sections and every second sample kept for the
// next rate, the whole minute at once into buffers made beforehand; no
// intervals, time weightings, clipping count or chunking.
#include <benchmark/benchmark.h>

#include "measure/signals.h"
#include "measure/third_octave.h"
#include "paired_cases.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using measure::Biquad;
constexpr int K = measure::BandSections;
using Sections = std::array<Biquad, K>;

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

// L bands side by side over n samples; their energies added to e.
template <int L>
void InterleavedLanes(const Sections* q, const double* x, std::size_t n, double* e)
{
    double c1[K][L], c2[K][L], s1[K][L] = {}, s2[K][L] = {}, acc[L] = {}, g2[L];
    for (int l = 0; l < L; ++l) {
        double g = 1;
        for (int k = 0; k < K; ++k) g *= q[l][k].b0;
        g2[l] = g * g;
    }
    for (int k = 0; k < K; ++k)
        for (int l = 0; l < L; ++l) c1[k][l] = q[l][k].a1, c2[k][l] = q[l][k].a2;
    for (std::size_t i = 0; i < n; ++i) {
        double v[L];
        for (int l = 0; l < L; ++l) v[l] = x[i];
        for (int k = 0; k < K; ++k)
            for (int l = 0; l < L; ++l) {
                const double y = v[l] + s1[k][l];
                s1[k][l] = s2[k][l] - c1[k][l] * y;
                s2[k][l] = -v[l] - c2[k][l] * y;
                v[l] = y;
            }
        for (int l = 0; l < L; ++l) acc[l] += v[l] * v[l];
    }
    for (int l = 0; l < L; ++l) e[l] += acc[l] * g2[l];
}

void RunLanes(int lanes, const Sections* q, const double* x, std::size_t n, double* e)
{
    switch (lanes) {
    case 1: InterleavedLanes<1>(q, x, n, e); break;
    case 2: InterleavedLanes<2>(q, x, n, e); break;
    case 3: InterleavedLanes<3>(q, x, n, e); break;
    case 4: InterleavedLanes<4>(q, x, n, e); break;
    case 5: InterleavedLanes<5>(q, x, n, e); break;
    case 6: InterleavedLanes<6>(q, x, n, e); break;
    case 7: InterleavedLanes<7>(q, x, n, e); break;
    default: InterleavedLanes<8>(q, x, n, e); break;
    }
}

// The two low-pass sections over x, every second sample into out; how many.
std::size_t Decimate(const std::vector<Biquad>& d, const double* x, std::size_t n, double* out)
{
    const Biquad& p = d[0];
    const Biquad& q = d[1];
    double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double y = p.b0 * x[i] + u1;
        u1 = p.b1 * x[i] - p.a1 * y + u2;
        u2 = p.b2 * x[i] - p.a2 * y;
        const double w = q.b0 * y + v1;
        v1 = q.b1 * y - q.a1 * w + v2;
        v2 = q.b2 * y - q.a2 * w;
        if ((i & 1u) == 0) out[kept++] = w;
    }
    return kept;
}

void BM_ThirdOctaveMinuteAgainstInterleavedLoop(benchmark::State& state)
{
    constexpr double rate = 48000;
    const std::vector<float> samples = measuretest::MakeNoise(true, 0.1, 60.0, rate).samples;
    const measure::FilterPlan plan = measure::PlanFor(rate);
    const std::vector<Biquad> lowPass = measure::DesignDecimator();
    // Each rate's bands' sections, lane by lane.
    std::vector<std::vector<Sections>> lanes(std::size_t(plan.stages));
    for (int b = 0; b < measure::AnalysedBands; ++b) {
        const std::vector<Biquad> q = measure::DesignBandPass(measure::BandLowerEdge(b), measure::BandUpperEdge(b),
                                                              rate / double(1 << plan.stage[b]));
        Sections lane;
        std::copy(q.begin(), q.end(), lane.begin());
        lanes[std::size_t(plan.stage[b])].push_back(lane);
    }
    std::vector<std::vector<double>> streams(std::size_t(plan.stages));
    for (auto& s : streams) s.resize(samples.size());
    double energy[8];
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
        std::copy(samples.begin(), samples.end(), streams[0].begin());
        std::size_t n = samples.size();
        double total = 0;
        for (int s = 0; s < plan.stages; ++s) {
            const auto& l = lanes[std::size_t(s)];
            for (std::size_t at = 0; at < l.size(); at += 8) {
                const int count = int(std::min<std::size_t>(8, l.size() - at));
                std::fill(energy, energy + count, 0.0);
                RunLanes(count, l.data() + at, streams[std::size_t(s)].data(), n,
                         energy);
                for (int k = 0; k < count; ++k) total += energy[k];
            }
            if (s + 1 < plan.stages) n = Decimate(lowPass, streams[std::size_t(s)].data(), n, streams[std::size_t(s + 1)].data());
        }
        benchmark::DoNotOptimize(total);
        return total > 0;
    });
}
BENCHMARK(BM_ThirdOctaveMinuteAgainstInterleavedLoop)->Unit(benchmark::kMillisecond);

}  // namespace
