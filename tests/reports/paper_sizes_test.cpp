// Every printout on A4 and on US Letter: the page frame follows the page,
// nothing is drawn outside the page, every text stays inside the frame and
// clear of the lines; the PDF printer's pages have the paper's size.
#include <gtest/gtest.h>

#include <functional>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "documents/proposal.h"
#include "paper/page_frame.h"
#include "plans/array_plans.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "rack/rack_elevation.h"
#include "report_fixture.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "paper/paper_choice.h"
#include "store/program_settings.h"
#include "store/store.h"
#include "support/page_layout_check.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace paper_sizes_test {

using platform::PaperSize;
using platform::PrintOp;
using testsupport::Sample;

namespace {

const QDate PrintDay(2026, 12, 3);

QString PaperName(PaperSize p) { return platform::PaperCaption(p); }

struct Printout {
    const char* name;
    std::function<std::vector<platform::Message>(platform::Printer&)> print;
};

std::vector<Printout> Printouts()
{
    auto report = [] {
        reports::ReportSource s = reports::EditBufferReport();
        s.today = PrintDay;
        return s;
    };
    return {
        {"reseller detailed", [=](platform::Printer& p) { return reports::PrintResellerList(1, report(), p); }},
        {"reseller summary", [=](platform::Printer& p) { return reports::PrintResellerList(2, report(), p); }},
        {"customer detailed", [=](platform::Printer& p) { return reports::PrintCustomerList(1, report(), p); }},
        {"customer summary", [=](platform::Printer& p) { return reports::PrintCustomerList(2, report(), p); }},
        {"equipment detailed", [=](platform::Printer& p) { return reports::PrintMaterialsList(1, report(), p); }},
        {"equipment summary", [=](platform::Printer& p) { return reports::PrintMaterialsList(2, report(), p); }},
        {"rack",
         [](platform::Printer& p) {
             return rack::PrintRack(p,
                                    rack::BuildRackPrintLayout(store::Wk(), store::Cat(),
                                                               paper::PortraitFrameBox(p).bottom()),
                                    paper::StorePageFrame(PrintDay));
         }},
        {"zone plans", [](platform::Printer& p) { return plans::PrintZoningArrays(p); }},
        {"proposal",
         [](platform::Printer& p) {
             documents::ProposalSource s = documents::StoreProposalSource();
             s.report.today = PrintDay;
             return documents::PrintProposal(p, s);
         }},
    };
}

// The frame boxes drawn on the recorded pages.
int FramesDrawn(const platform::RecordingPrinter& rec)
{
    const QRectF frame = paper::FrameBox(rec.TwipsWidth(), rec.TwipsHeight());
    int n = 0;
    for (const auto& job : rec.Pages())
        for (const PrintOp& op : job)
            if (op.kind == PrintOp::Box && QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized() == frame)
                ++n;
    return n;
}

} // namespace

TEST(PaperSizes, TheFrameFollowsThePage)
{
    struct Case {
        QSizeF printable;
        QRectF frame;
    };
    const Case cases[] = {
        {platform::PrintableTwips(PaperSize::Letter), QRectF(QPointF(500, 720), QPointF(11000, 15000))},
        {platform::PrintableTwips(PaperSize::A4), QRectF(QPointF(500, 720), QPointF(10660, 16000))},
        // a printer whose A4 page is a fraction off gives the same frame
        {QSizeF(11180.7, 16120.4), QRectF(QPointF(500, 720), QPointF(10660, 16000))},
        // Letter across: the frame ends above the page's bottom
        {QSizeF(15120, 11520), QRectF(QPointF(500, 720), QPointF(11000, 11400))},
        // a page smaller than the frame's corner gives an empty frame, not a turned one
        {QSizeF(300, 400), QRectF(QPointF(500, 720), QPointF(500, 720))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printable.width());
        EXPECT_EQ(paper::FrameBox(c.printable.width(), c.printable.height()), c.frame);
    }
    EXPECT_EQ(platform::PrintableTwips(PaperSize::Letter), QSizeF(11520, 15120));
}

TEST(PaperSizes, EveryPrintoutStaysInsideItsPageOnA4AndLetter)
{
    for (Sample sample : {Sample::LargeDesign, Sample::SmallRack}) {
        for (PaperSize paperSize : {PaperSize::Letter, PaperSize::A4}) {
            for (const Printout& out : Printouts()) {
                SCOPED_TRACE(testsupport::SampleName(sample).toStdString() + " " + out.name + " on " +
                             PaperName(paperSize).toStdString());
                ASSERT_TRUE(reports_test::LoadPricedSample(sample));
                platform::RecordingPrinter rec;
                rec.SetPaper(paperSize);
                const auto msgs = out.print(rec);
                EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
                const QStringList faults = testsupport::LayoutFaults(rec);
                EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                              << faults.mid(0, 20).join("\n").toStdString();
                // every page drawn has the frame of its paper
                int pages = 0;
                for (const auto& job : rec.Pages()) {
                    ++pages;
                    for (const PrintOp& op : job) pages += op.kind == PrintOp::NewPage;
                }
                EXPECT_GT(pages, 0);
                EXPECT_EQ(FramesDrawn(rec), pages);
            }
        }
    }
}

