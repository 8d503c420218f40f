#pragma once
// Two anchors of the predicted map's sums.
//
// TightField* (the level benchmarks' anchor): the arithmetic the model's
// sums need, no less and no more, written as the plainest fast loop. At
// every point of the grid it sums the same sources the model sums there
// (the speakers and, near a wall, their images in it: field::SumsOf), each
// with the same distance law (the group's table of the flat room's field,
// linearly interpolated in c = h^2 / (d^2 + h^2), times the source's gain),
// onto the same base energy, and keeps the twenty band energies and the
// A-weighted level of the point. Several sources a division (four, or
// eight where the model's sums run on 256-bit vectors, as they do on the
// same processor: the rows and weights of a run of sources first, then
// their sums), the twenty bands in registers over a point's sources. The
// tables and positions are made before it is timed.
//
// Tight* (a floor below it, kept for the plain field's benchmark): at every
// point, for every speaker of the zone, the twenty band energies of one
// distance law, power_b / (d^2 + h^2), four speakers a division, the bands
// in five vector registers. It leaves out the table of the flat room's
// paths and its interpolation, the directivity, the walls' images and the
// A-weighted level.
#include "acoustics/bands.h"
#include "acoustics/sound_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace benchfloor {

typedef float F4 __attribute__((vector_size(16)));

struct TightGroup {
    std::vector<float> xs, ys;
    F4 power[5]{};  // the twenty bands' powers
    float h2 = 25.0f;
};

// The groups of a model's zone: its own speakers and the neighbours' that
// leak into it, each group its band powers and height over the listener.
inline std::vector<TightGroup> TightGroupsOf(const acoustics::field::Zone& zone)
{
    std::vector<TightGroup> out;
    for (const acoustics::field::SpeakerGroup& g : zone.groups) {
        TightGroup t;
        for (const acoustics::field::Speaker& s : g.speakers) {
            t.xs.push_back(float(s.xFt));
            t.ys.push_back(float(s.yFt));
        }
        float p[acoustics::BandCount];
        for (int b = 0; b < acoustics::BandCount; ++b) p[b] = float(acoustics::LevelToEnergy(g.powerDb[b]));
        std::memcpy(t.power, p, sizeof p);
        const float h = float(g.heightFt - zone.listenerHeightFt);
        t.h2 = h * h;
        out.push_back(std::move(t));
    }
    return out;
}

inline void AddOne(F4 (&a)[5], const F4 (&p)[5], float w)
{
    a[0] += p[0] * w;
    a[1] += p[1] * w;
    a[2] += p[2] * w;
    a[3] += p[3] * w;
    a[4] += p[4] * w;
}

// The band energies of every point of the grid (point-major, twenty a
// point) into out (resized).
inline void TightSums(const std::vector<TightGroup>& groups, const acoustics::field::Grid& grid, std::vector<float>& out)
{
    out.resize(std::size_t(grid.nx) * std::size_t(grid.ny) * acoustics::BandCount);
    float* o = out.data();
    for (int iy = 0; iy < grid.ny; ++iy) {
        const float y = float(grid.y0Ft + iy * grid.stepFt);
        for (int ix = 0; ix < grid.nx; ++ix, o += acoustics::BandCount) {
            const float x = float(grid.x0Ft + ix * grid.stepFt);
            F4 a[5] = {};
            for (const TightGroup& g : groups) {
                const F4 p[5] = {g.power[0], g.power[1], g.power[2], g.power[3], g.power[4]};
                const std::size_t n = g.xs.size();
                std::size_t s = 0;
                for (; s + 4 <= n; s += 4) {
                    F4 xs, ys;
                    std::memcpy(&xs, g.xs.data() + s, sizeof xs);
                    std::memcpy(&ys, g.ys.data() + s, sizeof ys);
                    const F4 dx = x - xs, dy = y - ys;
                    const F4 inv = 1.0f / (dx * dx + dy * dy + g.h2);
                    AddOne(a, p, inv[0]);
                    AddOne(a, p, inv[1]);
                    AddOne(a, p, inv[2]);
                    AddOne(a, p, inv[3]);
                }
                for (; s < n; ++s) {
                    const float dx = x - g.xs[s], dy = y - g.ys[s];
                    AddOne(a, p, 1.0f / (dx * dx + dy * dy + g.h2));
                }
            }
            std::memcpy(o, a, sizeof a);
        }
    }
}

