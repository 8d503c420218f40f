// The predicted levels command on every sample: one line per zone with an
// array whose figures agree (min <= mean <= max, spread = max - min), a grid
// whose maximum per zone is the line's maximum, the same numbers the model
// gives in the program; a project without arrays and a mistaken command line
// fail with one line and leave nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "acoustics/predicted_levels_csv.h"
#include "acoustics/zone_model.h"
#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using clitest::ProgramResult;
using testsupport::Sample;

using clitest::CsvLines;
using clitest::CsvNumber;

using PredictLevels = clitest::ProgramTest;

// Each sample is first loaded in the test's own process to produce the expected bytes. The store
// is then cleared and the built program runs on the same sample file. Its rows and grid files must
// match those bytes exactly and must also agree with each other.
TEST_F(PredictLevels, EverySampleGivesAgreeingZoneLinesAndGrid)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(testsupport::LoadSample(s));
        int arrays = 0;
        // Zones 0 through MaxZones inclusive are counted. The rows file must hold one line for
        // each zone with an array, plus the header.
        for (int z = 0; z <= store::MaxZones; ++z)
            arrays += acoustics::ZoneHasArray(store::Prj(), z) ? 1 : 0;
        QString why;
        // false asks for the per-zone rows and true asks for the grid, matching a run without and
        // with --grid.
        const QByteArray expectedRows = acoustics::PredictedLevelsCsv(store::Prj(), false, &why);
        const QByteArray expectedGrid = acoustics::PredictedLevelsCsv(store::Prj(), true, &why);
        // After this reset, the program run can only get its numbers from the project file.
        store::ResetStore();

        const QString rowsFile = prog.file("out/levels.csv"), gridFile = prog.file("out/grid.csv");
        // Outputs from the previous sample are removed, so a stale file cannot satisfy the
        // existence checks or the byte comparisons.
        QFile::remove(rowsFile);
        QFile::remove(gridFile);
        const ProgramResult rows = prog.run({"--predict-levels", rowsFile, testsupport::SamplePath(s)});
        const ProgramResult grid = prog.run({"--predict-levels", gridFile, "--grid", testsupport::SamplePath(s)});
        // When there are no arrays, the rows run is checked for the one-line failure. The grid run
        // is only checked for leaving no file.
        if (arrays == 0) {
            clitest::ExpectOneLineFailure(rows, rowsFile, "the project has no zone with a speaker array");
            EXPECT_FALSE(QFileInfo::exists(rowsFile));
            EXPECT_FALSE(QFileInfo::exists(gridFile));
            continue;
        }
        ASSERT_EQ(rows.status, 0) << rows.err;
        ASSERT_EQ(grid.status, 0) << grid.err;
        EXPECT_TRUE(rows.err.isEmpty() && grid.err.isEmpty()) << rows.err << grid.err;
        const QByteArray rowText = testfile::ReadBytes(rowsFile), gridText = testfile::ReadBytes(gridFile);
        EXPECT_EQ(rowText, expectedRows);
        EXPECT_EQ(gridText, expectedGrid);

        const QList<QByteArray> rowLines = CsvLines(rowText);
        ASSERT_EQ(rowLines.size(), arrays + 1);
        EXPECT_EQ(rowLines[0],
                  "zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,within_1dB_pct,target_dBA,drive_W,note");
        QMap<int, double> rowMax;
        for (int i = 1; i < rowLines.size(); ++i) {
            // The name may be quoted with commas inside: the figures are the last eight fields
            // but the note (the samples' notes have no comma).
            QList<QByteArray> f = rowLines[i].split(',');
            ASSERT_GE(f.size(), 10) << rowLines[i].constData();
            const int n = int(f.size());
            // the zone's name as a reader expects it: no blank before or after
            QByteArray name = rowLines[i].mid(rowLines[i].indexOf(',') + 1);
            if (name.startsWith('"')) name = name.mid(1);
            EXPECT_FALSE(name.startsWith(' ')) << rowLines[i].constData();
            EXPECT_TRUE(f[n - 3].isEmpty()) << "no target yet";
            // A non-empty note marks a zone without figures. Fields n-8 through n-2, which include
            // the drive, must all be empty.
            if (!f[n - 1].isEmpty()) {
                // a zone without figures: they and the drive empty, the reason in the note
                for (int k = n - 8; k < n - 1; ++k) EXPECT_TRUE(f[k].isEmpty()) << rowLines[i].constData();
                continue;
            }
            EXPECT_EQ(f[n - 2], "1.00") << "the drive the levels hold at: 1 W a speaker";
            // For a ten-field line these are fields 2, 3 and 4, then 5 and 6 on the next line.
            const double mean = CsvNumber(f[n - 8]), lo = CsvNumber(f[n - 7]), hi = CsvNumber(f[n - 6]);
            const double spread = CsvNumber(f[n - 5]), within = CsvNumber(f[n - 4]);
            EXPECT_LE(lo, mean);
            EXPECT_LE(mean, hi);
            EXPECT_NEAR(spread, hi - lo, 1e-9);
            EXPECT_GE(within, 0.0);
            EXPECT_LE(within, 100.0);
            // Only zones with figures enter rowMax. The grid's keys are compared against it below.
            rowMax[int(CsvNumber(f[0]))] = hi;
        }

        const QList<QByteArray> gridLines = CsvLines(gridText);
        ASSERT_GT(gridLines.size(), 1);
        EXPECT_EQ(gridLines[0], "zone,x_ft,y_ft,dBA");
        QMap<int, double> gridMax;
        for (int i = 1; i < gridLines.size(); ++i) {
            const QList<QByteArray> f = gridLines[i].split(',');
            ASSERT_EQ(f.size(), 4) << gridLines[i].constData();
            const int z = int(CsvNumber(f[0]));
            const double v = CsvNumber(f[3]);
            // The first point seen for a zone starts its maximum. Each later point can only raise
            // it.
            gridMax[z] = gridMax.contains(z) ? std::max(gridMax[z], v) : v;
        }
        // The grid must cover exactly the zones that have figures. Its loudest point must read
        // back as the same number as the row's max_dBA.
        EXPECT_EQ(gridMax.keys(), rowMax.keys());
        for (auto it = rowMax.cbegin(); it != rowMax.cend(); ++it)
            EXPECT_DOUBLE_EQ(gridMax.value(it.key()), it.value()) << "zone " << it.key();
    }
}

