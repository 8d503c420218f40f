// --print-sheet and --export-dxf: the layout on the plan's sheet as a PDF of
// the sheet's own size (or tiled), and as a DXF drawing, written whole; a
// project without a plan, a bad option or a page the plan does not have
// fails with one line, status 1 and no output file.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/plan_project_fixture.h"
#include "cli/program_run.h"
#include "floorplan/plan_fixture.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"

namespace {

using clitest::ProgramResult;

class LayoutCommands : public clitest::LargeSampleOnAPlan {
protected:
    // The large sample with zone 1 placed on the plan's room, or without a plan.
    void writeProject(bool withPlan) { writeSampleOn(withPlan ? plan : QString(), 144, 144); }
};

} // namespace

TEST_F(LayoutCommands, TheSheetPrintIsTheSheetsSizeWithTheZonesLabel)
{
    writeProject(true);
    const QString out = prog.file("job/sheet.pdf");
    const ProgramResult r = prog.run({"--print-sheet", out, project});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(testsupport::HasPdfHeader(out));
    const QString info = testsupport::PopplerOutput("pdfinfo", out);
    if (!info.isNull()) {
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info;
        EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+1728 x 1296 pts"))) << info;
    }
    const QString text = testsupport::PopplerOutput("pdftotext", out);
    if (!text.isNull()) {
        EXPECT_TRUE(text.contains(QRegularExpression("(^|\\n)1(\\s|$)"))) << text;
    }

    // tiled onto Letter: 4 x 2 upright pages, each with its note
    const QString tiles = prog.file("job/tiles.pdf");
    const ProgramResult t = prog.run({"--print-sheet", tiles, project, "--tile", "letter"});
    ASSERT_TRUE(t.finished);
    ASSERT_EQ(t.status, 0) << t.err;
    const QString tinfo = testsupport::PopplerOutput("pdfinfo", tiles);
    if (!tinfo.isNull()) {
        EXPECT_TRUE(tinfo.contains(QRegularExpression("Pages:\\s+8\\n"))) << tinfo;
        EXPECT_TRUE(tinfo.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << tinfo;
    }
    const QString ttext = testsupport::PopplerOutput("pdftotext", tiles);
    if (!ttext.isNull()) {
        EXPECT_TRUE(ttext.contains("Tile 1 of 8")) << ttext;
        EXPECT_TRUE(ttext.contains("Tile 8 of 8")) << ttext;
    }
}

TEST_F(LayoutCommands, TheDxfHoldsTheLayoutOnItsLayers)
{
    writeProject(true);
    const QString out = prog.file("job/layout.dxf");
    const ProgramResult r = prog.run({"--export-dxf", out, project});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.status, 0) << r.err;
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dxf = f.readAll();
    EXPECT_TRUE(dxf.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n"));
    EXPECT_TRUE(dxf.endsWith("  0\r\nEOF\r\n"));
    EXPECT_TRUE(dxf.contains("$INSUNITS\r\n 70\r\n     1\r\n"));
    for (const char* layer : {"SM-SHEET", "SM-ROOMS", "SM-SPEAKERS", "SM-LABELS"})
        EXPECT_TRUE(dxf.contains(QByteArray("  8\r\n") + layer + "\r\n")) << layer;
    EXPECT_TRUE(dxf.contains("CIRCLE\r\n  8\r\nSM-SPEAKERS\r\n"));
}

TEST_F(LayoutCommands, FailuresLeaveNoOutputAndSayWhy)
{
    struct Case {
        const char* name;
        bool withPlan;
        QStringList args;  // after the output and project
        int status;
        const char* says;
    } cases[] = {
        {"no plan, sheet", false, {"--print-sheet"}, 1, "The project has no floor plan"},
        {"no plan, dxf", false, {"--export-dxf"}, 1, "The project has no floor plan"},
        {"no such page", true, {"--print-sheet", "--page", "5"}, 1, "The plan has no page 5"},
        {"no such page, dxf", true, {"--export-dxf", "--page", "5"}, 1, "The plan has no page 5"},
        {"bad tile", true, {"--print-sheet", "--tile", "a4"}, frame::UsageStatus, "--tile takes a3 or letter"},
        {"tile with dxf", true, {"--export-dxf", "--tile", "a3"}, frame::UsageStatus, "--tile goes with --print-sheet"},
        {"another command's option", true, {"--print-sheet", "--grid"}, frame::UsageStatus, "grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeProject(c.withPlan);
        const QString out = prog.file("job/out.file");
        QStringList args{c.args[0], out, project};
        args += c.args.mid(1);
        const ProgramResult r = prog.run(args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(r.err.contains(c.says)) << r.err;
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(QDir(prog.file("job")).entryList(QDir::Files | QDir::Hidden), QStringList{"Harbor Law.RCK"});
    }
}

TEST(LayoutCommandLine, TheLayoutCommandsAreRead)
{
    const frame::CommandLine s = frame::ParseCommandLine(QStringList{"soundmask", "--print-sheet", "o.pdf", "p.RCK", "--page", "2", "--tile", "A3"});
    EXPECT_EQ(s.action, frame::CommandLine::Action::Batch);
    EXPECT_EQ(s.command, "print-sheet");
    EXPECT_EQ(s.output, "o.pdf");
    EXPECT_EQ(s.project, "p.RCK");
    const frame::PrintSheetArgs* sheet = s.argumentsAs<frame::PrintSheetArgs>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->page, 2);
    EXPECT_EQ(sheet->tile, "a3");
    EXPECT_TRUE(frame::IsBatch(s));
    const frame::CommandLine d = frame::ParseCommandLine(QStringList{"soundmask", "--export-dxf=o.dxf", "p.RCK"});
    EXPECT_EQ(d.action, frame::CommandLine::Action::Batch);
    EXPECT_EQ(d.command, "export-dxf");
    EXPECT_EQ(d.output, "o.dxf");
    const frame::ExportDxfArgs* dxf = d.argumentsAs<frame::ExportDxfArgs>();
    ASSERT_NE(dxf, nullptr);
    EXPECT_EQ(dxf->page, 0);
    for (const QStringList& bad : {QStringList{"soundmask", "--export-dxf", "o.dxf"},
                                   QStringList{"soundmask", "--export-dxf", "o.dxf", "a.RCK", "b.RCK"},
                                   QStringList{"soundmask", "--export-dxf", "o.dxf", "--print-sheet", "s.pdf", "a.RCK"},
                                   QStringList{"soundmask", "--export-dxf", "o.dxf", "a.RCK", "--page", "0"},
                                   QStringList{"soundmask", "--export-dxf", "", "a.RCK"}})
        EXPECT_EQ(frame::ParseCommandLine(bad).action, frame::CommandLine::Action::Invalid) << bad.join(' ').toStdString();
    EXPECT_TRUE(frame::HelpText().contains("--print-sheet OUT.pdf"));
    EXPECT_TRUE(frame::HelpText().contains("--export-dxf OUT.dxf"));
}
