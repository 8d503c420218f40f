// The batch commands run as a process of their own, with no display: the
// workbook and the proposal PDF of a project, read back by a real reader;
// a damaged, missing or folder project and an output folder that cannot be
// written fail with one line, a non-zero status and no output file; the
// project file and the program's own files are never changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "acoustics/zone_targets.h"
#include "cli/program_run.h"
#include "frame/capabilities.h"
#include "costing/pricing.h"
#include "frame/command_line.h"
#include "costing/system_costs_rules.h"
#include "export/export_lists.h"
#include "export/recording_workbook.h"
#include "export/levels_sheet.h"
#include "export/sheet_rows.h"
#include "export/xlsx_reader.h"
#include "store/codes.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/pdf_check.h"
#include "cli/qt_stream.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/test_designs.h"

namespace {

using clitest::Entries;
using clitest::ProgramResult;
using testsupport::Sample;

QByteArray Digest(const QString& path)
{
    return QCryptographicHash::hash(testfile::ReadBytes(path), QCryptographicHash::Sha256);
}

// The six lists as the System Costs window would export them for the
// project, priced here at `level`.
void ExpectedBook(const QString& project, int16_t level, exporting::RecordingWorkbook& book)
{
    ASSERT_TRUE(testsupport::LoadProgramCatalogue());
    QString name;
    ASSERT_TRUE(store::LoadProjectFile(project, name).ok());
    (void)costing::SettleProjectMarkup(store::Prj());
    store::CopyToEditBuffer();
    costing::CostTable t;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, store::Wk(), store::Cat(), level).ok);
    const exporting::ListRows rows = exporting::RowsFromCostTable(t, store::Wk(), store::Cat(), QStringLiteral("$"));
    int step = 0;
    exporting::SetUpSheets(book, step);
    for (int16_t kind : {store::ListDetail, store::ListShort}) {
        ASSERT_FALSE(exporting::WriteCustomerSheet(book, kind, rows));
        ASSERT_FALSE(exporting::WriteResellerSheet(book, kind, rows));
    }
    ASSERT_FALSE(exporting::WriteCustomerEquipSheet(book, rows));
    ASSERT_FALSE(exporting::WriteResellerEquipSheet(book, rows));
    // a project with arrays: their predicted levels after the six lists
    if (!rows.levels.empty()) {
        ASSERT_FALSE(exporting::WritePredictedLevelsSheet(book, rows.levels));
    }
    store::ResetStore();
}

void ExpectSameCells(const exporting::RecordingWorkbook& want, const xlsxread::ReadBook& got)
{
    ASSERT_TRUE(got.ok()) << got.error;
    ASSERT_GE(want.sheetCount(), 6);
    ASSERT_EQ(int(got.sheets.size()), want.sheetCount());
    for (int s = 1; s <= want.sheetCount(); ++s) {
        const auto& expected = want.at(s);
        const xlsxread::ReadSheet& sheet = got.sheets[s - 1];
        EXPECT_EQ(sheet.name, expected.name());
        int nonEmpty = 0;
        for (const auto& [pos, cell] : expected.cells) {
            const auto found = sheet.cells.find(pos);
            const QString where = sheet.name + QStringLiteral(" R%1C%2").arg(pos.first).arg(pos.second);
            if (cell.number) {
                ++nonEmpty;
                ASSERT_TRUE(found != sheet.cells.end()) << where;
                EXPECT_EQ(found->second.kind, xlsxread::Kind::Number) << where;
                EXPECT_DOUBLE_EQ(found->second.value, cell.value) << where;
                EXPECT_EQ(found->second.numberFormat, cell.format) << where;
                continue;
            }
            EXPECT_EQ(sheet.text(pos.first, pos.second), cell.text) << where;
            if (!cell.text.isEmpty()) ++nonEmpty;
        }
        int filled = 0;
        for (const auto& [pos, cell] : sheet.cells)
            if (!cell.text.isEmpty() || cell.kind == xlsxread::Kind::Number) ++filled;
        EXPECT_EQ(filled, nonEmpty) << sheet.name << ": cells the window's lists do not have";
    }
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prog.tmp.isValid());
        ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
        project = prog.file("Harbor Law.RCK");
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(Sample::LargeDesign), project));
        QDir().mkpath(prog.file("out"));
        programFiles = Entries(prog.app);
    }
    // The one line of a failure: names the file, says why, nothing else.
    void expectFailure(const ProgramResult& r, const QString& file, const QString& why)
    {
        clitest::ExpectOneLineFailure(r, file, why);
    }
    void TearDown() override
    {
        // Nothing was written beside the program or in the user's data folder.
        EXPECT_EQ(Entries(prog.app), programFiles);
        EXPECT_FALSE(QFileInfo::exists(prog.home() + "/.local/share/soundmask"));
    }

    clitest::ProgramFolder prog;
    QString project;
    QStringList programFiles;
};