// Three failures share one output path: a project with every array cleared, and a missing project
// with and without --grid. The "out" folder that SetUp made must still be empty at the end.
TEST_F(PredictLevels, FailuresLeaveNoOutput)
{
    // A project without any array: the sample with its arrays cleared.
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    // Setting ZoneArraySpkrs to zero for every zone makes ZoneHasArray false throughout. The saved
    // file is therefore a project with no arrays.
    for (int z = 0; z <= store::MaxZones; ++z)
        store::Prj().ZoneArraySpkrs[z] = 0;
    const QString bare = prog.file("No arrays.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(bare, name).ok());
    store::ResetStore();
    const QString out = prog.file("out/levels.csv");
    // The no-array failure names the output file. The missing-project failures name the project
    // path instead.
    clitest::ExpectOneLineFailure(prog.run({"--predict-levels", out, bare}), out,
                                  "the project has no zone with a speaker array");
    const QString missing = prog.file("Missing.RCK");
    clitest::ExpectOneLineFailure(prog.run({"--predict-levels", out, missing}), missing, "no such file");
    clitest::ExpectOneLineFailure(prog.run({"--predict-levels", out, "--grid", missing}), missing, "no such file");
    EXPECT_TRUE(clitest::Entries(prog.file("out")).isEmpty()) << "a partial file was left";
}

// Each case must be rejected both by the in-process parser and by the running program. The program
// must exit with status 2, write nothing to standard output, and write exactly one line on
// standard error that starts with the program's name.
TEST_F(PredictLevels, AMistakenCommandLineIsAUsageError)
{
    const QString project = testsupport::SamplePath(Sample::LargeDesign);
    const QStringList cases[] = {
        {"--predict-levels", "a.csv"},                                  // no project
        {"--grid", project},                                            // --grid alone
        {"--print-pdf", "a.pdf", "--grid", project},                    // --grid with another command
        {"--predict-levels", "a.csv", "--print-pdf", "b.pdf", project}, // two commands
        {"--predict-levels", "a.csv", "--predict-levels", "b.csv", project},
        {"--predict-levels", "a.csv", "--grids", project},              // a bad option
        {"--predict-levels", "", project},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // "soundmask" is prepended to stand in as the program name, the way it comes first in a
        // real argument list.
        EXPECT_EQ(frame::ParseCommandLine(QStringList{"soundmask"} + args).action, frame::CommandLine::Action::Invalid);
        const ProgramResult r = prog.run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err;
        EXPECT_TRUE(r.err.startsWith("soundmask: ")) << r.err;
    }
    const frame::CommandLine ok =
        frame::ParseCommandLine(QStringList{"soundmask", "--predict-levels", "a.csv", project, "--grid"});
    EXPECT_EQ(ok.action, frame::CommandLine::Action::Batch);
    EXPECT_EQ(ok.command, "predict-levels");
    ASSERT_NE(ok.argumentsAs<frame::PredictLevelsArgs>(), nullptr);
    EXPECT_TRUE(ok.argumentsAs<frame::PredictLevelsArgs>()->grid);
    EXPECT_EQ(ok.output, "a.csv");
    EXPECT_EQ(ok.project, project);
    EXPECT_TRUE(frame::IsBatch(ok));
    // Without --grid, the parsed arguments still exist but grid is false.
    const frame::CommandLine perZone = frame::ParseCommandLine(QStringList{"soundmask", "--predict-levels", "a.csv", project});
    ASSERT_NE(perZone.argumentsAs<frame::PredictLevelsArgs>(), nullptr);
    EXPECT_FALSE(perZone.argumentsAs<frame::PredictLevelsArgs>()->grid);
}

} // namespace
