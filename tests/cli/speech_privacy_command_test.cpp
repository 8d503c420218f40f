// The speech privacy command as a script runs it: a measurement file in, the
// figures of every location out, no project and no display; a faulty file
// fails with one line naming the row and column, status 1, and no output
// file (an old one is left as it was).
#include <gtest/gtest.h>

#include <QFile>

#include "acoustics/measurement_csv.h"
#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "support/file_util.h"
#include "support/qstring_print.h"

namespace {

using clitest::Entries;

// Builds one measurement row: the name exactly as given, so a quoted name holding a comma stays
// one field, then the same level once for each band, then a newline. A row therefore has BandCount
// + 1 columns. The fault cases below expect column 2 to be 100 Hz and column 21 to be 8000 Hz.
QByteArray PrivacyRow(const QByteArray& name, double level)
{
    QByteArray r = name;
    for (int i = 0; i < acoustics::BandCount; ++i) r += ',' + QByteArray::number(level);
    return r + '\n';
}

// The header comes from the same function the reader's layout is built on, so the rows above line
// up with its columns.
const QByteArray PrivacyHeader = acoustics::MeasurementHeader().toUtf8() + '\n';

// A failed ASSERT in this void helper only returns from the helper; the calling test goes on and
// fails later on the file's contents.
void WritePrivacyFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(SpeechPrivacyCommand, WritesEveryLocationsFigures)
{
    clitest::ProgramFolder prog;
    const QString meas = prog.file("meas.csv");
    const QString out = prog.file("privacy.csv");
    // The second location has a quoted name with a comma and every band at 0 dB, the "no noise at
    // all" case.
    WritePrivacyFile(meas, PrivacyHeader + PrivacyRow("Open plan 1", 45) + PrivacyRow("\"Room 2, north\"", 0));

    // The output path comes right after --speech-privacy, and the measurement file follows it.
    const clitest::ProgramResult r = prog.run({"--speech-privacy", out, meas});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.isEmpty()) << r.err;
    // On success nothing is printed on either stream.
    EXPECT_TRUE(r.out.isEmpty()) << r.out;
    // Flat 45 dB: LA 45 + the A-weighting's energy sum (51.56 - 40), AI
    // 0.426 worked by hand, PI 57.4; no noise at all: every band audible.
    // (SII of flat 45 dB: about 0.62 audible at 1 kHz, 0.30 at 4 kHz.)
    EXPECT_EQ(testfile::ReadBytes(out), QByteArray("location,LA,SII,AI,PI,class\n"
                                                   "Open plan 1,56.6,0.50,0.43,57.4,poor\n"
                                                   "\"Room 2, north\",11.6,1.00,1.00,0.1,poor\n"));

    // Twice the distance: AI 0.232 by hand, PI 76.8, marginal.
    const clitest::ProgramResult far = prog.run({"--speech-privacy", out, meas, "--distance", "2"});
    // The same output path is run again, so the earlier file is replaced, not appended to.
    EXPECT_EQ(far.status, 0) << far.err;
    EXPECT_TRUE(testfile::ReadBytes(out).contains("\nOpen plan 1,56.6,")) << testfile::ReadBytes(out).constData();
    EXPECT_TRUE(testfile::ReadBytes(out).contains(",0.23,76.8,marginal\n")) << testfile::ReadBytes(out).constData();
    // Only the program's own entries and the two files remain: no temporary or side file is left
    // next to the output.
    EXPECT_EQ(Entries(prog.file("")), (QStringList{"Program", "home", "meas.csv", "privacy.csv"}));
}

