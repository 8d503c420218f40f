// The libraries a run of the program maps: the PDF outline writer (libqpdf
// and the libraries it needs) only when a PDF gets an outline, never for the
// version, the workbook or the predicted levels. The dynamic loader's own
// account (LD_DEBUG=files) is the witness.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "cli/program_run.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

// The program run with the loader's account of every file it maps on
// standard error.
clitest::ProgramResult RunMapping(const clitest::ProgramFolder& prog, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = prog.environment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    p.setProcessEnvironment(env);
    p.start(prog.exe(), args);
    clitest::ProgramResult r;
    r.finished = p.waitForFinished(60000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(2000);
    }
    r.status = r.finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(LibrariesLoadedWhenUsed, OnlyAPdfMapsTheOutlineWriter)
{
    clitest::ProgramFolder prog;
    const QString project = testsupport::SamplePath(testsupport::Sample::LargeDesign);
    const struct {
        const char* what;
        QStringList args;
        bool outline;
    } runs[] = {
        {"version", {"--version"}, false},
        {"workbook", {"--export-workbook", prog.file("out.xlsx"), project}, false},
        {"levels", {"--predict-levels", prog.file("levels.csv"), project}, false},
        {"pdf", {"--print-pdf", prog.file("out.pdf"), project}, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        const clitest::ProgramResult r = RunMapping(prog, run.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err.right(2000);
        EXPECT_EQ(r.err.contains(QStringLiteral("libsoundmask-pdf-outline.so")), run.outline);
        EXPECT_EQ(r.err.contains(QStringLiteral("libqpdf")), run.outline);
    }
    // The outline module really wrote the outline.
    QFile pdf(prog.file("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("/Outlines"));
}

} // namespace
