// The page frame, the screen prints, the deleted-speaker cross and the
// printer test page, on the recording printer (golden transcripts in
// tests/data/print_frame/) and as real PDF files.
#include <gtest/gtest.h>

#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "costing/money.h"
#include "plans/deleted_mark.h"
#include "platform/print_picture.h"
#include "platform/ui/screen_print.h"
#include "paper/page_frame.h"
#include "frame/test_page.h"
#include "platform/ui/capture.h"
#include "platform/numbers.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "store/store.h"
#include "support/pdf_check.h"

using namespace platform;

namespace {

const QDate PrintDay(2026, 12, 3);

void ExpectGolden(const QString& transcript, const QString& name)
{
    testsupport::ExpectGoldenText(transcript, QStringLiteral("print_frame/") + name + QStringLiteral(".txt"));
}

void SetOwner(const QStringList& items)
{
    for (int i = 0; i <= 6; ++i) store::Prj().OwnerData[i] = i < items.size() ? items[i] : QString();
}

const QStringList Owner{"Quiet Office Systems", "12 Harbor Road", "Springfield", "IL", "62701", "217-555-0100",
                        "217-555-0101"};

class PageFrame : public ::testing::Test {
protected:
    void SetUp() override { store::ResetStore(); }
    RecordingPrinter prn;
};

} // namespace

// ---- Page frame --------------------------------------------------------------

TEST_F(PageFrame, WithoutDesignDate)
{
    SetOwner(Owner);
    store::Run().ProjectFileName = "JOB1.RCK";  // printed only with a design date
    EXPECT_FALSE(paper::PrintPageFrame(prn, PrintDay));
    ExpectGolden(prn.Transcript(), "frame_no_design_date");
}

TEST_F(PageFrame, WithDesignDateAndFileName)
{
    SetOwner(Owner);
    store::Prj().ClientData[9] = "11/20/2026";
    store::Run().ProjectFileName = "JOB1.RCK";
    EXPECT_FALSE(paper::PrintPageFrame(prn, PrintDay));
    ExpectGolden(prn.Transcript(), "frame_design_date");
}

TEST_F(PageFrame, WithDesignDateAndNoFile)
{
    SetOwner(Owner);
    store::Prj().ClientData[9] = "1/5/2027";
    EXPECT_FALSE(paper::PrintPageFrame(prn, PrintDay));
    ExpectGolden(prn.Transcript(), "frame_design_date_no_file");
    EXPECT_EQ(paper::PageFrameDateLine(PrintDay), "PRINT DATE: Dec 3 2026  FILE NAME:   FILE DATE: Jan 5 2027");
}

