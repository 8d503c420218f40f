// The speech privacy of a designed zone: its masking (the energy mean of
// the map, moved to the zone's target), the room's path for the talker, the
// screens of the project file, the lines shown and the zones that have no
// figures.
#include "acoustics/zone_privacy.h"
#include "acoustics/level_map.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_screens.h"
#include "acoustics/zone_targets.h"

#include "store/project_file.h"
#include "store/store.h"
#include "support/rect_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace acoustics;
using store::ext::Item;
using store::ext::ItemError;

namespace {

store::ProjectRecord Office(int16_t material = store::MaterialMineralTile)
{
    return testsupport::RectZoneProject(60, 40, store::LocAboveCeiling, material);
}

} // namespace

// Two points inside, one outside: the mean is of the energies inside only.
TEST(ZonePrivacy, MaskingIsTheEnergyMeanOverTheRoom)
{
    ZoneLevels l;
    l.inside = {1, 1, 0};
    l.map.bandEnergy.assign(3 * BandCount, 0.0f);
    for (int b = 0; b < BandCount; ++b) {
        l.map.bandEnergy[std::size_t(b)] = float(LevelToEnergy(40.0));
        l.map.bandEnergy[std::size_t(BandCount + b)] = float(LevelToEnergy(50.0));
        l.map.bandEnergy[std::size_t(2 * BandCount + b)] = float(LevelToEnergy(90.0));
    }
    const MaskingMean m = MaskingMeanOf(l);
    ASSERT_TRUE(m.ok);
    for (int b = 0; b < BandCount; ++b)
        EXPECT_NEAR(m.bands[b], 10.0 * std::log10((1e4 + 1e5) / 2.0), 1e-4);
    // the mean of the two points' A-weighted levels, 10 dB apart
    const double a40 = AWeightedLevel([] { Spectrum s; s.fill(40.0); return s; }());
    EXPECT_NEAR(m.dba, a40 + 5.0, 1e-4);
    l.inside = {0, 0, 0};
    EXPECT_FALSE(MaskingMeanOf(l).ok);
    EXPECT_FALSE(PredictZonePrivacy(Office(), 1, MaskingMeanOf(l)).ok());
}

// A view whose levels were moved (a map at another setting) keeps the
// masking of the band energies it was predicted with.
TEST(ZonePrivacy, AViewKeepsTheMaskingOfItsBandEnergies)
{
    const store::ProjectRecord wk = Office();
    ZoneLevels levels = PredictZoneLevelsWithLeakage(wk, 1);
    ASSERT_TRUE(levels.ok());
    const MaskingMean before = MaskingMeanOf(levels);
    EXPECT_NEAR(before.dba, levels.stats.mean, 0.01);
    for (float& v : levels.map.dBA) v += 10.0f;
    levels.stats.mean += 10.0;
    const LevelMapView moved = LevelMapOf(std::move(levels));
    ASSERT_TRUE(moved.masking.ok);
    EXPECT_EQ(moved.masking.bands, before.bands);
    EXPECT_DOUBLE_EQ(moved.masking.dba, before.dba);
}


