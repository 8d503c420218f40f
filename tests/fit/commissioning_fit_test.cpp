// The Commissioning window over a sample project, every text whole: as it
// opens, with measured locations placed on the zone's plan, and after the
// prediction is calibrated (the status line then holds the fit).
#include <QTemporaryDir>

#include "acoustics/measurement_csv.h"
#include "commissioning/ui/commissioning_window.h"
#include "fit/fit_fixture.h"
#include "measure/signals.h"
#include "measure/fake_audio.h"
#include "measure/ui/level_time_window.h"
#include "measure/ui/live_window.h"
#include "support/file_util.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

namespace {

TEST_F(WindowsFit, CommissioningWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    answerEverything();
    commissioning::OpenCommissioningWindow();
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<commissioning::CommissioningWindow>();
    ASSERT_TRUE(w && w->isVisible());
    ExpectTextsFit(w, "opened");
    ExpectOnScreen(w, w->CmdDone, "commissioning");

    QTemporaryDir dir;
    QByteArray rows = acoustics::MeasurementHeader().toUtf8() + '\n';
    for (const char* name : {"Open plan by the north windows - desk 12", "Room 4", "Reception"}) {
        rows += name;
        for (int i = 0; i < acoustics::BandCount; ++i) rows += ',' + QByteArray::number(47.0 - 0.6 * i);
        rows += '\n';
    }
    ASSERT_TRUE(testfile::WriteBytes(dir.filePath("meter.csv"), rows));
    w->ImportFile(dir.filePath("meter.csv"));
    ASSERT_EQ(w->GrdLocations->rowCount(), 3) << dlg.texts().join("|").toStdString();
    const double spots[][2] = {{6.5, 5.5}, {12.5, 8.5}, {9.5, 3.5}};
    for (int r = 0; r < 3; ++r) {
        user::ClickAt(w->GrdLocations->viewport(), w->GrdLocations->visualItemRect(w->GrdLocations->item(r, 0)).center());
        ASSERT_TRUE(user::MouseDownAt(w->PicPlan, spots[r][0], spots[r][1]));
    }
    ExpectTextsFit(w, "three locations placed");
    dlg.answer(platform::Answer::Ok, "At Rated Output");
    user::Click(w->CmdSetting);
    ExpectTextsFit(w, "the round's setting recorded");
    dlg.answer(platform::Answer::Yes, "Keep these offsets");
    user::Click(w->CmdCalibrate);
    user::ProcessEvents();
    EXPECT_TRUE(w->LabStatus->text().startsWith("Prediction calibrated")) << w->LabStatus->text().toStdString();
    ExpectTextsFit(w, "calibrated");
}

// The level-time view of a recording opened from it: split at its pauses,
// one part refused with its reason.
TEST_F(WindowsFit, RecordingWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    answerEverything();
    commissioning::OpenCommissioningWindow();
    user::ProcessEvents();
    auto* c = platform::ExistingFormInstance<commissioning::CommissioningWindow>();
    ASSERT_TRUE(c && c->isVisible());
    user::Click(c->CmdRecording);
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<measure::LevelTimeWindow>();
    ASSERT_TRUE(w && w->isVisible());
    ExpectTextsFit(w, "opened");
    ExpectOnScreen(w, w->CmdClose, "recording");

    QTemporaryDir dir;
    const std::vector<float> noise = measuretest::MakeNoise(true, 0.01, 4, 48000).samples;
    std::vector<float> x = noise;
    x.insert(x.end(), std::size_t(2 * 48000), 0.0f);
    x.insert(x.end(), noise.begin(), noise.begin() + 24000);  // too short a reading
    ASSERT_TRUE(measuretest::WriteRecording(dir.filePath("floor.wav"), x, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    w->OpenRecording(dir.filePath("floor.wav"));
    user::Click(w->CmdPauses);
    ASSERT_EQ(w->GrdParts->rowCount(), 3);
    ExpectTextsFit(w, "split, a part refused");
    user::Click(w->CmdClose);
}

// The live window: without any audio input (its note), and listening to a
// microphone.
TEST_F(WindowsFit, LiveWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    answerEverything();
    commissioning::OpenCommissioningWindow();
    user::ProcessEvents();
    auto* c = platform::ExistingFormInstance<commissioning::CommissioningWindow>();
    ASSERT_TRUE(c && c->isVisible());
    user::Click(c->CmdLive);
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<measure::LiveWindow>();
    ASSERT_TRUE(w && w->isVisible());
    measure::AudioInputs in;
    in.devices = [] { return std::vector<platform::AudioDevice>{}; };
    in.open = [](const QString&, double) {
        return platform::Outcome<std::unique_ptr<platform::AudioSource>>::Failed(QStringLiteral("none"));
    };
    w->UseInputs(in);
    ExpectTextsFit(w, "no audio input");
    in.devices = [] { return std::vector<platform::AudioDevice>{{"mic", "USB measurement microphone (2- channel)"}}; };
    in.open = [](const QString&, double rate) -> platform::Outcome<std::unique_ptr<platform::AudioSource>> {
        return std::unique_ptr<platform::AudioSource>(std::make_unique<measuretest::FakeAudioSource>(
            rate, [](std::size_t n) { return float(0.05 * std::sin(0.13 * double(n))); }));
    };
    w->UseInputs(in);
    for (int i = 0; i < 5; ++i) w->Tick();
    ExpectTextsFit(w, "listening");
    user::Click(w->CmdClose);
}

} // namespace