// The dates of the frame and the proposal's cover read in the locale's
// order: day first in a pound and VAT project under en_GB, and under de_DE;
// month first under en_US (and the C locale the other tests run in). The
// design date is kept in the file as "m/d/yyyy" whatever the locale.
TEST_F(PageFrame, DatesReadInTheLocalesOrder)
{
    struct Case {
        QLocale locale;
        const char* line;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "PRINT DATE: 3 Dec 2026  FILE NAME: JOB1.RCK  FILE DATE: 5 Jan 2027"},
        {QLocale(QLocale::German, QLocale::Germany), "PRINT DATE: 3 Dec 2026  FILE NAME: JOB1.RCK  FILE DATE: 5 Jan 2027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "PRINT DATE: Dec 3 2026  FILE NAME: JOB1.RCK  FILE DATE: Jan 5 2027"},
        {QLocale::c(), "PRINT DATE: Dec 3 2026  FILE NAME: JOB1.RCK  FILE DATE: Jan 5 2027"},
    };
    const QLocale saved;
    struct LocaleBack {
        QLocale saved;
        ~LocaleBack() { QLocale::setDefault(saved); }
    } back{saved};
    SetOwner(Owner);
    store::Prj().ClientData[9] = "1/5/2027";
    store::Run().ProjectFileName = "JOB1.RCK";
    costing::SetProjectTax(store::Prj(), costing::Tax{QStringLiteral("VAT"), 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        EXPECT_EQ(paper::PageFrameDateLine(PrintDay), c.line);
        EXPECT_EQ(store::Prj().ClientData[9], "1/5/2027");
    }
}

TEST_F(PageFrame, EmptyOwner)
{
    EXPECT_FALSE(paper::PrintPageFrame(prn, PrintDay));
    ExpectGolden(prn.Transcript(), "frame_empty_owner");
    // An empty title, and a footer of ", ", two blanks and " Tel: ".
    EXPECT_EQ(prn.OpenPage()[1].text, "");
    EXPECT_EQ(prn.OpenPage()[3].text, ",    Tel: ");
}

TEST_F(PageFrame, DesignDateThatIsNoDatePrintsAsItStands)
{
    SetOwner(Owner);
    store::Prj().ClientData[9] = "soon";
    EXPECT_EQ(paper::PageFrameDateLine(PrintDay), "PRINT DATE: Dec 3 2026  FILE NAME:   FILE DATE: soon");
}

TEST_F(PageFrame, TitleAndFooterCentreOnThePrintableWidthNotOnTheBox)
{
    SetOwner(Owner);
    struct Case {
        double width;
        PrinterOrientation orientation;
    };
    for (const Case c : {Case{11520, PrinterOrientation::Portrait}, Case{11521, PrinterOrientation::Portrait},
                         Case{12240, PrinterOrientation::Portrait}, Case{11520, PrinterOrientation::Landscape}}) {
        RecordingPrinter p;
        p.SetPrintableSize(c.width, 15120);
        p.SetOrientation(c.orientation);
        p.ClearRecord();
        ASSERT_FALSE(paper::PrintPageFrame(p, PrintDay));
        const auto& ops = p.OpenPage();
        ASSERT_EQ(ops.size(), 4u);
        const int centre = paper::HalfTwips(p.ScaleWidth());
        // The box stays where it is on Letter; across the page its bottom
        // comes up to stay on the page.
        const bool across = c.orientation == PrinterOrientation::Landscape;
        const int bottom = across ? 11400 : 15000;
        EXPECT_EQ(ops[0].ToString(), across ? "box 500,720 11000,11400 width 1 solid" : "box 500,720 11000,15000 width 1 solid");
        // Title: 20 characters of 14 point = 2800 twips, 322 high.
        EXPECT_EQ(ops[1].x1, centre - 1400);
        EXPECT_EQ(ops[1].y1, 900 - 161);
        // Footer: 8 point, bottom on the box's bottom.
        const double footerWidth = ops[3].text.size() * 80.0;
        EXPECT_EQ(ops[3].x1, centre - paper::HalfTwips(footerWidth));
        EXPECT_EQ(ops[3].y1, bottom - 184);
    }
}

TEST_F(PageFrame, HalvesRoundToEvenBeforeTheyAreHalved)
{
    EXPECT_EQ(paper::HalfTwips(11520), 5760);
    EXPECT_EQ(paper::HalfTwips(11521), 5760);
    EXPECT_EQ(paper::HalfTwips(11522.5), 5761);  // 11522 \ 2
    EXPECT_EQ(paper::HalfTwips(11523.5), 5762);  // 11524 \ 2
    EXPECT_EQ(paper::HalfTwips(160.5), 80);
}

TEST_F(PageFrame, LeavesSmallPlainTimesAndTransparentFill)
{
    SetOwner(Owner);
    prn.SetFontName("Arial");
    prn.SetFontBold(true);
    prn.SetFillStyle(FillStyle::Solid);
    ASSERT_FALSE(paper::PrintPageFrame(prn, PrintDay));
    EXPECT_EQ(prn.FontName(), "Times New Roman");
    EXPECT_EQ(prn.FontSize(), 8);
    EXPECT_FALSE(prn.FontBold());
    EXPECT_EQ(prn.FillStyle(), FillStyle::Transparent);
    EXPECT_TRUE(prn.Pages().empty());  // the caller ends the job
}

TEST_F(PageFrame, PrinterFailureIsReportedAndTheCallerGoesOn)
{
    SetOwner(Owner);
    prn.FailAtOperation(2, "Printer not ready");
    const auto m = paper::PrintPageFrame(prn, PrintDay);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (Message{"Printer not ready error occurred.", "Printer Error", Buttons::Ok, Icon::Critical}));
    EXPECT_EQ(prn.OpenPage().size(), 1u);  // the box only; the rest stopped at the failure
}

// ---- PrintPicture --------------------------------------------------------------

namespace {

struct PictureCase {
    const char* name;
    QSize picture;
    float fraction;
    PrinterOrientation orientation;
    double x, y, w, h;  // expected on an 11520 x 15120 (portrait) page
};

} // namespace

