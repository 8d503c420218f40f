// A round of measurement records the setting its readings were taken at,
// and the calibration compares each reading with the prediction at that
// setting: readings taken at the tuned setting (some 30 dB under full
// output) give back the model's own error as the offset, not the
// generator's setting. A round without a setting (an older file's) is kept
// and read as it was, and refused for calibration with a clear message.
#include <gtest/gtest.h>

#include <stdexcept>

#include "acoustics/target_levels.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"
#include "commissioning/calibration.h"
#include "commissioning/commissioning_section.h"
#include "commissioning/round_setting.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"
#include "support/sample_file_fixture.h"
#include "support/test_designs.h"

namespace {

using namespace commissioning;

class RoundSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::LoadProgramCatalogue());
        RegisterSection();
        wk = testsupport::RectZoneProject(40, 30, store::LocAboveCeiling);
        acoustics::ZoneTargets t;
        t.put(acoustics::PresetTarget(1, acoustics::TargetPreset::OpenOffice));
        acoustics::StoreTargets(wk, t);
        model = acoustics::ModelOfZone(wk, 1);
        ASSERT_TRUE(model.error.isEmpty()) << model.error.toStdString();
    }
    // Located readings: the model's level with the offset at 0, moved by
    // `driveDb` (the setting) and `errorDb` (the model's own error).
    Commissioning Measured(double driveDb, double errorDb) const
    {
        Commissioning c;
        const double spots[][2] = {{10, 8}, {20, 15}, {30, 22}};
        for (const auto& s : spots) {
            Location l;
            l.name = QStringLiteral("P%1").arg(c.locations.size() + 1);
            l.zone = 1;
            l.located = true;
            l.xFt = s[0];
            l.yFt = s[1];
            acoustics::Spectrum bands = acoustics::field::PredictPoint(model.zone, s[0], s[1]);
            for (double& b : bands) b += driveDb + errorDb;
            l.readingFor(1).bands = bands;
            c.locations.push_back(l);
        }
        return c;
    }
    store::ProjectRecord wk;
    acoustics::ZoneModel model;
};

TEST_F(RoundSettingTest, TheOffsetCarriesTheModelsErrorOnlyNotTheSetting)
{
    const RoundSetting tuned = TunedRoundSetting(wk, store::Cat(), 1);
    ASSERT_EQ(tuned.zones, std::vector<int>{1});
    const double drive = tuned.driveDb[0];
    const acoustics::ZoneLevels ref = acoustics::PredictZoneLevels(wk, 1);
    EXPECT_NEAR(drive, 45.0 - ref.stats.mean, 1e-9) << "the tuned mean is the target";
    EXPECT_LT(drive, -20.0) << "the tuned setting is far under full output";
    EXPECT_TRUE(tuned.text.startsWith(QStringLiteral("Channel 1 at "))) << tuned.text.toStdString();

    Commissioning c = Measured(drive, 1.5);
    // without a setting: refused, with what to do
    const CalibrationResult none = CalibrateFromRound(c, wk, 1, {});
    EXPECT_FALSE(none);
    EXPECT_THROW((void)none->fits, std::logic_error) << "no fit comes with a refusal";
    EXPECT_TRUE(none.Why().startsWith(QStringLiteral("Round 1 has no recorded setting"))) << none.Why().toStdString();
    EXPECT_TRUE(none.Why().contains(QStringLiteral("Round Setting"))) << none.Why().toStdString();

    c.putSetting(tuned);
    const CalibrationResult fitted = CalibrateFromRound(c, wk, 1, {});
    ASSERT_TRUE(fitted && fitted->storable()) << fitted.Why().toStdString() << (fitted ? fitted->refused.toStdString() : "");
    const Calibration& cal = *fitted;
    ASSERT_EQ(cal.fits.size(), 1u);
    EXPECT_NEAR(cal.fits[0].offsetDb, 1.5, 1e-3) << "the model's error, not the setting of " << drive << " dB";
    for (const CalibrationRow& r : cal.rows) EXPECT_NEAR(r.residualDb, 0.0, 1e-3);

    // the same readings said to be at full output would teach the setting as an error
    c.putSetting(ReferenceRoundSetting(wk, 1));
    EXPECT_NEAR(CalibrateFromRound(c, wk, 1, {})->fits[0].offsetDb, drive + 1.5, 1e-3);
    // a zone the setting does not cover is left out, named
    RoundSetting other = tuned;
    other.zones = {2};
    c.putSetting(other);
    const CalibrationResult left = CalibrateFromRound(c, wk, 1, {});
    EXPECT_FALSE(left.Why().isEmpty());
    EXPECT_TRUE(left.Why().contains(QStringLiteral("None of the 3"))) << left.Why().toStdString();
    ASSERT_EQ(left.fault().leftOut.size(), 3);
    EXPECT_EQ(left.fault().leftOut[0], QStringLiteral("P1 (Zone 1): round 1's setting gives no drive for its zone"));
}

