// The zones' targets: presets at their levels, the items of the project
// file read back exactly and refused when wrong, the edits the zoning
// window makes, the generator level per channel worked by hand, the zones
// that cannot be even enough, the target in the --predict-levels file, and
// the zones' mean bands with and without the maps' band energies.
#include "acoustics/predicted_levels_csv.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"

#include "store/store.h"
#include "support/sample_projects.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace acoustics;
using store::ext::Item;
using store::ext::ItemError;

TEST(ZoneTargets, EachPresetIsItsCurveAtItsLevel)
{
    const struct {
        TargetPreset p;
        const char* name;
        double level;
        double at125, at8k;  // relative to 1 kHz
    } cases[] = {{TargetPreset::OpenOffice, "Open office", 45, 6, -15},
                 {TargetPreset::ClosedOffice, "Closed office", 40, 4, -16},
                 {TargetPreset::Corridor, "Corridor", 47, 6, -12}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const ZoneTargetSpec t = PresetTarget(3, k.p);
        EXPECT_EQ(t.dba, k.level);
        EXPECT_EQ(PresetText(k.p), k.name);
        TargetPreset back{};
        ASSERT_TRUE(PresetOf(QString::fromLatin1(k.name).toUpper() + "  ", back));
        EXPECT_EQ(back, k.p);
        const Spectrum b = TargetBands(t);
        EXPECT_NEAR(AWeightedLevel(b), k.level, 1e-9);
        EXPECT_NEAR(b[1] - b[10], k.at125, 1e-9);   // 125 Hz against 1 kHz
        EXPECT_NEAR(b[19] - b[10], k.at8k, 1e-9);   // 8 kHz against 1 kHz
        EXPECT_EQ(TargetError(t), "");
    }
    // the same preset at another level is the same curve moved
    ZoneTargetSpec louder = PresetTarget(3, TargetPreset::OpenOffice);
    louder.dba = 48;
    const Spectrum a = TargetBands(PresetTarget(3, TargetPreset::OpenOffice)), b = TargetBands(louder);
    for (int k = 0; k < BandCount; ++k) EXPECT_NEAR(b[k] - a[k], 3.0, 1e-9);
    // a curve of band levels is kept exactly
    Spectrum own{};
    for (int k = 0; k < BandCount; ++k) own[k] = 50.0 - 0.37 * k;
    EXPECT_EQ(TargetBands(TargetFromBands(4, own)), own);
}

TEST(ZoneTargets, ItemsReadBackExactlyAndWrongOnesAreRefused)
{
    ZoneTargets t;
    t.put(PresetTarget(7, TargetPreset::Corridor));
    ZoneTargetSpec own = TargetFromBands(2, TargetBands(PresetTarget(2, TargetPreset::ClosedOffice)));
    own.curve[5] += 1.25;
    t.put(own);
    ASSERT_EQ(t.zones.size(), 2u);
    EXPECT_EQ(t.zones[0].zone, 2);  // kept in zone order
    const std::vector<Item> items = WriteTargetItems(t);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text("spectrum"), "Corridor");
    EXPECT_EQ(ReadTargetItems(items), t);
    EXPECT_TRUE(WriteTargetItems(ZoneTargets{}).empty());  // a project without targets writes no line

    const struct {
        const char* what;
        std::function<void(Item&)> edit;
        const char* reason;
    } cases[] = {
        {"zone 31", [](Item& i) { i.set("zone", 31); }, "zone"},
        {"too loud", [](Item& i) { i.set("dba", 95.0); }, "zone 2: the target level of 95 dBA is outside 20 to 80 dBA"},
        {"unknown spectrum", [](Item& i) { i.set("spectrum", "Loud"); }, "the spectrum \"Loud\" is none of"},
        {"19 bands", [](Item& i) { i.set("bands", std::vector<double>(19, 40.0)); }, "bands"},
        {"a band below 0 dB",
         [](Item& i) {
             std::vector<double> b(20, 30.0);
             b[0] = -120;
             i.set("bands", b);
         },
         "zone 2: the 100 Hz band would be"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Item> bad = items;
        k.edit(bad[0]);
        try {
            ReadTargetItems(bad);
            ADD_FAILURE() << "not refused";
        } catch (const ItemError& e) {
            EXPECT_TRUE(e.reason().contains(QString::fromLatin1(k.reason))) << e.reason().toStdString();
        }
    }
    std::vector<Item> twice = items;
    twice.push_back(items[0]);
    EXPECT_THROW(ReadTargetItems(twice), ItemError);
}

