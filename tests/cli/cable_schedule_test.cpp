// The cable schedule command: the sample's runs as the rules give them, in
// metres for a metric project; a project without speakers, a missing file
// and a mistaken command line fail with one line and leave nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "costing/cable_runs.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "units/units.h"

namespace {

using clitest::ProgramResult;
using testsupport::Sample;

// The fixture gives each test its own program folder. SetUp stops the test before its body if the
// temporary folder is not valid or the program has not been built, and makes the "out" folder the
// commands write into.
class CableSchedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prog.tmp.isValid());
        ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
        ASSERT_TRUE(QDir().mkpath(prog.file("out")));
    }
    // A file that cannot be opened is recorded as a test failure naming the path, not a stop, so
    // the caller's own comparisons still run and fail on what comes back.
    QByteArray Read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    clitest::ProgramFolder prog;
};

TEST_F(CableSchedule, TheSampleInFeetAndInMetres)
{
    // Each pass builds its own project from the sample. The imperial pass keeps the sample as it
    // is; the metric pass switches the project's system first. Each is saved under its own name.
    for (bool metric : {false, true}) {
        SCOPED_TRACE(metric ? "metric" : "imperial");
        ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
        if (metric) units::SetProjectSystem(store::Prj(), units::System::Metric);
        const QString project = prog.file(metric ? "Metric.RCK" : "Feet.RCK");
        QString name;
        // Saving, emptying the store and loading back means the expected schedule is computed from
        // the project as its file holds it, which is the same file the command reads.
        ASSERT_TRUE(store::SaveProjectFile(project, name).ok());
        store::ResetStore();
        ASSERT_TRUE(store::LoadProjectFile(project, name).ok());
        const QByteArray expected = costing::CableScheduleCsv(store::Prj());
        const std::size_t runs = costing::CableRunsOf(store::Prj()).runs.size();
        // The store is left empty so the next pass starts from a fresh sample load.
        store::ResetStore();
        // At least one run is needed, or the line count below would check nothing past the header.
        ASSERT_GT(runs, 0u);

        const QString out = prog.file("out/cable.csv");
        // Both passes write the same output path. Removing it first means the metric pass reads
        // only what its own run wrote.
        QFile::remove(out);
        const ProgramResult r = prog.run({"--cable-schedule", out, project});
        EXPECT_EQ(r.status, 0) << r.err;
        const QByteArray text = Read(out);
        EXPECT_EQ(text, expected);
        // One header line plus one line per run, each ending in a newline; 12 runs give 13
        // newlines.
        EXPECT_EQ(text.count('\n'), qsizetype(runs) + 1);
        EXPECT_TRUE(text.startsWith(metric ? "zone,run,from,to,horizontal_m,drops_m,slack_m,waste_m,total_m,cable\n"
                                           : "zone,run,from,to,horizontal_ft,drops_ft,slack_ft,waste_ft,total_ft,cable\n"));
        // every line has its ten fields' worth of commas outside quotes
        for (const QByteArray& line : text.split('\n')) {
            // Splitting on the final newline leaves an empty last piece, which is skipped.
            if (line.isEmpty()) continue;
            int commas = 0;
            bool quoted = false;
            for (char c : line) {
                // Each double quote flips the state, so a doubled quote inside a quoted field
                // flips twice and leaves it quoted.
                if (c == '"') quoted = !quoted;
                else if (c == ',' && !quoted) ++commas;
            }
            // Ten fields take nine separating commas.
            EXPECT_EQ(commas, 9) << line.constData();
        }
    }
}

TEST_F(CableSchedule, FailuresAndMistakes)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    // The bound includes MaxZones. Both the array speakers and the speaker count are zeroed, so no
    // zone has speakers of either kind.
    for (int z = 0; z <= store::MaxZones; ++z) {
        store::Prj().ZoneArraySpkrs[z] = 0;
        store::Prj().ZoneSpkrCount[z] = 0;
    }
    const QString bare = prog.file("No speakers.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(bare, name).ok());
    store::ResetStore();
    const QString out = prog.file("out/cable.csv");
    // This failure names the output file, not the project, though the project is what lacks
    // speakers.
    clitest::ExpectOneLineFailure(prog.run({"--cable-schedule", out, bare}), out,
                                  "the project has no zone with speakers to cable");
    const QString missing = prog.file("Missing.RCK");
    clitest::ExpectOneLineFailure(prog.run({"--cable-schedule", out, missing}), missing, "no such file");
    // Neither failed run, the empty project nor the missing one, left anything in "out".
    EXPECT_TRUE(clitest::Entries(prog.file("out")).isEmpty()) << "a partial file was left";

    const QString project = testsupport::SamplePath(Sample::LargeDesign);
    // These lines are only parsed in process, never run; each must come out Invalid.
    const QStringList cases[] = {
        {"--cable-schedule", "a.csv"},                                        // no project
        {"--cable-schedule", "a.csv", "--grid", project},                     // --grid is the levels'
        {"--cable-schedule", "a.csv", "--predict-levels", "b.csv", project},  // two commands
        {"--cable-schedule", "a.csv", "--cable-schedule", "b.csv", project},
        {"--cable-schedule", "a.csv", "--units", "metric", project},
        {"--cable-schedule", "", project},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(frame::ParseCommandLine(QStringList{"soundmask"} + args).action, frame::CommandLine::Action::Invalid);
    }
    // A well-formed line, for contrast, fills command, output and project.
    const frame::CommandLine ok = frame::ParseCommandLine(QStringList{"soundmask", "--cable-schedule", "a.csv", project});
    EXPECT_EQ(ok.action, frame::CommandLine::Action::Batch);
    EXPECT_EQ(ok.command, "cable-schedule");
    EXPECT_EQ(ok.output, "a.csv");
    EXPECT_EQ(ok.project, project);
    EXPECT_TRUE(frame::IsBatch(ok));
    EXPECT_TRUE(frame::HelpText().contains("--cable-schedule OUT.csv PATH.RCK"));
}

} // namespace
