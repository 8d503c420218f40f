// The libraries a run of the program maps: the PDF outline writer (libqpdf
// and the libraries it needs) only when a PDF gets an outline, the recording
// reader (libsndfile and its codecs) only when a recording is read, never for
// the version, the workbook or the predicted levels; the system's print
// service (Qt's CUPS plugin and libcups with its network and crypto
// libraries) never for a command: a PDF is no print job; the program itself links
// neither them nor Qt Multimedia; the workbook's libraries (libxlsxwriter, the
// minizip it brings) only when a workbook is written; the SVG module
// only when an SVG logo is printed, and Qt Svg never otherwise; no image
// format plugin for a PDF of the program's own pictures (Qt's PDF engine
// loads every one, Qt Svg's among them, with the first picture it
// compresses itself; the program's go in as stand-ins); libzip (the workbook reader
// module's) never for a command: none reads a workbook. The dynamic loader's own
// account (LD_DEBUG=files) and its list of what the program needs (ldd) are
// the witnesses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "cli/program_run.h"
#include "measure/signals.h"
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

// Whether the loader's account names a library (its file name's start).
bool Mapped(const clitest::ProgramResult& r, const char* library)
{
    return r.err.contains(QStringLiteral("file=") + QLatin1String(library));
}

TEST(LibrariesLoadedWhenUsed, OnlyAPdfMapsTheOutlineWriter)
{
    clitest::ProgramFolder prog;
    const QString project = testsupport::SamplePath(testsupport::Sample::LargeDesign);
    ASSERT_TRUE(measuretest::WriteRecording(prog.file("rec.flac"), measuretest::Sine(1000, 0.1, 2, 48000), 48000,
                                            SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    const struct {
        const char* what;
        QStringList args;
        bool outline;
        bool recording;
    } runs[] = {
        {"version", {"--version"}, false, false},
        {"workbook", {"--export-workbook", prog.file("out.xlsx"), project}, false, false},
        {"levels", {"--predict-levels", prog.file("levels.csv"), project}, false, false},
        {"pdf", {"--print-pdf", prog.file("out.pdf"), project}, true, false},
        {"recording", {"--analyse-recording", prog.file("rec.csv"), prog.file("rec.flac")}, false, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        const clitest::ProgramResult r = RunMapping(prog, run.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err.right(2000);
        EXPECT_EQ(r.err.contains(QStringLiteral("libsoundmask-pdf-outline.so")), run.outline);
        EXPECT_EQ(r.err.contains(QStringLiteral("libqpdf")), run.outline);
        EXPECT_EQ(r.err.contains(QStringLiteral("libsoundmask-sound-file.so")), run.recording);
        EXPECT_EQ(r.err.contains(QStringLiteral("libsndfile")), run.recording);
        EXPECT_EQ(r.err.contains(QStringLiteral("libFLAC")), run.recording);
        EXPECT_FALSE(r.err.contains(QStringLiteral("libQt6Multimedia")));
        EXPECT_FALSE(r.err.contains(QStringLiteral("printsupport/"))) << "a print service plugin";
        EXPECT_FALSE(Mapped(r, "libcups")) << "the print service's library";
    }
    EXPECT_TRUE(QFile::exists(prog.file("rec.csv")));
    // The outline module really wrote the outline.
    QFile pdf(prog.file("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("/Outlines"));
}

// What the program needs before it runs: neither libsndfile nor Qt
// Multimedia (their modules bring them when they are used).
TEST(LibrariesLoadedWhenUsed, TheProgramLinksNoRecordingOrAudioLibrary)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {testpaths::AppDir() + QStringLiteral("/soundmask")});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString needed = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core"))) << needed;
    EXPECT_FALSE(needed.contains(QStringLiteral("libsndfile"))) << needed;
    EXPECT_FALSE(needed.contains(QStringLiteral("libQt6Multimedia"))) << needed;
    EXPECT_FALSE(needed.contains(QStringLiteral("libpulse"))) << needed;
}

TEST(LibrariesLoadedWhenUsed, TheWorkbookAndSvgLibrariesOnlyWhenUsed)
{
    clitest::ProgramFolder prog;
    const QString project = testsupport::SamplePath(testsupport::Sample::LargeDesign);
    const struct {
        const char* what;
        QStringList args;
        bool workbook;
    } runs[] = {
        {"version", {"--version"}, false},
        {"levels", {"--predict-levels", prog.file("levels.csv"), project}, false},
        {"pdf", {"--print-pdf", prog.file("out.pdf"), project}, false},
        {"workbook", {"--export-workbook", prog.file("out.xlsx"), project}, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        const clitest::ProgramResult r = RunMapping(prog, run.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err.right(2000);
        EXPECT_EQ(r.err.contains(QStringLiteral("libsoundmask-workbook.so")), run.workbook);
        for (const char* library : {"libxlsxwriter", "libminizip"})
            EXPECT_EQ(Mapped(r, library), run.workbook) << library;
        // writing a workbook reads none: libzip is the reader module's
        EXPECT_FALSE(r.err.contains(QStringLiteral("libsoundmask-workbook-reader.so")));
        EXPECT_FALSE(Mapped(r, "libzip"));
        EXPECT_FALSE(r.err.contains(QStringLiteral("libsoundmask-svg.so")));
        EXPECT_FALSE(Mapped(r, "libQt6Svg"));
        // the sample's level maps and plans are the program's own pictures
        EXPECT_FALSE(r.err.contains(QStringLiteral("imageformats/"))) << "an image format plugin";
    }
    // The workbook module really wrote the workbook.
    QFile book(prog.file("out.xlsx"));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.read(2) == "PK");

    // With an SVG logo set (the build's program folder is its data folder),
    // the proposal's pages load the SVG module and Qt Svg with it.
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"50\">"
                           "<rect width=\"100\" height=\"50\" fill=\"#c00\"/></svg>";
    QFile logo(QDir(prog.app).filePath(QStringLiteral("company-logo.svg")));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(svg);
    logo.close();
    QFile conf(QDir(prog.app).filePath(QStringLiteral("soundmask.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("proposal.logo=company-logo.svg\n");
    conf.close();
    const clitest::ProgramResult r = RunMapping(prog, {"--print-pdf", prog.file("logo.pdf"), project});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err.right(2000);
    EXPECT_TRUE(r.err.contains(QStringLiteral("libsoundmask-svg.so")));
    EXPECT_TRUE(Mapped(r, "libQt6Svg"));
    EXPECT_FALSE(Mapped(r, "libxlsxwriter"));
}

} // namespace
