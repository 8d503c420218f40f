// --units on the batch commands: checked with the rest of the command line,
// and the output in those units without the project file being written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "export/xlsx_reader.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "support/file_util.h"
#include "support/pdf_check.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using Action = frame::CommandLine::Action;

// Parses only: no program is started, and a "soundmask" argv[0] is put in front of each argument
// list.
TEST(UnitsOption, TakenWithABatchCommandOnly)
{
    struct Case {
        QStringList args;
        Action action;
        const char* command;  // the batch command chosen, "" none
        const char* units;
        const char* error;
    };
    const Case cases[] = {
        {{"--print-pdf", "a.pdf", "--units", "metric", "T.RCK"}, Action::Batch, "print-pdf", "metric", ""},
        {{"--export-workbook", "a.xlsx", "T.RCK", "--units=imperial"}, Action::Batch, "export-workbook", "imperial", ""},
        {{"--print-pdf", "a.pdf", "T.RCK"}, Action::Batch, "print-pdf", "", ""},
        {{"--print-pdf", "a.pdf", "--units", "Metric", "T.RCK"}, Action::Invalid, "", "", "--units takes metric or imperial"},
        {{"--print-pdf", "a.pdf", "--units", "si", "T.RCK"}, Action::Invalid, "", "", "--units takes metric or imperial"},
        {{"--print-pdf", "a.pdf", "--units", "metric", "--units", "imperial", "T.RCK"}, Action::Invalid, "", "", "more than once"},
        {{"--units", "metric", "T.RCK"}, Action::Invalid, "", "", "--units goes with"},
        {{"--print-pdf", "a.pdf", "T.RCK", "--units"}, Action::Invalid, "", "", "Missing value"},
    };
    for (const Case& c : cases) {
        // The first element stands in the program-name slot, as the parser expects.
        const frame::CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        // The arguments joined by '|' label each failure with its case.
        const QString label = c.args.join(QLatin1Char('|'));
        EXPECT_EQ(cl.action, c.action) << label;
        EXPECT_EQ(cl.command, QString::fromLatin1(c.command)) << label;
        // An invalid line is checked only for a piece of its error text; it carries no arguments
        // to inspect.
        if (c.action == Action::Invalid) {
            EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << cl.error;
            continue;
        }
        // Depending on the command, the arguments come back as OutputFormArgs or as ProposalArgs;
        // either one carries units.
        const frame::OutputFormArgs* form = cl.argumentsAs<frame::OutputFormArgs>();
        if (!form) form = cl.argumentsAs<frame::ProposalArgs>();
        ASSERT_NE(form, nullptr) << label;
        // Units is empty when --units is not given.
        EXPECT_EQ(form->units, QString::fromLatin1(c.units)) << label;
    }
    EXPECT_TRUE(frame::HelpText().contains("--units metric|imperial"));
}

TEST(UnitsOption, APdfOfTheProjectInMetresLeavesTheFileAsItWas)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(prog.tmp.isValid());
    const QString project = prog.file("Harbor.RCK");
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), project));
    // The project's bytes are kept so that after both runs the test can show that --units never
    // rewrote the project.
    const QByteArray before = testfile::ReadBytes(project);
    const QString imperial = prog.file("imperial.pdf"), metric = prog.file("metric.pdf");
    // Without --units this sample prints in feet, which is what the " ft" check below relies on.
    const clitest::ProgramResult a = prog.run({"--print-pdf", imperial, project});
    ASSERT_EQ(a.status, 0) << a.err;
    const clitest::ProgramResult b = prog.run({"--print-pdf", metric, "--units", "metric", project});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(testfile::ReadBytes(project), before) << "the project file is not written";

    const QString feet = testsupport::PopplerOutput("pdftotext", imperial);
    const QString metres = testsupport::PopplerOutput("pdftotext", metric);
    EXPECT_TRUE(feet.contains("OVERALL DIMENSIONS: Length: ")) << "the plans are in the proposal";
    EXPECT_TRUE(feet.contains(" ft")) << feet;
    EXPECT_TRUE(metres.contains(QString::fromUtf8(" m²"))) << metres;
    // A number followed by " m " after "Length: " shows the overall dimensions converted, not only
    // the area unit.
    EXPECT_TRUE(metres.contains(QRegularExpression("Length: [0-9.,]+ m ")));
}

