// Recordings read from files, calibration, the microphone's response and
// self-noise, the readings' file and its import by commissioning.
#include "measure/reading_csv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "acoustics/measurement_csv.h"
#include "measure/signals.h"
#include "measure/level_time.h"
#include "store/program_settings.h"
#include "units/quantities.h"
#include "cli/qt_stream.h"
#include "support/qstring_print.h"

#include <cmath>

using namespace measure;
using measuretest::MakeNoise;
using measuretest::Sine;
using measuretest::WriteRecording;

namespace {

// Index of the 1 kHz band among the analysed bands. In the commissioning import the same band is
// index 10.
constexpr int RecordingBand1k = 13;
// A fixed "today" keeps the calibration notes and ages the same on every run.
const QDate RecordingToday(2026, 12, 15);

// Each test gets its own temporary directory, which QTemporaryDir removes when the fixture is
// destroyed.
class Recordings : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Defaults to a mono 24-bit WAV. With several channels, the signal goes into the one numbered
    // `channel`, counted from 1. EXPECT_TRUE is used instead of ASSERT_TRUE because this function
    // returns a value.
    QString write(const QString& name, const std::vector<float>& x, double rate,
                  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_24, int channels = 1, int channel = 1)
    {
        const QString p = path(name);
        EXPECT_TRUE(WriteRecording(p, x, rate, format, channels, channel)) << name.toStdString();
        return p;
    }
    // Writes raw bytes, used for files that are not audio and for response files.
    void writeText(const QString& name, const QByteArray& text)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// A calibrator: a 1 kHz tone for 5 s with a little hum and hiss under it.
std::vector<float> Calibrator(double amplitude, double rate)
{
    std::vector<float> x = Sine(1000, amplitude, 5.0, rate);
    // The hum is 0.001 of the tone's amplitude, 60 dB under it, added sample by sample.
    const std::vector<float> hum = Sine(100, amplitude * 0.001, 5.0, rate);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] += hum[i];
    return x;
}

TEST_F(Recordings, ACalibratorToneSetsTheLevelWithinFiveHundredthsOfADecibel)
{
    // Three rates by two calibrator levels make six runs. The same cal.wav is rewritten each time.
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const double calDb : {94.0, 114.0}) {
            const QString cal = write(QStringLiteral("cal.wav"), Calibrator(0.2, rate), rate);
            const auto rec = AnalyseRecordingFile(cal);
            ASSERT_TRUE(rec) << rec.Why();
            const auto s = SensitivityFromCalibrator(*rec, calDb);
            ASSERT_TRUE(s) << s.Why();
            // 0.2 of full scale is -13.98 dB re a full-scale sine.
            EXPECT_NEAR(*s, calDb + 13.979, 0.05) << rate;
            // The tone read back with that sensitivity is the calibrator's level.
            ReadingSetup setup;
            // The sensitivity found becomes the setup's full scale, and the date is today, so the
            // reading carries no note.
            setup.fullScaleDb = *s;
            setup.calibrated = RecordingToday;
            // Reads 1 to 4 s, leaving out the tone's first and last second.
            const auto leq = MeasurePart(*rec, 1.0, 4.0);
            ASSERT_TRUE(leq) << leq.Why();
            // The arguments are name, start, end, band levels, setup and today.
            const Reading r = MakeReading(QStringLiteral("cal"), 1, 4, *leq, setup, RecordingToday);
            EXPECT_NEAR(r.db[RecordingBand1k], calDb, 0.05) << rate;
            EXPECT_TRUE(r.note.isEmpty());
        }
}

TEST_F(Recordings, ACalibrationRecordingWithoutATonesIsRefused)
{
    // Pink noise has no single tone for a calibrator to be recognised by.
    const QString noise = write(QStringLiteral("noise.wav"), MakeNoise(true, 0.1, 3.0, 48000).samples, 48000);
    const auto rec = AnalyseRecordingFile(noise);
    ASSERT_TRUE(rec);
    const auto s = SensitivityFromCalibrator(*rec, 94);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.Why().contains(QStringLiteral("does not sound like a calibrator"))) << s.Why();
    // The same noise is refused as a 60 dB calibrator as well.
    EXPECT_FALSE(SensitivityFromCalibrator(*rec, 60));
    // An empty problem text means the level is accepted; NaN gets a reason.
    EXPECT_TRUE(CalibratorLevelProblem(94).isEmpty());
    EXPECT_FALSE(CalibratorLevelProblem(std::nan("")).isEmpty());
}

