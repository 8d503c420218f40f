// The predicted speech privacy of a zone (goal: under 50 ms): a zone of 120
// speakers over 120 x 80 ft above a suspended ceiling with a 45 dBA target
// and a screen. BM_PrivacyFiguresOfAZone predicts the zone's masking
// (leakage included) and its privacy figures, as --predict-privacy does;
// BM_PrivacyFiguresFromItsMap the figures from a map already predicted, as
// the Predicted Level window and the level page do. The anchors, in the same
// run: the SII of the same spectra alone (one index of the talker at 4 m
// against the zone's masking) and the masking prediction alone.
#include <benchmark/benchmark.h>

#include "acoustics/privacy_prediction.h"
#include "acoustics/speech_privacy.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_privacy.h"
#include "acoustics/zone_screens.h"
#include "acoustics/zone_targets.h"
#include "store/catalogue_loader.h"
#include "store/codes.h"
#include "store/store.h"
#include "support/test_paths.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace privacy_bench {

namespace {

constexpr int Z = 1;

store::ProjectRecord PrivacyZone()
{
    if (store::Cat().AcousticRows == 0) store::LoadProductData(testpaths::AppDir());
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
    acoustics::ZoneTargets t;
    t.put(acoustics::PresetTarget(Z, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(wk, t);
    acoustics::ZoneScreens s;
    s.put({Z, 5.0, 3.0});
    acoustics::StoreScreens(wk, s);
    return wk;
}

void BM_PrivacyFiguresOfAZone(benchmark::State& state)
{
    const store::ProjectRecord wk = PrivacyZone();
    for (auto _ : state) {
        const acoustics::ZonePrivacy p = acoustics::PredictZonePrivacy(wk, Z);
        benchmark::DoNotOptimize(p.figures.privacyDistanceM);
        if (!p.ok()) state.SkipWithError(p.error.toStdString().c_str());
    }
}
BENCHMARK(BM_PrivacyFiguresOfAZone)->Unit(benchmark::kMillisecond);

void BM_PrivacyFiguresFromItsMap(benchmark::State& state)
{
    const store::ProjectRecord wk = PrivacyZone();
    const acoustics::ZoneLevels levels = acoustics::PredictZoneLevelsWithLeakage(wk, Z);
    const acoustics::MaskingMean masking = acoustics::MaskingMeanOf(levels);
    for (auto _ : state) {
        const acoustics::ZonePrivacy p = acoustics::PredictZonePrivacy(wk, Z, masking);
        benchmark::DoNotOptimize(p.figures.privacyDistanceM);
        if (!p.ok()) state.SkipWithError(p.error.toStdString().c_str());
    }
}
BENCHMARK(BM_PrivacyFiguresFromItsMap)->Unit(benchmark::kMillisecond);

void BM_AnchorPrivacySiiAlone(benchmark::State& state)
{
    const store::ProjectRecord wk = PrivacyZone();
    const acoustics::ZoneLevels levels = acoustics::PredictZoneLevelsWithLeakage(wk, Z);
    const acoustics::MaskingMean mean = acoustics::MaskingMeanOf(levels);
    const acoustics::PrivacyMasking m = acoustics::MaskingForPrivacy(wk, Z, mean.bands, mean.dba);
    acoustics::privacy::Inputs in;
    in.maskingDb = m.bands;
    in.transfer = acoustics::ZoneTalkerTransfer(acoustics::ModelOfZone(wk, Z));
    const acoustics::sii::Bands speech = acoustics::sii::SpectrumLevels(acoustics::privacy::SpeechAt(in, 4.0));
    const acoustics::sii::Bands noise = acoustics::sii::SpectrumLevels(m.bands);
    for (auto _ : state) {
        const acoustics::sii::Result r = acoustics::sii::Index(speech, noise);
        benchmark::DoNotOptimize(r.index);
    }
}
BENCHMARK(BM_AnchorPrivacySiiAlone)->Unit(benchmark::kMicrosecond);

void BM_AnchorPrivacyMaskingAlone(benchmark::State& state)
{
    const store::ProjectRecord wk = PrivacyZone();
    for (auto _ : state) {
        const acoustics::ZoneLevels l = acoustics::PredictZoneLevelsWithLeakage(wk, Z);
        benchmark::DoNotOptimize(l.stats.mean);
        if (!l.ok()) state.SkipWithError("no prediction");
    }
}
BENCHMARK(BM_AnchorPrivacyMaskingAlone)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace privacy_bench
