// The live window driven from the Commissioning window with fake
// microphones: without any audio input it says so and takes nothing; with
// one, its level and bars follow the sound, Take Reading averages the
// seconds asked into a reading of the location named, which goes into the
// round in view; a clipped reading is refused and a microphone that stops
// is said.
#include <gtest/gtest.h>

#include <QImage>

#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "measure/fake_audio.h"
#include "measure/ui/live_window.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/window_test.h"

#include <cmath>
#include <numbers>

namespace {

using namespace commissioning;
namespace user = platform::user;
constexpr double Rate = 48000;

class LiveWindowTest : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        store::Run().DataPath = folder.path();
        c = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
        ASSERT_NE(c, nullptr);
    }
    measure::LiveWindow* openLive()
    {
        user::Click(c->CmdLive);
        auto* w = qobject_cast<measure::LiveWindow*>(platform::FindFormInstance(typeid(measure::LiveWindow)));
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    // One fake device whose source plays `sample`; the source it opened.
    measure::AudioInputs oneDevice(std::function<float(std::size_t)> sample)
    {
        measure::AudioInputs in;
        in.devices = [] { return std::vector<platform::AudioDevice>{{"usb-mic", "USB measurement microphone"}}; };
        in.open = [this, sample](const QString& id, double rate)
            -> platform::Outcome<std::unique_ptr<platform::AudioSource>> {
            EXPECT_EQ(id, "usb-mic");
            auto s = std::make_unique<measuretest::FakeAudioSource>(rate, sample);
            opened = s.get();
            return std::unique_ptr<platform::AudioSource>(std::move(s));
        };
        return in;
    }
    QTemporaryDir folder;
    CommissioningWindow* c = nullptr;
    measuretest::FakeAudioSource* opened = nullptr;
};

std::function<float(std::size_t)> Tone(double amplitude)
{
    return [=](std::size_t n) { return float(amplitude * std::sin(2 * std::numbers::pi * 1000 * double(n) / Rate)); };
}

TEST_F(LiveWindowTest, WithoutAnyAudioInputItSaysSo)
{
    measure::LiveWindow* w = openLive();
    ASSERT_NE(w, nullptr);
    measure::AudioInputs none;
    none.devices = [] { return std::vector<platform::AudioDevice>{}; };
    none.open = [](const QString&, double) -> platform::Outcome<std::unique_ptr<platform::AudioSource>> {
        ADD_FAILURE() << "nothing to open";
        return platform::Outcome<std::unique_ptr<platform::AudioSource>>::Failed(QStringLiteral("none"));
    };
    w->UseInputs(none);
    EXPECT_EQ(w->CboDevice->currentText(), "(no audio input device)");
    EXPECT_FALSE(w->CboDevice->isEnabled());
    EXPECT_FALSE(w->CmdTake->isEnabled());
    EXPECT_TRUE(w->LabStatus->text().startsWith("No audio input device is connected: a live reading needs a measurement "
                                                "microphone."))
        << w->LabStatus->text().toStdString();
    // the meter is drawn again at its box's new size: its labels along the bottom
    w->resize(w->width() + 120, w->height() + 160);
    for (int i = 0; i < 3; ++i) user::ProcessEvents();
    const QImage shot = w->PicMeter->grab().toImage();
    int dark = 0;
    for (int y = shot.height() * 19 / 20; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 0) << "the band labels along the bottom are drawn";
    // the module that cannot be loaded is said too
    none.devices = [] {
        return platform::Outcome<std::vector<platform::AudioDevice>>::Failed(
            QStringLiteral("Live readings are not available: libsoundmask-audio-input.so cannot be loaded (missing)."));
    };
    w->UseInputs(none);
    EXPECT_TRUE(w->LabStatus->text().startsWith("Live readings are not available")) << w->LabStatus->text().toStdString();
    user::Click(w->CmdClose);
    EXPECT_EQ(platform::FindFormInstance(typeid(measure::LiveWindow)), nullptr);
}

