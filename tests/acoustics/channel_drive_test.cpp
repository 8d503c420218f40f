// The drive that reaches a zone's target, worked by hand: the amplifier's
// output relative to rated, the power a speaker, the tap, the load against
// the amplifier's rating, the third-octave equaliser, and each zone's trim
// when the zones of one channel need different settings (or the zone named
// that cannot meet its target).
#include <gtest/gtest.h>

#include "acoustics/channel_drive.h"
#include "acoustics/target_levels.h"
#include "support/qstring_print.h"

#include <cmath>

namespace {

using namespace acoustics;

Spectrum Flat(double db)
{
    Spectrum s{};
    s.fill(db);
    return s;
}

// A zone predicted flat at `predicted` dB a band at the reference drive,
// its target flat at `target` dB a band.
ZoneDriveInput FlatZone(int zone, int channel, double predicted, double target, int speakers = 40, int amp = 1)
{
    ZoneDriveInput z;
    z.zone = zone;
    z.channel = channel;
    z.bands = Flat(predicted);
    z.meanDba = AWeightedLevel(z.bands);
    z.targetBands = Flat(target);
    z.targetDba = AWeightedLevel(z.targetBands);
    z.speakers = speakers;
    z.ampChannel = amp;
    return z;
}

DriveEquipment Amp(TrimBy trim, double ratedW = 100, const char* model = "NV258")
{
    DriveEquipment e;
    e.zoneTrim = trim;
    e.ratedW = ratedW;
    e.ampModel = QString::fromLatin1(model);
    return e;
}

} // namespace

// 60 dB a band predicted at 1 W, 30 dB a band wanted: the same shape 30 dB
// down. The amplifier gives 10^(-30/10) = 1/1000 of its rated output: 1 mW
// a speaker on the 1 W tap, -30 dB re rated; the equaliser stays flat; 40
// speakers on the 1 W tap load the 100 W channel with 40 W.
TEST(ChannelDrive, TheSameShapeThirtyDecibelsDownByHand)
{
    const std::vector<ChannelDrive> d = ChannelDrives({FlatZone(1, 1, 60, 30)}, Amp(TrimBy::LevelControl));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0].settingDb, -30.0, 1e-9);
    EXPECT_NEAR(d[0].wattsPerSpeaker, 0.001, 1e-12);
    EXPECT_EQ(d[0].tapW, 1.0);
    EXPECT_TRUE(d[0].headroom);
    EXPECT_NEAR(d[0].outputDb, -30.0, 1e-9);
    EXPECT_EQ(d[0].loadW, 40.0);
    EXPECT_TRUE(d[0].loadOk());
    for (double e : d[0].eqDb) EXPECT_EQ(e, 0.0);
    ASSERT_EQ(d[0].zones.size(), 1u);
    EXPECT_EQ(d[0].zones[0].by, TrimBy::None);
    EXPECT_NEAR(d[0].zones[0].driveDb, -30.0, 1e-9);
    const QStringList lines = ChannelDriveLines(d[0]);
    EXPECT_EQ(lines[0], QStringLiteral("Channel 1 (zone 1): amplifier at \u221230.0 dB re rated output, 1.0 mW a speaker "
                                       "on the 1 W tap; load 40 W of the NV258's 100 W."));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  Equaliser (Hz dB): 100 0.0, 125 0.0,"))) << lines[1].toStdString();
}

// The target 6 dB up at 8 kHz only. By hand with the A-weighting table
// (100 Hz -19.1 ... 8 kHz -1.1 dB): flat 60 dB is 71.56 dBA; the target
// (30 dB a band, 36 at 8 kHz) 42.21 dBA; the broadband change -29.35 dB;
// the equaliser T - P - change: -0.65 dB in every band but 8 kHz, +5.35 dB
// there, to the 0.5 dB step -0.5 and +5.5. The power: 1 W x 10^(-2.935) x
// (19 x 10^(-0.05) + 10^(0.55)) / 20 = 1.19 mW, -29.2 dB re rated.
TEST(ChannelDrive, TheEqualiserBringsTheSpectrumToTheTargetCurveByHand)
{
    ZoneDriveInput z = FlatZone(3, 2, 60, 30);
    z.targetBands[19] = 36;
    z.targetDba = AWeightedLevel(z.targetBands);
    EXPECT_NEAR(z.meanDba, 71.56, 0.05);
    EXPECT_NEAR(z.targetDba, 42.21, 0.05);
    const std::vector<ChannelDrive> d = ChannelDrives({z}, Amp(TrimBy::LevelControl), 0.5);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].channel, 2);
    EXPECT_NEAR(d[0].settingDb, -29.35, 0.05);
    for (int b = 0; b < 19; ++b) EXPECT_EQ(d[0].eqDb[b], -0.5) << b;
    EXPECT_EQ(d[0].eqDb[19], 5.5);
    EXPECT_NEAR(d[0].wattsPerSpeaker * 1000, 1.19, 0.01);
    EXPECT_NEAR(d[0].outputDb, -29.25, 0.05);
    // with a 1 dB equaliser: -0.65 to -1, +5.35 to +5
    const std::vector<ChannelDrive> coarse = ChannelDrives({z}, Amp(TrimBy::LevelControl), 1.0);
    EXPECT_EQ(coarse[0].eqDb[0], -1.0);
    EXPECT_EQ(coarse[0].eqDb[19], 5.0);
    // Beyond the equaliser's range: a 100 Hz band 30 dB under the rest is held at -12 dB and named.
    z.targetBands[0] = 0;
    z.targetDba = AWeightedLevel(z.targetBands);
    const ChannelDrive held = ChannelDrives({z}, Amp(TrimBy::LevelControl))[0];
    EXPECT_EQ(held.eqDb[0], -EqRangeDb);
    EXPECT_EQ(held.eqClipped, QStringList{QStringLiteral("100 Hz")});
    EXPECT_TRUE(ChannelDriveLines(held)[1].endsWith(QStringLiteral("(held at \u00b112 dB: 100 Hz)"))) << ChannelDriveLines(held)[1].toStdString();
}

