// --units on the batch commands: checked with the rest of the command line,
// and the output in those units without the project file being written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "frame/command_line.h"
#include "support/file_util.h"
#include "support/pdf_check.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using Mode = frame::CommandLine::Mode;

TEST(UnitsOption, TakenWithABatchCommandOnly)
{
    struct Case {
        QStringList args;
        Mode mode;
        const char* units;
        const char* error;
    };
    const Case cases[] = {
        {{"--print-pdf", "a.pdf", "--units", "metric", "T.RCK"}, Mode::PrintPdf, "metric", ""},
        {{"--export-workbook", "a.xlsx", "T.RCK", "--units=imperial"}, Mode::ExportWorkbook, "imperial", ""},
        {{"--print-pdf", "a.pdf", "T.RCK"}, Mode::PrintPdf, "", ""},
        {{"--print-pdf", "a.pdf", "--units", "Metric", "T.RCK"}, Mode::Invalid, "", "--units takes metric or imperial"},
        {{"--print-pdf", "a.pdf", "--units", "si", "T.RCK"}, Mode::Invalid, "", "--units takes metric or imperial"},
        {{"--print-pdf", "a.pdf", "--units", "metric", "--units", "imperial", "T.RCK"}, Mode::Invalid, "", "more than once"},
        {{"--units", "metric", "T.RCK"}, Mode::Invalid, "", "--units goes with"},
        {{"--print-pdf", "a.pdf", "T.RCK", "--units"}, Mode::Invalid, "", "Missing value"},
    };
    for (const Case& c : cases) {
        const frame::CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        const QString label = c.args.join(QLatin1Char('|'));
        EXPECT_EQ(cl.mode, c.mode) << label;
        if (c.mode == Mode::Invalid) EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << cl.error;
        else EXPECT_EQ(cl.units, QString::fromLatin1(c.units)) << label;
    }
    EXPECT_TRUE(frame::HelpText().contains("--units metric|imperial"));
}

TEST(UnitsOption, APdfOfTheProjectInMetresLeavesTheFileAsItWas)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(prog.tmp.isValid());
    const QString project = prog.file("Harbor.RCK");
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), project));
    const QByteArray before = testfile::ReadBytes(project);
    const QString imperial = prog.file("imperial.pdf"), metric = prog.file("metric.pdf");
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
    EXPECT_TRUE(metres.contains(QRegularExpression("Length: [0-9.,]+ m ")));
}

} // namespace
