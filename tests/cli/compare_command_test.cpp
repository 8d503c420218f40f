// --compare: the difference of two versions of a project as CSV, the same
// as the rules give it; a version the project lacks, a project without
// versions and a mistaken command line fail with one line and leave
// nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cli/program_run.h"
#include "documents/version_difference.h"
#include "frame/capabilities.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using clitest::ProgramResult;
using testsupport::Sample;

class CompareCommand : public ::testing::Test {
protected:
    // SetUp stops the test at the first unmet precondition: a usable temporary folder, a built
    // executable and an out folder to write into. RegisterCapabilities is called before any test
    // parses a command line.
    void SetUp() override
    {
        ASSERT_TRUE(prog.tmp.isValid());
        ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
        ASSERT_TRUE(QDir().mkpath(prog.file("out")));
        frame::RegisterCapabilities();
    }
    // If the file cannot be opened, this records a non-fatal failure naming the path and returns
    // an empty array, so the caller's comparison fails too instead of the test stopping here.
    QByteArray Read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // The large sample as Base (sold) and revision A with a speaker
    // deleted, a zone's spacing and a service price changed.
    QString Project()
    {
        EXPECT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
        store::ProjectRecord& p = store::Prj();
        // Order matters: versions are started and the current state is marked sold before
        // NewRevision, so the two edits below belong to the revision and Base keeps the sold
        // values.
        store::StartVersions(p, QDate(2026, 11, 2), QStringLiteral("Bid"));
        store::MarkCurrentSold(p);
        EXPECT_TRUE(store::NewRevision(p, QDate(2026, 12, 15), QStringLiteral("Walls moved")).ok());
        p.SubALengSpacing[3] = p.SubALengSpacing[3] + 1;
        p.OtherPrice[9] = p.OtherPrice[9] + 250.0f;
        // The project is saved to disk because the command-line program can only read it from a
        // file.
        const QString path = prog.file("Job.RCK");
        QString name;
        EXPECT_TRUE(store::SaveProjectFile(path, name).ok());
        return path;
    }
    clitest::ProgramFolder prog;
};

TEST_F(CompareCommand, TheDifferenceOfTwoVersionsAsTheRulesGiveIt)
{
    const QString project = Project();
    // The store is emptied and the saved file loaded again, so the expected CSV comes from the
    // project as the program will read it, not from the in-memory record that built it.
    store::ResetStore();
    testsupport::LoadRealCatalogue();
    QString name;
    ASSERT_TRUE(store::LoadProjectFile(project, name).ok());
    const auto d = documents::CompareVersions(store::Prj(), "Base", "A", true);
    ASSERT_TRUE(d.ok()) << d.Why().toStdString();
    const QByteArray expected = documents::DifferenceCsv(*d);
    // With more than two rows, an empty or header-only difference cannot pass the equality check
    // below.
    ASSERT_GT(d->size(), 2u);

    const QString out = prog.file("out/diff.csv");
    const ProgramResult r = prog.run({"--compare", out, project, "--from", "Base", "--to", "A"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray text = Read(out);
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(text.startsWith("kind,zone,item,from,to,amount\n"));
    EXPECT_TRUE(text.contains("speaker moved,3,speaker,"));
    // Either a changed or an added service row is accepted for the price edit; the text is printed
    // on failure.
    EXPECT_TRUE(text.contains("service changed,,Miscellaneous") || text.contains("service added,,")) << text.data();

    // the other way round lists the same number of changes
    const ProgramResult back = prog.run({"--compare", out, project, "--from", "a", "--to", "base"});
    EXPECT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(Read(out).count('\n'), text.count('\n'));
}

TEST_F(CompareCommand, FailuresAndMistakes)
{
    const QString project = Project();
    const QString out = prog.file("out/diff.csv");
    // a version the project lacks is the project's fault, not the output's
    clitest::ExpectOneLineFailure(prog.run({"--compare", out, project, "--from", "Base", "--to", "C"}), project,
                                  "The project has no version \"C\" (its versions: Base, A)");
    clitest::ExpectOneLineFailure(prog.run({"--compare", out, project, "--from", "Z", "--to", "A"}), project,
                                  "The project has no version \"Z\"");
    // A sample that was never given versions must give the "no versions" message rather than a
    // missing-label one.
    const QString plain = testsupport::SamplePath(Sample::SmallRack);
    clitest::ExpectOneLineFailure(prog.run({"--compare", out, plain, "--from", "Base", "--to", "A"}), plain,
                                  "The project has no versions");
    const QString missing = prog.file("Missing.RCK");
    clitest::ExpectOneLineFailure(prog.run({"--compare", out, missing, "--from", "Base", "--to", "A"}), missing,
                                  "no such file");
    // Checked after all four failed runs: none of them may leave even a partial CSV behind.
    EXPECT_TRUE(clitest::Entries(prog.file("out")).isEmpty()) << "a partial file was left";

    // Each of these must be rejected by the parser alone, including a blank label, a repeated
    // --from, a second output command, an empty output path and --from given to another command.
    const QStringList cases[] = {
        {"--compare", "a.csv", project},                                  // no versions named
        {"--compare", "a.csv", project, "--from", "Base"},                // no --to
        {"--compare", "a.csv", project, "--to", "A"},                     // no --from
        {"--compare", "a.csv", project, "--from", " ", "--to", "A"},      // a blank label
        {"--compare", "a.csv", project, "--from", "A", "--from", "B", "--to", "A"},
        {"--compare", "a.csv", "--from", "Base", "--to", "A"},            // no project
        {"--print-pdf", "a.pdf", project, "--from", "Base"},              // --from is the comparison's
        {"--compare", "a.csv", "--cable-schedule", "b.csv", project, "--from", "Base", "--to", "A"},
        {"--compare", "a.csv", project, "--units", "metric", "--from", "Base", "--to", "A"},
        {"--compare", "", project, "--from", "Base", "--to", "A"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // The program name is prepended because the parser expects the full argument list, with
        // the program name first.
        EXPECT_EQ(frame::ParseCommandLine(QStringList{"soundmask"} + args).action, frame::CommandLine::Action::Invalid);
    }
    const frame::CommandLine ok =
        frame::ParseCommandLine(QStringList{"soundmask", "--compare", "a.csv", project, "--from", "Base", "--to", "A"});
    EXPECT_EQ(ok.action, frame::CommandLine::Action::Batch);
    EXPECT_EQ(ok.command, "compare");
    EXPECT_EQ(ok.output, "a.csv");
    EXPECT_EQ(ok.project, project);
    // A null pointer here would mean the versions were parsed into some other argument type.
    const frame::CompareArgs* versions = ok.argumentsAs<frame::CompareArgs>();
    ASSERT_NE(versions, nullptr);
    EXPECT_EQ(versions->fromVersion, "Base");
    EXPECT_EQ(versions->toVersion, "A");
    EXPECT_TRUE(frame::IsBatch(ok));
    EXPECT_TRUE(frame::HelpText().contains("--compare OUT.csv PATH.RCK --from A --to B"));
    // Using --to without --compare gives this exact message, which points the user to --help.
    EXPECT_EQ(frame::ParseCommandLine(QStringList{"soundmask", "--print-pdf", "a.pdf", project, "--to", "A"}).error,
              "--to goes with --compare (see --help)");
}

} // namespace