TEST(ZoneTargets, TheProjectKeepsThemInItsExtensionBlock)
{
    store::ProjectRecord wk;
    const store::ProjectRecord before = wk;
    ZoneTargets t;
    t.put(PresetTarget(1, TargetPreset::OpenOffice));
    StoreTargets(wk, t);
    EXPECT_EQ(ProjectTargets(wk), t);
    StoreTargets(wk, ZoneTargets{});
    EXPECT_EQ(wk, before);  // no target, no section
}

TEST(ZoneTargets, EditsAsTheZoningWindowMakesThem)
{
    ZoneTargets t;
    EXPECT_EQ(SetTargetLevel(t, 3, "46.5"), "");
    ASSERT_TRUE(t.find(3));
    EXPECT_EQ(t.find(3)->preset, TargetPreset::OpenOffice);
    EXPECT_EQ(t.find(3)->dba, 46.5);
    // a preset keeps the level chosen
    EXPECT_EQ(SetTargetPreset(t, 3, "corridor"), "");
    EXPECT_EQ(t.find(3)->preset, TargetPreset::Corridor);
    EXPECT_EQ(t.find(3)->dba, 46.5);
    // a band makes it the zone's own curve at the level of its new sum
    const Spectrum was = TargetBands(*t.find(3));
    EXPECT_EQ(SetTargetBand(t, 3, 10, "45"), "");
    EXPECT_EQ(t.find(3)->preset, TargetPreset::Custom);
    Spectrum expected = was;
    expected[10] = 45;
    EXPECT_EQ(TargetBands(*t.find(3)), expected);
    EXPECT_NEAR(t.find(3)->dba, AWeightedLevel(expected), 1e-12);
    // refusals leave the target as it was
    const ZoneTargets kept = t;
    EXPECT_EQ(SetTargetLevel(t, 3, "loud"), "the target level is a number of dBA");
    EXPECT_EQ(SetTargetLevel(t, 3, "81"), "the target level of 81 dBA is outside 20 to 80 dBA");
    EXPECT_EQ(SetTargetPreset(t, 3, "Library"), "the spectrum is one of Open office, Closed office, Corridor, Custom");
    EXPECT_EQ(SetTargetBand(t, 3, 2, "141"), "a band level is from 0 to 140 dB");
    EXPECT_EQ(SetTargetBand(t, 3, 20, "40"), "there is no such band");
    EXPECT_EQ(SetTargetLevel(t, 31, "40"), "zone 31 is no zone");
    EXPECT_EQ(t, kept);
    // an empty level removes the target
    EXPECT_EQ(SetTargetLevel(t, 3, " "), "");
    EXPECT_TRUE(t.isEmpty());
}

namespace {

ZoneFigure Figure(int zone, int channel, double mean, double spread, double target = NAN, const char* name = "")
{
    ZoneFigure f;
    f.zone = zone;
    f.channel = channel;
    f.predicted = true;
    f.mean = mean;
    f.spread = spread;
    f.name = QString::fromLatin1(name);
    f.hasTarget = !std::isnan(target);
    f.target = f.hasTarget ? target : 0;
    // flat spectra of those levels: the equaliser stays flat
    f.bands.fill(0);
    const double a = AWeightedLevel(f.bands);
    for (double& b : f.bands) b = mean - a;
    for (int b = 0; b < BandCount; ++b) f.targetBands[b] = f.bands[b] + f.target - mean;
    return f;
}

} // namespace