TEST_F(RoundSettingTest, TheQuestionOffersTheTunedSettingAndRatedOutput)
{
    const RoundSetting tuned = TunedRoundSetting(wk, store::Cat(), 2);
    const RoundSetting reference = ReferenceRoundSetting(wk, 2);
    EXPECT_EQ(reference.zones, std::vector<int>{1});
    EXPECT_EQ(reference.driveDb, std::vector<double>{0.0});
    const platform::Message m = RoundSettingQuestion(tuned, reference, 2);
    EXPECT_EQ(m.title, QStringLiteral("Round 2 Setting"));
    EXPECT_EQ(m.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(m.yesCaption, QStringLiteral("At Tuned Setting"));
    EXPECT_EQ(m.noCaption, QStringLiteral("At Rated Output"));
    EXPECT_TRUE(m.text.contains(tuned.text)) << m.text.toStdString();
    EXPECT_EQ(SettingOfAnswer(platform::Answer::Yes, tuned, reference), tuned);
    EXPECT_EQ(SettingOfAnswer(platform::Answer::No, tuned, reference), reference);
    EXPECT_EQ(SettingOfAnswer(platform::Answer::Cancel, tuned, reference), std::nullopt);
    // without a target there is no tuned setting to offer
    store::ProjectRecord bare = testsupport::RectZoneProject(40, 30, store::LocAboveCeiling);
    const RoundSetting noTuned = TunedRoundSetting(bare, store::Cat(), 2);
    EXPECT_TRUE(noTuned.zones.empty());
    EXPECT_EQ(RoundSettingQuestion(noTuned, reference, 2).buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(SettingOfAnswer(platform::Answer::Ok, noTuned, reference), reference);
}

class RoundSettingFile : public testsupport::SampleFileTest {
protected:
    void SetUp() override
    {
        RegisterSection();
        SampleFileTest::SetUp();
    }
};

// The setting is a line of the commissioning data; it reads back as
// written; a damaged one is refused with its line.
TEST_F(RoundSettingFile, RoundTripsAndIsCheckedWhereItIsRead)
{
    Commissioning c;
    Location a;
    a.name = QStringLiteral("Desk");
    a.zone = 3;
    a.readingFor(2).bands.fill(44);
    c.locations = {a};
    RoundSetting s;
    s.round = 2;
    s.text = QString::fromUtf8("Channel 1 at \u221233.4 dB re rated output on the 1 W tap (0.45 mW a speaker)");
    s.zones = {3, 4};
    s.driveDb = {-31.25, -33.5};
    c.putSetting(s);
    StoreCommissioning(c);
    const QByteArray bytes = save("a.rck");
    EXPECT_TRUE(bytes.contains("COMM.ROUND round=2 setting=\"Channel 1 at \\u221233.4 dB re rated output on the 1 W tap "
                               "(0.45 mW a speaker)\" zones=3,4 drive=-31.25,-33.5\r\n"))
        << bytes.mid(sample.size()).toStdString();
    ASSERT_TRUE(load("a.rck").ok());
    EXPECT_EQ(ProjectCommissioning().settings, c.settings);
    EXPECT_EQ(save("b.rck"), bytes);

    struct Case {
        const char* what;
        QByteArray line;
        const char* reason;
    } cases[] = {
        {"round 21", "COMM.ROUND round=21 setting=\"x\" zones=1 drive=0", "\"round\""},
        {"zone 31", "COMM.ROUND round=1 setting=\"x\" zones=31 drive=0", "31 is no zone"},
        {"counts", "COMM.ROUND round=1 setting=\"x\" zones=1,2 drive=0", "\"drive\" has 1 numbers, not 2"},
        {"twice", "COMM.ROUND round=1 setting=\"x\" zones=1 drive=0\r\nCOMM.ROUND round=1 setting=\"y\" zones=1 drive=0",
         "a second setting of round 1"},
        {"drive", "COMM.ROUND round=1 setting=\"x\" zones=1 drive=900", "outside -200 to 200 dB"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(testfile::WriteBytes(dir.filePath("b.rck"), sample + "[EXTENSIONS 1]\r\n" + k.line + "\r\n[END]\r\n"));
        const store::ProjectFileResult r = load("b.rck");
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r->warning.text.contains(QString::fromUtf8(k.reason))) << r->warning.text.toStdString();
    }
}

} // namespace