TEST_F(BatchTest, WorkbookOfTheProjectAtItsOwnPriceLevel)
{
    // The sample is priced at level 2; a copy at level 3 gives other prices.
    const QByteArray sample = testfile::ReadBytes(project);
    ASSERT_EQ(testfile::Items(testfile::Lines(sample)[9])[7], "2") << "the price level item moved";
    const QString atThree = prog.file("At Three.rck");
    ASSERT_TRUE(testfile::WriteBytes(atThree, testfile::ReplaceItem(sample, 10, 7, "3")));
    const QByteArray before = Digest(project);

    struct Case {
        QString project;
        int16_t level;
        QString out;
    };
    const Case cases[] = {{project, 2, prog.file("out/two.xlsx")}, {atThree, 3, prog.file("out/three.xlsx")}};
    QString customerTotal[2];
    int n = 0;
    for (const Case& c : cases) {
        const ProgramResult r = prog.run({"--export-workbook", c.out, c.project});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err;
        // the test's program folder has no owner or defaults file
        EXPECT_TRUE(clitest::OnlyStartupWarnings(r.err)) << r.err;
        EXPECT_TRUE(r.out.isEmpty()) << r.out;
        exporting::RecordingWorkbook want;
        ExpectedBook(c.project, c.level, want);
        const xlsxread::ReadBook got = xlsxread::ReadXlsx(c.out);
        ExpectSameCells(want, got);
        if (got.ok() && !got.sheets.empty()) {
            // The closing total of the customer detail list, as it reads.
            const auto total = got.sheets[0].cells.find({got.sheets[0].lastRow(), 5});
            if (total != got.sheets[0].cells.end())
                customerTotal[n] = total->second.kind == xlsxread::Kind::Number
                                       ? QString::number(total->second.value, 'f', 2)
                                       : total->second.text;
        }
        ++n;
    }
    EXPECT_FALSE(customerTotal[0].isEmpty());
    EXPECT_NE(customerTotal[0], customerTotal[1]) << "the price level makes no difference";
    EXPECT_EQ(Digest(project), before) << "the project file was changed";
    EXPECT_EQ(Entries(prog.file("out")), (QStringList{"three.xlsx", "two.xlsx"})) << "something was left behind";
}

TEST_F(BatchTest, ProposalPdfThatPopplerReads)
{
    const QString out = prog.file("out/Harbor proposal.pdf");
    const QByteArray before = Digest(project);
    const ProgramResult r = prog.run({"--print-pdf", out, project});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(clitest::OnlyStartupWarnings(r.err)) << r.err;
    ASSERT_TRUE(testsupport::HasPdfHeader(out));
    const QString info = testsupport::PopplerOutput("pdfinfo", out);
    ASSERT_FALSE(info.isNull()) << "pdfinfo is needed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+[1-9]"))) << info;
    const QString text = testsupport::PopplerOutput("pdftotext", out);
    EXPECT_TRUE(text.contains("HARBOR LAW GROUP")) << text.left(400);
    // The whole proposal: its cover first, every page numbered.
    EXPECT_TRUE(text.contains("Page 1 of ")) << text.left(400);
    EXPECT_TRUE(text.contains("CUSTOMER EQUIPMENT LIST")) << "the proposal's equipment list is missing";
    EXPECT_EQ(Digest(project), before);
    EXPECT_EQ(Entries(prog.file("out")), QStringList{"Harbor proposal.pdf"});
}

