// The cable runs of a 30-zone floor of 1,000 speakers (twenty zones of 5 x 7
// speakers and ten of 5 x 6, 10 ft apart), every zone placed on the plan,
// the rack in a corner, two risers, a plenum region over a third of the
// floor and the zones sharing amplifier channels in pairs.
// Goal: under 20 ms for the runs of the floor.
// Anchor: the equipment walk of the same project (the pricing's rows and the
// customer list's walk), run alternately in the same process.
// The labour build-up of the same floor from the catalogue's units (its
// runs, each zone's difficulty, the rack's devices) against the same anchor.
// A point of the runs dragged on the floor view: the move's rule, the runs
// and the view built again and drawn on a picture of 1200 x 900 pixels
// (the plan's picture left out), against the same anchor.
#include <benchmark/benchmark.h>

#include "costing/cable_drawing.h"
#include "costing/cable_edit.h"
#include "costing/cable_layout.h"
#include "costing/cable_runs.h"
#include "costing/equipment_walk.h"
#include "costing/labour_choice.h"
#include "costing/pricing.h"
#include "floorplan/floor_view.h"
#include "floorplan/plan_record.h"
#include "platform/ui/picture_box.h"
#include "large_design.h"
#include "paired_cases.h"
#include "store/store.h"
#include "support/rect_zone.h"

namespace {

store::ProjectRecord CableFloor()
{
    store::ProjectRecord w = benchdesign::LargeDesign();
    floorplan::PlanRecord p;
    p.path = QStringLiteral("/nowhere/floor.pdf");
    p.storedFile = QStringLiteral("floor.pdf");
    p.feetPerUnit = 0.5;
    int speakers = 0;
    for (int z = 1; z <= 30; ++z) {
        testsupport::DesignRectZone(w, z, 70, 60, store::LocAboveCeiling);
        w.SubALengCount[z] = z <= 20 ? 7 : 6;  // 7 x 5 = 35 or 6 x 5 = 30 speakers
        w.SubAWidthCount[z] = 5;
        w.ZoneArraySpkrs[z] = int16_t(w.SubALengCount[z] * w.SubAWidthCount[z]);
        w.ZoneSpkrCount[z] = w.ZoneArraySpkrs[z];
        w.ZoneAmpChan[z] = int16_t((z + 1) / 2);
        w.DelSpkrCount[z] = 0;
        speakers += w.ZoneSpkrCount[z];
        // six zones a row, 80 ft apart, 70 ft between rows
        const int col = (z - 1) % 6, row = (z - 1) / 6;
        p.zones[z] = floorplan::Placement{0, QPointF(160.0 * col, 140.0 * row + 40), 0};
    }
    if (speakers != 1000) std::abort();
    p.rack = floorplan::Placement{0, QPointF(0, 0), 0};
    floorplan::SetPlan(w, p);
    costing::CableSettings s;
    s.waypoints = {{0, 0, QPointF(500, 20)}, {0, 0, QPointF(200, 20)}};
    s.plenumRegions = {{0, {QPointF(300, 0), QPointF(1000, 0), QPointF(1000, 400), QPointF(300, 400)}}};
    for (int z = 1; z <= 30; z += 3) s.zoneDifficulty[z] = 1 + z % 2;
    costing::SetCableSettings(w, s);
    costing::SetLabourChoice(w, {true, std::nullopt, std::nullopt});
    return w;
}

// The floor with the catalogue loaded and its costs worked out; false (the
// benchmark skipped with why) when either fails.
bool PricedCableFloor(benchmark::State& state, store::ProjectRecord& w, costing::CostTable& t)
{
    if (!benchdesign::LoadCatalogue(state)) return false;
    w = CableFloor();
    if (!costing::ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok) {
        state.SkipWithError("the floor could not be priced");
        return false;
    }
    return true;
}

// The anchor of every benchmark here: the floor's equipment list, walked as
// the customer's list is.
bool EquipmentListOf(const costing::CostTable& t, const store::ProjectRecord& w)
{
    const auto items = costing::EquipmentItems(w, store::Cat());
    const auto rows = costing::WalkRows(t, w, store::Cat(), costing::Side::Customer);
    benchmark::DoNotOptimize(items.size() + rows.size());
    return !rows.empty();
}

void BM_CableRunsOfAFloor(benchmark::State& state)
{
    store::ProjectRecord w;
    costing::CostTable t;
    if (!PricedCableFloor(state, w, t)) return;
    std::size_t runs = 0;
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 0) return EquipmentListOf(t, w);
        const costing::CableLayout l = costing::CableRunsOf(w);
        runs = l.runs.size();
        benchmark::DoNotOptimize(runs);
        return runs == 60;
    });
    state.counters["runs"] = double(runs);
}
BENCHMARK(BM_CableRunsOfAFloor)->Unit(benchmark::kMillisecond);

void BM_LabourBuildUpOfAFloor(benchmark::State& state)
{
    store::ProjectRecord w;
    costing::CostTable t;
    if (!PricedCableFloor(state, w, t)) return;
    double total = 0;
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 0) return EquipmentListOf(t, w);
        const costing::LabourBuildUp b = costing::ProjectLabour(w, store::Cat());
        // the build-up kept whole in memory: a double handed to DoNotOptimize
        // on its own may be given a general register by GCC and come back as
        // garbage (the counter printed 6.95e-310)
        benchmark::DoNotOptimize(b);
        total = b.total;
        return b.lines.size() == 61 && total > 0;
    });
    state.counters["labour_total"] = total;
}
BENCHMARK(BM_LabourBuildUpOfAFloor)->Unit(benchmark::kMillisecond);

void BM_CablePointMoveRedrawn(benchmark::State& state)
{
    store::ProjectRecord w;
    costing::CostTable t;
    if (!PricedCableFloor(state, w, t)) return;
    const QSizeF pageUnits(1000, 800);
    const QRectF page(QPointF(0, 0), pageUnits);
    const floorplan::PlanRecord plan = *floorplan::PlanOf(w);
    platform::PictureBox picture;
    picture.resize(1200, 900);
    picture.Scale(0, 0, 1200, 900);
    const floorplan::ViewMap map = floorplan::FitView(pageUnits, QRectF(0, 0, 1200, 900));
    std::size_t zones = 0;
    int round = 0;
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 0) return EquipmentListOf(t, w);
        // the first riser, to and fro along the corridor
        const QPointF to(round++ % 2 ? 500 : 460, 20);
        const costing::CableStep step = costing::MoveCablePoint(w, 0, page, to);
        if (step.changed) costing::SetCableSettings(w, step.settings);
        const floorplan::FloorView v = floorplan::BuildFloorView(w, plan, 0, pageUnits);
        picture.Cls();
        floorplan::DrawFloorItems(picture, v, map, floorplan::ScreenFloorStyle());
        costing::DrawCableMarks(picture, costing::CableSettingsOf(w), 0, 4, [&](QPointF p) { return map.Map(p); });
        zones = v.zones.size();
        benchmark::DoNotOptimize(zones);
        return step.changed && zones == 30;
    });
    state.counters["zones"] = double(zones);
}
BENCHMARK(BM_CablePointMoveRedrawn)->Unit(benchmark::kMillisecond);

} // namespace
