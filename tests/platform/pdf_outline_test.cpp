// Bookmarks on the printer and the outline they give a PDF file (read back
// with qpdf), the page count of the measuring printer, and dotted lines that
// stay dotted on paper (the PDF rendered with pdftoppm).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/measuring_printer.h"
#include "platform/modules.h"
#include "platform/pdf_outline.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "support/pdf_check.h"

using namespace platform;

namespace {

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QStringList OutlineOf(const QString& file) { return testsupport::PdfOutline(file); }

class PdfOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SetPdfFolder(dir_.path());
    }
    void TearDown() override { SetPdfFolder(QString()); }
    QTemporaryDir dir_;
};

} // namespace

TEST(Bookmark, IsRecordedButDrawsNothingAndCountsNoOperation)
{
    RecordingPrinter prn;
    prn.Bookmark("Alone");
    prn.EndDoc();
    EXPECT_TRUE(prn.Pages().empty());  // a bookmark alone makes no page
    prn.ClearRecord();
    prn.Bookmark("Cover");
    prn.PrintAt(100, 100, "x");
    prn.NewPage();
    prn.Bookmark("Zone 1", 1);
    prn.PrintAt(100, 100, "y");
    EXPECT_EQ(prn.OperationCount(), 3);  // two texts and the new page
    prn.EndDoc();
    EXPECT_EQ(prn.Transcript(),
              "bookmark 0 \"Cover\"\n"
              "text 100,100 \"Times New Roman\" 10 \"x\"\n"
              "newpage\n"
              "bookmark 1 \"Zone 1\"\n"
              "text 100,100 \"Times New Roman\" 10 \"y\"\n"
              "enddoc\n");
}

TEST_F(PdfOutline, BookmarksOfAJobBecomeTheFilesOutlineOnTheirPages)
{
    if (Tool("qpdf").isEmpty()) GTEST_SKIP() << "qpdf not installed";
    auto pdf = QtPrinter::Pdf();
    pdf->Bookmark("Cover");  // before the first drawing: the first page
    pdf->PrintAt(1000, 1000, "cover");
    pdf->NewPage();
    pdf->Bookmark(QString::fromUtf8("Pl\xC3\xA4ne"));
    pdf->Bookmark("Zone 1", 1);
    pdf->PrintAt(1000, 1000, "zone 1");
    pdf->NewPage();
    pdf->Bookmark("Zone 2", 1);
    pdf->PrintAt(1000, 1000, "zone 2");
    pdf->NewPage();
    pdf->Bookmark("Back", 0);
    pdf->PrintAt(1000, 1000, "back");
    pdf->EndDoc();
    const QString file = LastPdfFile();
    EXPECT_EQ(OutlineOf(file), QStringList({"0 Cover p1", QString::fromUtf8("0 Pl\xC3\xA4ne p2"), "1 Zone 1 p2",
                                            "1 Zone 2 p3", "0 Back p4"}));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);  // the file replaced in place, no leftovers

    // the next job starts without them
    pdf->PrintAt(1000, 1000, "plain");
    pdf->EndDoc();
    EXPECT_TRUE(OutlineOf(LastPdfFile()).isEmpty());
}

