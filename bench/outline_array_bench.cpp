// Create Array for a room of any outline: a 64-corner room with 2 holes
// and about 1,000 speakers (its spacing grid clipped to the walls, the plan
// made), against the anchor of the rectangular room of the same floor area
// laid out by the rectangle's rule. Goal: well under 16 ms (one frame).
#include <benchmark/benchmark.h>

#include <cmath>

#include "arrays/array_layout.h"
#include "arrays/outline_array.h"
#include "paired_cases.h"
#include "store/room_outline.h"
#include "store/store.h"

namespace {

// A gear of 64 corners (radii 300 and 282 ft by turns) with two octagonal
// shafts of 30 ft radius 110 ft either side of its centre.
store::RoomOutline Gear()
{
    store::RoomOutline o;
    const double c = 300;
    for (int k = 0; k < 64; ++k) {
        const double a = 2 * M_PI * k / 64;
        const double r = k % 2 ? 282 : 300;
        o.corners.emplace_back(c + r * std::cos(a), c + r * std::sin(a));
    }
    for (const double dx : {-110.0, 110.0}) {
        std::vector<QPointF> h;
        for (int k = 0; k < 8; ++k) {
            const double a = 2 * M_PI * k / 8;
            h.emplace_back(c + dx + 30 * std::cos(a), c + 30 * std::sin(a));
        }
        o.holes.push_back(h);
    }
    return o;
}

void Conditions(store::ProjectRecord& wk, int z)
{
    wk.ZoneSpkrLocation[z] = store::LocUnderFloor;  // S = 16
    wk.ZoneCavity[z] = store::Cavity12OrMore;
    wk.ZoneSpkrModel[z] = store::ModelMasking;
}

void OutlineArrayAgainstRectangle(benchmark::State& state)
{
    store::ResetStore();
    auto& wk = store::Wk();
    wk.SystemType = store::SysLarge;
    wk.ZoneWireLeng = 10;
    const store::RoomOutline gear = Gear();
    Conditions(wk, 2);
    if (!arrays::SetZoneOutline(wk, 2, gear).ok()) {
        state.SkipWithError("the outline was refused");
        return;
    }
    // the anchor: a square of the same floor area, whole feet
    const int32_t side = int32_t(std::lround(std::sqrt(store::OutlineArea(gear))));
    Conditions(wk, 1);
    wk.RoomShape[1] = store::ShapeRect;
    wk.RoomLeng[1] = side;
    wk.RoomWidth[1] = side;

    arrays::ModuleState module;
    arrays::DesignState s;
    s.module = &module;
    int counts[2] = {0, 0};
    benchpair::AlternateSides(
        state, [](int) {},
        [&](int side) {
            const int z = side + 1;
            s.Plan = arrays::PlanValuesOf(wk, z);
            const arrays::LayoutOutcome o = arrays::LayOutZone(wk, z, s, 0);
            benchmark::DoNotOptimize(o.plan.items.data());
            counts[side] = o.plan.speakers;
            return o.laidOut;
        });
    state.counters["anchor_speakers"] = counts[0];
    state.counters["case_speakers"] = counts[1];
    state.counters["walls"] = double(store::OutlineWalls(gear).size());
}

} // namespace

BENCHMARK(OutlineArrayAgainstRectangle)->Unit(benchmark::kMillisecond);