TEST(SpeechPrivacyCommand, AFaultyFileFailsWithOneLineAndNoOutput)
{
    struct Case {
        const char* label;
        QByteArray content;
        const char* why;
    };
    // Replacing ",125," with ",100," makes the third column a second "100", which gives the
    // expected "Row 1, column 3" error.
    QByteArray dupHeader = PrivacyHeader;
    dupHeader.replace(",125,", ",100,");
    QByteArray shortRow = PrivacyRow("B", 40);
    // The row ends ",40\n", so chopping 4 bytes drops the last band and the newline; the case adds
    // the newline back.
    shortRow.chop(4);  // the 8 kHz band gone
    // Each case pairs a file's bytes with a piece of the one error line it must produce. The extra
    // column is made by dropping a row's newline and appending ",12"; the non-numeric level uses
    // the letter O in place of a zero.
    const Case cases[] = {
        {"short row", PrivacyHeader + PrivacyRow("A", 40) + shortRow + '\n', "Row 3, column 21 (8000 Hz): the band level is missing"},
        {"extra column", PrivacyHeader + PrivacyRow("A", 40).chopped(1) + ",12\n", "Row 2, column 22: more columns"},
        {"non-numeric", PrivacyHeader + PrivacyRow("A", 40).replace(",40,40,40", ",40,4O,40"), "is not a number"},
        {"out of range", PrivacyHeader + PrivacyRow("A", 141), "Row 2, column 2 (100 Hz): 141 dB is outside 0 to 140 dB"},
        {"negative", PrivacyHeader + PrivacyRow("A", -1), "outside 0 to 140 dB"},
        {"duplicate header", dupHeader + PrivacyRow("A", 40), "Row 1, column 3: duplicate column \"100\""},
        {"empty", QByteArray(), "The file is empty"},
        {"header only", PrivacyHeader, "no location rows"},
    };
    clitest::ProgramFolder prog;
    // One folder serves every case: meas.csv is overwritten each time, and the out folder is
    // emptied at the end of the pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString meas = prog.file("meas.csv");
        WritePrivacyFile(meas, c.content);
        // The out folder exists, so the failure can only come from the file's content and not from
        // a missing directory.
        QDir().mkpath(prog.file("out"));
        const QString fresh = prog.file("out/new.csv");
        const clitest::ProgramResult r = prog.run({"--speech-privacy", fresh, meas});
        clitest::ExpectOneLineFailure(r, meas, QString::fromUtf8(c.why));
        EXPECT_EQ(r.status, 1);
        // An empty folder shows that neither a partial nor a complete new.csv was written.
        EXPECT_TRUE(Entries(prog.file("out")).isEmpty()) << "an output file was left";

        const QString old = prog.file("out/old.csv");
        WritePrivacyFile(old, "kept\n");
        // An existing output must survive the failed run byte for byte.
        const clitest::ProgramResult again = prog.run({"--speech-privacy", old, meas});
        EXPECT_EQ(again.status, 1);
        EXPECT_EQ(testfile::ReadBytes(old), QByteArray("kept\n")) << "the old output was touched";
        EXPECT_EQ(Entries(prog.file("out")), QStringList{"old.csv"});
        // Removing it lets the next case start with an empty out folder.
        QFile::remove(old);
    }
}

TEST(SpeechPrivacyCommand, TheOutputCannotBeTheMeasurementFileOrAMissingOne)
{
    clitest::ProgramFolder prog;
    const QString meas = prog.file("meas.csv");
    WritePrivacyFile(meas, PrivacyHeader + PrivacyRow("A", 40));
    // The output path is the measurement file itself; the run must refuse and leave that file's
    // bytes untouched.
    const clitest::ProgramResult same = prog.run({"--speech-privacy", meas, meas});
    clitest::ExpectOneLineFailure(same, meas, "is the measurement file itself");
    EXPECT_EQ(testfile::ReadBytes(meas), PrivacyHeader + PrivacyRow("A", 40));

    const QString missing = prog.file("none.csv");
    const clitest::ProgramResult gone = prog.run({"--speech-privacy", prog.file("o.csv"), missing});
    // For a missing input, the error line names that input path.
    clitest::ExpectOneLineFailure(gone, missing, "Cannot open");
    EXPECT_FALSE(QFile::exists(prog.file("o.csv")));

    // A distance of 0 is a command-line fault: status 2, not the file fault's 1, and still exactly
    // one line and no output.
    const clitest::ProgramResult wrong = prog.run({"--speech-privacy", prog.file("o.csv"), meas, "--distance", "0"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err.count('\n'), 1) << wrong.err;
    EXPECT_FALSE(QFile::exists(prog.file("o.csv")));
}

} // namespace