TEST_F(Recordings, SixteenAndTwentyFourBitAndFloatFilesReadAlikeAtEveryRate)
{
    // Each rate is checked in four formats against the first, floating point.
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
        const measuretest::Multisine m = MakeNoise(true, 0.1, 4.0, rate);
        // The first format's band levels become the reference for the other three.
        std::array<double, AnalysedBands> first{};
        bool have = false;
        for (const int format : {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAV | SF_FORMAT_PCM_24,
                                 SF_FORMAT_FLAC | SF_FORMAT_PCM_24, SF_FORMAT_WAV | SF_FORMAT_PCM_16}) {
            // FLAC gets a .flac name and everything else .wav, so each format rewrites its own
            // file.
            const QString p = write(QStringLiteral("rec.%1").arg(format & SF_FORMAT_FLAC ? "flac" : "wav"), m.samples, rate, format);
            const auto rec = AnalyseRecordingFile(p);
            ASSERT_TRUE(rec) << rec.Why();
            EXPECT_NEAR(rec->seconds, 4.0, 1e-6);
            // An end of −1 reads to the end of the recording, as the 0.0 to 3.0 s message below
            // bears out.
            const auto leq = MeasurePart(*rec, 1.0, -1);
            ASSERT_TRUE(leq) << leq.Why();
            // The comma keeps both assignments under the single if.
            if (!have) first = leq->db, have = true;
            // The same noise in every format: 24 bits exactly, 16 bits within
            // a hundredth of a decibel (its quantisation noise is 60 dB down).
            for (int b = 0; b < AnalysedBands; ++b)
                EXPECT_NEAR(leq->db[b], first[b], format & SF_FORMAT_PCM_16 ? 0.01 : 0.001)
                    << AnalysedNominal[b] << " Hz, rate " << rate << " format " << format;
        }
    }
}

TEST_F(Recordings, TheChosenChannelIsAnalysed)
{
    const std::vector<float> tone = Sine(1000, 0.25, 2.0, 48000);
    // A stereo file with the tone in channel 2 only; channel 1 is silent.
    const QString p = write(QStringLiteral("stereo.wav"), tone, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 2);
    const auto left = AnalyseRecordingFile(p, 1), right = AnalyseRecordingFile(p, 2);
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    // The silent channel's 1 kHz band has no finite level.
    EXPECT_FALSE(std::isfinite(MeasurePart(*left, 0, -1)->db[RecordingBand1k]));
    // 0.25 of full scale is 20·log10(0.25) = −12.04 dB, read from 0.5 s on.
    EXPECT_NEAR(MeasurePart(*right, 0.5, -1)->db[RecordingBand1k], 20 * std::log10(0.25), 0.05);
    // Asking for channel 3 of 2 is refused, and the message gives the count.
    const auto none = AnalyseRecordingFile(p, 3);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Why(), QStringLiteral("stereo.wav has no channel 3: it has 2."));
}