// The masking mean a prediction works out as it sums the map is the one its
// band energies give, to the last bit, and a map that keeps no band
// energies has it all the same (the program keeps none).
TEST(ZonePrivacy, ThePredictionsMaskingIsThatOfItsBandEnergies)
{
    for (int16_t material : {int16_t(store::MaterialMineralTile), int16_t(store::MaterialGypsum)}) {
        const ZoneModel model = ModelWithNeighbours(Office(material), 1);
        ASSERT_TRUE(model.error.isEmpty());
        ZoneLevels withBands = PredictZoneLevels(model, nullptr, true);
        ASSERT_TRUE(withBands.ok());
        const MaskingMean asPredicted = MaskingMeanOf(withBands);
        ZoneLevels fromEnergies = withBands;
        fromEnergies.meanPoints = 0;  // as levels made by hand: from the band energies
        const MaskingMean fromBands = MaskingMeanOf(fromEnergies);
        ASSERT_TRUE(asPredicted.ok && fromBands.ok);
        EXPECT_EQ(asPredicted.bands, fromBands.bands);
        EXPECT_EQ(asPredicted.dba, fromBands.dba);

        const ZoneLevels without = PredictZoneLevels(model, nullptr, false);
        EXPECT_TRUE(without.map.bandEnergy.empty());
        const MaskingMean noBands = MaskingMeanOf(without);
        ASSERT_TRUE(noBands.ok);
        EXPECT_EQ(noBands.bands, fromBands.bands);
        EXPECT_EQ(noBands.dba, fromBands.dba);
        EXPECT_EQ(without.map.dBA, withBands.map.dBA);
    }
}
// With a target the whole field moves by the target less the mean level;
// without one it stays as predicted.
TEST(ZonePrivacy, MaskingAtTheTargetOrAsPredicted)
{
    store::ProjectRecord wk = Office();
    Spectrum bands;
    bands.fill(60.0);
    const PrivacyMasking asPredicted = MaskingForPrivacy(wk, 1, bands, 70.0);
    EXPECT_FALSE(asPredicted.atTarget);
    EXPECT_EQ(asPredicted.dba, 70.0);
    EXPECT_EQ(asPredicted.bands, bands);
    ZoneTargets t;
    t.put(PresetTarget(1, TargetPreset::OpenOffice));
    StoreTargets(wk, t);
    const PrivacyMasking tuned = MaskingForPrivacy(wk, 1, bands, 70.0);
    EXPECT_TRUE(tuned.atTarget);
    EXPECT_EQ(tuned.dba, 45.0);
    for (double b : tuned.bands) EXPECT_NEAR(b, 35.0, 1e-12);
    // another zone's target does not count
    EXPECT_FALSE(MaskingForPrivacy(wk, 2, bands, 70.0).atTarget);
}

// The talker's path: the zone's room as a furnished open-plan flat room,
// its height and surfaces those of the level model; a screen stops the direct sound
// and the floor's reflection, everything else passes.
TEST(ZonePrivacy, TheTalkersPathIsTheZonesFlatRoom)
{
    const store::ProjectRecord wk = Office();
    const ZoneModel model = ModelOfZone(wk, 1);
    ASSERT_TRUE(model.error.isEmpty());
    const field::FlatRoom room = TalkerRoom(model);
    EXPECT_NEAR(room.heightM, 9 * 0.3048, 1e-12);
    // open in plan: no closed room's reverberant term
    EXPECT_EQ(room.lengthM, 0.0);
    EXPECT_EQ(room.widthM, 0.0);
    EXPECT_EQ(room.ceilingAbsorption, model.zone.ceiling.absorption);
    EXPECT_EQ(room.floorAbsorption, model.zone.room.floorAbsorption);
    EXPECT_GT(room.furniture.densityPerM, 0.0);
    const privacy::TalkerTransfer t = ZoneTalkerTransfer(model);
    for (double d : {1.0, 4.0, 16.0}) {
        const field::TransferParts parts =
            field::FlatRoomTransferParts(room, d, privacy::TalkerHeightM, privacy::ListenerHeightM);
        const privacy::TalkerPaths at = t(d);
        for (int b = 0; b < BandCount; ++b) {
            EXPECT_DOUBLE_EQ(at.direct[b], parts.direct[b]);
            EXPECT_DOUBLE_EQ(at.floor[b], parts.floor[b]);
            EXPECT_NEAR(at.Total()[b], parts.Total()[b], 1e-12 * parts.Total()[b]);
            // the direct sound is at most the free field's
            EXPECT_LE(at.direct[b], 1.0 / (4.0 * std::numbers::pi * d * d) * (1 + 1e-12));
        }
    }
}

