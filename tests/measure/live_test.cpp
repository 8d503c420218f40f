// The live meter driven with a fake measurement microphone: the level and
// the running bars of a known tone, a reading of N seconds that takes only
// what came after it started, a clipped reading refused, a backlog dropped,
// a source that fails; the audio module mapped only when asked for.
#include "measure/live.h"

#include <gtest/gtest.h>

#include <QFile>

#include "cli/qt_stream.h"
#include "measure/fake_audio.h"
#include "measure/live_chart.h"
#include "platform/recording_drawing.h"

#include <cmath>
#include <numbers>

using namespace measure;
using measuretest::FakeAudioSource;

namespace {

constexpr double LiveRate = 48000;
constexpr int Band1k = 13;

std::function<float(std::size_t)> Tone(double hz, double amplitude)
{
    return [=](std::size_t n) { return float(amplitude * std::sin(2 * std::numbers::pi * hz * double(n) / LiveRate)); };
}

TEST(LiveMeter, TheLevelAndTheBarsOfAKnownTone)
{
    FakeAudioSource mic(LiveRate, Tone(1000, 0.1));
    LiveMeter meter(LiveRate);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(meter.Pump(mic));  // 2 s: Fast has settled
    EXPECT_NEAR(meter.Seconds(), 2.0, 1e-9);
    // a tenth of full scale at 114 dB SPL full scale: 94 dB in the 1 kHz band
    EXPECT_NEAR(meter.BandsNow(114)[Band1k], 94.0, 0.1);
    EXPECT_LT(meter.BandsNow(114)[Band1k - 3], 60.0);
    EXPECT_NEAR(meter.LevelNow(114), 94.1, 0.15);
    EXPECT_FALSE(meter.ClippedNow());
    EXPECT_FALSE(meter.Reading());
    EXPECT_FALSE(meter.ReadingLeq());
}

TEST(LiveMeter, AReadingAveragesTheSecondsAfterItStarts)
{
    // loud before the reading starts, 20 dB quieter from then on
    std::size_t switchAt = std::size_t(-1);
    FakeAudioSource mic(LiveRate, [&](std::size_t n) {
        return float((n < switchAt ? 0.1 : 0.01) * std::sin(2 * std::numbers::pi * 1000 * double(n) / LiveRate));
    }, 1234);  // blocks that do not fall on the tenths
    LiveMeter meter(LiveRate);
    for (int i = 0; i < 50; ++i) meter.Pump(mic);
    switchAt = mic.Delivered();
    meter.StartReading(3);
    EXPECT_TRUE(meter.Reading());
    EXPECT_FALSE(meter.ReadingDone());
    int pumps = 0;
    while (!meter.ReadingDone() && pumps < 1000) {
        meter.Pump(mic);
        ++pumps;
        EXPECT_LE(meter.Progress(), 1.0);
    }
    ASSERT_TRUE(meter.ReadingDone());
    const platform::Outcome<BandLeq> leq = meter.ReadingLeq();
    ASSERT_TRUE(leq) << leq.Why();
    EXPECT_NEAR(leq->seconds, 3.0, 1e-9);
    EXPECT_NEAR(leq->db[Band1k], -40.0, 0.05) << "only the quiet tone after the start";
    // pumping on does not change a finished reading
    for (int i = 0; i < 20; ++i) meter.Pump(mic);
    EXPECT_NEAR(meter.ReadingLeq()->seconds, 3.0, 1e-9);
    meter.CancelReading();
    EXPECT_FALSE(meter.Reading());
}

TEST(LiveMeter, AClippedReadingIsRefusedAndABacklogIsDropped)
{
    FakeAudioSource mic(LiveRate, Tone(1000, 1.5));
    LiveMeter meter(LiveRate);
    meter.StartReading(1);
    while (!meter.ReadingDone()) meter.Pump(mic);
    EXPECT_TRUE(meter.ClippedNow());
    const platform::Outcome<BandLeq> leq = meter.ReadingLeq();
    ASSERT_FALSE(leq);
    EXPECT_TRUE(leq.Why().contains("is clipped")) << leq.Why();

    // a source that kept 5 s waiting: only the last second is measured
    FakeAudioSource late(LiveRate, Tone(1000, 0.1), std::size_t(5 * LiveRate));
    LiveMeter fresh(LiveRate);
    fresh.Pump(late);
    EXPECT_NEAR(fresh.Seconds(), double(MaxLiveBlock) / LiveRate, 1e-9);

    // lengths outside 1 to 600 s are said; the meter takes its default then
    EXPECT_TRUE(LiveSecondsProblem(10).isEmpty());
    EXPECT_FALSE(LiveSecondsProblem(0.5).isEmpty());
    EXPECT_FALSE(LiveSecondsProblem(std::nan("")).isEmpty());
}

TEST(LiveMeter, ASourceThatFailsSaysWhy)
{
    FakeAudioSource mic(LiveRate, Tone(1000, 0.1));
    LiveMeter meter(LiveRate);
    EXPECT_TRUE(meter.Pump(mic));
    mic.Fail(QStringLiteral("the device was unplugged"));
    EXPECT_FALSE(meter.Pump(mic));
    EXPECT_EQ(mic.Problem(), "the device was unplugged");
    EXPECT_THROW(LiveMeter(8000), std::invalid_argument);
}

TEST(LiveMeter, TheMeterDrawsItsLevelAndBars)
{
    EXPECT_EQ(LiveLevelText(47.26), "47.3 dBA");
    EXPECT_EQ(LiveLevelText(-std::numeric_limits<double>::infinity()), "--.- dBA");
    LiveView v;
    v.levelDb = 55;
    v.bands.fill(-std::numeric_limits<double>::infinity());
    v.bands[FirstProgramBand + 4] = 50;
    v.clipped = true;
    platform::RecordingDrawing d;
    DrawLiveMeter(d, 0, 0, 8000, 3000, v);
    const QString t = d.Transcript();
    EXPECT_TRUE(t.contains("\"55.0 dBA\"")) << t;
    EXPECT_TRUE(t.contains("CLIPPED")) << t;
    EXPECT_EQ(t.count("filledbox"), 2) << t;  // the level and the one band with sound
}

QByteArray Maps()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The audio module, Qt Multimedia with it, is mapped when the devices are
// first asked for; a machine without any (a server, this test's) lists none.
TEST(AudioInput, TheModuleIsMappedWhenTheDevicesAreAskedFor)
{
    if (platform::AudioInputModuleLoaded()) GTEST_SKIP() << "a test before this one loaded it";
    EXPECT_FALSE(Maps().contains("libQt6Multimedia"));
    const platform::Outcome<std::vector<platform::AudioDevice>> devices = platform::AudioInputDevices();
    ASSERT_TRUE(devices) << devices.Why();
    EXPECT_TRUE(platform::AudioInputModuleLoaded());
    EXPECT_TRUE(Maps().contains("libsoundmask-audio-input.so"));
    EXPECT_TRUE(Maps().contains("libQt6Multimedia"));
    // no device named so: said, nothing opened
    const auto none = platform::OpenAudioInput(QStringLiteral("no such device"), 48000);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Why(), "The microphone cannot be opened: the audio input device is not connected");
}

}  // namespace
