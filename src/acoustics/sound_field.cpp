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

// Steps of the per-group tables over c = cos^2(theta) = h^2/(d^2 + h^2) in
// 0 .. 1 (no square root in the sums; linear interpolation between steps is
// exact for an omnidirectional source and within 0.05 dB elsewhere).
constexpr int TableSteps = SumTableSteps;

} // namespace

namespace {

// One group ready for the sums: F_b(c) per band over c = cos^2(theta) on a
// table, with the model's power and the ceiling offset folded in, and each
// speaker's gain as a factor. Row i of the table holds the twenty values at
// step i, then the twenty slopes to step i + 1, side by side in memory.
constexpr int RowFloats = 2 * BandCount;

struct PreparedGroup {
    float h = 1, h2 = 1;  // vertical distance (ft) of the group's first path to the listener plane
    SumTable table;
    std::vector<float> xs, ys, gains;
    // Images in a wall (or a corner's two walls) matter only for points
    // nearer that wall than `reach`: x below nearX0 or above nearX1, and
    // likewise in y; a real group has them open.
    float nearX0 = std::numeric_limits<float>::infinity(), nearX1 = -std::numeric_limits<float>::infinity();
    float nearY0 = std::numeric_limits<float>::infinity(), nearY1 = -std::numeric_limits<float>::infinity();
    bool Near(float x, float y) const { return (x < nearX0 || x > nearX1) && (y < nearY0 || y > nearY1); }
};

struct Prepared {
    std::vector<PreparedGroup> groups;
    std::array<float, BandCount> reverberant{};  // energy added at every point (a closed room's walls)
};

// Everything a group's table is made of, as numbers: two groups with the
// same key have the same table.
std::vector<double> TableKey(const Zone& zone, const SpeakerGroup& g, double h, const Spectrum& power)
{
    std::vector<double> k;
    k.reserve(12 + 10 * BandCount);
    k.push_back(g.mounting == Mounting::FacingUpPlenum ? 1.0 : 0.0);
    k.push_back(zone.direct ? 1.0 : 0.0);
    k.push_back(zone.reverberant ? 1.0 : 0.0);
    k.push_back(h);
    k.push_back(g.heightFt);
    k.push_back(zone.listenerHeightFt);
    k.push_back(zone.room.ceilingHeightFt);
    k.push_back(zone.plenum.depthFt);
    k.push_back(zone.furniture.densityPerM);
    for (int b = 0; b < BandCount; ++b) {
        k.push_back(power[b]);
        k.push_back(g.directivity.coverageDeg[b]);
        k.push_back(zone.plenum.excessDbPerFt[b]);
        k.push_back(zone.plenum.deckReflection[b]);
        k.push_back(zone.ceiling.transmissionLossDb[b]);
        k.push_back(zone.ceiling.absorption[b]);
        k.push_back(zone.room.floorAbsorption[b]);
        k.push_back(zone.furniture.absorption[b]);
    }
    return k;
}

} // namespace

struct TableCache::Entry {
    std::vector<double> key;
    SumTable table;
};

TableCache::TableCache() = default;
TableCache::~TableCache() = default;