// --paper: the proposal on A4 and on Letter, every page of the paper's size;
// a paper the program does not know is refused before anything is written.
TEST_F(BatchTest, PaperOfTheProposal)
{
    struct Case {
        const char* paper;
        const char* size;
    };
    for (const Case& c : {Case{"a4", "595 x 842 pts (A4)"}, Case{"letter", "612 x 792 pts (letter)"}}) {
        const QString out = prog.file(QStringLiteral("out/%1.pdf").arg(c.paper));
        const ProgramResult r = prog.run({"--print-pdf", out, "--paper", c.paper, project});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err;
        QProcess info;
        info.start(QStandardPaths::findExecutable("pdfinfo"), {"-f", "1", "-l", "999", out});
        ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo is needed";
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        static const QRegularExpression sizeLine(QStringLiteral("^Page +\\d+ size: +(.*)$"),
                                                 QRegularExpression::MultilineOption);
        int pages = 0;
        for (auto m = sizeLine.globalMatch(text); m.hasNext(); ++pages) EXPECT_EQ(m.next().captured(1), c.size);
        EXPECT_GT(pages, 10) << text;
    }
    const ProgramResult bad = prog.run({"--print-pdf", prog.file("out/bad.pdf"), "--paper", "legal", project});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "soundmask: --paper takes a4 or letter, not \"legal\" (see --help)\n");
    EXPECT_EQ(Entries(prog.file("out")), (QStringList{"a4.pdf", "letter.pdf"}));
}

// A project that cannot be read, and an output folder that cannot be written:
// one line, a non-zero status, no output file, and an output file that was
// there before is left as it was.
TEST_F(BatchTest, FailuresLeaveNoOutput)
{
    const QString damaged = prog.file("Damaged.RCK");
    ASSERT_TRUE(testfile::WriteBytes(damaged, testfile::ReplaceItem(testfile::ReadBytes(project), 10, 7, "x")));
    const QString truncated = prog.file("Short.RCK");
    ASSERT_TRUE(testfile::WriteBytes(truncated, testfile::ReadBytes(project).left(400)));
    const QString empty = prog.file("Empty.RCK");
    ASSERT_TRUE(testfile::WriteBytes(empty, QByteArray()));
    const QString folder = prog.file("Folder.RCK");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = prog.file("Missing.RCK");
    const QString old = prog.file("out/old.xlsx");
    ASSERT_TRUE(testfile::WriteBytes(old, "the old file"));
    // /proc refuses a new file even to root.
    const QString unwritable = QStringLiteral("/proc/soundmask-out.xlsx");

    struct Case {
        QString project;
        QString out;
        QString named;  // the file the line names
        const char* why;
    };
    const Case cases[] = {
        {damaged, prog.file("out/a.xlsx"), damaged,
         "not a readable project file (item 8 of line 10, in the project and client data, is not a number)"},
        {empty, prog.file("out/a.xlsx"), empty, "is empty, not a project file"},
        {truncated, prog.file("out/a.xlsx"), truncated, "not a readable project file"},
        {folder, prog.file("out/a.xlsx"), folder, "is a folder"},
        {missing, prog.file("out/a.xlsx"), missing, "no such file"},
        {damaged, old, damaged, "not a readable project file"},
        {project, unwritable, unwritable, "cannot write in its folder"},
        {project, prog.file("nowhere/a.xlsx"), prog.file("nowhere/a.xlsx"), "its folder does not exist"},
        {project, prog.file("out"), prog.file("out"), "is a folder"},
        {project, project, project, "is the project file itself"},
    };
    const QByteArray projectBefore = Digest(project);
    for (const char* command : {"--export-workbook", "--print-pdf", "--predict-levels"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + " " + c.project.toStdString() + " -> " + c.out.toStdString());
            const ProgramResult r = prog.run({QString::fromLatin1(command), c.out, c.project});
            expectFailure(r, c.named, QString::fromLatin1(c.why));
            if (c.out != old && c.out != project) {
                EXPECT_FALSE(QFileInfo(c.out).isFile());
            }
        }
    }
    EXPECT_EQ(testfile::ReadBytes(old), "the old file");
    EXPECT_EQ(Digest(project), projectBefore);
    EXPECT_EQ(Entries(prog.file("out")), QStringList{"old.xlsx"}) << "a partial file was left";
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

