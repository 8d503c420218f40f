// The recording command as a script runs it: a recording in, its readings
// out in the file the commissioning import reads; a refused recording fails
// with one line naming the file, status 1, and no output file.
#include <gtest/gtest.h>

#include <QFile>

#include "acoustics/measurement_csv.h"
#include "cli/program_run.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "measure/signals.h"
#include "support/file_util.h"
#include "cli/qt_stream.h"
#include "support/qstring_print.h"

#include <cmath>

namespace {

using clitest::Entries;

std::vector<float> Calibrator(double rate) { return measuretest::Sine(1000, 0.1, 4.0, rate); }

TEST(AnalyseRecordingCommand, FourLocationsSplitCalibratedAndImportable)
{
    clitest::ProgramFolder prog;
    const double rate = 48000;
    std::vector<float> x = measuretest::MakeNoise(true, 0.02, 8.0, rate).samples;
    for (std::size_t i = 0; i < x.size(); ++i) x[i] *= float(1 + i / std::size_t(2 * rate));  // 1, 2, 3, 4 times
    ASSERT_TRUE(measuretest::WriteRecording(prog.file("floor.wav"), x, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    ASSERT_TRUE(measuretest::WriteRecording(prog.file("cal.wav"), Calibrator(rate), rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    const QString out = prog.file("readings.csv");

    const clitest::ProgramResult r =
        prog.run({"--analyse-recording", out, prog.file("floor.wav"), "--calibration", prog.file("cal.wav"),
                  "--calibrator-db", "94", "--split", "2,4,6", "--locations", "Desk 1,Desk 2,Desk 3,Desk 4"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.isEmpty()) << r.err;
    const QByteArray csv = testfile::ReadBytes(out);
    EXPECT_TRUE(csv.startsWith("location,start_s,end_s,LAeq,100,125,")) << csv.constData();
    EXPECT_TRUE(csv.contains("\nDesk 3,4.0,6.0,")) << csv.constData();
    const acoustics::MeasurementRead read = acoustics::ParseMeasurements(csv);
    ASSERT_TRUE(read.ok()) << read.Why();
    ASSERT_EQ(read->size(), 4u);
    // The 1 kHz band of the parts: 20 log10 of 2, 3 and 4 above the first.
    for (int p = 1; p < 4; ++p)
        EXPECT_NEAR((*read)[p].bands[10] - (*read)[0].bands[10], 20 * std::log10(p + 1.0), 0.3) << p;
    EXPECT_EQ(Entries(prog.file("")), (QStringList{"Program", "cal.wav", "floor.wav", "home", "readings.csv"}));

    // Without a calibration and uncut: written, the note in the file, a
    // warning line; the one part's level steps up 12 dB, which a warning says too.
    const clitest::ProgramResult plain = prog.run({"--analyse-recording", out, prog.file("floor.wav")});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err.trimmed(),
              QStringLiteral("soundmask: warning: %1: Part 1: Not steady: its level wanders over 12.0 dB (L90 to L10).\n"
                             "soundmask: warning: %1: not calibrated: the levels assume 120 dB SPL at full scale")
                  .arg(prog.file("floor.wav")));
    EXPECT_TRUE(testfile::ReadBytes(out).contains("\nPart 1,0.0,8.0,")) << testfile::ReadBytes(out).constData();
    EXPECT_TRUE(testfile::ReadBytes(out).endsWith(",not calibrated\n"));
}

TEST(AnalyseRecordingCommand, RefusedRecordingsFailWithOneLineAndNoOutput)
{
    clitest::ProgramFolder prog;
    const double rate = 44100;
    ASSERT_TRUE(measuretest::WriteRecording(prog.file("clipped.wav"), measuretest::Sine(500, 1.5, 3, rate), rate,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    ASSERT_TRUE(measuretest::WriteRecording(prog.file("brief.wav"), measuretest::Sine(500, 0.5, 0.1, rate), rate,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    const QString out = prog.file("out.csv");
    const struct {
        QStringList args;
        QString why;
    } cases[] = {
        {{prog.file("clipped.wav")}, prog.file("clipped.wav") + ": The part from 0.0 s to 3.0 s is clipped: "},
        {{prog.file("brief.wav")},
         prog.file("brief.wav") + ": The part from 0.0 s to 0.1 s is 0.1 s long; a reading needs at least 1 s."},
        {{prog.file("missing.wav")}, prog.file("missing.wav") + ": missing.wav does not exist."},
        {{prog.file("brief.wav"), "--calibration", prog.file("clipped.wav"), "--calibrator-db", "94"},
         prog.file("clipped.wav") + ": The calibrator's tone in clipped.wav is clipped"},
    };
    for (const auto& c : cases) {
        const clitest::ProgramResult r = prog.run(QStringList{"--analyse-recording", out} + c.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("soundmask: ") + c.why)) << r.err;
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err;
        EXPECT_FALSE(QFile::exists(out));
    }
    // Mistakes of the command line: status 2.
    for (const QStringList& args : {QStringList{"--analyse-recording", out}, {"--analyse-recording", out, "a.wav", "--calibration", "c.wav"},
                                    {"--analyse-recording", out, "a.wav", "--split", "5,2"},
                                    {"--analyse-recording", out, "a.wav", "--channel", "0"},
                                    {"--analyse-recording", out, "a.wav", "--split", "5", "--locations", "A"},
                                    {"--speech-privacy", out, "m.csv", "--channel", "2"}}) {
        const clitest::ProgramResult r = prog.run(args);
        EXPECT_EQ(r.status, 2) << args.join(' ') << r.err;
    }
    EXPECT_EQ(Entries(prog.file("")), (QStringList{"Program", "brief.wav", "clipped.wav", "home"}));
}

TEST(AnalyseRecordingCommand, TheCommandLineIsReadWhole)
{
    const frame::CommandLine c = frame::ParseCommandLine(QStringList{
        "soundmask", "--analyse-recording", "o.csv", "r.flac", "--calibration", "c.wav", "--calibrator-db", "114",
        "--mic-response", "m.txt", "--self-noise", "q.wav", "--channel", "2", "--split", "60, 120.5", "--locations",
        "A, B ,C"});
    ASSERT_EQ(c.action, frame::CommandLine::Action::Batch) << c.error;
    ASSERT_EQ(c.command, "analyse-recording");
    EXPECT_TRUE(frame::IsBatch(c));
    EXPECT_EQ(c.output, "o.csv");
    const frame::RecordingArgs* r = c.argumentsAs<frame::RecordingArgs>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->recording, "r.flac");
    EXPECT_EQ(r->calibration, "c.wav");
    EXPECT_DOUBLE_EQ(r->calibratorDb, 114);
    EXPECT_EQ(r->micResponse, "m.txt");
    EXPECT_EQ(r->selfNoise, "q.wav");
    EXPECT_EQ(r->channel, 2);
    EXPECT_EQ(r->splits, (std::vector<double>{60, 120.5}));
    EXPECT_EQ(r->locations, (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(frame::HelpText().contains("--analyse-recording OUT.csv REC.wav"));

    const struct {
        QStringList args;
        const char* why;
    } wrong[] = {
        {{"--analyse-recording", "o.csv"}, "--analyse-recording needs the recording (REC.wav)"},
        {{"--analyse-recording", "o.csv", "a.wav", "b.wav"}, "only one recording can be given"},
        {{"--analyse-recording", "o.csv", "a.wav", "--calibration", "c.wav"}, "--calibration needs the calibrator's level"},
        {{"--analyse-recording", "o.csv", "a.wav", "--calibrator-db", "94"}, "--calibrator-db goes with --calibration"},
        {{"--analyse-recording", "o.csv", "a.wav", "--calibration", "c.wav", "--calibrator-db", "9x4"}, "is not a calibrator's level"},
        {{"--analyse-recording", "o.csv", "a.wav", "--calibration", "c.wav", "--calibrator-db", "140"}, "is not a calibrator's level"},
        {{"--analyse-recording", "o.csv", "a.wav", "--split", "60,30"}, "--split takes rising times"},
        {{"--analyse-recording", "o.csv", "a.wav", "--split", "0"}, "--split takes rising times"},
        {{"--analyse-recording", "o.csv", "a.wav", "--split", "nan"}, "--split takes rising times"},
        {{"--analyse-recording", "o.csv", "a.wav", "--split", "1e308"},
         "--split takes times within the first 24 hours of the recording (at most 86400 seconds); not \"1e308\""},
        {{"--analyse-recording", "o.csv", "a.wav", "--split", "60, 86401"}, "not \"86401\""},
        {{"--analyse-recording", "o.csv", "a.wav", "--channel", "x"}, "is not a channel number"},
        {{"--analyse-recording", "o.csv", "a.wav", "--locations", "A,B"}, "names 2 locations for 1 parts"},
        {{"--analyse-recording", "o.csv", "a.wav", "--locations", "A,,B", "--split", "1,2"}, "empty or unusable name"},
        {{"--analyse-recording", "o.csv", "a.wav", "--locations", "A,A,B", "--split", "1,2"}, "names \"A\" twice"},
        {{"--analyse-recording", "o.csv", "a.wav", "--locations", "A, B ,B", "--split", "1,2"}, "names \"B\" twice"},
        {{"--analyse-recording", "o.csv", "a.wav", "--units", "metric"}, "--units goes with"},
        {{"--analyse-recording", "o.csv", "a.wav", "--print-pdf", "p.pdf"}, "give one of"},
        {{"--print-pdf", "p.pdf", "T.RCK", "--split", "4"}, "--split goes with --analyse-recording"},
    };
    for (const auto& w : wrong) {
        const frame::CommandLine bad = frame::ParseCommandLine(QStringList{"soundmask"} + w.args);
        EXPECT_EQ(bad.action, frame::CommandLine::Action::Invalid) << w.args.join(' ');
        EXPECT_TRUE(bad.error.contains(QString::fromUtf8(w.why))) << bad.error;
    }
}

}  // namespace