// How many speakers the sums take at a point (the groups' speakers).
inline int TightSpeakers(const std::vector<TightGroup>& groups)
{
    int n = 0;
    for (const TightGroup& g : groups) n += int(g.xs.size());
    return n;
}

// ---------------------------------------------------------------------------
// The same arithmetic as the model's sums.

typedef float F8 __attribute__((vector_size(32)));

struct FieldGroup {
    float h2 = 1, scale = 1;  // scale: h^2 times the table's steps
    const float* table = nullptr;
    std::vector<float> xs, ys, gains;
    float nearX0 = 0, nearX1 = 0, nearY0 = 0, nearY1 = 0;
    bool Near(float x, float y) const { return (x < nearX0 || x > nearX1) && (y < nearY0 || y > nearY1); }
};

struct TightField {
    std::vector<FieldGroup> groups;
    std::vector<acoustics::field::SumTable> tables;  // kept alive
    alignas(32) float base[acoustics::BandCount] = {};
    float aWeight[acoustics::BandCount] = {};
    bool ok = false;
};

inline TightField TightFieldOf(const acoustics::field::Zone& zone)
{
    using namespace acoustics;
    TightField f;
    const field::SummedField sums = field::SumsOf(zone);
    f.ok = sums.error.isEmpty();
    std::copy(sums.base.begin(), sums.base.end(), f.base);
    for (int b = 0; b < BandCount; ++b) f.aWeight[b] = float(LevelToEnergy(AWeighting()[b]));
    for (const field::SummedGroup& g : sums.groups) {
        FieldGroup t;
        t.h2 = g.h2;
        t.scale = g.h2 * float(field::SumTableSteps);
        t.table = g.table.get();
        f.tables.push_back(g.table);
        t.xs = g.xs;
        t.ys = g.ys;
        t.gains = g.gains;
        t.nearX0 = g.nearX0;
        t.nearX1 = g.nearX1;
        t.nearY0 = g.nearY0;
        t.nearY1 = g.nearY1;
        f.groups.push_back(std::move(t));
    }
    return f;
}

// How many sources the field sums at some point (speakers and images).
inline int TightFieldSources(const TightField& f)
{
    int n = 0;
    for (const FieldGroup& g : f.groups) n += int(g.xs.size());
    return n;
}

constexpr int FieldRow = 2 * acoustics::BandCount;
constexpr int FieldLastStep = acoustics::field::SumTableSteps - 1;

// The rows and weights of a group's sources [first, first + count) at
// (x, y): a plain loop the compiler runs several sources a division.
constexpr std::size_t FieldRun = 128;
[[gnu::always_inline]] inline void RunWeights(const FieldGroup& g, std::size_t first, std::size_t count, float x, float y, int* row,
                       float* wa, float* wb)
{
    const float* xs = g.xs.data() + first;
    const float* ys = g.ys.data() + first;
    const float* gains = g.gains.data() + first;
    for (std::size_t s = 0; s < count; ++s) {
        const float dx = x - xs[s], dy = y - ys[s];
        const float u = g.scale / (dx * dx + dy * dy + g.h2);
        const int i = std::min(int(u), FieldLastStep);
        row[s] = i * FieldRow;
        wa[s] = gains[s];
        wb[s] = gains[s] * (u - float(i));
    }
}

inline float PointLevel(const TightField& f, const float* e)
{
    float a = 0.0f;
    for (int b = 0; b < acoustics::BandCount; ++b) a += e[b] * f.aWeight[b];
    return a > 0.0f ? float(10.0 / std::log(10.0)) * std::log(a) : -INFINITY;
}

// The twenty bands in registers: five 128-bit vectors, or (in code built
// for 256-bit vectors) 8 + 8 + 4.
struct Bands4x5 {
    F4 s[5];
    [[gnu::always_inline]] inline void Load(const float* from) { std::memcpy(s, from, sizeof s); }
    [[gnu::always_inline]] inline void Add(float a, float b, const float* v)
    {
        for (int q = 0; q < 5; ++q) {
            F4 v4, l4;
            std::memcpy(&v4, v + 4 * q, sizeof v4);
            std::memcpy(&l4, v + acoustics::BandCount + 4 * q, sizeof l4);
            s[q] += a * v4 + b * l4;
        }
    }
    [[gnu::always_inline]] inline void Store(float* to) const { std::memcpy(to, s, sizeof s); }
};