TEST(ZonePrivacy, FiguresOfADesignedZone)
{
    store::ProjectRecord wk = Office();
    const ZonePrivacy asPredicted = PredictZonePrivacy(wk, 1);
    ASSERT_TRUE(asPredicted.ok()) << asPredicted.error.toStdString();
    EXPECT_FALSE(asPredicted.masking.atTarget);
    EXPECT_NEAR(asPredicted.masking.dba, PredictZoneLevelsWithLeakage(wk, 1).stats.mean, 1e-3);

    ZoneTargets t;
    t.put(PresetTarget(1, TargetPreset::OpenOffice));
    StoreTargets(wk, t);
    const ZonePrivacy at45 = PredictZonePrivacy(wk, 1);
    ASSERT_TRUE(at45.ok());
    const privacy::Figures& f = at45.figures;
    EXPECT_GE(f.sii2m, f.sii4m);
    EXPECT_GE(f.sii4m, f.sii8m);
    EXPECT_GT(f.sii2m, 0.2);
    // within the range ISO 3382-3 finds in open-plan offices
    EXPECT_GT(f.d2sDb, 3.0);
    EXPECT_LT(f.d2sDb, 12.0);
    EXPECT_EQ(f.reach, privacy::Reach::Found);
    // the masking does not change the speech's decay, only its audibility
    EXPECT_NEAR(f.d2sDb, asPredicted.figures.d2sDb, 1e-9);
    EXPECT_NEAR(f.lpas4mDb, asPredicted.figures.lpas4mDb, 1e-9);

    // louder masking: less intelligible, private nearer
    t.put([] {
        ZoneTargetSpec s = PresetTarget(1, TargetPreset::OpenOffice);
        s.dba = 50;
        return s;
    }());
    StoreTargets(wk, t);
    const ZonePrivacy at50 = PredictZonePrivacy(wk, 1);
    ASSERT_TRUE(at50.ok());
    EXPECT_LT(at50.figures.sii4m, f.sii4m);
    EXPECT_LT(at50.figures.privacyDistanceM, f.privacyDistanceM);

    // the window's view of the map gives the same figures
    const LevelMapView view = LevelMapOf(PredictZoneLevelsWithLeakage(wk, 1));
    const ZonePrivacy fromView = PredictZonePrivacy(wk, 1, view.masking);
    EXPECT_DOUBLE_EQ(fromView.figures.sii4m, at50.figures.sii4m);
    EXPECT_DOUBLE_EQ(fromView.figures.privacyDistanceM, at50.figures.privacyDistanceM);
}

// A more absorbent ceiling: less reverberant sound, a faster decay and a
// lower level at 4 m.
TEST(ZonePrivacy, CeilingAbsorptionSpeedsTheDecay)
{
    const ZonePrivacy gypsum = PredictZonePrivacy(Office(store::MaterialGypsum), 1);
    const ZonePrivacy mineral = PredictZonePrivacy(Office(store::MaterialMineralTile), 1);
    const ZonePrivacy glass = PredictZonePrivacy(Office(store::MaterialFiberglass), 1);
    ASSERT_TRUE(gypsum.ok() && mineral.ok() && glass.ok());
    EXPECT_LT(gypsum.figures.d2sDb, mineral.figures.d2sDb);
    EXPECT_LT(mineral.figures.d2sDb, glass.figures.d2sDb);
    EXPECT_GT(gypsum.figures.lpas4mDb, mineral.figures.lpas4mDb);
    EXPECT_GT(mineral.figures.lpas4mDb, glass.figures.lpas4mDb);
}

TEST(ZonePrivacy, TheZonesScreenIsTaken)
{
    store::ProjectRecord wk = Office();
    ZoneTargets t;
    t.put(PresetTarget(1, TargetPreset::OpenOffice));
    StoreTargets(wk, t);
    const ZonePrivacy open = PredictZonePrivacy(wk, 1);
    ZoneScreens s;
    s.put({1, 5.0, 3.0});
    StoreScreens(wk, s);
    const ZonePrivacy screened = PredictZonePrivacy(wk, 1);
    ASSERT_TRUE(open.ok()) << open.error.toStdString();
    ASSERT_TRUE(screened.ok()) << screened.error.toStdString();
    ASSERT_TRUE(screened.screen);
    EXPECT_NEAR(screened.screen->heightM, 5.0 * 0.3048, 1e-12);
    EXPECT_NEAR(screened.screen->distanceM, 3.0 * 0.3048, 1e-12);
    EXPECT_LT(screened.figures.lpas4mDb, open.figures.lpas4mDb);
    EXPECT_LT(screened.figures.sii4m, open.figures.sii4m);
    EXPECT_LT(screened.figures.privacyDistanceM, open.figures.privacyDistanceM);
    // a higher screen stops more
    s.put({1, 6.0, 3.0});
    StoreScreens(wk, s);
    EXPECT_LT(PredictZonePrivacy(wk, 1).figures.lpas4mDb, screened.figures.lpas4mDb);
}