TEST_F(LiveWindowTest, TakeReadingAveragesIntoTheRound)
{
    user::Click(c->CmdAdd);  // "Location 1" in zone 1
    measure::LiveWindow* w = openLive();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CboLocation->currentText(), "Location 1");
    EXPECT_TRUE(w->LabTarget->text().contains(", round 1")) << w->LabTarget->text().toStdString();
    w->UseInputs(oneDevice(Tone(0.1)));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(w->CboDevice->currentText(), "USB measurement microphone");
    EXPECT_TRUE(w->CmdTake->isEnabled());
    EXPECT_EQ(w->LabStatus->text(), "Listening to USB measurement microphone at 48000 Hz.");
    for (int i = 0; i < 10; ++i) w->Tick();
    ASSERT_NE(w->Meter(), nullptr);
    // not calibrated: a full-scale sine is 120 dB, the tone 100 dB
    EXPECT_NEAR(w->Meter()->BandsNow(120)[13], 100.0, 0.2);

    w->CboLocation->setCurrentText(QStringLiteral("Desk 9"));
    w->SpnSeconds->setValue(2);
    user::Click(w->CmdTake);
    EXPECT_FALSE(w->CmdTake->isEnabled());
    EXPECT_EQ(w->LabStatus->text(), "Reading Desk 9: 0 of 2 s.");
    int ticks = 0;
    while (!w->CmdTake->isEnabled() && ticks++ < 100) w->Tick();
    ASSERT_TRUE(w->CmdTake->isEnabled());
    EXPECT_TRUE(dlg.allUsed());
    ASSERT_EQ(c->Data().locations.size(), 2u);
    const Location& desk = c->Data().locations[1];
    EXPECT_EQ(desk.name, "Desk 9");
    EXPECT_EQ(desk.zone, 1);
    ASSERT_NE(desk.reading(1), nullptr);
    EXPECT_NEAR(desk.reading(1)->bands[10], 100.0, 0.15);  // the 1 kHz band, to a tenth
    EXPECT_TRUE(w->LabStatus->text().startsWith("Desk 9: 100.")) << w->LabStatus->text().toStdString();
    EXPECT_TRUE(w->LabStatus->text().contains(", round 1: 1 location(s) added, 0 updated.")) << w->LabStatus->text().toStdString();
    EXPECT_TRUE(w->LabStatus->text().endsWith("The reading is not calibrated.")) << w->LabStatus->text().toStdString();

    // the same location again, louder: its reading of the round is replaced
    user::Click(w->CmdTake);
    ticks = 0;
    while (!w->CmdTake->isEnabled() && ticks++ < 100) w->Tick();
    EXPECT_EQ(c->Data().locations.size(), 2u);
    EXPECT_TRUE(w->LabStatus->text().contains("0 location(s) added, 1 updated.")) << w->LabStatus->text().toStdString();
}

TEST_F(LiveWindowTest, AReadingThatIsNotSteadyIsTakenOnlyWhenTheUserSaysSo)
{
    measure::LiveWindow* w = openLive();
    ASSERT_NE(w, nullptr);
    // a tone with a burst 18 dB louder for a fifth of every second (a knocking, a voice)
    w->UseInputs(oneDevice([](std::size_t n) {
        const double t = double(n) / Rate;
        return float((std::fmod(t, 1.0) < 0.2 ? 0.8 : 0.1) * std::sin(2 * std::numbers::pi * 1000 * t));
    }));
    for (int i = 0; i < 10; ++i) w->Tick();
    w->CboLocation->setCurrentText(QStringLiteral("Desk 4"));
    w->SpnSeconds->setValue(3);
    const auto read = [&] {
        user::Click(w->CmdTake);
        int ticks = 0;
        while (!w->CmdTake->isEnabled() && ticks++ < 200) w->Tick();
        ASSERT_TRUE(w->CmdTake->isEnabled());
    };
    dlg.answer(platform::Answer::No, "The reading of Desk 4: Not steady: a burst");
    read();
    EXPECT_TRUE(c->Data().locations.empty());
    EXPECT_EQ(w->LabStatus->text(), "The reading of Desk 4 was not taken: it is not steady. Take it again.");
    dlg.answer(platform::Answer::Yes, "Take it all the same?");
    read();
    ASSERT_EQ(c->Data().locations.size(), 1u);
    EXPECT_EQ(c->Data().locations[0].name, "Desk 4");
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join('|').toStdString();
}

TEST_F(LiveWindowTest, AClippedReadingIsRefusedAndAStoppedMicrophoneIsSaid)
{
    measure::LiveWindow* w = openLive();
    ASSERT_NE(w, nullptr);
    w->UseInputs(oneDevice(Tone(1.2)));
    w->CboLocation->setCurrentText(QStringLiteral("Desk 1"));
    w->SpnSeconds->setValue(1);
    user::Click(w->CmdTake);
    dlg.answer(platform::Answer::Ok, "is clipped");
    int ticks = 0;
    while (!w->CmdTake->isEnabled() && ticks++ < 100) w->Tick();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(c->Data().locations.empty());
    EXPECT_EQ(w->LabStatus->text(), "The reading of Desk 1 was not taken.");

    opened->Fail(QStringLiteral("the device was unplugged"));
    w->Tick();
    EXPECT_EQ(w->LabStatus->text(), "The microphone stopped: the device was unplugged");
    EXPECT_FALSE(w->CmdTake->isEnabled());
    EXPECT_EQ(w->Meter(), nullptr);
}

}  // namespace