class PrintPictureCases : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PrintPictureCases, OrientationFitAndCentring)
{
    const PictureCase& c = GetParam();
    RecordingPrinter prn;
    prn.SetPrintableSize(11520, 15120);
    ASSERT_FALSE(platform::PrintPicture(prn, QImage(c.picture, QImage::Format_RGB32), c.fraction));
    const auto& ops = prn.OpenPage();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, PrintOp::Orientation);
    EXPECT_EQ(ops[0].orientation, c.orientation);
    EXPECT_EQ(prn.Orientation(), c.orientation);  // stays so after the call
    EXPECT_EQ(ops[1].kind, PrintOp::Picture);
    EXPECT_NEAR(ops[1].x1, c.x, 1e-6);
    EXPECT_NEAR(ops[1].y1, c.y, 1e-6);
    EXPECT_NEAR(ops[1].x2, c.w, 1e-6);
    EXPECT_NEAR(ops[1].y2, c.h, 1e-6);
    EXPECT_EQ(ops[1].pictureSize, c.picture);
    EXPECT_TRUE(prn.Pages().empty());  // the caller ends the job
}

INSTANTIATE_TEST_SUITE_P(
    PrintPicture, PrintPictureCases,
    ::testing::Values(
        // Square: portrait; fills the width (ratio 1 >= 11520/15120), centred vertically.
        PictureCase{"square_full", {600, 600}, 1.0f, PrinterOrientation::Portrait, 0, 1800, 11520, 11520},
        // Half size: half in each direction and centred.
        PictureCase{"square_half", {600, 600}, 0.5f, PrinterOrientation::Portrait, 2880, 4680, 5760, 5760},
        // One pixel wider than high: landscape (page 15120 x 11520); fills the height.
        PictureCase{"wide_by_one", {601, 600}, 1.0f, PrinterOrientation::Landscape, (15120 - 11520 * 601.0 / 600) / 2,
                    0, 11520 * 601.0 / 600, 11520},
        // A very wide window: landscape, fills the width.
        PictureCase{"wide", {800, 300}, 1.0f, PrinterOrientation::Landscape, 0, (11520 - 15120 * 300.0 / 800) / 2,
                    15120, 15120 * 300.0 / 800},
        // Three quarters of a tall picture: portrait, fitted to the height, then scaled.
        PictureCase{"tall_three_quarters", {300, 600}, 0.75f, PrinterOrientation::Portrait,
                    (11520 - 7560 * 0.75) / 2, (15120 - 15120 * 0.75) / 2, 7560 * 0.75, 15120 * 0.75}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintPicture, FailuresAreReportedWithTheirDescription)
{
    RecordingPrinter prn;
    const auto none = platform::PrintPicture(prn, QImage(), 1.0f);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, (Message{"Invalid picture occurred in PrintPicture module. Most likely the printer was off or not found.",
                              "Print Error", Buttons::Ok, Icon::Critical}));
    prn.FailAtOperation(2, "Printer error");
    const auto failed = platform::PrintPicture(prn, QImage(10, 10, QImage::Format_RGB32), 1.0f);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->text.startsWith("Printer error occurred in PrintPicture module."));
}

// ---- Screen prints ---------------------------------------------------------------

namespace {

// A window like the schematic: wider than high, with a caption and contents.
std::unique_ptr<QWidget> SampleWindow()
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle("Masking System Schematic for Quiet Office Systems");
    w->setFixedSize(640, 420);
    auto* layout = new QVBoxLayout(w.get());
    layout->addWidget(new QLabel("GENERATOR  -> AMPLIFIER 1 -> ZONE 1", w.get()));
    return w;
}

} // namespace

TEST(ScreenPrint, PrintsTheWholeWindowAndEndsTheJob)
{
    RecordingPrinter prn;
    const auto w = SampleWindow();
    EXPECT_TRUE(platform::PrintScreen(w.get(), prn, 0.75f).empty());
    ASSERT_EQ(prn.Pages().size(), 1u);
    const auto& page = prn.Pages()[0];
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(page[1].pictureSize,
              QSize(640 + 2 * CaptureBorder, 420 + 2 * CaptureBorder + CaptureTitleHeight));
}

TEST(ScreenPrint, FailuresStillEndTheJob)
{
    const auto w = SampleWindow();
    RecordingPrinter prn;
    prn.FailAtOperation(2, "Printer error");  // the picture
    const auto msgs = platform::PrintScreen(w.get(), prn, 1.0f);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, "Print Error");
    EXPECT_EQ(prn.EndDocCount(), 1);

    RecordingPrinter gone;
    gone.FailAtEndDoc("Printer not found", -1);
    const auto msgs2 = platform::PrintScreen(w.get(), gone, 1.0f);
    ASSERT_EQ(msgs2.size(), 1u);
    EXPECT_EQ(msgs2[0], (Message{"Printer not found occurred during printing.", "Print Error", Buttons::Ok,
                                 Icon::Critical}));
}