struct Bands8x2 {
    F8 s0, s1;
    F4 s2;
    [[gnu::always_inline]] inline void Load(const float* from)
    {
        std::memcpy(&s0, from, sizeof s0);
        std::memcpy(&s1, from + 8, sizeof s1);
        std::memcpy(&s2, from + 16, sizeof s2);
    }
    [[gnu::always_inline]] inline void Add(float a, float b, const float* v)
    {
        constexpr int B = acoustics::BandCount;
        F8 v0, v1, l0, l1;
        F4 v2, l2;
        std::memcpy(&v0, v, sizeof v0);
        std::memcpy(&v1, v + 8, sizeof v1);
        std::memcpy(&v2, v + 16, sizeof v2);
        std::memcpy(&l0, v + B, sizeof l0);
        std::memcpy(&l1, v + B + 8, sizeof l1);
        std::memcpy(&l2, v + B + 16, sizeof l2);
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

// The loop itself, for either form of the bands' registers.
template <class Bands>
[[gnu::always_inline]] inline void FieldSums(const TightField& f, const acoustics::field::Grid& grid, float* bands,
                                             float* dBA)
{
    constexpr int B = acoustics::BandCount;
    alignas(32) int row[FieldRun];
    alignas(32) float wa[FieldRun], wb[FieldRun];
    for (int iy = 0; iy < grid.ny; ++iy) {
        const float y = float(grid.y0Ft + iy * grid.stepFt);
        for (int ix = 0; ix < grid.nx; ++ix, bands += B) {
            const float x = float(grid.x0Ft + ix * grid.stepFt);
            Bands s;
            s.Load(f.base);
            for (const FieldGroup& g : f.groups) {
                if (!g.Near(x, y)) continue;
                for (std::size_t first = 0; first < g.xs.size(); first += FieldRun) {
                    const std::size_t n = std::min(FieldRun, g.xs.size() - first);
                    RunWeights(g, first, n, x, y, row, wa, wb);
                    for (std::size_t k = 0; k < n; ++k) s.Add(wa[k], wb[k], g.table + row[k]);
                }
            }
            s.Store(bands);
            *dBA++ = PointLevel(f, bands);
        }
    }
}

inline void TightFieldSums4(const TightField& f, const acoustics::field::Grid& grid, float* bands, float* dBA)
{
    FieldSums<Bands4x5>(f, grid, bands, dBA);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BENCHFLOOR_WIDE 1
// 256-bit vectors: the bands in 8 + 8 + 4, the weights eight sources a
// division.
__attribute__((target("avx2"))) inline void TightFieldSums8(const TightField& f, const acoustics::field::Grid& grid,
                                                             float* bands, float* dBA)
{
    FieldSums<Bands8x2>(f, grid, bands, dBA);
}
#endif

// The band energies (point-major, twenty a point) and the A-weighted
// levels of every point of the grid, into bands and dBA (resized).
inline void TightFieldSums(const TightField& f, const acoustics::field::Grid& grid, std::vector<float>& bands,
                           std::vector<float>& dBA)
{
    const std::size_t points = std::size_t(grid.nx) * std::size_t(grid.ny);
    bands.resize(points * acoustics::BandCount);
    dBA.resize(points);
#ifdef BENCHFLOOR_WIDE
    if (__builtin_cpu_supports("avx2")) {
        TightFieldSums8(f, grid, bands.data(), dBA.data());
        return;
    }
#endif
    TightFieldSums4(f, grid, bands.data(), dBA.data());
}

// Whether the loop's sums are the model's map (the same to float rounding).
inline bool SameSums(const acoustics::field::Map& m, const std::vector<float>& bands, const std::vector<float>& dBA)
{
    if (m.bandEnergy.size() != bands.size() || m.dBA.size() != dBA.size()) return false;
    for (std::size_t k = 0; k < bands.size(); ++k)
        if (!(std::abs(m.bandEnergy[k] - bands[k]) <= 1e-5f * std::abs(m.bandEnergy[k]))) return false;
    for (std::size_t k = 0; k < dBA.size(); ++k)
        if (!(std::abs(m.dBA[k] - dBA[k]) <= 1e-3f)) return false;
    return true;
}

} // namespace benchfloor