// A settings file that is a named pipe is neither waited on nor passed over
// in silence: the output is written with the program's own settings and a
// warning names the file; the pipe is left as it is.
TEST_F(BatchTest, ASettingsFileThatCannotBeReadIsNamedInAWarning)
{
    const QString fifo = QDir(prog.app).filePath(QStringLiteral("soundmask.conf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = prog.file("out/book.xlsx");
    const ProgramResult r = prog.run({"--export-workbook", out, project});
    const bool wasPipe = QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile();
    QFile::remove(fifo);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(QFileInfo(out).isFile());
    EXPECT_TRUE(wasPipe);
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << r.err;
    EXPECT_TRUE(r.err.contains(QStringLiteral("soundmask: warning: ") + fifo +
                               QStringLiteral(": cannot be read (Not a regular file): the output uses the "
                                              "program's own settings")))
        << r.err;
}

// A project the reader takes but whose rack names a monitor panel of row 0:
// the proposal's rack section runs the Rack window's check and the command
// fails with that window's clear message, never an index error, and leaves
// no file.
TEST_F(BatchTest, AProposalOfDamagedRackDataGivesTheRackWindowsMessage)
{
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    store::Prj().MonitorQty = 1;
    store::Prj().MonitorRow = 0;
    const QString damaged = prog.file("Monitor row 0.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(damaged, name).ok());
    store::ResetStore();
    const QString out = prog.file("out/proposal.pdf");
    const ProgramResult r = prog.run({"--print-pdf", out, damaged});
    expectFailure(r, out, "The project names a monitor panel row");
    EXPECT_FALSE(r.err.contains("Subscript")) << r.err;
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(Entries(prog.file("out")).isEmpty());
}

// --no-appendix: the proposal of a project with a target ends with the
// installer's appendix (the settings that reach the target) unless it is
// given; the client's pages are the same either way.
TEST_F(BatchTest, TheProposalWithoutTheInstallersAppendix)
{
    frame::RegisterCapabilities();
    ASSERT_TRUE(testsupport::LoadSample(Sample::LargeDesign));
    acoustics::ZoneTargets t;
    t.put(acoustics::PresetTarget(1, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(store::Prj(), t);
    const QString targets = prog.file("With a target.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(targets, name).ok());
    store::ResetStore();
    struct Case {
        QStringList extra;
        bool appendix;
        const char* out;
    };
    const Case cases[] = {{{}, true, "out/with.pdf"}, {{"--no-appendix"}, false, "out/without.pdf"}};
    QString clientPart[2];
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const QString out = prog.file(QString::fromLatin1(c.out));
        const ProgramResult r = prog.run(QStringList{"--print-pdf", out, targets} + c.extra);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err;
        const QString text = testsupport::PopplerOutput("pdftotext", out);
        ASSERT_FALSE(text.isNull()) << "pdftotext is needed";
        EXPECT_TRUE(text.contains("PROJECT SUMMARY")) << text.left(400);
        EXPECT_EQ(text.contains("APPENDIX: INSTALLER DETAIL"), c.appendix);
        EXPECT_EQ(text.contains("To reach the zones' targets"), c.appendix);
        // the pages before the appendix's (pdftotext ends a page with a form feed), their numbers apart
        QStringList pages = text.split(QLatin1Char('\f'));
        while (!pages.isEmpty() && !pages.filter(QStringLiteral("APPENDIX: INSTALLER DETAIL")).isEmpty())
            pages.removeLast();
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        QString client = pages.join(QLatin1Char('\f'));
        client.remove(QRegularExpression(QStringLiteral("Page \\d+ of \\d+")));
        clientPart[n++] = client;
    }
    EXPECT_FALSE(clientPart[0].isEmpty());
    EXPECT_EQ(clientPart[0], clientPart[1]) << "the client's pages differ";
    const ProgramResult wrong = prog.run({"--export-workbook", prog.file("out/b.xlsx"), "--no-appendix", targets});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "soundmask: --no-appendix goes with --print-pdf (see --help)\n");
    EXPECT_EQ(Entries(prog.file("out")), (QStringList{"with.pdf", "without.pdf"}));
}

TEST_F(BatchTest, HelpVersionAndAMistakenCommandLine)
{
    const ProgramResult help = prog.run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: soundmask")) << help.out;
    EXPECT_TRUE(help.err.isEmpty());
    const ProgramResult version = prog.run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "soundmask " + frame::ProgramVersion() + "\n");
    const ProgramResult wrong = prog.run({"--print-pdf", "out.pdf"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_EQ(wrong.err.count('\n'), 1) << wrong.err;
    EXPECT_TRUE(wrong.err.startsWith("soundmask: ")) << wrong.err;
}

} // namespace