TEST(ScreenPrint, WritesARealPdfPage)
{
    QTemporaryDir dir;
    SetPdfFolder(dir.path());
    auto pdf = QtPrinter::Pdf();
    const auto w = SampleWindow();
    EXPECT_TRUE(platform::PrintScreen(w.get(), *pdf, 0.75f).empty());
    SetPdfFolder(QString());

    const QString file = LastPdfFile();
    ASSERT_TRUE(QFileInfo(file).absolutePath() == QFileInfo(dir.path()).absoluteFilePath()) << file.toStdString();
    EXPECT_TRUE(testsupport::HasPdfHeader(file));
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (!info.isNull()) {
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_TRUE(info.contains("792 x 612 pts")) << info.toStdString();  // landscape
    }
}

// ---- Deleted speakers ----------------------------------------------------------

namespace {

// Zone 1: a room 100 x 50 feet printed 9000 x 4500 twips from (1000, 5800);
// 90 twips a foot both ways.
class DeletedSpeaker : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::ResetStore();
        auto& wk = store::Wk();
        wk.RoomLeng[1] = 100;
        wk.RoomWidth[1] = 50;
    }
    void Delete(float x, float y)
    {
        auto& wk = store::Wk();
        const int k = ++wk.DelSpkrCount[1];
        wk.DelSpkrX[1][k] = x;
        wk.DelSpkrY[1][k] = y;
    }
    void Mark(int32_t x, int32_t y) { plans::MarkDeletedSpkr(prn, 1, 1000, 5800, 9000, 4500, x, y); }
    RecordingPrinter prn;
};

} // namespace