TEST_F(Recordings, ClippedAndShortPartsAreRefusedWithTheirReason)
{
    // A tone driven past full scale, clipped by the recorder.
    const QString loud = write(QStringLiteral("loud.wav"), Sine(1000, 1.3, 3.0, 48000), 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The 16-bit writer saturates the 1.3 amplitude at full scale.
    const auto rec = AnalyseRecordingFile(loud);
    ASSERT_TRUE(rec) << rec.Why();
    // The whole 3 s recording is refused with the clipping reason and advice.
    const auto part = MeasurePart(*rec, 0, -1);
    ASSERT_FALSE(part);
    EXPECT_TRUE(part.Why().startsWith(QStringLiteral("The part from 0.0 s to 3.0 s is clipped: "))) << part.Why();
    EXPECT_TRUE(part.Why().contains(QStringLiteral("Record it again with less gain."))) << part.Why();

    // A 0.1 s recording is below the 1 s a reading needs.
    const QString brief = write(QStringLiteral("brief.wav"), Sine(1000, 0.5, 0.1, 48000), 48000);
    const auto shortRec = AnalyseRecordingFile(brief);
    ASSERT_TRUE(shortRec);
    const auto shortPart = MeasurePart(*shortRec, 0, -1);
    ASSERT_FALSE(shortPart);
    EXPECT_EQ(shortPart.Why(), QStringLiteral("The part from 0.0 s to 0.1 s is 0.1 s long; a reading needs at least 1 s."));

    // A few peaks at full scale are not clipping.
    std::vector<float> x = Sine(1000, 0.5, 2.0, 48000);
    // Sets exactly MaxClippedSamples samples to full scale, 500 apart from sample 1000, so the
    // limit itself must still be accepted.
    for (int i = 0; i < int(MaxClippedSamples); ++i) x[1000 + 500 * i] = 1.0f;
    const auto peaks = AnalyseRecordingFile(write(QStringLiteral("peaks.wav"), x, 48000));
    EXPECT_TRUE(MeasurePart(*peaks, 0, -1));
}

TEST_F(Recordings, APartReadsItsOwnLevelJustAfterAPartTwelveDecibelsLouder)
{
    // Two recordings of the same pink noise from 6 s on: one after 6 s of
    // another noise 12 dB louder (a louder location, a burst), one after its
    // own noise. The narrow low bands ring on after the louder part; the
    // part from 6 s reads as in the steady recording all the same.
    for (const double rate : {44100.0, 48000.0}) {
        // The loud noise is 10^(12/20) ≈ 3.98 times the amplitude and differs from the steady
        // noise only in its last argument.
        const measuretest::Multisine steady = MakeNoise(true, 0.02, 12.0, rate);
        const measuretest::Multisine loud = MakeNoise(true, 0.02 * std::pow(10.0, 12.0 / 20), 6.0, rate, 11);
        std::vector<float> after = steady.samples;
        // The loud noise overwrites the first 6 s, so from 6 s on both files hold the same
        // samples.
        std::copy(loud.samples.begin(), loud.samples.end(), after.begin());
        const platform::Outcome<AnalysedRecording> a = AnalyseRecordingFile(write("after loud.wav", after, rate));
        const platform::Outcome<AnalysedRecording> b = AnalyseRecordingFile(write("steady.wav", steady.samples, rate));
        ASSERT_TRUE(a && b);
        // Both are read from 6 to 12 s, and both must give the same bands and A level.
        const platform::Outcome<BandLeq> part = MeasurePart(*a, 6.0, 12.0), own = MeasurePart(*b, 6.0, 12.0);
        ASSERT_TRUE(part && own);
        for (int band = 0; band < AnalysedBands; ++band)
            EXPECT_NEAR(part->db[band], own->db[band], 0.1) << AnalysedNominal[band] << " Hz at " << rate;
        EXPECT_NEAR(part->aDb, own->aDb, 0.05) << rate;
        // The part's length is exactly its end minus its start.
        EXPECT_DOUBLE_EQ(part->seconds, 6.0);
    }
    // how long each band waits into a part: 4 tenths at 50 Hz, 2 at 100 Hz, 1 from 200 Hz
    for (const auto& [band, tenths] : {std::pair{0, 4}, {3, 2}, {6, 1}, {13, 1}, {23, 1}})
        EXPECT_EQ(SettleTenths(band, 48000), tenths) << AnalysedNominal[band];
}

TEST_F(Recordings, AReadingsLevelIsTheSameFigureInTheAnalyserTheFileAndTheTable)
{
    // Sounds with energy outside the twenty bands (a 10 kHz band, a hum at
    // 63 Hz) or between tenths: the level the analyser's table shows, the
    // file's LAeq and the A-weighted total of the bands as the commissioning
    // table keeps them are one figure.
    const double rate = 48000;
    // Pink and white noise for 8 s, plus a 10 kHz tone and a 63 Hz hum to add to copies of the
    // pink.
    const std::vector<float> pink = MakeNoise(true, 0.05, 8.0, rate).samples;
    const std::vector<float> white = MakeNoise(false, 0.02, 8.0, rate, 5).samples;
    const std::vector<float> hiss = Sine(10000, 0.05, 8.0, rate), hum = Sine(63, 0.2, 8.0, rate);
    struct Case {
        const char* what;
        std::vector<float> x;
    };
    // Cases 2 and 3 start as copies of the pink and get the tone or the hum added on the next
    // line.
    std::vector<Case> cases = {{"pink", pink}, {"white", white}, {"pink and 10 kHz", pink}, {"pink and hum", pink}};
    for (std::size_t i = 0; i < pink.size(); ++i) cases[2].x[i] += hiss[i], cases[3].x[i] += hum[i];
    // Levels are compared as text at one decimal, so the three routes must round alike, not just
    // agree closely.
    const units::Formatter say = units::Formatter::Levels();
    for (const Case& c : cases) {
        RecordingJob job;
        job.recording = write(QStringLiteral("%1.wav").arg(QString::fromLatin1(c.what)), c.x, rate);
        // One split at 3 s: A holds 0–3 s and B 3–8 s.
        job.splits = {3.0};
        job.locations = {QStringLiteral("A"), QStringLiteral("B")};
        job.today = RecordingToday;
        const RecordingJobResult r = RunRecordingJob(job);
        ASSERT_TRUE(r.ok()) << r.why;
        const acoustics::MeasurementRead read = acoustics::ParseMeasurements(r.csv);
        ASSERT_TRUE(read) << read.Why();
        const platform::Outcome<AnalysedRecording> rec = AnalyseRecordingFile(job.recording);
        ASSERT_TRUE(rec);
        // The parts are rebuilt the way the job was given them, to get the analyser's own figure.
        const std::vector<RecordingPart> parts = PartsOf({3.0}, rec->seconds, job.locations);
        const std::vector<PartCheck> shown = CheckParts(*rec, parts, ReadingSetup{}, RecordingToday);
        for (int p = 0; p < 2; ++p) {
            // The table's figure is the A-weighted total of the bands read back by the
            // commissioning import.
            const QString table = say.level(units::Level::Decibels(acoustics::AWeightedLevel((*read)[size_t(p)].bands)), 1, {});
            EXPECT_EQ(say.level(units::Level::Decibels(shown[size_t(p)].laeq), 1, {}), table) << c.what << " part " << p;
            // Row 0 of the file is the header, and cell 3 is the LAeq column.
            const QList<QByteArray> cells = r.csv.split('\n')[p + 1].split(',');
            EXPECT_EQ(QString::fromLatin1(cells[3]), table) << c.what << " part " << p;
        }
    }
}

TEST_F(Recordings, APartThatIsNotSteadyIsFlaggedAndTheFileSaysSo)
{
    // 8 s of pink noise (masking) with, in the middle of the second part
    // (4 to 8 s), what a location may hold besides it.
    const double rate = 48000;
    const std::vector<float> masking = MakeNoise(true, 0.01, 8.0, rate).samples;
    struct Case {
        const char* what;
        std::vector<float> added;  // from 6 s on
        // A gain of 2.512 ≈ 10^(8/20), that is 8 dB up from 6 s on.
        double gainFrom6 = 1.0;    // the masking itself from 6 s on
        bool steady;
        const char* why;
    };
    const Case cases[] = {
        {"masking alone", {}, 1.0, true, ""},
        {"a door slam", measuretest::DoorSlam(0.2, 0.05, 0.4, rate), 1.0, false, "a burst (a door, a voice?) lifts its level"},
        {"a click", measuretest::DoorSlam(0.03, 0.01, 0.05, rate), 1.0, true, ""},
        {"the masking turned up 8 dB", {}, 2.512, false, "its level wanders over"},
    };
    for (const Case& c : cases) {
        std::vector<float> x = masking;
        // Sample index of 6 s: 288000 at 48 kHz.
        const std::size_t at6 = std::size_t(6 * rate);
        for (std::size_t i = at6; i < x.size(); ++i) x[i] *= float(c.gainFrom6);
        // Added sound that would run past the end of the recording is dropped.
        for (std::size_t i = 0; i < c.added.size() && at6 + i < x.size(); ++i) x[at6 + i] += c.added[i];
        RecordingJob job;
        job.recording = write(QStringLiteral("%1.wav").arg(QString::fromLatin1(c.what)), x, rate);
        // Split at 4 s: both the events and the gain change fall in Desk 2.
        job.splits = {4.0};
        job.locations = {QStringLiteral("Desk 1"), QStringLiteral("Desk 2")};
        job.today = RecordingToday;
        const RecordingJobResult r = RunRecordingJob(job);
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.why;
        const platform::Outcome<AnalysedRecording> rec = AnalyseRecordingFile(job.recording);
        ASSERT_TRUE(rec);
        // The trace is read at nominal full scale, as the uncalibrated job reads it.
        const std::vector<TracePoint> trace = LevelTrace(*rec, NominalFullScaleDb);
        // The first part holds the masking alone and must always be steady.
        EXPECT_TRUE(SteadinessOf(trace, 0, 4).steady) << c.what;
        const Steadiness second = SteadinessOf(trace, 4, 8);
        EXPECT_EQ(second.steady, c.steady) << c.what << ": LAeq " << second.laeq << ", L10 " << second.l10 << ", L50 "
                                           << second.l50 << ", L90 " << second.l90;
        // An empty expected reason is contained in any string, so the steady cases check only the
        // flag.
        EXPECT_TRUE(second.why.contains(QString::fromLatin1(c.why))) << c.what << ": " << second.why;
        // the file is written all the same, and a warning names the part (the
        // first warning says the levels are not calibrated)
        const QString warned = r.warnings.join(QLatin1Char('|'));
        EXPECT_EQ(warned.contains("Part 2 (Desk 2): Not steady"), !c.steady) << c.what << ": " << warned;
        EXPECT_FALSE(warned.contains("Part 1")) << c.what;
        // the part's check and the question Take Readings asks
        const std::vector<RecordingPart> parts = PartsOf({4.0}, rec->seconds, job.locations);
        const std::vector<PartCheck> checks = CheckParts(*rec, parts, ReadingSetup{}, RecordingToday);
        ASSERT_EQ(checks.size(), 2u);
        EXPECT_TRUE(checks[1].ok) << c.what << ": a part not steady is not refused";
        // The part's check carries the same reason the steadiness gives.
        EXPECT_EQ(checks[1].unsteady, second.why) << c.what;
        // A question is expected only when some part is not steady. It offers Yes and No, with No
        // the default.
        const std::optional<platform::Message> q = UnsteadyQuestion(parts, checks);
        EXPECT_EQ(q.has_value(), !c.steady) << c.what;
        if (q) {
            EXPECT_TRUE(q->text.startsWith("Part 2 (Desk 2): Not steady")) << q->text;
            EXPECT_EQ(q->buttons, platform::Buttons::YesNo);
            EXPECT_TRUE(q->noIsDefault);
        }
    }
}

TEST_F(Recordings, FilesThatAreNotRecordingsAreRefused)
{
    // A text file with a .wav name is refused, and its name starts the reason.
    writeText(QStringLiteral("text.wav"), "not a recording at all\n");
    const auto text = AnalyseRecordingFile(path(QStringLiteral("text.wav")));
    ASSERT_FALSE(text);
    EXPECT_TRUE(text.Why().startsWith(QStringLiteral("text.wav cannot be read as a recording ("))) << text.Why();
    // A missing file and a directory are both refused.
    EXPECT_FALSE(AnalyseRecordingFile(path(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(AnalyseRecordingFile(dir.path()));
    // An 8000 Hz recording is refused for its sample rate.
    const auto slow = AnalyseRecordingFile(write(QStringLiteral("phone.wav"), Sine(440, 0.5, 2, 8000), 8000));
    ASSERT_FALSE(slow);
    EXPECT_TRUE(slow.Why().startsWith(QStringLiteral("phone.wav: The sample rate of 8000 Hz cannot be analysed"))) << slow.Why();
}

TEST(MicResponse, CommentsAreSkippedAndEachBandIsShiftedByItsValueAgainstOneKilohertz)
{
    // The file mixes a quoted first line, a comment starting with *, a blank line, and tab and
    // space separators. Only the five number lines count.
    const QByteArray text = "\"Sens Factor =-1.2dB, SERNO: 7001234\"\n"
                            "* measured 2026-01-01\n"
                            "\n"
                            "20\t-2.0\n"
                            "100 1.0\n"
                            "1000 0.5\n"
                            "10000 3.5\n"
                            "20000 -4\n";
    const auto r = ParseMicResponse(text);
    ASSERT_TRUE(r) << r.Why();
    ASSERT_EQ(r->points.size(), 5u);
    EXPECT_NEAR(ResponseAt(*r, 100), 1.0, 1e-12);
    // Below the file's lowest frequency the first value, −2.0, is held.
    EXPECT_NEAR(ResponseAt(*r, 10), -2.0, 1e-12);  // held outside the file's range
    // Halfway on log frequency between 1 and 10 kHz.
    EXPECT_NEAR(ResponseAt(*r, std::sqrt(1000.0 * 10000.0)), 2.0, 1e-12);
    const BandValues c = ResponseCorrection(*r);
    // Corrections are relative to the 1 kHz value of 0.5, so the 1 kHz band is 0. Band 3 (100 Hz)
    // is 1.0 − 0.5 = 0.5.
    EXPECT_NEAR(c[RecordingBand1k], 0.0, 1e-12);
    EXPECT_NEAR(c[3], ResponseAt(*r, BandCentre(3)) - 0.5, 1e-12);

    // A reading made with it: every band lowered by the correction.
    BandLeq leq;
    // Every band at −30 dB re full scale.
    for (int b = 0; b < AnalysedBands; ++b) leq.db[b] = -30.0;
    ReadingSetup plain, corrected;
    corrected.response = *r;
    // The same band levels go through a plain setup and one with the response.
    const Reading a = MakeReading({}, 0, 1, leq, plain, RecordingToday), b = MakeReading({}, 0, 1, leq, corrected, RecordingToday);
    // The plain reading minus the corrected one is the correction, band by band.
    for (int k = 0; k < AnalysedBands; ++k) EXPECT_NEAR(a.db[k] - b.db[k], c[k], 1e-12) << AnalysedNominal[k];
}

TEST(MicResponse, BadFilesSayWhichLine)
{
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"100 1\nabc 2\n", "Line 2: \"abc 2\" is not a frequency and a level in dB."},
        {"100 1\n50 2\n", "Line 2: the frequencies must rise from line to line."},
        {"-5 1\n", "Line 1: -5 Hz is not a frequency of sound."},
        {"100 99\n", "Line 1: a deviation of 99 dB is not a microphone's."},
        {"* only a comment\n", "The file has no frequency and level lines."},
        {"100 nan\n", "Line 1: \"100 nan\" is not a frequency and a level in dB."},
    };
    // Reasons must match exactly, line number included.
    for (const Case& c : cases) {
        const auto r = ParseMicResponse(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.Why(), QString::fromUtf8(c.why));
    }
}

TEST(Calibration, NoteSaysWhenThereIsNoneOrItIsOverAYearOld)
{
    // No date gives "not calibrated". Exactly 365 days old gives no note. One day more gives the
    // date and "over a year ago".
    EXPECT_EQ(CalibrationNote(std::nullopt, RecordingToday), QStringLiteral("not calibrated"));
    EXPECT_EQ(CalibrationNote(RecordingToday.addDays(-365), RecordingToday), QString());
    EXPECT_EQ(CalibrationNote(QDate(2025, 12, 14), RecordingToday), QStringLiteral("calibrated 2025-12-14, over a year ago"));
    // An invalid QDate counts as no calibration.
    EXPECT_EQ(AgeOf(QDate(), RecordingToday), CalibrationAge::None);
}

TEST(SelfNoise, BandsWithinSixDecibelsOfItAreNotValidInTheReadingTheFileAndTheImport)
{
    BandLeq leq;
    // −80 dB re full scale with the default 120 dB is 40 dB SPL.
    for (int b = 0; b < AnalysedBands; ++b) leq.db[b] = -80.0;  // 40 dB SPL with 120 at full scale
    // Band 20 has no sound and must be marked not valid.
    leq.db[20] = -std::numeric_limits<double>::infinity();
    BandValues noise{};
    noise.fill(20.0);
    // 40 − 34.1 = 5.9 dB, under the 6 dB margin, so not valid; band 21 sits exactly at 6 dB and
    // stays valid.
    noise[22] = 34.1;  // 5.9 dB under the reading
    noise[21] = 34.0;  // 6 dB under: valid
    ReadingSetup setup;
    setup.selfNoise = noise;
    // A reading from 2 to 62 s with no calibration date, hence the note.
    const Reading r = MakeReading(QStringLiteral("Desk 4"), 2.0, 62.0, leq, setup, RecordingToday);
    for (int b = 0; b < AnalysedBands; ++b) EXPECT_EQ(r.notValid[b], b == 22 || b == 20) << AnalysedNominal[b];
    EXPECT_EQ(r.note, QStringLiteral("not calibrated"));

    const QByteArray csv = ReadingsCsv({r});
    // Header, one row, and the empty piece after the final newline make three lines.
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Twenty band columns, 100 Hz to 8 kHz, between LAeq and the note.
    EXPECT_EQ(lines[0], "location,start_s,end_s,LAeq,100,125,160,200,250,315,400,500,630,800,1000,1250,1600,2000,2500,"
                        "3150,4000,5000,6300,8000,note");
    EXPECT_TRUE(lines[1].startsWith("Desk 4,2.0,62.0,")) << lines[1].constData();
    // The last four bands and the note: the silent band is written as 0.0 and the band too near
    // the self-noise as 40.0, and a trailing * marks each as not valid.
    EXPECT_TRUE(lines[1].contains(",40.0,0.0*,40.0,40.0*,not calibrated")) << lines[1].constData();

    // The commissioning import reads it: names, levels and the marks.
    const acoustics::MeasurementRead read = acoustics::ParseMeasurements(csv);
    // The import must take the file as written, marks included.
    ASSERT_TRUE(read.ok()) << read.Why();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].name, QStringLiteral("Desk 4"));
    for (int b = 0; b < ProgramBands; ++b) {
        // k is the analysed band index; b counts the imported program bands.
        const int k = FirstProgramBand + b;
        // The band without sound comes back as 0 dB.
        EXPECT_DOUBLE_EQ((*read)[0].bands[b], k == 20 ? 0.0 : 40.0) << b;
        EXPECT_EQ((*read)[0].notValid[b], k == 22 || k == 20) << b;
    }
}

