// The acoustic computations:
//  - the predicted sound field of one zone of 120 speakers on a 1 ft grid
//    over 9,600 ft^2 (120 x 80 ft) in all 20 bands (goal: under 5 ms), with
//    its anchor: a bare loop doing the same energy sums (every point, every
//    speaker, every band: inverse-square energy times the band's power)
//    over the same points, speakers and bands, built with the same flags;
//  - the Speech Intelligibility Index and the Articulation Index of 1,000
//    measured locations (goal: under 10 ms), with a bare-loop anchor doing the
//    same sums (the spread-of-masking exponentials, the band clamps);
//  - the same zone in the flat room's field (goal: under 10 ms and within
//    2x its anchor, the floor of the same sums: tight_field_loop.h and the
//    image paths its table folds in);
//  - reading a measurement file of 1,000 locations (goal: under 50 ms), with
//    the raw read of the same bytes beside it.
#include <benchmark/benchmark.h>

#include "acoustics/measurement_csv.h"
#include "acoustics/sound_field.h"
#include "acoustics/speech_privacy.h"
#include "paired_cases.h"
#include "tight_field_loop.h"


#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace acoustics;

field::Zone BenchZone()
{
    field::Zone z;
    z.room.lengthFt = 120;
    z.room.widthFt = 80;
    z.room.ceilingHeightFt = 9;
    z.room.floorAbsorption = field::FloorAbsorption(field::FloorType::Carpet);
    z.room.wallAbsorption = field::TypicalWallAbsorption();
    z.ceiling = field::CeilingPreset(field::CeilingType::MineralFibreTile);
    z.plenum = field::TypicalPlenum(3);
    field::SpeakerGroup g;
    for (int b = 0; b < BandCount; ++b)
        g.powerDb[b] = 85.0 - 0.5 * b;
    g.directivity = field::Directivity::Named(field::Pattern::Wide);
    g.heightFt = 9;
    for (int ix = 0; ix < 12; ++ix)
        for (int iy = 0; iy < 10; ++iy)
            g.speakers.push_back({5.0 + 10.0 * ix, 4.0 + 8.0 * iy, 0});
    z.groups.push_back(g);
    return z;
}

const field::Grid BenchGrid{0.5, 0.5, 1.0, 120, 80};

void BM_SoundFieldZone120Speakers(benchmark::State& state)
{
    const field::Zone z = BenchZone();
    for (auto _ : state) {
        field::Prediction p = field::PredictGrid(z, BenchGrid);
        benchmark::DoNotOptimize(p ? p->dBA.data() : nullptr);
    }
}
BENCHMARK(BM_SoundFieldZone120Speakers)->Unit(benchmark::kMillisecond);

