#include "acoustics/sound_field.h"

#include "platform/vector_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>

namespace acoustics::field {

namespace {

constexpr double SquareMetresPerSquareFoot = MetresPerFoot * MetresPerFoot;
constexpr double MinCoverageDeg = 10.0;
// Steps of the per-group tables over c = cos^2(theta) = h^2/(d^2 + h^2) in
// 0 .. 1 (no square root in the sums; linear interpolation between steps is
// exact for an omnidirectional source and within 0.05 dB elsewhere).
constexpr int TableSteps = 1024;
constexpr int MaxGridPoints = 4'000'000;

bool Finite(const Spectrum& s)
{
    return std::all_of(s.begin(), s.end(), [](double v) { return std::isfinite(v); });
}

bool Within(const Spectrum& s, double lo, double hi)
{
    return std::all_of(s.begin(), s.end(), [&](double v) { return std::isfinite(v) && v >= lo && v <= hi; });
}

} // namespace

Directivity Directivity::Uniform(double coverageDeg)
{
    Directivity d;
    d.coverageDeg.fill(coverageDeg);
    return d;
}

Directivity Directivity::Named(Pattern p)
{
    switch (p) {
    case Pattern::Omni: return Uniform(360);
    case Pattern::Hemisphere: return Uniform(180);
    case Pattern::Wide: return Uniform(120);
    case Pattern::Narrow: return Uniform(60);
    }
    return Uniform(180);
}

double PatternExponent(double coverageDeg)
{
    const double c = std::clamp(coverageDeg, MinCoverageDeg, 360.0);
    if (c >= 180.0)
        return 0.0;
    const double half = c / 2.0 * std::numbers::pi / 180.0;
    return std::log(0.25) / std::log(std::cos(half));
}

double AxialQ(double coverageDeg)
{
    if (coverageDeg >= 360.0)
        return 1.0;
    return 2.0 * (PatternExponent(coverageDeg) + 1.0);
}

Spectrum FromOctaves(const std::array<double, 7>& o)
{
    // Octave centres are the bands 125 Hz (1), 250 (4), ... 8 kHz (19).
    Spectrum s{};
    for (int b = 0; b < BandCount; ++b) {
        if (b <= 1) {
            s[b] = o[0];
            continue;
        }
        const int k = (b - 1) / 3;
        const int r = (b - 1) % 3;
        s[b] = r == 0 ? o[k] : o[k] + (o[k + 1] - o[k]) * r / 3.0;
    }
    return s;
}

Ceiling CeilingPreset(CeilingType t)
{
    switch (t) {
    case CeilingType::MineralFibreTile:
        return {QStringLiteral("Mineral-fibre tile"),
                FromOctaves({0.30, 0.32, 0.52, 0.72, 0.80, 0.78, 0.75}),
                FromOctaves({9, 12, 15, 18, 21, 24, 25}), 0.0, true};
    case CeilingType::FibreglassTile:
        return {QStringLiteral("Fibreglass tile"),
                FromOctaves({0.50, 0.75, 0.95, 0.99, 0.99, 0.99, 0.99}),
                FromOctaves({2, 3, 4, 5, 6, 7, 8}), 0.0, true};
    case CeilingType::Gypsum:
        return {QStringLiteral("Gypsum board"),
                FromOctaves({0.29, 0.10, 0.05, 0.04, 0.07, 0.09, 0.09}),
                FromOctaves({15, 20, 26, 30, 28, 30, 35}), 0.0, true};
    case CeilingType::Open:
        return {QStringLiteral("Open ceiling"),
                FromOctaves({0.05, 0.06, 0.07, 0.08, 0.08, 0.08, 0.08}),
                FromOctaves({0, 0, 0, 0, 0, 0, 0}), 0.0, true};
    }
    return CeilingPreset(CeilingType::MineralFibreTile);
}

Spectrum FloorAbsorption(FloorType t)
{
    if (t == FloorType::Carpet)
        return FromOctaves({0.05, 0.10, 0.20, 0.35, 0.50, 0.60, 0.60});
    return FromOctaves({0.02, 0.03, 0.03, 0.03, 0.03, 0.02, 0.02});
}

Spectrum TypicalWallAbsorption()
{
    return FromOctaves({0.10, 0.08, 0.06, 0.06, 0.07, 0.08, 0.08});
}

Plenum TypicalPlenum(double depthFt)
{
    Plenum p;
    p.depthFt = depthFt;
    p.deckReflection.fill(0.9);
    p.excessDbPerFt = FromOctaves({0.05, 0.08, 0.12, 0.18, 0.25, 0.35, 0.45});
    return p;
}

double RoomConstant(double surfaceM2, double meanAbsorption)
{
    const double a = std::clamp(meanAbsorption, 0.01, 0.99);
    return surfaceM2 * a / (1.0 - a);
}

Spectrum RoomConstants(const Room& room, const Ceiling& ceiling)
{
    const double plan = room.lengthFt * room.widthFt * SquareMetresPerSquareFoot;
    const double walls = 2.0 * (room.lengthFt + room.widthFt) * room.ceilingHeightFt * SquareMetresPerSquareFoot;
    const double total = 2.0 * plan + walls;
    Spectrum r{};
    for (int b = 0; b < BandCount; ++b) {
        const double mean = (plan * ceiling.absorption[b] + plan * room.floorAbsorption[b]
                             + walls * room.wallAbsorption[b]) / total;
        r[b] = RoomConstant(total, mean);
    }
    return r;
}

double Map::BandLevel(int point, int band) const
{
    return EnergyToLevel(bandEnergy[size_t(point) * BandCount + band]);
}

QString ZoneError(const Zone& zone)
{
    const double listener = zone.listenerHeightFt;
    const Room& room = zone.room;
    if (!std::isfinite(listener) || listener < 0)
        return QStringLiteral("The listener height must be 0 ft or more.");
    if (!std::isfinite(room.ceilingHeightFt) || room.ceilingHeightFt <= listener)
        return QStringLiteral("The ceiling must be above the listener.");
    if (zone.reverberant && (!(room.lengthFt > 0) || !(room.widthFt > 0)
                             || !std::isfinite(room.lengthFt) || !std::isfinite(room.widthFt)))
        return QStringLiteral("The room needs a length and a width above 0 ft.");
    if (!Within(zone.ceiling.absorption, 0, 1) || !Within(room.floorAbsorption, 0, 1) || !Within(room.wallAbsorption, 0, 1))
        return QStringLiteral("Absorption coefficients must be between 0 and 1.");
    if (!Within(zone.ceiling.transmissionLossDb, 0, 100))
        return QStringLiteral("The ceiling's transmission loss must be between 0 and 100 dB.");
    if (!std::isfinite(zone.ceiling.offsetDb))
        return QStringLiteral("The ceiling's calibration offset is not a number.");
    const Plenum& p = zone.plenum;
    for (const SpeakerGroup& g : zone.groups) {
        if (!Within(g.powerDb, -50, 200) || !Finite(g.directivity.coverageDeg))
            return QStringLiteral("A speaker's sound power or coverage is missing or out of range.");
        if (!std::isfinite(g.heightFt))
            return QStringLiteral("A speaker has no mounting height.");
        for (const Speaker& s : g.speakers)
            if (!std::isfinite(s.xFt) || !std::isfinite(s.yFt) || !std::isfinite(s.gainDb))
                return QStringLiteral("A speaker has no position or gain.");
        if (g.mounting == Mounting::FacingDown) {
            if (g.heightFt <= listener)
                return QStringLiteral("A speaker facing down must be above the listener.");
        } else {
            if (!std::isfinite(p.depthFt) || !(p.depthFt > 0))
                return QStringLiteral("The plenum needs a depth above 0 ft.");
            if (g.heightFt < room.ceilingHeightFt || g.heightFt >= room.ceilingHeightFt + p.depthFt)
                return QStringLiteral("A speaker facing up must be in the plenum, between the ceiling and the deck.");
            if (!Within(p.deckReflection, 0, 1) || !Within(p.excessDbPerFt, 0, 10))
                return QStringLiteral("The plenum's deck reflection or attenuation is out of range.");
        }
    }
    return {};
}

namespace {

// One group ready for the sums: F_b(c) per band over c = cos^2(theta) on a
// table, with the model's power and the ceiling offset folded in, and each
// speaker's gain as a factor. Row i of the table holds the twenty values at
// step i, then the twenty slopes to step i + 1, side by side in memory.
constexpr int RowFloats = 2 * BandCount;

struct PreparedGroup {
    float h = 1, h2 = 1;  // vertical distance (ft) from the (image) source to the listener plane
    std::shared_ptr<const std::vector<float>> table;
    std::vector<float> xs, ys, gains;
};

struct Prepared {
    std::vector<PreparedGroup> groups;
    std::array<float, BandCount> reverberant{};  // energy added at every point
};

// Everything a group's table is made of, as numbers: two groups with the
// same key have the same table.
std::vector<double> TableKey(const Zone& zone, const SpeakerGroup& g, double h, const Spectrum& power,
                             const Spectrum& reachesRoom)
{
    std::vector<double> k;
    k.reserve(4 + 4 * BandCount);
    k.push_back(g.mounting == Mounting::FacingUpPlenum ? 1.0 : 0.0);
    k.push_back(zone.direct ? 1.0 : 0.0);
    k.push_back(h);
    for (int b = 0; b < BandCount; ++b) {
        k.push_back(power[b] * reachesRoom[b]);
        k.push_back(g.directivity.coverageDeg[b]);
        k.push_back(g.mounting == Mounting::FacingUpPlenum ? zone.plenum.excessDbPerFt[b] : 0.0);
    }
    return k;
}

} // namespace

struct TableCache::Entry {
    std::vector<double> key;
    std::shared_ptr<const std::vector<float>> table;
};

TableCache::TableCache() = default;
TableCache::~TableCache() = default;

namespace {

// Most tables a cache keeps (80 KB each).
constexpr std::size_t MaxCachedTables = 64;

// The table of a group whose (image) source is h ft above the listener.
// Each value is Q g(theta) / (4 pi r^2) with g = cos^n and r^2 = h^2 / c,
// times the excess attenuation along the plenum for the horizontal run
// h sqrt((1 - c) / c): both factors are powers, so one exp gives their
// product. Row i is filled when step i + 1 is known (its slope).
std::shared_ptr<const std::vector<float>> BuildTable(const Zone& zone, const SpeakerGroup& g, double h,
                                                     const Spectrum& power, const Spectrum& reachesRoom)
{
    const bool plenum = g.mounting == Mounting::FacingUpPlenum;
    const double hM = h * MetresPerFoot;
    const double fourPi = 4.0 * std::numbers::pi;
    auto table = std::make_shared<std::vector<float>>(size_t(TableSteps) * RowFloats, 0.0f);
    if (!zone.direct)
        return table;
    std::array<double, BandCount> exponent{}, excess{}, factor{};
    for (int b = 0; b < BandCount; ++b) {
        exponent[size_t(b)] = PatternExponent(g.directivity.coverageDeg[b]) / 2.0 + 1.0;
        // 10^(-a x / 10) = e^(-a x ln10 / 10)
        excess[size_t(b)] = plenum ? zone.plenum.excessDbPerFt[b] * std::numbers::ln10 / 10.0 : 0.0;
        factor[size_t(b)] = power[b] * reachesRoom[b] * AxialQ(g.directivity.coverageDeg[b]) / (fourPi * hM * hM);
    }
    // ln c and sqrt((1 - c) / c) at every step, the same for every table
    static const std::vector<std::array<double, 2>> steps = [] {
        std::vector<std::array<double, 2>> v(TableSteps + 1);
        for (int i = 1; i <= TableSteps; ++i) {
            const double c = double(i) / TableSteps;
            v[size_t(i)] = {std::log(c), std::sqrt((1.0 - c) / c)};
        }
        return v;
    }();
    float* out = table->data();
    std::array<double, BandCount> previous{};  // step 0: c = 0, nothing reaches
    for (int i = 1; i <= TableSteps; ++i) {
        const double logC = steps[size_t(i)][0];
        const double horizontal = plenum ? h * steps[size_t(i)][1] : 0.0;
        float* row = out + size_t(i - 1) * RowFloats;
        for (int b = 0; b < BandCount; ++b) {
            const double v = factor[size_t(b)] * std::exp(exponent[size_t(b)] * logC - excess[size_t(b)] * horizontal);
            const double u = previous[size_t(b)];
            row[b] = float(u);
            row[BandCount + b] = float(v - u);
            previous[size_t(b)] = v;
        }
    }
    return table;
}

Prepared Prepare(const Zone& zone, TableCache* cache)
{
    Prepared out;
    Spectrum roomConstant{};
    if (zone.reverberant)
        roomConstant = RoomConstants(zone.room, zone.ceiling);
    const double offset = LevelToEnergy(zone.ceiling.offsetDb);

    for (const SpeakerGroup& g : zone.groups) {
        PreparedGroup pg;
        const bool plenum = g.mounting == Mounting::FacingUpPlenum;
        const double deck = zone.room.ceilingHeightFt + zone.plenum.depthFt;
        const double h = plenum ? (2.0 * deck - g.heightFt) - zone.listenerHeightFt
                                : g.heightFt - zone.listenerHeightFt;
        pg.h = float(h);
        pg.h2 = float(h * h);

        // Energy per band leaving the source towards the room (watts in pW)
        // and the share of it reaching the room.
        Spectrum power{}, reachesRoom{};
        for (int b = 0; b < BandCount; ++b) {
            power[b] = LevelToEnergy(g.powerDb[b]) * offset;
            reachesRoom[b] = plenum ? zone.plenum.deckReflection[b] * LevelToEnergy(-zone.ceiling.transmissionLossDb[b]) : 1.0;
        }

        std::vector<double> key;
        if (cache) {
            key = TableKey(zone, g, h, power, reachesRoom);
            for (const auto& e : cache->entries)
                if (e->key == key) {
                    pg.table = e->table;
                    break;
                }
        }
        if (!pg.table) {
            pg.table = BuildTable(zone, g, h, power, reachesRoom);
            if (cache && cache->entries.size() < MaxCachedTables) {
                auto e = std::make_unique<TableCache::Entry>();
                e->key = std::move(key);
                e->table = pg.table;
                cache->entries.push_back(std::move(e));
            }
        }

        double gainSum = 0.0;
        for (const Speaker& s : g.speakers) {
            pg.xs.push_back(float(s.xFt));
            pg.ys.push_back(float(s.yFt));
            const double gain = LevelToEnergy(s.gainDb);
            pg.gains.push_back(float(gain));
            gainSum += gain;
        }
        if (zone.reverberant && g.feedsRoom)
            for (int b = 0; b < BandCount; ++b)
                out.reverberant[b] += float(gainSum * power[b] * reachesRoom[b] * 4.0 / roomConstant[b]);
        out.groups.push_back(std::move(pg));
    }
    return out;
}

// Four bands at a time (GCC/Clang vector extension): the twenty bands are
// five such vectors, kept in registers over the speakers of a point.
typedef float Bands4 __attribute__((vector_size(16)));
static_assert(BandCount % 4 == 0);

inline Bands4 Load4(const float* p)
{
    Bands4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Adds the direct energy of every speaker at (x, y) to acc: first the table
// steps and weights of a run of speakers (a loop of multiplications and one
// division that the compiler vectorises), then their band sums.
constexpr size_t Run = 128;

inline void AccumulateDirect(const Prepared& p, float x, float y, float* acc)
{
    Bands4 s0 = Load4(acc), s1 = Load4(acc + 4), s2 = Load4(acc + 8), s3 = Load4(acc + 12), s4 = Load4(acc + 16);
    alignas(32) float wv[Run], wf[Run];
    alignas(32) int row[Run];
    for (const PreparedGroup& g : p.groups) {
        const float* table = g.table->data();
        const float scale = g.h2 * float(TableSteps);
        for (size_t first = 0; first < g.xs.size(); first += Run) {
            const size_t count = std::min(Run, g.xs.size() - first);
            const float* xs = g.xs.data() + first;
            const float* ys = g.ys.data() + first;
            const float* gains = g.gains.data() + first;
            for (size_t s = 0; s < count; ++s) {
                const float dx = x - xs[s];
                const float dy = y - ys[s];
                const float u = scale / (dx * dx + dy * dy + g.h2);
                const int i = std::min(int(u), TableSteps - 1);
                row[s] = i * RowFloats;
                wv[s] = gains[s];
                wf[s] = gains[s] * (u - float(i));
            }
            for (size_t s = 0; s < count; ++s) {
                const float* v = table + row[s];
                const float* sl = v + BandCount;
                const float a = wv[s];
                const float b = wf[s];
                s0 += a * Load4(v) + b * Load4(sl);
                s1 += a * Load4(v + 4) + b * Load4(sl + 4);
                s2 += a * Load4(v + 8) + b * Load4(sl + 8);
                s3 += a * Load4(v + 12) + b * Load4(sl + 12);
                s4 += a * Load4(v + 16) + b * Load4(sl + 16);
            }
        }
    }
    std::memcpy(acc, &s0, sizeof s0);
    std::memcpy(acc + 4, &s1, sizeof s1);
    std::memcpy(acc + 8, &s2, sizeof s2);
    std::memcpy(acc + 12, &s3, sizeof s3);
    std::memcpy(acc + 16, &s4, sizeof s4);
}

// 10 log10(e) for an energy summed in floats (the float logarithm: a map
// has thousands of points).
inline float FloatLevel(float energy)
{
    constexpr float TenOverLn10 = float(10.0 / std::numbers::ln10);
    return energy > 0.0f ? TenOverLn10 * std::log(energy) : -std::numeric_limits<float>::infinity();
}

} // namespace

Prediction PredictGrid(const Zone& zone, const Grid& grid, TableCache* cache)
{
    Prediction out;
    if (QString e = ZoneError(zone); !e.isEmpty())
        return {{}, e};
    if (grid.nx < 1 || grid.ny < 1 || double(grid.nx) * grid.ny > MaxGridPoints
        || !(grid.stepFt > 0) || !std::isfinite(grid.stepFt) || !std::isfinite(grid.x0Ft) || !std::isfinite(grid.y0Ft))
        return {{}, QStringLiteral("The grid is empty or too large.")};
    // the sums run on 128-bit vectors: a drawing just before may have left
    // the wide registers' upper halves in use, which slows them threefold
    platform::ClearWideVectorUpperHalves();
    const Prepared p = Prepare(zone, cache);
    const Spectrum& aw = AWeighting();
    std::array<float, BandCount> aEnergy{};
    for (int b = 0; b < BandCount; ++b)
        aEnergy[b] = float(LevelToEnergy(aw[b]));

    Map& m = out.map;
    m.grid = grid;
    const size_t points = size_t(grid.nx) * size_t(grid.ny);
    // filled point by point: reserved, not zeroed first (a large zone's
    // bands are megabytes)
    m.bandEnergy.reserve(points * BandCount);
    m.dBA.resize(points);
    size_t k = 0;
    for (int iy = 0; iy < grid.ny; ++iy) {
        const float y = float(grid.y0Ft + iy * grid.stepFt);
        for (int ix = 0; ix < grid.nx; ++ix, ++k) {
            const float x = float(grid.x0Ft + ix * grid.stepFt);
            alignas(32) float acc[BandCount];
            std::copy(p.reverberant.begin(), p.reverberant.end(), acc);
            AccumulateDirect(p, x, y, acc);
            float a = 0.0f;
            for (int b = 0; b < BandCount; ++b)
                a += acc[b] * aEnergy[b];
            m.bandEnergy.insert(m.bandEnergy.end(), acc, acc + BandCount);
            m.dBA[k] = FloatLevel(a);
        }
    }
    return out;
}

Spectrum PredictPoint(const Zone& zone, double xFt, double yFt, QString* error)
{
    const std::vector<Spectrum> levels = PredictPoints(zone, {{xFt, yFt}}, error);
    if (!levels.empty())
        return levels.front();
    Spectrum none{};
    none.fill(-std::numeric_limits<double>::infinity());
    return none;
}

std::vector<Spectrum> PredictPoints(const Zone& zone, const std::vector<std::array<double, 2>>& points, QString* error)
{
    QString e = ZoneError(zone);
    for (const auto& pt : points)
        if (e.isEmpty() && (!std::isfinite(pt[0]) || !std::isfinite(pt[1])))
            e = QStringLiteral("The point has no position.");
    if (error)
        *error = e;
    if (!e.isEmpty())
        return {};
    platform::ClearWideVectorUpperHalves();
    const Prepared p = Prepare(zone, nullptr);
    std::vector<Spectrum> out;
    out.reserve(points.size());
    for (const auto& pt : points) {
        float acc[BandCount];
        std::copy(p.reverberant.begin(), p.reverberant.end(), acc);
        AccumulateDirect(p, float(pt[0]), float(pt[1]), acc);
        Spectrum levels{};
        for (int b = 0; b < BandCount; ++b)
            levels[b] = EnergyToLevel(acc[b]);
        out.push_back(levels);
    }
    return out;
}

MapStats Statistics(const std::vector<float>& levels)
{
    MapStats s;
    if (levels.empty())
        return s;
    double sum = 0;
    s.min = s.max = levels.front();
    for (float v : levels) {
        sum += v;
        s.min = std::min(s.min, double(v));
        s.max = std::max(s.max, double(v));
    }
    s.mean = sum / double(levels.size());
    s.spread = s.max - s.min;
    size_t within = 0;
    for (float v : levels)
        if (std::abs(v - s.mean) <= 1.0)
            ++within;
    s.withinOneDbPct = 100.0 * double(within) / double(levels.size());
    return s;
}

} // namespace acoustics::field
