// The level-time view driven from the Commissioning window as a user drives
// it: a recording of three readings with pauses and a clipped stretch
// opened, split at its pauses, a cut clicked on the chart, the clipped part
// refused with its reason until it is left out, the microphone calibrated
// from a calibrator recording, and the readings taken into the round in view.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "measure/level_time_chart.h"
#include "measure/signals.h"
#include "measure/ui/level_time_window.h"
#include "store/program_settings.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;
namespace user = platform::user;
constexpr double WindowRate = 48000;

class RecordingWindow : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        // the microphones are kept in the settings of a data folder of the test's own
        store::Run().DataPath = dir.path();
        c = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
        ASSERT_NE(c, nullptr);
    }
    // Readings of 5 s (pink noise) with pauses of 2 s (faint hiss) between,
    // the third reading driven past full scale for its last second.
    QString writeRecording()
    {
        const std::vector<float> noise = measuretest::MakeNoise(true, 0.01, 5, WindowRate).samples;
        const std::vector<float> hiss = measuretest::MakeNoise(false, 1e-5, 2, WindowRate, 3).samples;
        std::vector<float> x;
        for (int k = 0; k < 3; ++k) {
            if (k > 0) x.insert(x.end(), hiss.begin(), hiss.end());
            x.insert(x.end(), noise.begin(), noise.end());
        }
        for (std::size_t i = x.size() - std::size_t(WindowRate); i < x.size(); ++i) x[i] = i % 2 ? 1.0f : -1.0f;
        const QString path = dir.filePath("floor 2.wav");
        EXPECT_TRUE(measuretest::WriteRecording(path, x, WindowRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
        return path;
    }
    QTemporaryDir dir;
    CommissioningWindow* c = nullptr;
};

TEST_F(RecordingWindow, SplitRefuseCalibrateAndTakeIntoTheRound)
{
    // the zone has a test location already: the first part is named after it
    user::Click(c->CmdAdd);
    ASSERT_EQ(c->Data().locations.size(), 1u);
    user::Click(c->CmdRecording);
    auto* w = qobject_cast<measure::LevelTimeWindow*>(platform::FindFormInstance(typeid(measure::LevelTimeWindow)));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->LabTarget->text().contains(", round 1")) << w->LabTarget->text().toStdString();
    EXPECT_EQ(w->CboMic->currentText(), "(none: not calibrated)");
    EXPECT_EQ(w->LabSetup->text(), "No microphone chosen: not calibrated; the levels assume 120.0 dB SPL at full scale.");
    EXPECT_FALSE(w->CmdTake->isEnabled());

    dlg.file(writeRecording());
    user::Click(w->CmdOpen);
    ASSERT_TRUE(w->HasRecording());
    EXPECT_EQ(w->LabFile->text(), "floor 2.wav: 19.0 s, channel 1 of 1");
    ASSERT_EQ(w->GrdParts->rowCount(), 1);

    user::Click(w->CmdPauses);
    ASSERT_EQ(w->GrdParts->rowCount(), 5);
    EXPECT_EQ(w->Cuts(), (std::vector<double>{5.0, 7.0, 12.0, 14.0}));
    const QStringList names{"Location 1", "", "Location 2", "", "Location 3"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(testui::Cell(w->GrdParts, k, 4), names[k]) << k;
    EXPECT_EQ(testui::Cell(w->GrdParts, 0, 5), "taken");
    EXPECT_EQ(testui::Cell(w->GrdParts, 1, 5), "left out");
    EXPECT_TRUE(testui::Cell(w->GrdParts, 4, 5).startsWith("The part from 14.0 s to 19.0 s is clipped")) << testui::Cell(w->GrdParts, 4, 5).toStdString();

    // Take refused while a named part is clipped: the box says which and why
    dlg.answer(platform::Answer::Ok, "Part 5 (Location 3): The part from 14.0 s to 19.0 s is clipped");
    user::Click(w->CmdTake);
    EXPECT_EQ(c->Data().locations.size(), 1u);

    // a click on the chart at 18 s cuts the clipped second off; the part
    // before it is a good reading then
    const measure::PlotBox plot = measure::LevelTimePlot(*w->PicLevel, 0, 0, w->PicLevel->ScaleWidth(), w->PicLevel->ScaleHeight());
    const double x18 = plot.left + (plot.right - plot.left) * 18.0 / 19.0;
    ASSERT_TRUE(user::MouseDownAt(w->PicLevel, x18, (plot.top + plot.bottom) / 2));
    user::MouseUpAt(w->PicLevel, x18, (plot.top + plot.bottom) / 2);
    ASSERT_EQ(w->Cuts().size(), 5u);
    EXPECT_NEAR(w->Cuts()[4], 18.0, 0.051);
    ASSERT_EQ(w->GrdParts->rowCount(), 6);
    EXPECT_EQ(testui::Cell(w->GrdParts, 4, 5), "taken");
    EXPECT_EQ(testui::Cell(w->GrdParts, 5, 4), "");
    EXPECT_EQ(testui::Cell(w->GrdParts, 5, 5), "left out");
    // a part named as too short a stretch is refused with its reason
    testui::EditCell(w->GrdParts, 5, 4, "Corridor");
    EXPECT_EQ(testui::Cell(w->GrdParts, 5, 5).left(22), "The part from 18.0 s t");
    testui::EditCell(w->GrdParts, 5, 4, " ");  // blank: left out again
    // the first part keeps the zone's location's name
    testui::EditCell(w->GrdParts, 0, 4, "Location 1");

    // calibrated with a 94 dB calibrator at a tenth of full scale: 114 dB
    dlg.file(dir.filePath("cal.wav"));
    ASSERT_TRUE(measuretest::WriteRecording(dir.filePath("cal.wav"), measuretest::Sine(1000, 0.1, 4, WindowRate), WindowRate,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    user::Click(w->CmdCalibrate);
    ASSERT_EQ(w->Microphones().size(), 1u);
    EXPECT_NEAR(w->Microphones()[0].fullScaleDb, 114.0, 0.05);
    EXPECT_EQ(w->CboMic->currentText(), "Microphone 1");
    EXPECT_TRUE(w->LabSetup->text().startsWith("Microphone 1: 114.0 dB SPL at full scale, calibrated ")) << w->LabSetup->text().toStdString();
    EXPECT_EQ(measure::ReadMicrophones(store::Settings()).size(), 1u) << "kept for the next time";

    // its own noise from the data sheet: loud hiss at 6.3 and 8 kHz
    const QString sheet = dir.filePath("mic noise.txt");
    {
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("* own noise\n100 0\n5000 0\n6300 58\n8000 58\n");
    }
    dlg.file(sheet);
    user::Click(w->CmdNoise);
    ASSERT_TRUE(w->Microphones()[0].selfNoise);
    EXPECT_TRUE(w->LabSetup->text().endsWith("Its own noise is kept: bands within 6 dB of it are marked not valid."))
        << w->LabSetup->text().toStdString();
    // a file that is neither is refused with its reason
    dlg.file(dir.filePath("floor 2.wav") + "-missing");
    dlg.answer(platform::Answer::Ok, "floor 2.wav-missing: ");
    user::Click(w->CmdNoise);

    user::Click(w->CmdTake);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join('|').toStdString();
    ASSERT_EQ(c->Data().locations.size(), 3u);
    EXPECT_EQ(c->Data().locations[0].name, "Location 1");
    EXPECT_EQ(c->Data().locations[2].name, "Location 3");
    for (const Location& l : c->Data().locations) {
        ASSERT_NE(l.reading(1), nullptr) << l.name.toStdString();
        // the noise: rms 0.01 is 37 dB under a full-scale sine, a band about 15 dB under that
        EXPECT_NEAR(l.reading(1)->bands[10], 114 - 37 - 15.3, 1.0) << l.name.toStdString();
        for (int b = 0; b < acoustics::BandCount; ++b)
            EXPECT_EQ(l.reading(1)->notValid[b], b >= 18) << l.name.toStdString() << " " << b;
    }
    EXPECT_TRUE(w->LabStatus->text().contains(", round 1: 2 location(s) added, 1 updated.")) << w->LabStatus->text().toStdString();
    EXPECT_EQ(testui::Cell(c->GrdLocations, 2, 0), "Location 3");

    // closing the Commissioning window closes the view
    dlg.answer(platform::Answer::Ok, "without keeping the changes");
    user::Click(c->CmdCancel);
    EXPECT_EQ(platform::FindFormInstance(typeid(measure::LevelTimeWindow)), nullptr);
}

TEST_F(RecordingWindow, APartWithADoorSlamIsFlaggedAndTakenOnlyWhenTheUserSaysSo)
{
    // Two readings of 5 s with a pause between; a door slams 2 s into the second.
    const std::vector<float> noise = measuretest::MakeNoise(true, 0.01, 5, WindowRate).samples;
    const std::vector<float> hiss = measuretest::MakeNoise(false, 1e-5, 2, WindowRate, 3).samples;
    std::vector<float> x = noise;
    x.insert(x.end(), hiss.begin(), hiss.end());
    const std::size_t slamAt = x.size() + std::size_t(2 * WindowRate);
    x.insert(x.end(), noise.begin(), noise.end());
    const std::vector<float> slam = measuretest::DoorSlam(0.2, 0.05, 0.4, WindowRate);
    for (std::size_t i = 0; i < slam.size(); ++i) x[slamAt + i] += slam[i];
    const QString path = dir.filePath("door.wav");
    ASSERT_TRUE(measuretest::WriteRecording(path, x, WindowRate, SF_FORMAT_WAV | SF_FORMAT_PCM_24));

    user::Click(c->CmdRecording);
    auto* w = qobject_cast<measure::LevelTimeWindow*>(platform::FindFormInstance(typeid(measure::LevelTimeWindow)));
    ASSERT_NE(w, nullptr);
    dlg.file(path);
    user::Click(w->CmdOpen);
    user::Click(w->CmdPauses);
    ASSERT_EQ(w->GrdParts->rowCount(), 3);
    EXPECT_EQ(testui::Cell(w->GrdParts, 0, 5), "taken");
    const QString flagged = testui::Cell(w->GrdParts, 2, 5);
    EXPECT_TRUE(flagged.startsWith("Not steady: a burst (a door, a voice?) lifts its level ")) << flagged.toStdString();

    // Take Readings asks; No takes nothing
    dlg.answer(platform::Answer::No, "Part 3 (Location 2): Not steady: a burst");
    user::Click(w->CmdTake);
    EXPECT_TRUE(c->Data().locations.empty());
    EXPECT_EQ(w->LabStatus->text(), "Nothing was taken: a part is not steady.");
    // Yes takes both
    dlg.answer(platform::Answer::Yes, "Take the readings all the same?");
    user::Click(w->CmdTake);
    EXPECT_EQ(c->Data().locations.size(), 2u);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join('|').toStdString();

    // cut out, the burst is a part of its own, left out: nothing to ask
    testui::EditCell(w->GrdParts, 2, 4, "");
    for (const double t : {8.9, 10.0}) w->CutAt(t);
    ASSERT_EQ(w->GrdParts->rowCount(), 5);
    testui::EditCell(w->GrdParts, 2, 4, "Location 2");
    testui::EditCell(w->GrdParts, 4, 4, "Location 3");
    EXPECT_EQ(testui::Cell(w->GrdParts, 3, 5), "left out");
    EXPECT_EQ(testui::Cell(w->GrdParts, 2, 5), "taken");
    EXPECT_EQ(testui::Cell(w->GrdParts, 4, 5), "taken");
    user::Click(w->CmdTake);
    EXPECT_EQ(c->Data().locations.size(), 3u);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join('|').toStdString();
    user::Click(w->CmdClose);
}

TEST_F(RecordingWindow, AFileThatIsNoRecordingIsRefused)
{
    user::Click(c->CmdRecording);
    auto* w = qobject_cast<measure::LevelTimeWindow*>(platform::FindFormInstance(typeid(measure::LevelTimeWindow)));
    ASSERT_NE(w, nullptr);
    const QString path = dir.filePath("notes.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a recording at all");
    f.close();
    dlg.file(path);
    dlg.answer(platform::Answer::Ok, "notes.wav cannot be read as a recording");
    user::Click(w->CmdOpen);
    EXPECT_FALSE(w->HasRecording());
    EXPECT_TRUE(dlg.allUsed());
    user::Click(w->CmdClose);
}

}  // namespace