void BM_AnchorSoundFieldBareLoop(benchmark::State& state)
{
    const field::Zone z = BenchZone();
    const auto& speakers = z.groups[0].speakers;
    std::vector<float> xs, ys, power(BandCount);
    for (const auto& s : speakers) {
        xs.push_back(float(s.xFt));
        ys.push_back(float(s.yFt));
    }
    for (int b = 0; b < BandCount; ++b)
        power[b] = float(LevelToEnergy(z.groups[0].powerDb[b]));
    const float h2 = 25.0f;
    std::vector<float> out(size_t(BenchGrid.nx) * BenchGrid.ny * BandCount);
    for (auto _ : state) {
        size_t k = 0;
        for (int iy = 0; iy < BenchGrid.ny; ++iy)
            for (int ix = 0; ix < BenchGrid.nx; ++ix, ++k) {
                const float x = 0.5f + ix, y = 0.5f + iy;
                float acc[BandCount] = {};
                for (size_t s = 0; s < xs.size(); ++s) {
                    const float dx = x - xs[s], dy = y - ys[s];
                    const float inv = 1.0f / (dx * dx + dy * dy + h2);
                    for (int b = 0; b < BandCount; ++b)
                        acc[b] += power[b] * inv;
                }
                std::copy(acc, acc + BandCount, out.begin() + k * BandCount);
            }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AnchorSoundFieldBareLoop)->Unit(benchmark::kMillisecond);

// The flat room's field of the same zone (goal: under 10 ms, within 2x its
// anchor): the speakers in a furnished office, their images in the floor
// and the ceiling and in the zone's walls, the furniture's scattered field.
void BM_FlatRoomFieldZone120Speakers(benchmark::State& state)
{
    const field::Zone z = BenchZone();
    for (auto _ : state) {
        field::Prediction p = field::PredictGrid(z, BenchGrid);
        benchmark::DoNotOptimize(p ? p->dBA.data() : nullptr);
        if (!p.ok()) state.SkipWithError("no prediction");
    }
}
BENCHMARK(BM_FlatRoomFieldZone120Speakers)->Unit(benchmark::kMillisecond);

// Its anchor, the floor of the same sums (tight_field_loop.h), in the same
// iterations, alternating (paired_cases.h: median CPU times; "ratio": the
// field's time over the floor's; goal: 2 or less): at every point, the zone's 120 speakers in every band
// with one distance law, four speakers a division, the bands in registers;
// and the image paths between the floor and the ceiling that the field
// folds into its table of a speaker's field, summed once for each of the
// table's 1,024 steps (each path 1 / (d^2 + v^2) times its twenty band
// factors). It leaves out what the field also does (the walls' images near
// the walls, the directivity, the furniture's loss and its scattered field,
// the plenum, the A-weighted level), so it is a floor, not a copy.
void BM_FlatRoomFieldAgainstTightLoop(benchmark::State& state)
{
    const field::Zone z = BenchZone();
    const field::SpeakerGroup& g = z.groups[0];
    const double listenerM = z.listenerHeightFt * field::MetresPerFoot;
    const field::FlatRoomField paths(field::FlatRoomOf(z), field::FlatSourceOf(g), listenerM);
    const int images = int(paths.ImageCount());
    std::vector<float> v2(static_cast<size_t>(images));
    std::vector<float> factor(static_cast<size_t>(images) * BandCount);
    for (int k = 0; k < images; ++k) {
        const float v = float(5.0 + 8.0 * k);
        v2[size_t(k)] = v * v;
        for (int b = 0; b < BandCount; ++b)
            factor[size_t(k) * BandCount + size_t(b)] = float(LevelToEnergy(g.powerDb[b]) * std::pow(0.5, k));
    }
    constexpr int TableRows = 1024;
    std::vector<float> table(size_t(TableRows) * BandCount);
    const std::vector<benchfloor::TightGroup> groups = benchfloor::TightGroupsOf(z);
    std::vector<float> out;
    typedef float F4 __attribute__((vector_size(16)));
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 1) {
            field::Prediction p = field::PredictGrid(z, BenchGrid);
            benchmark::DoNotOptimize(p ? p->dBA.data() : nullptr);
            return p.ok();
        }
        for (int i = 0; i < TableRows; ++i) {
            const float d2 = float(i) * 0.25f;
            F4 a[5] = {};
            for (int m = 0; m < images; ++m) {
                const float inv = 1.0f / (d2 + v2[size_t(m)]);
                F4 f[5];
                std::memcpy(f, &factor[size_t(m) * BandCount], sizeof f);
                for (int q = 0; q < 5; ++q) a[q] += f[q] * inv;
            }
            std::memcpy(table.data() + size_t(i) * BandCount, a, sizeof a);
        }
        benchmark::DoNotOptimize(table.data());
        benchfloor::TightSums(groups, BenchGrid, out);
        benchmark::DoNotOptimize(out.data());
        return true;
    });
    state.counters["speakers"] = benchfloor::TightSpeakers(groups);
    state.counters["sources"] = field::SummedSources(z);  // with the walls' images the field sums near the walls
    state.counters["images"] = images;
}
BENCHMARK(BM_FlatRoomFieldAgainstTightLoop)->Unit(benchmark::kMillisecond);