// Channel 1: zones 1 and 2 need +2.7 and +0.9 dB: the generator +1.8 dB.
// Channel 2: zone 3 needs -2.0 dB; zone 4 has no target and does not count.
// Channel 3: zone 5 has no prediction, so no level.
TEST(TargetLevels, TheGeneratorLevelOfEachChannelWorkedByHand)
{
    ZoneFigure none;
    none.zone = 5;
    none.channel = 3;
    none.hasTarget = true;
    none.target = 45;
    none.error = QStringLiteral("no acoustic data for speaker model MS-8");
    const std::vector<ZoneFigure> zones = {Figure(1, 1, 42.3, 1.2, 45), Figure(2, 1, 44.1, 1.9, 45),
                                           Figure(3, 2, 48.0, 0.8, 46), Figure(4, 2, 30.0, 1.0), none};
    const std::vector<ChannelLevel> levels = GeneratorLevels(zones);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].channel, 1);
    EXPECT_NEAR(levels[0].changeDb, 1.8, 1e-12);
    EXPECT_EQ(levels[0].zones, (std::vector<int>{1, 2}));
    EXPECT_EQ(levels[1].channel, 2);
    EXPECT_NEAR(levels[1].changeDb, -2.0, 1e-12);
    EXPECT_EQ(levels[1].zones, (std::vector<int>{3}));
    // the same setting as the drive of each channel (no zone level controls:
    // the mean need; zones 1 and 2 stay 0.9 dB either side of their targets)
    const QStringList lines = TargetSummaryLines(zones);
    const std::vector<ChannelDrive> drives = DrivesOf(zones, DriveEquipment{});
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_NEAR(drives[0].settingDb, 1.8, 1e-9);
    EXPECT_NEAR(drives[1].settingDb, -2.0, 1e-9);
    EXPECT_TRUE(lines[0].startsWith("Predicted levels hold with every speaker at its lower tap")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Channel 1 (zones 1, 2): amplifier at ")) << lines[1].toStdString();
    EXPECT_TRUE(lines.contains("Zone 5: no prediction, no acoustic data for speaker model MS-8.")) << lines.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(lines.last(), "Every predicted zone can meet ±1 dBA.");
}

TEST(TargetLevels, TheZonesThatCannotMeetOneDecibelAreNamed)
{
    const std::vector<ZoneFigure> zones = {Figure(1, 1, 45, 1.99), Figure(2, 1, 45, 2.0), Figure(3, 1, 45, 2.004),
                                           Figure(4, 2, 45, 2.01, NAN, "Lobby"), Figure(5, 2, 45, 3.5)};
    EXPECT_EQ(UnevenZones(zones), (std::vector<int>{4, 5}));
    EXPECT_EQ(TargetSummaryLines(zones).join('\n'),
              "Cannot meet ±1 dBA with their layout: zones 4 Lobby (spread 2.01 dB), 5 (spread 3.50 dB).");
}

// The samples' zones with a target: the file's target column, and the
// generator levels from the same predictions.
TEST(TargetLevels, TheLevelsFileCarriesEachZonesTarget)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::ProjectRecord wk = store::Prj();
    int first = -1;
    for (int z = 0; z <= store::MaxZones && first < 0; ++z)
        if (ZoneHasArray(wk, z)) first = z;
    ASSERT_GE(first, 1);
    ZoneTargets t;
    ZoneTargetSpec s = PresetTarget(first, TargetPreset::ClosedOffice);
    s.dba = 41.25;
    t.put(s);
    StoreTargets(wk, t);
    QString why;
    const QByteArray csv = PredictedLevelsCsv(wk, false, &why);
    ASSERT_FALSE(csv.isEmpty()) << why.toStdString();
    const QList<QByteArray> lines = csv.split('\n');
    int withTarget = 0;
    for (const QByteArray& line : lines.mid(1)) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.split(',');
        ASSERT_GE(f.size(), 10);
        const QByteArray target = f[f.size() - 3];  // then drive_W and note
        if (f[0].toInt() == first) {
            EXPECT_EQ(target, "41.25");
            ++withTarget;
        } else {
            EXPECT_EQ(target, "");
        }
    }
    EXPECT_EQ(withTarget, 1);
    const std::vector<ZoneFigure> figures = ZoneFigures(wk, t);
    const std::vector<ChannelLevel> levels = GeneratorLevels(figures);
    ASSERT_EQ(levels.size(), 1u);
    for (const ZoneFigure& f : figures)
        if (f.zone == first) {
            EXPECT_NEAR(levels[0].changeDb, 41.25 - f.mean, 1e-12);
        }
}