TEST_F(DeletedSpeaker, CrossesWithinOneHundredTwipsOnly)
{
    Delete(10, 10);  // printed at (1900, 6700)
    struct Case {
        int32_t x, y;
        bool crossed;
    };
    for (const Case c : {Case{1900, 6700, true}, Case{2000, 6700, true}, Case{1800, 6800, true},
                         Case{2000, 6600, true}, Case{2001, 6700, false}, Case{1799, 6700, false},
                         Case{1900, 6801, false}, Case{1900, 6599, false}}) {
        prn.ClearRecord();
        Mark(c.x, c.y);
        EXPECT_EQ(prn.OpenPage().size(), c.crossed ? 2u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(DeletedSpeaker, OneCrossOfWidthEightThenWidthOne)
{
    Delete(10, 10);
    Delete(10.5f, 10);  // a second deleted position near the same symbol
    prn.SetDrawWidth(3);
    Mark(1930, 6700);
    EXPECT_EQ(prn.Transcript(), "line 1730,6500 2130,6900 width 8 solid\n"
                                "line 1730,6900 2130,6500 width 8 solid\n");
    EXPECT_EQ(prn.DrawWidth(), 1);

    // Without a match nothing is drawn and the width stays as it was.
    prn.ClearRecord();
    prn.SetDrawWidth(3);
    Mark(5000, 8000);
    EXPECT_TRUE(prn.OpenPage().empty());
    EXPECT_EQ(prn.DrawWidth(), 3);
}

TEST_F(DeletedSpeaker, PositionsRoundHalfToEvenThenDivideDroppingTheFraction)
{
    // 0.375 ft x 9000 = 3375; 3375 \ 100 = 33, not 34: at 1033.
    Delete(0.375f, 0);
    Mark(933, 5800);  // 100 left of 1033
    EXPECT_EQ(prn.OpenPage().size(), 2u);
    prn.ClearRecord();
    Mark(932, 5800);
    EXPECT_TRUE(prn.OpenPage().empty());

    // A room 1 foot long printed 9001 twips: 0.5 x 9001 = 4500.5 rounds to
    // 4500 (even), so the speaker is at 5500 and a symbol at 5400 is crossed.
    store::Wk().RoomLeng[1] = 1;
    store::Wk().DelSpkrX[1][1] = 0.5f;
    prn.ClearRecord();
    plans::MarkDeletedSpkr(prn, 1, 1000, 5800, 9001, 4500, 5400, 5800);
    EXPECT_EQ(prn.OpenPage().size(), 2u);
}

// The position arithmetic runs in 64 bits: the lowest 32-bit position over a
// room length of -1 is an overflow for the caller, never a crash.
TEST_F(DeletedSpeaker, ExtremePositionsOverflowInsteadOfStoppingTheProgram)
{
    store::ProjectRecord& wk = store::Wk();
    wk.DelSpkrCount[1] = 1;
    wk.DelSpkrX[1][1] = -2147483648.0f;
    wk.DelSpkrY[1][1] = 1;
    wk.RoomLeng[1] = -1;
    wk.RoomWidth[1] = 100;
    EXPECT_THROW(plans::MarkDeletedSpkr(prn, 1, 0, 0, 1, 4500, 0, 0), platform::OverflowError);
    EXPECT_THROW(plans::MarkDeletedSpkr(prn, 1, 1000, 0, 1, 4500, 0, 0), platform::OverflowError);
    EXPECT_TRUE(prn.OpenPage().empty());
}

TEST_F(DeletedSpeaker, BadZoneOrRoomThrowsToTheCaller)
{
    Delete(10, 10);
    EXPECT_THROW(plans::MarkDeletedSpkr(prn, 31, 0, 0, 9000, 4500, 0, 0), SubscriptError);
    store::Wk().RoomLeng[1] = 0;
    EXPECT_ANY_THROW(Mark(1900, 6700));
    store::Wk().RoomLeng[1] = 100;
    store::Wk().DelSpkrCount[1] = 121;  // more than a zone holds: the array bound stops it
    EXPECT_NO_THROW(Mark(1900, 6700));  // the first position matches before the bound
    prn.ClearRecord();
    EXPECT_THROW(Mark(9000, 9000), SubscriptError);
    EXPECT_TRUE(prn.OpenPage().empty());
}

// ---- Test page -----------------------------------------------------------------

TEST(TestPage, CentredOnThePageThenTheJobEnds)
{
    RecordingPrinter prn;  // 11520 x 15120
    EXPECT_FALSE(frame::PrintTestPage(prn));
    ASSERT_EQ(prn.Pages().size(), 1u);
    // 49 characters of 14 point: 6860 x 322 twips.
    EXPECT_EQ(prn.Transcript(), "text 2330,7399 \"Times New Roman\" 14 \"This is a test print to check printer connection.\"\n"
                                "enddoc\n");
}

TEST(TestPage, FailureEndsTheJobOnceAndReportsOnce)
{
    RecordingPrinter prn;
    prn.FailAtOperation(1, "Printer not ready");
    const auto m = frame::PrintTestPage(prn);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (Message{"Printer not ready occurred. Could not complete test print.", "Print Error", Buttons::Ok,
                           Icon::Information}));
    EXPECT_EQ(prn.EndDocCount(), 1);

    RecordingPrinter gone;
    gone.FailAtEndDoc("Printer not found", -1);
    const auto m2 = frame::PrintTestPage(gone);
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->text, "Printer not found occurred. Could not complete test print.");
}

TEST(TestPage, WritesARealPdfPage)
{
    QTemporaryDir dir;
    SetPdfFolder(dir.path());
    auto pdf = QtPrinter::Pdf();
    EXPECT_FALSE(frame::PrintTestPage(*pdf));
    SetPdfFolder(QString());
    const QString file = LastPdfFile();
    EXPECT_TRUE(testsupport::HasPdfHeader(file));
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    if (!text.isNull()) {
        EXPECT_TRUE(text.contains(frame::TestPageText())) << text.toStdString();
    }
}

// ---- A real report page --------------------------------------------------------

TEST(PageFramePdf, WritesTheFrameTexts)
{
    store::ResetStore();
    SetOwner(Owner);
    store::Prj().ClientData[9] = "11/20/2026";
    store::Run().ProjectFileName = "JOB1.RCK";
    QTemporaryDir dir;
    SetPdfFolder(dir.path());
    auto pdf = QtPrinter::Pdf();
    EXPECT_FALSE(paper::PrintPageFrame(*pdf, PrintDay));
    pdf->EndDoc();
    SetPdfFolder(QString());
    const QString file = LastPdfFile();
    EXPECT_TRUE(testsupport::HasPdfHeader(file));
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    if (!text.isNull()) {
        EXPECT_TRUE(text.contains("Quiet Office Systems")) << text.toStdString();
        EXPECT_TRUE(text.contains("PRINT DATE: Dec 3 2026 FILE NAME: JOB1.RCK FILE DATE: Nov 20 2026") ||
                    text.contains("PRINT DATE: Dec 3 2026  FILE NAME: JOB1.RCK  FILE DATE: Nov 20 2026"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("12 Harbor Road, Springfield IL 62701 Tel: 217-555-0100")) << text.toStdString();
    }
}