TEST(ZonePrivacy, ZonesWithoutFiguresSayWhy)
{
    store::ProjectRecord wk = Office();
    EXPECT_EQ(PredictZonePrivacy(wk, 2).error, QStringLiteral("the zone has no array"));
    ZoneLevels failed;
    failed.error = QStringLiteral("the room has no area to predict");
    const ZonePrivacy p = PredictZonePrivacy(wk, 1, failed);
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(PrivacyLines(p, units::System::Imperial),
              QStringList{QStringLiteral("No speech privacy for zone 1: the room has no area to predict.")});
}

TEST(ZonePrivacy, LinesInTheProjectsUnits)
{
    ZonePrivacy p;
    p.zone = 3;
    p.masking.atTarget = true;
    p.masking.dba = 45;
    p.figures.sii2m = 0.523;
    p.figures.sii4m = 0.341;
    p.figures.sii8m = 0.176;
    p.figures.d2sDb = 5.14;
    p.figures.lpas4mDb = 48.23;
    p.figures.privacyDistanceM = 7.31;
    p.screen = privacy::Screen{5 * 0.3048, 3 * 0.3048};
    const QStringList imperial = PrivacyLines(p, units::System::Imperial);
    EXPECT_EQ(imperial, (QStringList{QStringLiteral("Speech privacy, normal voice, masking at the 45.0 dBA target:"),
                                     QStringLiteral("SII 0.52 at 6.6 ft, 0.34 at 13.1 ft, 0.18 at 26.2 ft"),
                                     QStringLiteral("D2,S 5.1 dB per doubling; Lp,A,S,4m 48.2 dBA"),
                                     QStringLiteral("Privacy distance (SII below 0.20): 24 ft"),
                                     QStringLiteral("Screens 5 ft high, 3 ft from the talker")}));
    const QStringList metric = PrivacyLines(p, units::System::Metric);
    EXPECT_EQ(metric[1], QStringLiteral("SII 0.52 at 2 m, 0.34 at 4 m, 0.18 at 8 m"));
    EXPECT_EQ(metric[3], QStringLiteral("Privacy distance (SII below 0.20): 7.3 m"));
    p.masking.atTarget = false;
    p.masking.dba = 78.84;
    p.figures.reach = privacy::Reach::WithinSearch;
    p.screen.reset();
    const QStringList loud = PrivacyLines(p, units::System::Metric);
    ASSERT_EQ(loud.size(), 4);
    EXPECT_EQ(loud[0],
              QStringLiteral("Speech privacy, normal voice, masking as predicted at full output (78.8 dBA; no target set):"));
    EXPECT_EQ(loud[3], QStringLiteral("Privacy distance (SII below 0.20): within 1 m"));
    p.figures.reach = privacy::Reach::BeyondSearch;
    EXPECT_EQ(PrivacyDistanceText(p.figures, units::System::Metric), QStringLiteral("beyond 64 m"));
}

TEST(ZoneScreens, ItemsReadBackAndWrongOnesAreRefused)
{
    ZoneScreens s;
    s.put({4, 5.5, 2.5});
    s.put({2, 4.0, 3.0});
    ASSERT_EQ(s.zones.size(), 2u);
    EXPECT_EQ(s.zones.front().zone, 2);
    const std::vector<Item> items = WriteScreenItems(s);
    EXPECT_EQ(ReadScreenItems(items), s);

    const auto refused = [](Item it) {
        EXPECT_THROW(ReadScreenItems({it}), ItemError);
    };
    refused(Item(ScreensTag).set("zone", 0).set("height", 5.0).set("distance", 3.0));
    refused(Item(ScreensTag).set("zone", store::MaxZones + 1).set("height", 5.0).set("distance", 3.0));
    refused(Item(ScreensTag).set("zone", 1).set("height", 0.5).set("distance", 3.0));
    refused(Item(ScreensTag).set("zone", 1).set("height", 13.0).set("distance", 3.0));
    refused(Item(ScreensTag).set("zone", 1).set("height", 5.0).set("distance", 0.0));
    refused(Item(ScreensTag).set("zone", 1).set("height", 5.0).set("distance", 51.0));
    refused(Item(ScreensTag).set("zone", 1).set("height", 5.0));
    refused(Item(ScreensTag).set("zone", 1).set("height", "high").set("distance", 3.0));
    refused(Item("SCREEN.X").set("zone", 1));
    const Item one = Item(ScreensTag).set("zone", 1).set("height", 5.0).set("distance", 3.0);
    EXPECT_THROW(ReadScreenItems({one, one}), ItemError);
}