// Each zone's mean bands, worked out as its map is predicted, are the
// energy means of its map's bands over the room's points, to the bit; a
// prediction that keeps no band energies has the same, and so have the
// figures and the drives made from a session that keeps none.
TEST(TargetLevels, TheMeanBandsHoldWithoutTheMapsBandEnergies)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    const store::ProjectRecord wk = store::Prj();
    ZoneTargets t;
    int zones = 0;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z)) continue;
        SCOPED_TRACE(z);
        t.put(PresetTarget(z, z % 2 ? TargetPreset::OpenOffice : TargetPreset::Corridor));
        const ZoneModel model = ModelWithNeighbours(wk, z);
        const ZoneLevels with = PredictZoneLevels(model, nullptr, true);
        const ZoneLevels without = PredictZoneLevels(model, nullptr, false);
        ASSERT_TRUE(with.ok()) << with.error.toStdString();
        ASSERT_TRUE(without.ok());
        EXPECT_TRUE(without.map.bandEnergy.empty());
        EXPECT_EQ(without.map.dBA, with.map.dBA);
        const std::size_t points = with.map.dBA.size();
        ASSERT_EQ(with.map.bandEnergy.size(), points * BandCount);
        ASSERT_EQ(with.inside.size(), points);
        std::array<double, BandCount> sum{};
        std::size_t n = 0;
        for (std::size_t k = 0; k < points; ++k) {
            if (!with.inside[k]) continue;
            for (int b = 0; b < BandCount; ++b) sum[std::size_t(b)] += with.map.bandEnergy[k * BandCount + std::size_t(b)];
            ++n;
        }
        ASSERT_GT(n, 0u);
        ASSERT_LT(n, points + 1);
        for (int b = 0; b < BandCount; ++b) {
            EXPECT_EQ(with.meanBands[b], EnergyToLevel(sum[std::size_t(b)] / double(n))) << "band " << b;
            EXPECT_EQ(without.meanBands[b], with.meanBands[b]) << "band " << b;
        }
        ++zones;
    }
    ASSERT_GE(zones, 2);

    const DriveEquipment equipment;
    auto figuresAndDrives = [&](bool bands) {
        Predictions() = PredictionCache{};
        Predictions().bands = bands;
        const std::vector<ZoneFigure> f = ZoneFigures(wk, t);
        std::pair<std::vector<ZoneFigure>, std::vector<ChannelDrive>> out{f, DrivesOf(f, equipment)};
        Predictions() = PredictionCache{};
        return out;
    };
    const auto kept = figuresAndDrives(true), none = figuresAndDrives(false);
    ASSERT_EQ(kept.first.size(), none.first.size());
    for (std::size_t i = 0; i < kept.first.size(); ++i) {
        EXPECT_EQ(kept.first[i].predicted, none.first[i].predicted);
        EXPECT_EQ(kept.first[i].bands, none.first[i].bands) << "zone " << kept.first[i].zone;
        if (kept.first[i].predicted) EXPECT_NE(kept.first[i].bands[10], 0.0) << "zone " << kept.first[i].zone;
    }
    ASSERT_EQ(kept.second.size(), none.second.size());
    ASSERT_FALSE(kept.second.empty());
    for (std::size_t i = 0; i < kept.second.size(); ++i) {
        EXPECT_EQ(kept.second[i].eqDb, none.second[i].eqDb);
        EXPECT_EQ(kept.second[i].wattsPerSpeaker, none.second[i].wattsPerSpeaker);
        EXPECT_EQ(ChannelDriveLines(kept.second[i]), ChannelDriveLines(none.second[i]));
    }
}