// A long list fills the taller A4 page before it goes on to the next one:
// the rows reach further down than on Letter, and never past the frame.
TEST(PaperSizes, ListsUseTheDepthOfTheirPage)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    reports::ReportSource s = reports::EditBufferReport();
    s.today = PrintDay;
    double lowest[2] = {0, 0};
    int pages[2] = {0, 0};
    int i = 0;
    for (PaperSize paperSize : {PaperSize::Letter, PaperSize::A4}) {
        platform::RecordingPrinter rec;
        rec.SetPaper(paperSize);
        ASSERT_TRUE(reports::PrintResellerList(1, s, rec).empty());
        const QRectF frame = paper::FrameBox(rec);
        for (const auto& job : rec.Pages())
            for (const PrintOp& op : job) {
                pages[i] += op.kind == PrintOp::NewPage;
                // the rows, not the footer
                if (op.kind == PrintOp::Text && op.fontSize >= 10 && op.y1 > lowest[i]) lowest[i] = op.y1;
            }
        EXPECT_LE(lowest[i], paper::RowsBottomOn(rec));
        EXPECT_LT(lowest[i], frame.bottom());
        ++i;
    }
    if (pages[0] > 0) {
        EXPECT_GT(lowest[1], lowest[0]) << "A4 takes more rows on its first page";
        EXPECT_LE(pages[1], pages[0]);
    }
}

// The proposal as a PDF: every page has the size of the paper chosen.
TEST(PaperSizes, PdfPagesHaveThePapersSize)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
    struct Case {
        PaperSize paper;
        const char* size;
    };
    const Case cases[] = {{PaperSize::A4, "595 x 842 pts (A4)"}, {PaperSize::Letter, "612 x 792 pts (letter)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
        QTemporaryDir dir;
        platform::SetPdfFolder(dir.path());
        {
            auto pdf = platform::QtPrinter::Pdf(c.paper);
            documents::ProposalSource s = documents::StoreProposalSource();
            s.report.today = PrintDay;
            const auto msgs = documents::PrintProposal(*pdf, s);
            EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
        }
        platform::SetPdfFolder(QString());
        const QString file = platform::LastPdfFile();
        ASSERT_TRUE(file.startsWith(dir.path())) << file.toStdString();
        // every page, not only the first
        QProcess info;
        info.start(QStandardPaths::findExecutable("pdfinfo"), {"-f", "1", "-l", "999", file});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        static const QRegularExpression sizeLine(QStringLiteral("^Page +\\d+ size: +(.*)$"),
                                                 QRegularExpression::MultilineOption);
        int pages = 0;
        for (auto m = sizeLine.globalMatch(out); m.hasNext(); ++pages) EXPECT_EQ(m.next().captured(1), c.size);
        EXPECT_GE(pages, 4) << out.toStdString();
    }
}

// A paper chosen for a printer holds for its next job, not for one open.
TEST(PaperSizes, ThePdfPrinterTakesANewPaperForItsNextJob)
{
    auto pdf = platform::QtPrinter::Pdf(PaperSize::Letter);
    EXPECT_EQ(pdf->TwipsWidth(), 11520);
    EXPECT_EQ(pdf->TwipsHeight(), 15120);
    pdf->SetPaper(PaperSize::A4);
    EXPECT_EQ(pdf->TwipsWidth(), platform::PrintableTwips(PaperSize::A4).width());
    EXPECT_EQ(pdf->TwipsHeight(), platform::PrintableTwips(PaperSize::A4).height());
    EXPECT_EQ(paper::FrameBox(*pdf), QRectF(QPointF(500, 720), QPointF(10660, 16000)));
}

// Default Data's paper as the settings file holds it, and the batch
// commands' paper: the command line's, else Default Data's, else Letter.
TEST(PaperChoice, SettingsAndTheBatchCommands)
{
    QTemporaryDir dir;
    store::Run().DataPath = dir.path();
    store::ForgetSettings();
    struct Case {
        const char* stored;  // nullptr: no line
        std::optional<PaperSize> paper;
    };
    const Case cases[] = {{nullptr, std::nullopt}, {"a4", PaperSize::A4},      {"letter", PaperSize::Letter},
                          {" A4 ", PaperSize::A4}, {"legal", std::nullopt},    {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        store::Settings().Remove("paper.size");
        if (c.stored) store::Settings().Set("paper.size", c.stored);
        EXPECT_EQ(paper::SettingsPaper(), c.paper);
        EXPECT_EQ(paper::BatchPaper(std::nullopt), c.paper.value_or(PaperSize::Letter));
        EXPECT_EQ(paper::BatchPaper(PaperSize::A4), PaperSize::A4);
        EXPECT_EQ(paper::BatchPaper(PaperSize::Letter), PaperSize::Letter);
    }
    // saved and read back from the file
    paper::SetSettingsPaper(PaperSize::A4);
    ASSERT_TRUE(store::Settings().Save());
    store::ForgetSettings();
    EXPECT_EQ(paper::SettingsPaper(), PaperSize::A4);
    paper::SetSettingsPaper(std::nullopt);
    EXPECT_FALSE(store::Settings().Has("paper.size"));
    store::Run().DataPath.clear();
    store::ForgetSettings();
}

TEST(PaperChoice, PaperOfAPageInEitherOrientation)
{
    EXPECT_EQ(platform::PaperOfPage(612, 792), PaperSize::Letter);
    EXPECT_EQ(platform::PaperOfPage(792, 612), PaperSize::Letter);
    EXPECT_EQ(platform::PaperOfPage(595.276, 841.89), PaperSize::A4);
    EXPECT_EQ(platform::PaperOfPage(842, 595), PaperSize::A4);
    EXPECT_EQ(platform::PaperOfPage(612, 1008), std::nullopt);  // Legal
    EXPECT_EQ(platform::PaperOfPage(0, 0), std::nullopt);
}

}  // namespace paper_sizes_test
