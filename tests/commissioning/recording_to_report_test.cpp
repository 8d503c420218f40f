// Commissioning from a recording, end to end: one recording of four test
// locations (pink noise at four levels, written with libsndfile as a
// handheld recorder writes it), split into its four readings, calibrated
// with a recording of a 94 dB calibrator, the meter's own noise applied,
// imported into round 1 of the Commissioning window, held to the zone's
// target, with the speech privacy figures and the report. The levels are
// known: the noise's power in each band's exact edges, plus the
// calibrator's 114 dB at full scale.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "acoustics/privacy_figures.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_report.h"
#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "measure/reading_csv.h"
#include "measure/signals.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;

constexpr double ReportRate = 48000;
constexpr double PartSeconds = 6;
// The four locations and their levels against the first (dB).
const char* const Names[4] = {"Open plan 1", "Open plan 2", "Open plan 3", "Corridor"};
// Open plan 3 half a decibel under the target: well inside the 1 dBA tolerance.
constexpr double Gains[4] = {0, 3, -0.5, -10};
// The calibrator's tone at a tenth of full scale: 114 dB SPL at full scale.
constexpr double CalAmplitude = 0.1;
constexpr double FullScaleDb = 114.0;

// The level (dB SPL) of each program band of the noise: its components'
// power within the band's exact edges.
Spectrum KnownLevels(const measuretest::Multisine& m, double gainDb)
{
    Spectrum s{};
    for (int b = 0; b < BandCount; ++b) {
        const int band = measure::FirstProgramBand + b;
        double p = 0;
        for (std::size_t k = 0; k < m.power.size(); ++k)
            if (m.Hz(k) >= measure::BandLowerEdge(band) && m.Hz(k) < measure::BandUpperEdge(band)) p += m.power[k];
        s[b] = 10 * std::log10(p / 0.5) + gainDb + FullScaleDb;
    }
    return s;
}

class RecordingToReport : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        platform::SetPrinter(&rec);
    }
    void TearDown() override
    {
        platform::SetPrinter(nullptr);
        MenuWindowTest::TearDown();
    }
    QTemporaryDir dir;
    platform::RecordingPrinter rec;
};