std::vector<Spectrum> Locations(int n)
{
    std::vector<Spectrum> out(static_cast<size_t>(n));
    unsigned seed = 12345;
    for (auto& s : out)
        for (double& v : s) {
            seed = seed * 1103515245u + 12345u;
            v = 30.0 + double((seed >> 8) % 3000) / 100.0;
        }
    return out;
}

void BM_SpeechPrivacy1000Locations(benchmark::State& state)
{
    const std::vector<Spectrum> locations = Locations(1000);
    const Talker talker{1.0, 0.0};
    for (auto _ : state) {
        double sum = 0;
        for (const Spectrum& s : locations) {
            sum += sii::Compute(s, talker)->index;
            sum += PrivacyIndex(*ai::Compute(s, talker));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SpeechPrivacy1000Locations)->Unit(benchmark::kMillisecond);

void BM_AnchorSpeechPrivacyBareLoop(benchmark::State& state)
{
    const std::vector<Spectrum> locations = Locations(1000);
    double width[sii::BandCount], spread[sii::BandCount][sii::BandCount];
    for (int i = 0; i < sii::BandCount; ++i) {
        width[i] = 10.0 * std::log10(sii::Centre[i]) - 6.353;
        for (int k = 0; k < i; ++k)
            spread[i][k] = 3.32 * std::log10(0.89 * sii::Centre[i] / sii::Centre[k]);
    }
    const double ln10 = std::log(10.0) / 10.0;
    for (auto _ : state) {
        double sum = 0;
        for (const Spectrum& s : locations) {
            double n[sii::BandCount], b[sii::BandCount], c[sii::BandCount];
            for (int i = 0; i < sii::BandCount; ++i) {
                n[i] = s[2 + i] - width[i];
                b[i] = std::max(n[i], sii::NormalSpeech[i] - 24.0);
                c[i] = -80.0 + 0.6 * (b[i] + width[i]);
            }
            for (int i = 0; i < sii::BandCount; ++i) {
                double e = std::exp(ln10 * n[i]);
                for (int k = 0; k < i; ++k)
                    e += std::exp(ln10 * (b[k] + c[k] * spread[i][k]));
                const double d = std::max(10.0 * std::log10(e), sii::InternalNoise[i]);
                sum += sii::Importance[i] * std::clamp((sii::NormalSpeech[i] - d + 15.0) / 30.0, 0.0, 1.0);
            }
            for (int i = 0; i < ai::BandCount; ++i)
                sum += ai::WeightPerDb[i] * std::clamp(ai::NormalVoiceBandLevels[i] + 12.0 - s[3 + i], 0.0, 30.0);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AnchorSpeechPrivacyBareLoop)->Unit(benchmark::kMillisecond);

QByteArray MeasurementFile(int n)
{
    QByteArray text = MeasurementHeader().toUtf8() + '\n';
    const std::vector<Spectrum> locations = Locations(n);
    for (int i = 0; i < n; ++i) {
        text += "\"Location " + QByteArray::number(i + 1) + ", open plan\"";
        for (double v : locations[size_t(i)])
            text += ',' + QByteArray::number(v, 'f', 1);
        text += '\n';
    }
    return text;
}

// The file of 1,000 locations in dir; the benchmark fails when it cannot be written.
QString WriteMeasurementFile(const QTemporaryDir& dir, benchmark::State& state)
{
    const QString path = dir.filePath(QStringLiteral("meas.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(MeasurementFile(1000)) < 0)
        state.SkipWithError("cannot write the file");
    return path;
}

void BM_ReadMeasurementCsv1000Locations(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteMeasurementFile(dir, state);
    for (auto _ : state) {
        MeasurementRead r = ReadMeasurementFile(path);
        if (!r.ok() || r->size() != 1000)
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(r ? r->data() : nullptr);
    }
}
BENCHMARK(BM_ReadMeasurementCsv1000Locations)->Unit(benchmark::kMillisecond);

void BM_AnchorRawReadMeasurementCsv(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteMeasurementFile(dir, state);
    for (auto _ : state) {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        QByteArray bytes = in.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_AnchorRawReadMeasurementCsv)->Unit(benchmark::kMillisecond);

} // namespace
