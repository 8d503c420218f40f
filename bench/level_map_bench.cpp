// The designer's predicted-level map redrawn after a deletion (goal: under
// 16 ms, one frame): a zone of 120 speakers over 120 x 80 ft above a
// suspended ceiling; each run deletes a speaker or brings it back, predicts
// the zone (leakage included), makes the map's view and draws the plan with
// the map under it on a picture box of the designer's room picture. The
// anchor, in the same run: the prediction of the same zone alone.
//
// BM_LevelMapPredictionAgainstTightLoop: the prediction of the same zone
// (its leaking neighbours none: one group of 120 speakers) against the
// tight loop of its sums (tight_field_loop.h, TightFieldSums: the same
// points, the same sources -- the 120 speakers and, near the walls, their
// images in them --, the same bands and distance law -- the flat room's
// table, interpolated --, several sources a division, bands in registers,
// the band energies and the A-weighted level of every point), alternating
// in the same iterations (paired_cases.h: median CPU times, anchor_ms the
// loop's, case_ms the model's); "ratio" is the model's time over the
// loop's (goal: 1.3 or less). The loop's sums are checked against the
// model's before timing; "sources" counts the speakers and their images.
//
// Every benchmark starts from a fresh store and session (the catalogue
// loaded, nothing kept from the benchmarks before), and the predictions the
// session keeps are forgotten before each timed round: each round predicts
// as the first look at a changed design does.
//
// BM_LevelMapDesignerDeletion is the same in the real designer: a click on
// a speaker with the Predicted Level view shown (the rules, the map, the
// level window's figures and What If, the undo step) until the room
// picture and the level window have painted; Clear Deletions between runs,
// not timed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cmath>

#include "designer_zone.h"
#include "first_paint.h"
#include "paired_cases.h"
#include "tight_field_loop.h"

#include "acoustics/prediction_cache.h"
#include "store/session.h"


#include "acoustics/level_map.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/ui/level_window.h"
#include "acoustics/zone_model.h"
#include "arrays/plan_drawing.h"
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/level_panel.h"
#include "plans/level_layer.h"
#include "platform/numbers.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/user_input.h"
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

// A fresh store and session with the program's catalogue.
void FreshState()
{
    store::ResetStore();
    store::ResetSession();
    LoadCatalogue();
}

// The session's kept predictions forgotten (not timed).
void ForgetPredictions(benchmark::State& state)
{
    state.PauseTiming();
    acoustics::Predictions() = acoustics::PredictionCache{};
    state.ResumeTiming();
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
    FreshState();
    store::ProjectRecord wk = Zone120();
    platform::PictureBox pic;
    // the designer's room picture: 5200 twips wide, the room's proportions
    pic.resize(5200 / int(platform::TwipsPerPixel), 5200 * 80 / 120 / int(platform::TwipsPerPixel));
    const arrays::PlanValues pv = arrays::PlanValuesOf(wk, Z);
    arrays::ScalePlan(pic, pv);
    for (auto _ : state) {
        ForgetPredictions(state);
        Toggle(wk);
        arrays::PlanGeometry plan = arrays::ZonePlan(wk, Z, pv, 0);
        if (wk.DelSpkrCount[Z] > 0) arrays::AddDeletionMark(plan, DeletedX, DeletedY);
        // the designer's layers: the registered level map source predicts
        arrays::PlanLayerRequest request;
        request.surface = arrays::PlanLayerRequest::Surface::Screen;
        request.pixels = pic.Image().size();
        request.levels = arrays::PlanLayerRequest::Levels::Predicted;
        const arrays::PlanLayers layers = arrays::ZonePlanLayers(wk, Z, request);
        arrays::DrawPlan(pic, plan, arrays::PlanStyle{}, layers);
        const std::shared_ptr<plans::LevelMapMade> made = plans::MadeLevelMap(layers);
        if (!made || !made->view.shown) {
            state.SkipWithError("no map");
            break;
        }
        benchmark::DoNotOptimize(made->view.stats.mean);
    }
}
BENCHMARK(BM_LevelMapRedrawAfterDeletion)->Unit(benchmark::kMillisecond);

void BM_AnchorLevelMapPredictionAlone(benchmark::State& state)
{
    FreshState();
    store::ProjectRecord wk = Zone120();
    for (auto _ : state) {
        Toggle(wk);
        const acoustics::ZoneLevels l = acoustics::PredictZoneLevels(wk, Z);
        benchmark::DoNotOptimize(l.stats.mean);
        if (!l.ok()) state.SkipWithError("no prediction");
    }
}
BENCHMARK(BM_AnchorLevelMapPredictionAlone)->Unit(benchmark::kMillisecond);