TEST(SelfNoise, TypedDataSheetValuesAreInterpolatedToTheBands)
{
    // Three data-sheet points: 22 dB at 100 Hz, 12 at 1 kHz, 14 at 10 kHz.
    const auto n = ParseSelfNoise("* data sheet\n100 22\n1000 12\n10000 14\n");
    ASSERT_TRUE(n) << n.Why();
    EXPECT_NEAR((*n)[RecordingBand1k], 12.0, 1e-9);
    // Band 0 lies below 100 Hz and takes the 22 dB held from the lowest point.
    EXPECT_NEAR((*n)[0], 22.0, 1e-9);
}

TEST(Microphones, KeptInTheSettingsWithTheirCalibrationAndNoise)
{
    store::ProgramSettings s;
    Microphone a;
    a.name = QStringLiteral("Mic A, serial 7001234");
    a.fullScaleDb = 117.25;
    a.calibrated = QDate(2026, 3, 1);
    BandValues noise{};
    // A different noise level in each band, so a shuffled round trip would show.
    for (int b = 0; b < AnalysedBands; ++b) noise[b] = 10 + b * 0.5;
    a.selfNoise = noise;
    a.responseFile = QStringLiteral("/home/u/7001234.txt");
    Microphone b;
    b.name = QStringLiteral("Recorder");
    // Writing three microphones and then two must remove the third's keys, as checked further
    // down.
    WriteMicrophones(s, {a, b, a});
    WriteMicrophones(s, {a, b});  // fewer than before: the third is gone
    // Round trip through the settings' text form.
    const store::ProgramSettings back = store::ProgramSettings::FromText(s.Text());
    const std::vector<Microphone> mics = ReadMicrophones(back);
    ASSERT_EQ(mics.size(), 2u);
    EXPECT_EQ(mics[0].name, a.name);
    EXPECT_DOUBLE_EQ(mics[0].fullScaleDb, 117.25);
    EXPECT_EQ(mics[0].calibrated, a.calibrated);
    ASSERT_TRUE(mics[0].selfNoise);
    EXPECT_DOUBLE_EQ((*mics[0].selfNoise)[23], noise[23]);
    EXPECT_EQ(mics[0].responseFile, a.responseFile);
    EXPECT_EQ(mics[1].name, QStringLiteral("Recorder"));
    // The second microphone set no date and no noise, and both come back unset.
    EXPECT_FALSE(mics[1].calibrated);
    EXPECT_FALSE(mics[1].selfNoise);
    EXPECT_FALSE(back.Text().contains("measure.mic.3"));
    // A damaged count or level is not trusted.
    const store::ProgramSettings bad = store::ProgramSettings::FromText(
        "measure.mic.count=1e9\nmeasure.mic.1.name=X\nmeasure.mic.1.sensitivity=nan\n");
    // Only the one named entry comes back, and its NaN sensitivity is replaced by the nominal full
    // scale.
    const std::vector<Microphone> few = ReadMicrophones(bad);
    ASSERT_EQ(few.size(), 1u);
    EXPECT_DOUBLE_EQ(few[0].fullScaleDb, NominalFullScaleDb);
}