// The whole document of the batch PDF in metres: no foot left on any page
// (plans, breakdowns, lists, rack), the wiring in metres, the same money.
TEST(UnitsOption, AMetricPdfHasNoFootLeftAndTheSameMoney)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    clitest::ProgramFolder prog;
    ASSERT_TRUE(prog.tmp.isValid());
    // Both samples use the same file names. QFile::copy does not overwrite an existing file, so
    // each one is removed first.
    for (testsupport::Sample sample : {testsupport::Sample::LargeDesign, testsupport::Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(sample).toStdString());
        const QString project = prog.file("P.RCK");
        QFile::remove(project);
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(sample), project));
        const QString imperial = prog.file("i.pdf"), metric = prog.file("m.pdf");
        // Stale PDFs from the previous sample are removed so that a run which writes nothing
        // cannot pass on old output.
        QFile::remove(imperial);
        QFile::remove(metric);
        ASSERT_EQ(prog.run({"--print-pdf", imperial, project}).status, 0);
        const clitest::ProgramResult r = prog.run({"--print-pdf", metric, "--units", "metric", project});
        ASSERT_EQ(r.status, 0) << r.err;
        const QString feet = testsupport::PopplerOutput("pdftotext", imperial);
        const QString metres = testsupport::PopplerOutput("pdftotext", metric);
        // The word boundaries keep "ft" inside a word such as "left" from matching. Each case is
        // listed because the match is case-sensitive.
        static const QRegularExpression foot(QStringLiteral("\\b(ft|Ft|FT|feet|Feet|FEET|foot|Foot)\\b"));
        // The imperial PDF must show feet; otherwise finding none in the metric one would prove
        // nothing.
        EXPECT_TRUE(feet.contains(foot));
        const QRegularExpressionMatch left = foot.match(metres);
        // On failure, the match and about 80 characters on each side are printed. std::max keeps
        // the start from going below 0.
        EXPECT_FALSE(left.hasMatch()) << "\"" << left.captured(0).toStdString() << "\" in: "
                                      << metres.mid(std::max<qsizetype>(0, left.capturedStart() - 80), 160).toStdString();
        EXPECT_TRUE(metres.contains("Metres"));
        EXPECT_TRUE(metres.contains("Unit is $/m"));
        // the rack's weight in kilograms, where the proposal has the rack
        EXPECT_FALSE(metres.contains("lbs"));
        static const QRegularExpression kg(QStringLiteral("Estimated Installed Weight: \\d+\\.\\d kg\\."));
        // A kilogram weight, with one decimal, appears in the metric PDF exactly when a pounds
        // weight appears in the imperial one, so a sample without that line passes both ways.
        EXPECT_EQ(metres.contains(kg), feet.contains(QRegularExpression(QStringLiteral("Installed Weight: \\d+ lbs\\."))));
        if (sample == testsupport::Sample::LargeDesign) {
            EXPECT_TRUE(metres.contains(kg));
        }
        // the money of every page, in order
        static const QRegularExpression money(QStringLiteral("\\$[0-9,]+\\.[0-9]{2}"));
        QStringList a, b;
        for (auto it = money.globalMatch(feet); it.hasNext();) a << it.next().captured(0);
        for (auto it = money.globalMatch(metres); it.hasNext();) b << it.next().captured(0);
        EXPECT_FALSE(a.isEmpty());
        // The same amounts in the same order: changing units moves no money.
        EXPECT_EQ(a, b);
    }
}

TEST(UnitsOption, AMetricWorkbookHoldsMetresAndThePricePerMetre)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(prog.tmp.isValid());
    const QString project = prog.file("Harbor.RCK");
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), project));
    const QByteArray before = testfile::ReadBytes(project);
    const QString feetBook = prog.file("feet.xlsx"), metreBook = prog.file("metres.xlsx");
    ASSERT_EQ(prog.run({"--export-workbook", feetBook, project}).status, 0);
    const clitest::ProgramResult r = prog.run({"--export-workbook", metreBook, "--units", "metric", project});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testfile::ReadBytes(project), before) << "the project file is not written";
    const xlsxread::ReadBook f = xlsxread::ReadXlsx(feetBook), m = xlsxread::ReadXlsx(metreBook);
    ASSERT_TRUE(f.ok() && m.ok());
    // Sheets are paired by index, so both workbooks must have the same count.
    ASSERT_EQ(f.sheets.size(), m.sheets.size());
    int wiring = 0;
    for (std::size_t s = 0; s < f.sheets.size(); ++s) {
        // Every imperial cell, keyed by (row, column), must have a matching cell in the metric
        // sheet.
        for (const auto& [rc, cell] : f.sheets[s].cells) {
            const xlsxread::ReadCell& got = m.sheets[s].cells.at(rc);
            EXPECT_FALSE(got.text.contains("Ft") || got.text.contains("Feet")) << got.text;
            // A wiring row is one whose column 2 reads "Feet" in the imperial sheet; every other
            // cell must keep its text unchanged.
            if (f.sheets[s].text(rc.first, 2) != "Feet") {
                EXPECT_EQ(got.text, cell.text);  // every amount and total as imperial
                continue;
            }
            if (rc.second == 1) {
                ++wiring;
                // The wiring length in column 1 is converted at 0.3048 m per foot, so 100 ft
                // becomes 30.48 m.
                EXPECT_DOUBLE_EQ(got.value, cell.value * 0.3048);
            }
            if (rc.second == 2) {
                EXPECT_EQ(got.text, "Metres");
            }
            // Column 5 of a wiring row keeps its imperial value.
            if (rc.second == 5) {
                EXPECT_EQ(got.value, cell.value);
            }
        }
    }
    // At least one wiring row must exist, so the conversion checks have actually run.
    EXPECT_GT(wiring, 0);
}

} // namespace