// The tap: the lowest one that leaves the amplifier 10 dB below its rating.
// 0.1 W a speaker fits the 1 W tap (-10 dB); 0.126 W needs the 2 W one
// (-12.0 dB); 31.6 W fits no tap: the 2 W tap at +12.0 dB, said so. The
// load is the tap times the busiest amplifier channel's speakers.
TEST(ChannelDrive, TheTapKeepsTheHeadroomAndTheLoadIsHeldToTheRating)
{
    struct Case {
        double needDb, tap, outputDb;
        bool headroom;
    } cases[] = {{-10.0, 1, -10.0, true}, {-9.0, 2, -12.0103, true}, {+15.0, 2, 11.9897, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needDb);
        const ChannelDrive d = ChannelDrives({FlatZone(1, 1, 60, 60 + c.needDb, 30)}, Amp(TrimBy::LevelControl))[0];
        EXPECT_EQ(d.tapW, c.tap);
        EXPECT_NEAR(d.outputDb, c.outputDb, 1e-3);
        EXPECT_EQ(d.headroom, c.headroom);
        EXPECT_EQ(d.loadW, 30 * c.tap);
    }
    // zones 1 and 2 share amplifier channel 1 (70 speakers), zone 3 has its own (50)
    const ChannelDrive d = ChannelDrives({FlatZone(1, 1, 60, 30, 40, 1), FlatZone(2, 1, 60, 30, 30, 1),
                                          FlatZone(3, 1, 60, 30, 50, 2)},
                                         Amp(TrimBy::LevelControl, 60, "MA60"))[0];
    EXPECT_EQ(d.loadW, 70.0);
    EXPECT_FALSE(d.loadOk());
    EXPECT_TRUE(ChannelDriveLines(d)[0].endsWith(
        QStringLiteral("load 70 W of the MA60's 60 W, over its rating: use fewer speakers a channel.")))
        << ChannelDriveLines(d)[0].toStdString();
    // no amplifier chosen yet
    const ChannelDrive unknown = ChannelDrives({FlatZone(1, 1, 60, 30)}, Amp(TrimBy::Tap, 0, ""))[0];
    EXPECT_TRUE(unknown.loadOk());
    EXPECT_TRUE(ChannelDriveLines(unknown)[0].endsWith(QStringLiteral("; load 40 W (no amplifier chosen yet)."))) << ChannelDriveLines(unknown)[0].toStdString();
}