TEST(AddPdfOutline, RefusesWhatItCannotReadOrAPageTheFileLacks)
{
    EXPECT_EQ(AddPdfOutline("anything", {}), QByteArray("anything"));  // no entries: unchanged
    EXPECT_THROW(AddPdfOutline("not a pdf", {{"A", 0, 0}}), PrinterError);

    QTemporaryDir dir;
    SetPdfFolder(dir.path());
    auto pdf = QtPrinter::Pdf();
    pdf->PrintAt(1000, 1000, "one page");
    pdf->EndDoc();
    SetPdfFolder(QString());
    QFile f(LastPdfFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_THROW(AddPdfOutline(bytes, {{"Second", 0, 1}}), PrinterError);
    EXPECT_THROW(AddPdfOutline(bytes, {{"Before", 0, -1}}), PrinterError);
    const QByteArray out = AddPdfOutline(bytes, {{"Only", 3, 0}});  // too deep: a top entry
    EXPECT_TRUE(out.startsWith("%PDF-"));
}

// The outline writer is a module loaded with the first outline: one that
// cannot be loaded is a printer error naming it, never a crash; entries-free
// files do not need it at all.
TEST(AddPdfOutline, AModuleThatCannotBeLoadedIsAPrinterErrorNamingIt)
{
    QTemporaryDir dir, other;
    const QString saved = ModuleFolder();
    const QString missing = dir.filePath("libsoundmask-pdf-outline.so");
    QFile notALibrary(other.filePath("libsoundmask-pdf-outline.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a shared object");
    notALibrary.close();
    for (const QString& module : {missing, notALibrary.fileName()}) {
        SetModuleFolder(QFileInfo(module).path());
        EXPECT_EQ(AddPdfOutline("anything", {}), QByteArray("anything"));
        try {
            AddPdfOutline("%PDF-1.4", {{"A", 0, 0}});
            ADD_FAILURE() << "no error for " << module.toStdString();
        } catch (const PrinterError& e) {
            EXPECT_TRUE(e.description().startsWith("Printer error (PDF outline: ")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(module)) << e.description().toStdString();
        }
    }
    SetModuleFolder(saved);
}

TEST_F(PdfOutline, TheMeasuringPrinterCountsThePagesThePdfGets)
{
    auto pdf = QtPrinter::Pdf();
    const auto draw = [](Printer& p) {
        for (int i = 0; i < 5; ++i) {
            if (i > 0) p.NewPage();
            p.SetFontSize(12);
            // a text as wide as the page decides the lines
            for (int y = 1000; y < 14000; y += int(p.TextHeight("W"))) p.PrintAt(600, y, "line");
        }
        p.NewPage();  // nothing drawn after it: no page
    };
    MeasuringPrinter count(*pdf);
    draw(count);
    count.EndDoc();
    EXPECT_EQ(count.Pages(), 5);
    EXPECT_EQ(pdf->FontSize(), 10);  // the measured printer's font is left as it was
    pdf->SetFontBold(true);
    MeasuringPrinter bold(*pdf);
    EXPECT_TRUE(bold.FontBold());
    EXPECT_DOUBLE_EQ(bold.TextWidth("Proposal"), pdf->TextWidth("Proposal"));
}

// ---- Dotted lines on paper ------------------------------------------------------

namespace {

// Dark runs along the darkest of the pixel rows `fromRow` to `toRow` of a
// grey PGM image (P5), and the darkest value.
int DarkRuns(const QByteArray& pgm, int fromRow, int toRow, int* darkest)
{
    // header: P5\n<w> <h>\n255\n
    QList<QByteArray> head;
    int pos = 0;
    while (head.size() < 4) {
        int end = pos;
        while (end < pgm.size() && !QChar(pgm[end]).isSpace()) ++end;
        head << pgm.mid(pos, end - pos);
        pos = end + 1;
    }
    const int w = head[1].toInt();
    int best = -1, bestSum = INT_MAX;
    for (int r = fromRow; r <= toRow; ++r) {
        int sum = 0;
        for (int x = 0; x < w; ++x) sum += uchar(pgm[pos + r * w + x]);
        if (sum < bestSum) bestSum = sum, best = r;
    }
    int runs = 0;
    bool inRun = false;
    *darkest = 255;
    for (int x = 0; x < w; ++x) {
        const int v = uchar(pgm[pos + best * w + x]);
        *darkest = std::min(*darkest, v);
        const bool dark = v < 200;
        if (dark && !inRun) ++runs;
        inRun = dark;
    }
    return runs;
}

} // namespace

TEST_F(PdfOutline, ADottedLinePrintsAsDotsADashedOneAsDashesASolidOneWhole)
{
    if (Tool("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    // three 4-inch lines, one inch apart, at 300 dots per inch: the dots
    // (0.75 pt every 3 pt) come 96 to the line, the dashes (3 pt every
    // 4.5 pt) 64
    struct Case {
        DrawStyle style;
        int minRuns, maxRuns;
    } cases[] = {{DrawStyle::Dot, 90, 100}, {DrawStyle::Dash, 60, 68}, {DrawStyle::Solid, 1, 1}};
    auto pdf = QtPrinter::Pdf();
    for (int i = 0; i < 3; ++i) {
        pdf->SetDrawStyle(cases[i].style);
        pdf->Line(1440, 1440 * (i + 1), 1440 * 5, 1440 * (i + 1));
    }
    pdf->SetDrawStyle(DrawStyle::Solid);
    pdf->EndDoc();
    const QString file = LastPdfFile();
    QProcess p;
    p.start(Tool("pdftoppm"), {"-r", "300", "-gray", "-f", "1", "-l", "1", file});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QByteArray pgm = p.readAllStandardOutput();
    ASSERT_TRUE(pgm.startsWith("P5"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // the line's row: a quarter-inch margin, then i+1 inches, at 300 dpi
        const int row = int((0.25 + (i + 1)) * 300);
        int darkest = 255;
        const int runs = DarkRuns(pgm, row - 3, row + 3, &darkest);
        EXPECT_LT(darkest, 200);  // visible on paper
        EXPECT_GE(runs, cases[i].minRuns);
        EXPECT_LE(runs, cases[i].maxRuns);
    }
}