// A project without screens is saved as before (no line); one with screens
// keeps them through its file.
TEST(ZoneScreens, TheProjectFileKeepsThem)
{
    RegisterScreensSection();
    store::ResetStore();
    const QByteArray without = store::ProjectFileBytes();
    EXPECT_FALSE(without.contains("SCREEN"));
    StoreScreens(store::Prj(), ZoneScreens{});
    EXPECT_EQ(store::ProjectFileBytes(), without);

    ZoneScreens s;
    s.put({3, 4.5, 2.0});
    StoreScreens(store::Prj(), s);
    const QByteArray with = store::ProjectFileBytes();
    EXPECT_TRUE(with.contains("SCREEN zone=3 height=4.5 distance=2\r\n")) << with.right(200).constData();
    QString name;
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectData(with, QStringLiteral("S.RCK"), name).ok());
    EXPECT_EQ(ProjectScreens(store::Prj()), s);
    // without them again: no extension block at all
    StoreScreens(store::Prj(), ZoneScreens{});
    EXPECT_FALSE(store::ProjectFileBytes().contains("[EXTENSIONS"));
    store::ResetStore();
}

// The window's boxes: lengths in the project's units; both empty removes
// the zone's screen; one missing or out of range is refused and nothing
// changes.
TEST(ZoneScreens, TypedInTheProjectsUnits)
{
    ZoneScreens s;
    EXPECT_EQ(SetZoneScreen(s, 2, QStringLiteral("5"), QStringLiteral("3"), units::System::Imperial), QString());
    ASSERT_TRUE(s.find(2));
    EXPECT_EQ(*s.find(2), (ZoneScreen{2, 5.0, 3.0}));
    EXPECT_EQ(ZoneScreenTexts(s, 2, units::System::Imperial), std::make_pair(QStringLiteral("5"), QStringLiteral("3")));
    EXPECT_EQ(SetZoneScreen(s, 2, QStringLiteral("4.5"), QStringLiteral("3"), units::System::Imperial), QString());
    EXPECT_EQ(ZoneScreenTexts(s, 2, units::System::Imperial).first, QStringLiteral("4.5"));
    EXPECT_EQ(ScreenLengthText(4.5, units::System::Imperial), QStringLiteral("4.5 ft"));

    EXPECT_EQ(SetZoneScreen(s, 2, QStringLiteral("1.50"), QStringLiteral("0,90"), units::System::Metric), QString());
    EXPECT_NEAR(s.find(2)->heightFt, 1.5 / 0.3048, 1e-9);
    EXPECT_NEAR(s.find(2)->distanceFt, 0.9 / 0.3048, 1e-9);
    EXPECT_EQ(ZoneScreenTexts(s, 2, units::System::Metric), std::make_pair(QStringLiteral("1.50"), QStringLiteral("0.90")));

    const ZoneScreens before = s;
    EXPECT_FALSE(SetZoneScreen(s, 2, QStringLiteral("1.5"), QString(), units::System::Metric).isEmpty());
    EXPECT_FALSE(SetZoneScreen(s, 2, QStringLiteral("tall"), QStringLiteral("1"), units::System::Metric).isEmpty());
    const QString tooHigh = SetZoneScreen(s, 2, QStringLiteral("20"), QStringLiteral("3"), units::System::Imperial);
    EXPECT_EQ(tooHigh, QStringLiteral("the screen's height of 20 ft is outside 1 to 12 ft"));
    // A metric project is told the value and both limits in metres.
    EXPECT_EQ(SetZoneScreen(s, 2, QStringLiteral("6"), QStringLiteral("1"), units::System::Metric),
              QStringLiteral("the screen's height of 6.00 m is outside 0.30 to 3.66 m"));
    EXPECT_EQ(SetZoneScreen(s, 2, QStringLiteral("1"), QStringLiteral("0.1"), units::System::Metric),
              QStringLiteral("the screen's distance of 0.10 m from the talker is outside 0.15 to 15.24 m"));
    EXPECT_FALSE(SetZoneScreen(s, 0, QStringLiteral("5"), QStringLiteral("3"), units::System::Imperial).isEmpty());
    EXPECT_EQ(s, before);

    EXPECT_EQ(SetZoneScreen(s, 2, QStringLiteral(" "), QString(), units::System::Metric), QString());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(ZoneScreenTexts(s, 2, units::System::Metric), std::make_pair(QString(), QString()));
}