// One channel, an open office needing -30 dB and a conference room -32.4 dB.
// With zone level controls: the channel at -30 dB, the room trimmed -2.4 dB.
// Without them: the channel at the mean, -31.2 dB, leaves each zone 1.2 dB
// from its target, more than 1 dB, and the tap's 3 dB step does not help:
// both are named, and "every zone can meet" is not said. Needs of -30 and
// -36 dB: the channel at -33 dB, the office on the 2 W tap (+3.0 dB) within
// 0.01 dB; the other cannot.
TEST(ChannelDrive, ZonesOfOneChannelThatNeedDifferentSettingsAreTrimmedOrNamed)
{
    ZoneDriveInput office = FlatZone(1, 1, 60, 30), room = FlatZone(2, 1, 60, 27.6);
    office.name = QStringLiteral("Open office");
    room.name = QStringLiteral("Conference");

    const ChannelDrive with = ChannelDrives({office, room}, Amp(TrimBy::LevelControl))[0];
    EXPECT_NEAR(with.settingDb, -30.0, 1e-9);
    EXPECT_EQ(with.zones[0].by, TrimBy::None);
    EXPECT_EQ(with.zones[1].by, TrimBy::LevelControl);
    EXPECT_NEAR(with.zones[1].trimDb, -2.4, 1e-9);
    EXPECT_NEAR(with.zones[1].driveDb, -32.4, 1e-9);
    EXPECT_TRUE(with.allMeet());
    EXPECT_TRUE(ChannelDriveLines(with).contains(QStringLiteral("  Zone 2 Conference: trim \u22122.4 dB at its zone level control.")))
        << ChannelDriveLines(with).join('\n').toStdString();

    const ChannelDrive without = ChannelDrives({office, room}, Amp(TrimBy::Tap))[0];
    EXPECT_NEAR(without.settingDb, -31.2, 1e-9);
    EXPECT_EQ(without.zones[0].by, TrimBy::Cannot);
    EXPECT_EQ(without.zones[1].by, TrimBy::Cannot);
    EXPECT_NEAR(without.zones[1].residualDb, 1.2, 1e-9) << "the room stays 1.2 dB over its target";
    EXPECT_FALSE(without.allMeet());
    EXPECT_EQ(ZonesThatCannotMeet({without}), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ChannelDriveLines(without).contains(
        QStringLiteral("  Zone 2 Conference cannot meet its target: the channel's setting leaves it +1.2 dB from it, "
                       "and it has no level control of its own.")))
        << ChannelDriveLines(without).join('\n').toStdString();

    const ChannelDrive tap = ChannelDrives({office, FlatZone(2, 1, 60, 24)}, Amp(TrimBy::Tap))[0];
    EXPECT_NEAR(tap.settingDb, -33.0, 1e-9);
    EXPECT_EQ(tap.zones[0].by, TrimBy::Tap);
    EXPECT_EQ(tap.zones[0].tapW, 2.0);
    EXPECT_NEAR(tap.zones[0].residualDb, 0.0103, 1e-3);
    EXPECT_EQ(tap.zones[1].by, TrimBy::Cannot);
    EXPECT_EQ(tap.loadW, 2 * 40 + 40) << "the office's 40 speakers on the 2 W tap, the other's on 1 W";
}

// The Targets panel's lines: the reference drive named, each channel's
// drive, and "every zone can meet" only when every zone can.
TEST(ChannelDrive, TheTargetsPanelNamesTheDriveAndNeverSaysEveryZoneMeetsWhenOneCannot)
{
    auto figure = [](int zone, double mean, double target) {
        ZoneFigure f;
        f.zone = zone;
        f.channel = 1;
        f.predicted = true;
        f.bands = Flat(60);
        f.mean = AWeightedLevel(f.bands);
        f.spread = 1.0;
        f.hasTarget = true;
        f.targetBands = Flat(target);
        f.target = AWeightedLevel(f.targetBands);
        f.speakers = 20;
        f.ampChannel = 1;
        (void)mean;
        return f;
    };
    const std::vector<ZoneFigure> zones = {figure(1, 0, 30), figure(2, 0, 27.6)};
    const QStringList with = TargetSummaryLines(zones, Amp(TrimBy::LevelControl));
    EXPECT_EQ(with[0], QStringLiteral("Predicted levels hold with every speaker at its lower tap (1 W a circle, 2 W a "
                                      "square), the amplifier at its rated output; to reach the targets:"));
    EXPECT_TRUE(with[1].startsWith(QStringLiteral("Channel 1 (zones 1, 2): amplifier at \u221230.0 dB re rated output, 1.0 mW a speaker on the 1 W tap")))
        << with[1].toStdString();
    EXPECT_EQ(with.last(), QStringLiteral("Every predicted zone can meet \u00b11 dBA."));
    const QStringList without = TargetSummaryLines(zones, Amp(TrimBy::Tap));
    EXPECT_FALSE(without.join('\n').contains(QStringLiteral("Every predicted zone can meet"))) << without.join('\n').toStdString();
    EXPECT_TRUE(without.join('\n').contains(QStringLiteral("Zone 2 cannot meet its target"))) << without.join('\n').toStdString();
}

TEST(ChannelDrive, PowersAndChangesAsShown)
{
    EXPECT_EQ(PowerText(0.00045), QStringLiteral("0.45 mW"));
    EXPECT_EQ(PowerText(0.012), QStringLiteral("12 mW"));
    EXPECT_EQ(PowerText(1.5), QStringLiteral("1.5 W"));
    EXPECT_EQ(PowerText(40), QStringLiteral("40 W"));
    EXPECT_EQ(DbChangeText(-33.44), QStringLiteral("\u221233.4 dB"));
    EXPECT_EQ(DbChangeText(2.0), QStringLiteral("+2.0 dB"));
    EXPECT_EQ(DbChangeText(-0.02), QStringLiteral("0.0 dB"));
}