TEST_F(RecordingToReport, FourLocationsSplitCalibratedImportedCheckedAndReported)
{
    // The recordings: the four readings one after the other, the calibrator,
    // the microphone's own noise from its data sheet (hiss at the top).
    const measuretest::Multisine noise = measuretest::MakeNoise(true, 0.003, PartSeconds, ReportRate);
    std::vector<float> all;
    for (double g : Gains)
        for (float x : noise.samples) all.push_back(float(x * std::pow(10.0, g / 20)));
    const QString recording = dir.filePath("floor 3.wav");
    ASSERT_TRUE(measuretest::WriteRecording(recording, all, ReportRate, SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    const QString calibration = dir.filePath("cal.wav");
    ASSERT_TRUE(measuretest::WriteRecording(calibration, measuretest::Sine(1000, CalAmplitude, 4, ReportRate), ReportRate,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    const QString selfNoise = dir.filePath("mic noise.txt");
    ASSERT_TRUE(testfile::WriteBytes(selfNoise, "* self-noise per band\n100 30\n5000 30\n6300 38\n8000 38\n"));

    measure::RecordingJob job;
    job.recording = recording;
    job.calibration = calibration;
    job.calibratorDb = 94;
    job.selfNoise = selfNoise;
    job.splits = {PartSeconds, 2 * PartSeconds, 3 * PartSeconds};
    for (const char* n : Names) job.locations << QString::fromUtf8(n);
    job.today = QDate::currentDate();
    const measure::RecordingJobResult result = measure::RunRecordingJob(job);
    ASSERT_TRUE(result.ok()) << result.why.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('|').toStdString();
    ASSERT_EQ(result.readings.size(), 4u);

    // Each band of each reading near the known level (a 6 s part is not a
    // whole number of the noise's periods: the narrow bands scatter).
    const Spectrum known = KnownLevels(noise, 0);
    for (int p = 0; p < 4; ++p) {
        EXPECT_NEAR(result.readings[p].start, p * PartSeconds, 1e-9);
        for (int b = 0; b < BandCount; ++b)
            EXPECT_NEAR(result.readings[p].db[measure::FirstProgramBand + b], known[b] + Gains[p], 0.5)
                << Names[p] << " " << acoustics::NominalCentres[b];
    }
    // The corridor's 6.3 and 8 kHz bands are within 6 dB of the hiss; the rest is valid.
    const QList<QByteArray> lines = result.csv.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[1].count('*'), 0) << lines[1].toStdString();
    EXPECT_EQ(lines[4].count('*'), 2) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].endsWith("*,")) << "8000 Hz marked, no note: " << lines[4].toStdString();
    const QString csv = dir.filePath("readings.csv");
    ASSERT_TRUE(testfile::WriteBytes(csv, result.csv));

    // Zone 1's target: the first location's known levels to a tenth.
    Commissioning c;
    Target target{1, {}};
    for (int b = 0; b < BandCount; ++b) target.bands[b] = std::round(known[b] * 10) / 10;
    c.targets = {target};
    StoreCommissioning(store::Prj(), c);
    auto* w = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Zone(), 1);
    w->ImportFile(csv);
    ASSERT_EQ(w->GrdLocations->rowCount(), 4);
    const char* results[4] = {"pass", "FAIL (dBA, 20 bands)", "pass", "FAIL (dBA, 20 bands)"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(testui::Cell(w->GrdLocations, p, 0), QString::fromUtf8(Names[p]));
        EXPECT_EQ(testui::Cell(w->GrdLocations, p, 5), QString::fromUtf8(results[p])) << Names[p];
    }
    const Location& corridor = w->Data().locations[3];
    ASSERT_NE(corridor.reading(1), nullptr);
    for (int b = 0; b < BandCount; ++b) EXPECT_EQ(corridor.reading(1)->notValid[b], b >= 18) << b;

    // The round against its target: the deviations known to 0.35 dB, the
    // correction the mean of them reversed (+1.9 dB: 2 dB up at the 0.5 dB step).
    const RoundResult r = EvaluateRound(w->Data(), 1, ChannelsOfZones(store::Wk()));
    ASSERT_EQ(r.passed, 2);
    ASSERT_EQ(r.failed, 2);
    for (int p = 0; p < 4; ++p) {
        const LocationResult& lr = r.locations[size_t(p)];
        ASSERT_TRUE(lr.check && lr.privacy) << Names[p];
        EXPECT_NEAR(lr.check->laDeviation, Gains[p], 0.35) << Names[p];
        // SII as the known spectrum gives it (the analyser's scatter moves it
        // by less than 0.01)
        Spectrum exact = known;
        for (double& v : exact) v += Gains[p];
        const auto expected = acoustics::FiguresOf(exact, lr.location->talker);
        ASSERT_TRUE(expected);
        EXPECT_NEAR(lr.privacy->sii, expected->sii, 0.011) << Names[p];
        EXPECT_NEAR(lr.privacy->la, expected->la, 0.35) << Names[p];
    }
    ASSERT_EQ(r.zones.size(), 1u);
    EXPECT_EQ(r.zones[0].correction.locations, 4);
    EXPECT_EQ(r.zones[0].correction.levelDb, 2.0);

    // The report of the round.
    platform::user::Click(w->CmdPrint);
    const QString transcript = rec.Transcript();
    for (const char* s : {"Round 1 of measurement", "Open plan 1", "Open plan 2", "Open plan 3",
                          "Corridor - levels in brackets not valid (the meter's own noise)", "PASS", "FAIL: 20 band(s)",
                          "SII ", "2 location(s) pass, 2 fail.", "A level in brackets is not valid"})
        EXPECT_TRUE(transcript.contains(QString::fromUtf8(s))) << s;
    const double corridor8k = result.readings[3].db[measure::FirstProgramBand + 19];
    EXPECT_TRUE(transcript.contains("(" + QString::number(corridor8k, 'f', 1) + ")")) << corridor8k;
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join('|').toStdString();
}

} // namespace