TEST_F(Recordings, ARecordingOfFourLocationsSplitCalibratedAndWritten)
{
    // Four stretches of pink noise 6 dB apart, each 3 s.
    const double rate = 48000;
    // 12 s of noise, split into four 3 s stretches below.
    const measuretest::Multisine m = MakeNoise(true, 0.05, 12.0, rate);
    std::vector<float> x = m.samples;
    // Integer division gives the stretch number k from 0 to 3, and the gain 2^k/8 runs 1/8, 1/4,
    // 1/2, 1: 6.02 dB per step.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] *= float(std::pow(2.0, double(i / std::size_t(3 * rate))) / 8.0);
    RecordingJob job;
    job.recording = write(QStringLiteral("floor.wav"), x, rate);
    // A 0.1 amplitude calibrator at 94 dB sets full scale to about 114 dB SPL.
    job.calibration = write(QStringLiteral("cal.wav"), Calibrator(0.1, rate), rate);
    job.calibratorDb = 94;
    // A flat response file, so the correction is 0 in every band.
    writeText(QStringLiteral("mic.txt"), "\"Sens Factor =-1.2dB\"\n100 0\n1000 0\n10000 0\n");
    job.response = path(QStringLiteral("mic.txt"));
    // Three splits give four 3 s parts, A to D.
    job.splits = {3.0, 6.0, 9.0};
    job.locations = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    job.today = RecordingToday;
    const RecordingJobResult r = RunRecordingJob(job);
    ASSERT_TRUE(r.ok()) << r.why;
    // With a calibration there is no warning.
    EXPECT_TRUE(r.warnings.isEmpty());
    ASSERT_EQ(r.readings.size(), 4u);
    // Each part reads about 6.02 dB above the one before.
    for (int p = 1; p < 4; ++p) EXPECT_NEAR(r.readings[p].laeq - r.readings[p - 1].laeq, 6.02, 0.3) << p;
    const acoustics::MeasurementRead read = acoustics::ParseMeasurements(r.csv);
    ASSERT_TRUE(read.ok()) << read.Why();
    ASSERT_EQ(read->size(), 4u);
    EXPECT_EQ((*read)[3].name, QStringLiteral("D"));
    // Program band 10 is analysed band 13. The tolerance allows for rounding to a tenth.
    EXPECT_NEAR((*read)[3].bands[10], r.readings[3].db[RecordingBand1k], 0.051);

    // Without the calibration: the same file, and the note on every line.
    job.calibration.clear();
    // The same job without a calibration must still succeed, with one warning.
    const RecordingJobResult plain = RunRecordingJob(job);
    ASSERT_TRUE(plain.ok()) << plain.why;
    EXPECT_EQ(plain.warnings, QStringList{QStringLiteral("not calibrated: the levels assume 120 dB SPL at full scale")});
    // Each of the four rows ends with the note.
    EXPECT_EQ(plain.csv.count(",not calibrated\n"), 4);

    // A split outside the recording, and too many names.
    job.splits = {3.0, 13.0};
    // 13 s is past the 12 s recording. Clearing the names leaves the split itself to refuse.
    job.locations.clear();
    const RecordingJobResult outside = RunRecordingJob(job);
    EXPECT_FALSE(outside.ok());
    // The failure names the recording and writes no file.
    EXPECT_EQ(outside.failedFile, job.recording);
    EXPECT_TRUE(outside.csv.isEmpty());
    // The part from 3.0 to 3.5 s is only 0.5 s long.
    job.splits = {3.0, 3.5};
    const RecordingJobResult tooShort = RunRecordingJob(job);
    EXPECT_FALSE(tooShort.ok());
    EXPECT_TRUE(tooShort.why.contains(QStringLiteral("a reading needs at least 1 s"))) << tooShort.why;
}

}  // namespace
