#pragma once
// The floor of a predicted map's sums, the anchor of the level benchmarks:
// at every point of the grid, for every speaker the model sums there, the
// twenty band energies of one distance law, power_b / (d^2 + h^2), written
// as an expert would with the same compiler flags: four speakers a division
// (one vector division), the twenty bands in five vector registers, the
// band powers of a group of speakers held in registers over its speakers, a
// group's last one to three speakers summed without padding.
//
// It leaves out everything the model does beyond that sum (the table of the
// flat room's paths and its interpolation, the directivity, the walls'
// images, the A-weighted level), so the model cannot be faster than it.
#include "acoustics/bands.h"
#include "acoustics/sound_field.h"

#include <array>
#include <cstring>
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

} // namespace benchfloor