void BM_LevelMapPredictionAgainstTightLoop(benchmark::State& state)
{
    FreshState();
    const store::ProjectRecord wk = Zone120();
    const acoustics::ZoneModel model = acoustics::ModelWithNeighbours(wk, Z);
    if (!model.error.isEmpty()) {
        state.SkipWithError("no model");
        return;
    }
    const benchfloor::TightField field = benchfloor::TightFieldOf(model.zone);
    std::vector<float> bands, dBA;
    benchfloor::TightFieldSums(field, model.grid, bands, dBA);
    if (!benchfloor::SameSums(acoustics::PredictZoneLevels(model).map, bands, dBA)) {
        state.SkipWithError("the tight loop's sums are not the model's");
        return;
    }
    benchpair::AlternateSides(state, [](int) {}, [&](int side) {
        if (side == 0) {
            benchfloor::TightFieldSums(field, model.grid, bands, dBA);
            benchmark::DoNotOptimize(bands.data());
            benchmark::DoNotOptimize(dBA.data());
            return true;
        }
        const acoustics::ZoneLevels l = acoustics::PredictZoneLevels(model);
        benchmark::DoNotOptimize(l.stats.mean);
        return l.ok();
    });
    state.counters["sources"] = benchfloor::TightFieldSources(field);
}
BENCHMARK(BM_LevelMapPredictionAgainstTightLoop)->Unit(benchmark::kMillisecond);

// The designer open on the same room with the Predicted Level view shown.
struct DesignerWithLevels {
    platform::ScriptedDialogs dlg;
    platform::ScopedDialogs use{dlg};
    arrays::SpkrArrayWindow designer;
    benchpaint::FirstPaint paint;
    QPointF speaker;  // a speaker near the middle
    bool ready = false;

    DesignerWithLevels()
    {
        // the designer benchmarks' stored zone, made the rule benchmark's room
        benchdesign::StoredDesignerZone(Z);
        LoadCatalogue();
        auto& p = store::Prj();
        const store::ProjectRecord zone = Zone120();
        p.RoomLeng[Z] = 136;  // about 120 speakers at the rules' spacing
        p.RoomWidth[Z] = 92;
        p.ZoneSpkrLocation[Z] = zone.ZoneSpkrLocation[Z];
        p.ZoneCavity[Z] = 0;
        p.ZoneCeilHeight[Z] = zone.ZoneCeilHeight[Z];
        p.ZoneCeilMaterial[Z] = zone.ZoneCeilMaterial[Z];
        p.ZonePlenumDepth[Z] = store::PlenumHalfToOne;  // the closest spacing the rules give
        p.ZoneSpkrCount[Z] = 120;
        p.ZoneArraySpkrs[Z] = 120;
        p.DelSpkrCount[Z] = 0;
        benchdesign::OpenFromZoning(designer, Z);
        // closer spacing until the zone has about the 120 speakers of the rule benchmark
        for (int i = 0; i < 20 && speakers() < 110 && designer.CmdMinus->isEnabled(); ++i) {
            platform::user::Click(designer.CmdMinus);
            QCoreApplication::processEvents();
        }
        platform::user::Click(designer.LevelView->CmdLevels);
        QCoreApplication::processEvents();
        double best = 1e9;
        for (std::size_t k = 0; k < designer.Plan.items.size(); ++k) {
            if (!designer.Plan.isSymbol(k)) continue;
            const QPointF at(designer.Plan.items[k].x1, designer.Plan.items[k].y1);
            const double d = std::hypot(at.x() - DeletedX, at.y() - DeletedY);
            if (d < best) best = d, speaker = at;
        }
        ready = best < 1e9 && designer.LevelView->Levels && designer.LevelView->Levels->isVisible() && designer.LevelView->Levels->View().shown;
    }
    ~DesignerWithLevels()
    {
        designer.Unload();
        platform::ResetForms();
    }
    int speakers() const { return store::Wk().ZoneArraySpkrs[Z]; }
};

void BM_LevelMapDesignerDeletion(benchmark::State& state)
{
    FreshState();
    DesignerWithLevels o;
    if (!o.ready) {
        state.SkipWithError("no designer with a map");
        return;
    }
    state.counters["speakers"] = o.speakers();
    for (auto _ : state) {
        const int before = o.speakers();
        o.paint.Reset();
        platform::user::MouseDownAt(o.designer.PicRoom, o.speaker.x(), o.speaker.y());
        const bool painted = o.paint.Wait(&o.designer) && o.paint.Wait(o.designer.LevelView->Levels);
        state.PauseTiming();
        const bool deleted = o.speakers() == before - 1;
        platform::user::Click(o.designer.CmdUndelete);
        QCoreApplication::processEvents();
        // the next click's deletion predicted anew, as a first deletion is
        acoustics::Predictions() = acoustics::PredictionCache{};
        state.ResumeTiming();
        if (!painted || !deleted || o.speakers() != before) {
            state.SkipWithError("the speaker was not deleted and painted");
            break;
        }
    }
}
BENCHMARK(BM_LevelMapDesignerDeletion)->Unit(benchmark::kMillisecond);

} // namespace