namespace {

// Most tables a cache keeps (80 KB each).
constexpr std::size_t MaxCachedTables = 64;
// The flat-room field is evaluated exactly at every step up to FarSteps
// (beyond about 5.7 times the height above the listener) and at every
// NodeStride-th step nearer, interpolated in its logarithm between them
// (the field is smooth there; within 0.01 dB of the exact sum).
constexpr int NodeStride = 8;
constexpr int FarSteps = 32;

FlatPaths PathsOf(const Zone& zone)
{
    FlatPaths paths;
    paths.specular = zone.direct;
    paths.reflections = zone.reverberant;
    paths.scattered = zone.reverberant;
    return paths;
}

// The table of a group whose first path's (image) source is h ft above the
// listener: the flat-room field of one speaker times its power at the
// horizontal distance h sqrt((1 - c) / c). Row i is filled when step i + 1
// is known (its slope).
SumTable BuildTable(const Zone& zone, const SpeakerGroup& g, double h, const Spectrum& power)
{
    // every row is written below: not zeroed first
    std::shared_ptr<float[]> table = std::make_shared_for_overwrite<float[]>(size_t(TableSteps) * RowFloats);
    FlatRoom room = FlatRoomOf(zone);
    if (!zone.reverberant)
        room.furniture = EmptyRoom();  // a free source: nothing in the way either
    const PlenumLayer plenum = PlenumLayerOf(zone);
    const FlatRoomField field(room, FlatSourceOf(g), zone.listenerHeightFt * MetresPerFoot, &plenum, PathsOf(zone));
    const double hM = h * MetresPerFoot;
    auto valueAt = [&](int i) {
        const double c = double(i) / TableSteps;
        const Spectrum e = field.Energy(hM * std::sqrt((1.0 - c) / c));
        Spectrum v{};
        for (int b = 0; b < BandCount; ++b) v[b] = e[b] * power[b];
        return v;
    };
    // exact at every step far out (where c changes fastest in distance),
    // at every NodeStride-th step from FarSteps on; between two nodes a and
    // z the field runs as a (z / a)^t: the eighth root of z / a by three
    // square roots, its powers by multiplication
    static_assert(TableSteps % NodeStride == 0 && FarSteps % NodeStride == 0);
    static_assert(NodeStride == 8);
    Spectrum a{}, z{};                       // the nodes around the step (beyond FarSteps)
    Spectrum node{};                         // the last node's value
    std::array<double, BandCount> ratio{};   // per band: (z / a)^(1/8)
    std::array<double, BandCount> raised{};  // the ratio to the step's power
    std::array<bool, BandCount> linear{};    // a node without energy: linear between them
    float* out = table.get();
    std::array<double, BandCount> previous{};  // step 0: c = 0, infinitely far, nothing
    for (int i = 1; i <= TableSteps; ++i) {
        const int k = i % NodeStride;
        Spectrum v;
        if (i <= FarSteps) {
            v = valueAt(i);
        } else {
            if (k == 1) {
                a = node;
                z = valueAt(i - 1 + NodeStride);
                for (int b = 0; b < BandCount; ++b) {
                    linear[size_t(b)] = !(a[b] > 0 && z[b] > 0);
                    ratio[size_t(b)] = linear[size_t(b)] ? 0.0 : std::sqrt(std::sqrt(std::sqrt(z[b] / a[b])));
                    raised[size_t(b)] = 1.0;
                }
            }
            if (k == 0) {
                v = z;
            } else {
                const double t = double(k) / NodeStride;
                for (int b = 0; b < BandCount; ++b) {
                    raised[size_t(b)] *= ratio[size_t(b)];
                    v[b] = linear[size_t(b)] ? a[b] + (z[b] - a[b]) * t : a[b] * raised[size_t(b)];
                }
            }
        }
        if (k == 0) node = v;
        float* row = out + size_t(i - 1) * RowFloats;
        for (int b = 0; b < BandCount; ++b) {
            const double u = previous[size_t(b)];
            row[b] = float(u);
            row[BandCount + b] = float(v[b] - u);
            previous[size_t(b)] = v[b];
        }
    }
    return table;
}

// How far from a speaker its table (the A-weighted energy of its bands)
// stays above WallImageFloor of its value straight below it, in feet.
constexpr float WallImageFloor = 0.05f;  // -13 dB

double TableReachFt(const PreparedGroup& g)
{
    const float* t = g.table.get();
    const float* top = t + size_t(TableSteps - 1) * RowFloats;  // step 1023 and its slope to 1024
    const Spectrum& aw = AWeighting();
    std::array<float, BandCount> weight{};
    for (int b = 0; b < BandCount; ++b) weight[size_t(b)] = float(LevelToEnergy(aw[b]));
    float peak = 0;
    for (int b = 0; b < BandCount; ++b) peak += weight[size_t(b)] * (top[b] + top[BandCount + b]);
    for (int i = 1; i < TableSteps; ++i) {
        const float* row = t + size_t(i) * RowFloats;  // the value at step i
        float sum = 0;
        for (int b = 0; b < BandCount; ++b) sum += weight[size_t(b)] * row[b];
        if (peak > 0 && sum >= WallImageFloor * peak) {
            const double c = double(i) / TableSteps;
            return double(g.h) * std::sqrt((1.0 - c) / c);
        }
    }
    return 0.0;
}

// The images of a group's speakers in the walls of the room's bounding
// rectangle (x in 0 .. length, y in 0 .. width): in each wall closer than
// the speaker's reach, and in both walls of a corner when both are; the
// walls reflect 1 - their absorption per band (a table scaled by it). One
// group a wall (or corner), summed only at the points within the reach of
// it: an image farther away is below WallImageFloor of a speaker's peak.
// Speakers outside the room have none.
void AddWallImages(const Zone& zone, const PreparedGroup& g, std::vector<PreparedGroup>& groups)
{
    const float L = float(zone.room.lengthFt), W = float(zone.room.widthFt);
    const float reach = float(TableReachFt(g));
    if (!(reach > 0)) return;
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // the tables of one and of two reflections: each row of the speaker's
    // table times the walls' reflection per band (values and slopes alike)
    SumTable tables[2];
    for (int order = 1; order <= 2; ++order) {
        alignas(32) float factor[RowFloats];
        for (int j = 0; j < RowFloats; ++j) {
            const double rho = 1.0 - std::clamp(zone.room.wallAbsorption[j % BandCount], 0.0, 1.0);
            factor[j] = float(order == 1 ? rho : rho * rho);
        }
        const float* from = g.table.get();
        constexpr size_t size = size_t(TableSteps) * RowFloats;
        std::shared_ptr<float[]> table = std::make_shared_for_overwrite<float[]>(size);
        float* to = table.get();
        for (size_t i = 0; i < size; i += RowFloats)
            for (int j = 0; j < RowFloats; ++j) to[i + size_t(j)] = from[i + size_t(j)] * factor[j];
        tables[order - 1] = std::move(table);
    }
    // walls: x = 0, x = L, y = 0, y = W; a corner is one x wall and one y wall
    auto wallGroup = [&](int xWall, int yWall) {
        PreparedGroup im;
        im.h = g.h;
        im.h2 = g.h2;
        im.table = tables[(xWall >= 0 && yWall >= 0) ? 1 : 0];
        // a point needs the group when it is within reach of its wall(s)
        im.nearX0 = xWall == 0 ? reach : (xWall == 1 ? -Inf : Inf);
        im.nearX1 = xWall == 1 ? L - reach : (xWall == 0 ? Inf : -Inf);
        im.nearY0 = yWall == 0 ? reach : (yWall == 1 ? -Inf : Inf);
        im.nearY1 = yWall == 1 ? W - reach : (yWall == 0 ? Inf : -Inf);
        for (size_t k = 0; k < g.xs.size(); ++k) {
            const float x = g.xs[k], y = g.ys[k];
            if (!(x >= 0 && x <= L && y >= 0 && y <= W)) continue;  // outside the room: none
            const float dx = xWall == 0 ? x : L - x, dy = yWall == 0 ? y : W - y;
            if ((xWall >= 0 && dx >= reach) || (yWall >= 0 && dy >= reach)) continue;
            im.xs.push_back(xWall < 0 ? x : (xWall == 0 ? -x : 2.0f * L - x));
            im.ys.push_back(yWall < 0 ? y : (yWall == 0 ? -y : 2.0f * W - y));
            im.gains.push_back(g.gains[k]);
        }
        if (!im.xs.empty()) groups.push_back(std::move(im));
    };
    for (int xWall : {0, 1}) wallGroup(xWall, -1);
    for (int yWall : {0, 1}) wallGroup(-1, yWall);
    for (int xWall : {0, 1})
        for (int yWall : {0, 1}) wallGroup(xWall, yWall);
}

Prepared Prepare(const Zone& zone, TableCache* cache)
{
    Prepared out;
    const double offset = LevelToEnergy(zone.ceiling.offsetDb);

    for (const SpeakerGroup& g : zone.groups) {
        PreparedGroup pg;
        const bool inPlenum = g.mounting == Mounting::FacingUpPlenum;
        const double deck = zone.room.ceilingHeightFt + zone.plenum.depthFt;
        const double h = inPlenum ? (2.0 * deck - g.heightFt) - zone.listenerHeightFt
                                  : g.heightFt - zone.listenerHeightFt;
        pg.h = float(h);
        pg.h2 = float(h * h);

        // Energy per band leaving the source (watts in pW).
        Spectrum power{};
        for (int b = 0; b < BandCount; ++b)
            power[b] = LevelToEnergy(g.powerDb[b]) * offset;

        std::vector<double> key;
        if (cache) {
            key = TableKey(zone, g, h, power);
            for (const auto& e : cache->entries)
                if (e->key == key) {
                    pg.table = e->table;
                    break;
                }
        }
        if (!pg.table) {
            pg.table = BuildTable(zone, g, h, power);
            if (cache && cache->entries.size() < MaxCachedTables) {
                auto e = std::make_unique<TableCache::Entry>();
                e->key = std::move(key);
                e->table = pg.table;
                cache->entries.push_back(std::move(e));
            }
        }

        for (const Speaker& s : g.speakers) {
            pg.xs.push_back(float(s.xFt));
            pg.ys.push_back(float(s.yFt));
            pg.gains.push_back(float(LevelToEnergy(s.gainDb)));
        }
        const bool closed = zone.reverberant && g.feedsRoom && zone.room.lengthFt > 0 && zone.room.widthFt > 0;
        std::vector<PreparedGroup> images;
        if (closed)
            AddWallImages(zone, pg, images);
        out.groups.push_back(std::move(pg));
        for (PreparedGroup& im : images)
            out.groups.push_back(std::move(im));
    }
    return out;
}

// The sums of the sources at a point, band energies in registers over
// them: first the table steps and weights of a run of sources (a loop of
// multiplications and one division that the compiler vectorises, four or
// eight sources a division), then their band sums. Two forms of the
// twenty bands' registers do the same operations on each band in the same
// order, so they give the same sums to the last bit: the wide one only
// does eight bands an instruction where the processor has 256-bit vectors.
// Multiplications and additions only (no fused multiply-add, which would
// round once instead of twice).
constexpr size_t Run = 128;
static_assert(BandCount == 20);

typedef float Bands4 __attribute__((vector_size(16)));

// The twenty bands as five 128-bit vectors.
struct Narrow {
    Bands4 s[5];
    [[gnu::always_inline]] inline void Load(const float* from) { std::memcpy(s, from, sizeof s); }
    [[gnu::always_inline]] inline void Add(float a, float b, const float* v)
    {
        const float* sl = v + BandCount;
        for (int q = 0; q < 5; ++q) {
            Bands4 x, y;
            std::memcpy(&x, v + 4 * q, sizeof x);
            std::memcpy(&y, sl + 4 * q, sizeof y);
            s[q] += a * x + b * y;
        }
    }
    [[gnu::always_inline]] inline void Store(float* to) const { std::memcpy(to, s, sizeof s); }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SOUNDMASK_WIDE_SUMS 1
typedef float Bands8 __attribute__((vector_size(32)));

// The twenty bands as 8 + 8 + 4 (used only in code built for 256-bit vectors).
struct Wide {
    Bands8 s0, s1;
    Bands4 s2;
    [[gnu::always_inline]] inline void Load(const float* from)
    {
        std::memcpy(&s0, from, sizeof s0);
        std::memcpy(&s1, from + 8, sizeof s1);
        std::memcpy(&s2, from + 16, sizeof s2);
    }
    [[gnu::always_inline]] inline void Add(float a, float b, const float* v)
    {
        const float* sl = v + BandCount;
        Bands8 v0, v1, l0, l1;
        Bands4 v2, l2;
        std::memcpy(&v0, v, sizeof v0);
        std::memcpy(&v1, v + 8, sizeof v1);
        std::memcpy(&v2, v + 16, sizeof v2);
        std::memcpy(&l0, sl, sizeof l0);
        std::memcpy(&l1, sl + 8, sizeof l1);
        std::memcpy(&l2, sl + 16, sizeof l2);
        s0 += a * v0 + b * l0;
        s1 += a * v1 + b * l1;
        s2 += a * v2 + b * l2;
    }
    [[gnu::always_inline]] inline void Store(float* to) const
    {
        std::memcpy(to, &s0, sizeof s0);
        std::memcpy(to + 8, &s1, sizeof s1);
        std::memcpy(to + 16, &s2, sizeof s2);
    }
};
#endif

// The table rows and weights of sources [first, first + count) of g.
[[gnu::always_inline]] inline void RunWeights(const PreparedGroup& g, size_t first, size_t count, float x, float y,
                                              int* row, float* wv, float* wf)
{
    const float scale = g.h2 * float(TableSteps);
    const float h2 = g.h2;
    const float* xs = g.xs.data() + first;
    const float* ys = g.ys.data() + first;
    const float* gains = g.gains.data() + first;
    for (size_t s = 0; s < count; ++s) {
        const float dx = x - xs[s];
        const float dy = y - ys[s];
        const float u = scale / (dx * dx + dy * dy + h2);
        const int i = std::min(int(u), TableSteps - 1);
        row[s] = i * RowFloats;
        wv[s] = gains[s];
        wf[s] = gains[s] * (u - float(i));
    }
}

// The band energies at (x, y) into out: the energy at every point, then
// every source of the groups summed there.
template <class Bands>
[[gnu::always_inline]] inline void SumPoint(const Prepared& p, float x, float y, float* out)
{
    Bands acc;
    acc.Load(p.reverberant.data());
    alignas(32) float wv[Run], wf[Run];
    alignas(32) int row[Run];
    for (const PreparedGroup& g : p.groups) {
        if (!g.Near(x, y)) continue;
        const float* table = g.table.get();
        for (size_t first = 0; first < g.xs.size(); first += Run) {
            const size_t count = std::min(Run, g.xs.size() - first);
            RunWeights(g, first, count, x, y, row, wv, wf);
            for (size_t s = 0; s < count; ++s) acc.Add(wv[s], wf[s], table + row[s]);
        }
    }
    acc.Store(out);
}

// The band energies of the points of row iy of the grid, twenty a point.
template <class Bands>
[[gnu::always_inline]] inline void SumRow(const Prepared& p, const Grid& grid, int iy, float* out)
{
    const float y = float(grid.y0Ft + iy * grid.stepFt);
    for (int ix = 0; ix < grid.nx; ++ix, out += BandCount)
        SumPoint<Bands>(p, float(grid.x0Ft + ix * grid.stepFt), y, out);
}

void SumRowNarrow(const Prepared& p, const Grid& grid, int iy, float* out) { SumRow<Narrow>(p, grid, iy, out); }

#ifdef SOUNDMASK_WIDE_SUMS
__attribute__((target("avx2"))) void SumRowWide(const Prepared& p, const Grid& grid, int iy, float* out)
{
    SumRow<Wide>(p, grid, iy, out);
}
#endif

// Whether the processor (and the system) runs the 256-bit sums.
inline bool WideSums()
{
#ifdef SOUNDMASK_WIDE_SUMS
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// 10 log10(e) for an energy summed in floats (the float logarithm: a map
// has thousands of points).
inline float FloatLevel(float energy)
{
    constexpr float TenOverLn10 = float(10.0 / std::numbers::ln10);
    return energy > 0.0f ? TenOverLn10 * std::log(energy) : -std::numeric_limits<float>::infinity();
}

} // namespace

Prediction PredictGrid(const Zone& zone, const Grid& grid, TableCache* cache, bool bands,
                       const std::vector<char>* mask, BandSums* sums)
{
    if (QString e = ZoneError(zone); !e.isEmpty())
        return Prediction::Failed(e);
    if (grid.nx < 1 || grid.ny < 1 || double(grid.nx) * grid.ny > MaxGridPoints
        || !(grid.stepFt > 0) || !std::isfinite(grid.stepFt) || !std::isfinite(grid.x0Ft) || !std::isfinite(grid.y0Ft))
        return Prediction::Failed(QStringLiteral("The grid is empty or too large."));
    // the sums run on 128-bit vectors: a drawing just before may have left
    // the wide registers' upper halves in use, which slows them threefold
    platform::ClearWideVectorUpperHalves();
    const Prepared p = Prepare(zone, cache);
    const Spectrum& aw = AWeighting();
    std::array<float, BandCount> aEnergy{};
    std::array<double, BandCount> aEnergyExact{};
    for (int b = 0; b < BandCount; ++b) {
        aEnergyExact[b] = LevelToEnergy(aw[b]);
        aEnergy[b] = float(aEnergyExact[b]);
    }

    Map m;
    m.grid = grid;
    const size_t points = size_t(grid.nx) * size_t(grid.ny);
    // filled point by point: reserved, not zeroed first (a large zone's
    // bands are megabytes)
    if (bands) m.bandEnergy.reserve(points * BandCount);
    m.dBA.resize(points);
    const bool wide = WideSums();
    // a row's bands summed into a buffer of its own, then its levels, then
    // the row onto the map's bands
    std::vector<float> rowBands(size_t(grid.nx) * BandCount);
    size_t k = 0;
    for (int iy = 0; iy < grid.ny; ++iy) {
#ifdef SOUNDMASK_WIDE_SUMS
        if (wide) SumRowWide(p, grid, iy, rowBands.data());
        else
#endif
            SumRowNarrow(p, grid, iy, rowBands.data());
        for (int ix = 0; ix < grid.nx; ++ix, ++k) {
            const float* acc = rowBands.data() + size_t(ix) * BandCount;
            float a = 0.0f;
            for (int b = 0; b < BandCount; ++b)
                a += acc[b] * aEnergy[b];
            m.dBA[k] = FloatLevel(a);
            if (sums && (!mask || k >= mask->size() || (*mask)[k])) {
                double exact = 0;
                for (int b = 0; b < BandCount; ++b) {
                    sums->energy[size_t(b)] += acc[b];
                    exact += acc[b] * aEnergyExact[size_t(b)];
                }
                sums->dBA += EnergyToLevel(exact);
                ++sums->points;
            }
        }
        if (bands) m.bandEnergy.insert(m.bandEnergy.end(), rowBands.begin(), rowBands.end());
    }
    return m;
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
        SumPoint<Narrow>(p, float(pt[0]), float(pt[1]), acc);
        Spectrum levels{};
        for (int b = 0; b < BandCount; ++b)
            levels[b] = EnergyToLevel(acc[b]);
        out.push_back(levels);
    }
    return out;
}

int SummedSources(const Zone& zone)
{
    if (!ZoneError(zone).isEmpty()) return 0;
    const Prepared p = Prepare(zone, nullptr);
    int n = 0;
    for (const PreparedGroup& g : p.groups) n += int(g.xs.size());
    return n;
}

SummedField SumsOf(const Zone& zone)
{
    SummedField out;
    out.error = ZoneError(zone);
    if (!out.error.isEmpty()) return out;
    const Prepared p = Prepare(zone, nullptr);
    std::copy(p.reverberant.begin(), p.reverberant.end(), out.base.begin());
    for (const PreparedGroup& g : p.groups) {
        SummedGroup s;
        s.h2 = g.h2;
        s.table = g.table;
        s.xs = g.xs;
        s.ys = g.ys;
        s.gains = g.gains;
        s.nearX0 = g.nearX0;
        s.nearX1 = g.nearX1;
        s.nearY0 = g.nearY0;
        s.nearY1 = g.nearY1;
        out.groups.push_back(std::move(s));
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
