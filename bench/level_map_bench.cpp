// The designer's predicted-level map redrawn after a deletion (goal: under
// 16 ms, one frame): a zone of 120 speakers over 120 x 80 ft above a
// suspended ceiling; each run deletes a speaker or brings it back, predicts
// the zone (leakage included), makes the map's view and draws the plan with
// the map under it on a picture box of the designer's room picture. The
// anchor, in the same run: the prediction of the same zone alone.
#include <benchmark/benchmark.h>

#include "acoustics/level_map.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "arrays/plan_drawing.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"
#include "store/catalogue_loader.h"
#include "store/codes.h"
#include "store/store.h"
#include "support/test_paths.h"

namespace {

constexpr int Z = 1;
constexpr float DeletedX = 55, DeletedY = 36;  // a speaker near the middle

// The speakers' acoustic data are the catalogue's: loaded here, so each
// benchmark runs alone as well as after the others.
void LoadCatalogue()
{
    if (store::Cat().AcousticRows == 0) store::LoadProductData(testpaths::AppDir());
}

store::ProjectRecord Zone120()
{
    LoadCatalogue();
    store::ProjectRecord wk;
    wk.RoomShape[Z] = store::ShapeRect;
    wk.RoomLeng[Z] = 120;
    wk.RoomWidth[Z] = 80;
    wk.ZoneSpkrModel[Z] = store::ModelMasking;
    wk.ZoneSpkrLocation[Z] = store::LocAboveCeiling;
    wk.ZoneCeilHeight[Z] = store::CeilBelow12;
    wk.ZoneCeilMaterial[Z] = store::MaterialMineralTile;
    wk.ZonePlenumDepth[Z] = store::PlenumThreeToSix;
    wk.SubALengCount[Z] = 12;  // 12 x 10 speakers, 10 ft by 8 ft apart
    wk.SubALengSpacing[Z] = 10;
    wk.SubALengEnd[Z] = 5;
    wk.SubAWidthCount[Z] = 10;
    wk.SubAWidthSpacing[Z] = 8;
    wk.SubAWidthEnd[Z] = 4;
    wk.ZoneArraySpkrs[Z] = 120;
    return wk;
}

// Deletes the speaker, or brings it back, as the designer's click and
// Clear Deletions do.
void Toggle(store::ProjectRecord& wk)
{
    const bool deleted = wk.DelSpkrCount[Z] > 0;
    wk.DelSpkrCount[Z] = deleted ? 0 : 1;
    wk.DelSpkrX[Z][1] = DeletedX;
    wk.DelSpkrY[Z][1] = DeletedY;
    wk.ZoneArraySpkrs[Z] = deleted ? 120 : 119;
}

void BM_LevelMapRedrawAfterDeletion(benchmark::State& state)
{
    store::ProjectRecord wk = Zone120();
    platform::PictureBox pic;
    // the designer's room picture: 5200 twips wide, the room's proportions
    pic.resize(5200 / int(platform::TwipsPerPixel), 5200 * 80 / 120 / int(platform::TwipsPerPixel));
    const arrays::PlanValues pv = arrays::PlanValuesOf(wk, Z);
    arrays::ScalePlan(pic, pv);
    for (auto _ : state) {
        Toggle(wk);
        arrays::PlanGeometry plan = arrays::ZonePlan(wk, Z, pv, 0);
        if (wk.DelSpkrCount[Z] > 0) arrays::AddDeletionMark(plan, DeletedX, DeletedY);
        const acoustics::LevelMapView view =
            acoustics::LevelMapOf(acoustics::PredictZoneLevelsWithLeakage(wk, Z));
        arrays::PlanLayers layers = arrays::ZonePlanLayers(wk, Z);
        layers.under.push_back(acoustics::LevelMapLayer(view));
        arrays::DrawPlan(pic, plan, arrays::PlanStyle{}, layers);
        benchmark::DoNotOptimize(view.stats.mean);
        if (!view.shown) state.SkipWithError("no map");
    }
}
BENCHMARK(BM_LevelMapRedrawAfterDeletion)->Unit(benchmark::kMillisecond);

void BM_AnchorLevelMapPredictionAlone(benchmark::State& state)
{
    store::ProjectRecord wk = Zone120();
    for (auto _ : state) {
        Toggle(wk);
        const acoustics::ZoneLevels l = acoustics::PredictZoneLevels(wk, Z);
        benchmark::DoNotOptimize(l.stats.mean);
        if (!l.ok()) state.SkipWithError("no prediction");
    }
}
BENCHMARK(BM_AnchorLevelMapPredictionAlone)->Unit(benchmark::kMillisecond);

} // namespace
