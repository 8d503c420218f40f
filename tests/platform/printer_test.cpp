// The printer layer: the shared position rules, the recording printer, the
// printer list, the PDF printer writing real files, the font substitution,
// the documents service and the window capture.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/capture.h"
#include "platform/documents.h"
#include "platform/printer.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "support/pdf_check.h"

using namespace platform;

namespace {

QStringList Lines(const QString& s) { return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

} // namespace

// ---- Position rules (shared by every back-end) -----------------------------

TEST(Printer, PrintEndingTheLineGoesToTheStartOfTheNextLine)
{
    RecordingPrinter p;
    p.SetFontSize(10);  // 100 twips a character, 230 a line
    p.PrintAt(600, 1020, "abc");
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 1250);
    p.Print("next");
    EXPECT_EQ(Lines(p.Transcript()),
              (QStringList{"text 600,1020 \"Times New Roman\" 10 \"abc\"", "text 0,1250 \"Times New Roman\" 10 \"next\""}));
}

TEST(Printer, PrintStayingOnTheLineMovesRightByTheTextWidth)
{
    RecordingPrinter p;
    p.SetFontSize(12);
    p.SetFontBold(true);
    p.PrintAt(100.5, 200, "ab", false);
    EXPECT_DOUBLE_EQ(p.CurrentX(), 100.5 + 2 * 120);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 200);
    p.Print("c", false);
    EXPECT_EQ(Lines(p.Transcript()).last(), "text 340.5,200 \"Times New Roman\" 12 bold \"c\"");
}

TEST(Printer, LinesAndBoxesEndAtTheirEndPointCirclesAtTheirCentre)
{
    RecordingPrinter p;
    p.Line(10, 20, 30, 40);
    EXPECT_EQ(std::pair(p.CurrentX(), p.CurrentY()), std::pair(30.0, 40.0));
    p.Box(1, 2, 3, 4);
    EXPECT_EQ(std::pair(p.CurrentX(), p.CurrentY()), std::pair(3.0, 4.0));
    p.FilledBox(5, 6, 7, 8);
    EXPECT_EQ(std::pair(p.CurrentX(), p.CurrentY()), std::pair(7.0, 8.0));
    p.Circle(100, 200, 75);
    EXPECT_EQ(std::pair(p.CurrentX(), p.CurrentY()), std::pair(100.0, 200.0));
    p.PaintPicture(QImage(4, 3, QImage::Format_RGB32), 0, 0, 40, 30);
    EXPECT_EQ(std::pair(p.CurrentX(), p.CurrentY()), std::pair(100.0, 200.0));
}

TEST(Printer, TranscriptCarriesPensFillsAndColours)
{
    RecordingPrinter p;
    p.SetDrawWidth(3);
    p.SetDrawStyle(DrawStyle::Dot);
    p.Line(0, 0, 10, 0);
    p.SetDrawStyle(DrawStyle::Solid);
    p.SetFillStyle(FillStyle::Solid);
    p.SetFillColor(QColor(220, 220, 220));
    p.Box(0, 0, 10, 10, QColor(Qt::red));
    p.SetDrawWidth(0);  // the pen is at least one device pixel wide
    p.Circle(5, 5, 2.5);
    p.SetFillStyle(FillStyle::Transparent);
    p.FilledBox(1, 1, 2, 2);
    p.PaintPicture(QImage(40, 30, QImage::Format_RGB32), 10, 20, 400, 300);
    p.SetOrientation(PrinterOrientation::Landscape);
    EXPECT_EQ(Lines(p.Transcript()), (QStringList{
                                          "line 0,0 10,0 width 3 dot",
                                          "box 0,0 10,10 width 3 solid colour #ff0000 fill #dcdcdc",
                                          "circle 5,5 r 2.5 width 1 solid fill #dcdcdc",
                                          "filledbox 1,1 2,2 width 1 solid",
                                          "picture 10,20 size 400x300 image 40x30",
                                          "orientation landscape",
                                      }));
}

TEST(Printer, LandscapeSwapsThePrintableSize)
{
    RecordingPrinter p;
    p.SetPrintableSize(11520, 15120);
    EXPECT_EQ(p.ScaleWidth(), 11520);
    p.SetOrientation(PrinterOrientation::Landscape);
    EXPECT_EQ(p.ScaleWidth(), 15120);
    EXPECT_EQ(p.ScaleHeight(), 11520);
}

// ---- Recording printer: pages and faults -----------------------------------

TEST(RecordingPrinter, EndDocWithNothingDrawnMakesNoPage)
{
    RecordingPrinter p;
    p.EndDoc();
    p.SetOrientation(PrinterOrientation::Landscape);
    p.EndDoc();  // an orientation change alone is no page
    EXPECT_TRUE(p.Pages().empty());
    p.PrintAt(1, 2, "x");
    p.EndDoc();
    p.EndDoc();
    ASSERT_EQ(p.Pages().size(), 1u);
    EXPECT_EQ(p.Pages()[0].size(), 2u);  // the carried orientation and the text
    EXPECT_EQ(p.EndDocCount(), 4);
    EXPECT_EQ(std::pair(p.CurrentX(), p.CurrentY()), std::pair(0.0, 0.0));
}

TEST(RecordingPrinter, FaultAtOperationThrowsItsDescriptionAndRecordsNothing)
{
    RecordingPrinter p;
    p.FailAtOperation(2, "Printer is out of paper");
    p.Line(0, 0, 1, 1);
    try {
        p.PrintAt(5, 6, "lost");
        FAIL() << "no error";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.description(), "Printer is out of paper");
    }
    p.Line(2, 2, 3, 3);  // the fault was at operation 2 only
    EXPECT_EQ(Lines(p.Transcript()), (QStringList{"line 0,0 1,1 width 1 solid", "line 2,2 3,3 width 1 solid"}));
    EXPECT_EQ(p.OperationCount(), 3);
}

TEST(RecordingPrinter, FaultAtEndDocKeepsThePageOpen)
{
    RecordingPrinter p;
    p.FailAtEndDoc("Printer not ready", 1);
    p.PrintAt(0, 0, "page");
    EXPECT_THROW(p.EndDoc(), PrinterError);
    EXPECT_EQ(p.OpenPage().size(), 1u);
    p.EndDoc();  // the second end succeeds and sends the page
    EXPECT_EQ(p.Pages().size(), 1u);

    p.FailAtEndDoc("gone", -1);
    for (int i = 0; i < 3; ++i) EXPECT_THROW(p.EndDoc(), PrinterError);
}

// ---- Printer list ------------------------------------------------------------

class PrinterList : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetInstalledPrintersOverride(std::nullopt);
        SetPrinter(nullptr);
        SetPdfFolder(QString());
    }
};

TEST_F(PrinterList, ThePdfPrinterFollowsTheInstalledOnes)
{
    SetInstalledPrintersOverride(QStringList{"Laser A", "Inkjet B"});
    EXPECT_EQ(PrinterNames(), (QStringList{"Laser A", "Inkjet B", "PDF file"}));
    SetInstalledPrintersOverride(QStringList{});
    EXPECT_EQ(PrinterNames(), QStringList{"PDF file"});
}

TEST_F(PrinterList, WithoutInstalledPrintersThePdfPrinterIsCurrent)
{
    SetInstalledPrintersOverride(QStringList{});
    EXPECT_EQ(CurrentPrinterIndex(), 0);
    EXPECT_EQ(Prn().DeviceName(), "PDF file");
    EXPECT_GT(Prn().ScaleWidth(), 11000);  // the page frame's box fits
    EXPECT_GT(Prn().ScaleHeight(), 15000);
}

TEST_F(PrinterList, ChoosingAPrinterMakesItCurrentInPortrait)
{
    SetInstalledPrintersOverride(QStringList{"Laser A"});
    Prn().SetOrientation(PrinterOrientation::Landscape);
    SelectPrinter(1);
    EXPECT_EQ(CurrentPrinterIndex(), 1);
    EXPECT_EQ(Prn().DeviceName(), "PDF file");
    EXPECT_EQ(Prn().Orientation(), PrinterOrientation::Portrait);
    // The orientation set on the current printer stays for the run.
    Prn().SetOrientation(PrinterOrientation::Landscape);
    EXPECT_EQ(Prn().Orientation(), PrinterOrientation::Landscape);
    EXPECT_THROW(SelectPrinter(2), PrinterError);
    EXPECT_THROW(SelectPrinter(-1), PrinterError);
    EXPECT_EQ(CurrentPrinterIndex(), 1);

    // A printer that is listed but cannot be reached fails when it is used.
    SelectPrinter(0);
    EXPECT_EQ(Prn().DeviceName(), "Laser A");
    try {
        Prn().PrintAt(0, 0, "x");
        FAIL() << "no error";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.description(), "Printer error");
    }
    EXPECT_NO_THROW(Prn().EndDoc());
}

TEST_F(PrinterList, AnInstalledPrinterReplacesTheChosenOne)
{
    RecordingPrinter rec;
    SetPrinter(&rec);
    EXPECT_EQ(&Prn(), &rec);
    SetPrinter(nullptr);
    EXPECT_NE(&Prn(), &rec);
}

// ---- Fonts -------------------------------------------------------------------

TEST(PrinterFonts, TimesNewRomanIsLiberationSerif)
{
    InstallFontSubstitutions();
    EXPECT_EQ(QFontInfo(QFont("Times New Roman")).family(), "Liberation Serif");

    auto pdf = QtPrinter::Pdf();
    pdf->SetFontName("Times New Roman");
    pdf->SetFontSize(10);
    const double tnr = pdf->TextWidth("PRINT DATE: Dec 3 2026");
    pdf->SetFontName("Liberation Serif");
    EXPECT_DOUBLE_EQ(pdf->TextWidth("PRINT DATE: Dec 3 2026"), tnr);
    // A 10-point line is about 11.5 points high (230 twips), as the layouts expect.
    EXPECT_NEAR(pdf->TextHeight("X"), 230, 15);
    // Liberation Serif's widths: "M" is 0.889 em, 10 pt = 200 twips.
    EXPECT_NEAR(pdf->TextWidth("M"), 177.8, 1.0);
}

// The printer keeps each font's metrics and the widths measured in it: every
// measure, asked in any order and again, is the font's own at 600 dots per
// inch, never one kept for another font, size or weight.
TEST(PrinterFonts, KeptMeasuresAreEachFontsOwn)
{
    InstallFontSubstitutions();
    QPdfWriter device(QStringLiteral("/dev/null"));
    device.setResolution(600);
    struct Case {
        const char* font;
        double size;
        bool bold;
        const char* text;
    };
    // each font next to one that differs from it in one thing only
    const Case cases[] = {
        {"Times New Roman", 10, false, "PRINT DATE: Dec 3 2026"},
        {"Times New Roman", 10, true, "PRINT DATE: Dec 3 2026"},
        {"Times New Roman", 10, false, "PRINT DATE: Dec 3 2026 "},
        {"Arial", 10, false, "PRINT DATE: Dec 3 2026"},
        {"Arial", 9.5, false, "PRINT DATE: Dec 3 2026"},
        {"Arial", 9.500001, false, "PRINT DATE: Dec 3 2026"},
        {"Times New Roman", 10, false, "Page 1 of 55"},
        {"Courier New", 7.5, false, "Page 1 of 55"},
        {"Times New Roman", 0, false, "W"},  // no size: one point
        {"Times New Roman", 10, false, ""},
    };
    auto pdf = QtPrinter::Pdf();
    for (int round = 0; round < 2; ++round)  // the second from what was kept
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size) + (c.bold ? " bold " : " ") + c.text);
            pdf->SetFontName(c.font);
            pdf->SetFontSize(c.size);
            pdf->SetFontBold(c.bold);
            QFont f(c.font);
            f.setPointSizeF(c.size > 0 ? c.size : 1.0);
            f.setBold(c.bold);
            const QFontMetricsF fm(f, &device);
            EXPECT_DOUBLE_EQ(pdf->TextWidth(c.text), fm.horizontalAdvance(c.text) * 1440 / 600);
            EXPECT_DOUBLE_EQ(pdf->TextHeight(c.text), fm.lineSpacing() * 1440 / 600);
        }
}

// ---- The PDF printer ---------------------------------------------------------

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        SetPdfFolder(dir_.path());
    }
    void TearDown() override { SetPdfFolder(QString()); }
    QStringList Files() const { return QDir(dir_.path()).entryList(QStringList{"*.pdf"}, QDir::Files); }

    QTemporaryDir dir_;
};

TEST_F(PdfPrinter, OnePrintJobWritesOnePdfPage)
{
    auto p = QtPrinter::Pdf();
    p->SetFontName("Times New Roman");
    p->SetFontSize(14);
    p->SetFontBold(true);
    p->PrintAt(1000, 900, "Sound Masking Test Page");
    p->SetFontBold(false);
    p->SetFontSize(10);
    p->Print("Second line");
    p->Box(500, 720, 11000, 15000);
    p->SetFillStyle(FillStyle::Solid);
    p->Circle(5000, 8000, 300);
    p->SetDrawStyle(DrawStyle::Dot);
    p->Line(500, 5000, 11000, 5000);
    p->PaintPicture(QImage(20, 10, QImage::Format_RGB32), 1000, 9000, 2000, 1000);
    EXPECT_TRUE(p->JobOpen());
    p->EndDoc();
    EXPECT_FALSE(p->JobOpen());

    const QString file = LastPdfFile();
    ASSERT_EQ(Files().size(), 1);
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("Printout "));
    EXPECT_TRUE(testsupport::HasPdfHeader(file));

    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (!info.isNull()) {
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_TRUE(info.contains("612 x 792 pts")) << info.toStdString();  // Letter, portrait
    }
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    if (!text.isNull()) {
        EXPECT_TRUE(text.contains("Sound Masking Test Page")) << text.toStdString();
        EXPECT_TRUE(text.contains("Second line")) << text.toStdString();
    }
}

// Circles on paper, as a reader of the PDF draws them: a disc (filled in
// its outline's colour, a floor's speakers) to the outer edge of its
// outline and no further, whatever way the printer writes it; a ring stays
// a ring; a disc filled in another colour keeps its outline.
TEST_F(PdfPrinter, CirclesPrintToTheirOutlinesEdge)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    struct Case {
        const char* what;
        FillStyle fill;
        QColor fillColour;
        QRgb inside;  // at half the radius
    };
    const Case cases[] = {
        {"disc", FillStyle::Solid, Qt::black, qRgb(0, 0, 0)},
        {"ring", FillStyle::Transparent, Qt::black, qRgb(255, 255, 255)},
        {"red disc", FillStyle::Solid, Qt::red, qRgb(255, 0, 0)},
    };
    constexpr double Radius = 300, Y = 2000;  // twips; a circle every 1440 across
    constexpr int Width = 24;                  // device pixels: 0.04 in
    auto p = QtPrinter::Pdf();
    p->SetDrawWidth(Width);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        p->SetFillStyle(cases[i].fill);
        p->SetFillColor(cases[i].fillColour);
        p->Circle(1440.0 * double(i + 1), Y, Radius, QColor(Qt::black));
    }
    p->EndDoc();
    QProcess run;
    run.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                         LastPdfFile(), dir_.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(run.waitForFinished(30000) && run.exitCode() == 0);
    const QImage page(dir_.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // 144 pixels an inch from the page's corner, the printable area a
    // quarter inch in; the outline's outer edge 30 + 1.44 pixels out
    const auto pixel = [&page](double twipsX, double twipsY) {
        return page.pixel(int(std::lround((0.25 + twipsX / 1440) * 144)), int(std::lround((0.25 + twipsY / 1440) * 144)));
    };
    const auto dark = [](QRgb c) { return qGray(c) < 64; };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const double x = 1440.0 * double(i + 1);
        EXPECT_EQ(pixel(x, Y + Radius / 2), cases[i].inside);
        EXPECT_TRUE(dark(pixel(x + Radius, Y))) << "the outline";
        EXPECT_TRUE(dark(pixel(x, Y - Radius)));
        EXPECT_EQ(pixel(x + Radius + 40, Y), qRgb(255, 255, 255)) << "nothing past the outline";
        EXPECT_EQ(pixel(x - Radius * 0.85, Y - Radius * 0.85), qRgb(255, 255, 255)) << "round, not square";
    }
}

// Pictures in a PDF job: a picture drawn again soon after (a grey plan on a
// room's plan and level pages, a logo on every page) is one image in the
// file whatever its format; a picture with transparency keeps its mask; the
// next job's file has its own copy of every picture it draws.
TEST_F(PdfPrinter, APictureDrawnAgainIsOneImageInTheFile)
{
    QImage grey(300, 200, QImage::Format_Grayscale8);
    grey.fill(200);
    QImage indexed = QImage(64, 32, QImage::Format_RGB32);
    indexed.fill(Qt::darkBlue);
    indexed = indexed.convertToFormat(QImage::Format_Indexed8);
    QImage seeThrough(40, 40, QImage::Format_ARGB32);
    seeThrough.fill(qRgba(255, 0, 0, 128));
    std::vector<QImage> others;  // one picture more on each page
    for (int i = 0; i < 3; ++i) {
        QImage o(20 + i, 20, QImage::Format_Grayscale8);
        o.fill(40 * i);
        others.push_back(o);
    }
    auto p = QtPrinter::Pdf();
    for (int page = 0; page < 3; ++page) {
        if (page > 0) p->NewPage();
        p->PaintPicture(grey, 1000, 1000, 3000, 2000);
        p->PaintPicture(indexed, 5000, 1000, 1000, 500);
        p->PaintPicture(seeThrough, 7000, 1000, 600, 600);
        p->PaintPicture(others[std::size_t(page)], 1000, 4000, 300, 300);
    }
    p->PaintPicture(grey, 1000, 8000, 3000, 2000);  // again after the others
    p->EndDoc();
    const QString first = LastPdfFile();
    p->PaintPicture(grey, 1000, 1000, 3000, 2000);
    p->EndDoc();
    const QString second = LastPdfFile();
    ASSERT_NE(first, second);

    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty()) GTEST_SKIP() << "pdfimages is not installed";
    const auto listOf = [&pdfimages](const QString& file) {
        QProcess run;
        run.start(pdfimages, {QStringLiteral("-list"), file});
        return run.waitForFinished(30000) ? QString::fromUtf8(run.readAllStandardOutput()) : QString();
    };
    // pdfimages -list: page num type width height color comp bpc enc interp object ID ...
    const auto images = [&listOf](const QString& file) {
        std::map<QString, std::set<QString>> objects;  // by width x height x type: the objects
        const QString list = listOf(file);
        for (const QString& line : list.split(QLatin1Char('\n')).mid(2)) {
            const QStringList f = line.simplified().split(QLatin1Char(' '));
            if (f.size() < 12) continue;
            objects[f[3] + "x" + f[4] + " " + f[2]].insert(f[10]);
        }
        return objects;
    };
    const QString list = listOf(first);
    const auto one = images(first);
    EXPECT_EQ(one.at("300x200 image").size(), 1u) << list.toStdString();
    EXPECT_EQ(one.at("64x32 image").size(), 1u) << list.toStdString();
    EXPECT_EQ(one.at("40x40 image").size(), 1u) << list.toStdString();
    EXPECT_EQ(one.at("40x40 smask").size(), 1u) << list.toStdString();  // the transparency kept
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(one.count(QString::number(20 + i) + "x20 image"), 1u) << list.toStdString();
    const auto two = images(second);
    EXPECT_EQ(two.size(), 1u);
    EXPECT_EQ(two.count("300x200 image"), 1u);
}

TEST_F(PdfPrinter, EachJobGetsItsOwnFileAndAnEmptyJobNone)
{
    auto p = QtPrinter::Pdf();
    p->EndDoc();
    EXPECT_TRUE(Files().isEmpty());
    p->PrintAt(0, 0, "one");
    p->EndDoc();
    const QString first = LastPdfFile();
    p->SetOrientation(PrinterOrientation::Landscape);
    EXPECT_GT(p->ScaleWidth(), p->ScaleHeight());
    p->PrintAt(0, 0, "two");
    p->EndDoc();
    EXPECT_NE(LastPdfFile(), first);
    EXPECT_EQ(Files().size(), 2);
    const QString info = testsupport::PopplerOutput("pdfinfo", LastPdfFile());
    if (!info.isNull()) {
        EXPECT_TRUE(info.contains("792 x 612 pts")) << info.toStdString();
    }
}

TEST_F(PdfPrinter, AMissingFolderIsAPrinterError)
{
    SetPdfFolder(dir_.filePath("no/such/folder"));
    auto p = QtPrinter::Pdf();
    try {
        p->PrintAt(0, 0, "x");
        FAIL() << "no error";
    } catch (const PrinterError& e) {
        EXPECT_TRUE(e.description().startsWith("Printer error")) << e.what();
    }
    EXPECT_NO_THROW(p->EndDoc());  // nothing was started
}

TEST_F(PdfPrinter, PortShowsTheFolderTheFilesGoTo)
{
    auto p = QtPrinter::Pdf();
    EXPECT_EQ(p->Port(), dir_.path());
    EXPECT_EQ(p->ColorMode(), ColorMode::Color);
    EXPECT_EQ(p->PrintQuality(), 600);
}

// ---- Documents ---------------------------------------------------------------

TEST(Documents, OpensAnExistingFileThroughTheOpener)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("manual.html");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();

    QStringList asked;
    bool answer = true;
    SetDocumentOpener([&](const QString& p) {
        asked << p;
        return answer;
    });
    EXPECT_TRUE(OpenDocument(path));
    answer = false;
    EXPECT_FALSE(OpenDocument(path));  // the desktop could not open it
    EXPECT_FALSE(OpenDocument(dir.filePath("missing.html")));
    EXPECT_FALSE(OpenDocument(dir.path()));  // a folder is no document
    EXPECT_FALSE(OpenDocument(QString()));
    SetDocumentOpener({});
    EXPECT_EQ(asked, (QStringList{QFileInfo(path).absoluteFilePath(), QFileInfo(path).absoluteFilePath()}));
}

// ---- Window capture ----------------------------------------------------------

TEST(Capture, DrawsFrameAndTitleBarAroundTheWindow)
{
    QWidget w;
    w.setWindowTitle("Masking System Schematic");
    w.setFixedSize(300, 200);
    w.setStyleSheet("background: rgb(0, 200, 0);");
    w.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&w);
    auto* inner = new QLabel(&w);
    layout->addWidget(inner);

    // Any widget of the window captures the whole window.
    const QImage img = CaptureWindow(inner);
    ASSERT_EQ(img.size(), QSize(300 + 2 * CaptureBorder, 200 + 2 * CaptureBorder + CaptureTitleHeight));
    // The contents sit below the title bar inside the border.
    EXPECT_EQ(img.pixelColor(CaptureBorder + 2, CaptureBorder + CaptureTitleHeight + 2), QColor(0, 200, 0));
    EXPECT_EQ(img.pixelColor(img.width() - CaptureBorder - 3, img.height() - CaptureBorder - 3), QColor(0, 200, 0));
    // The title bar starts dark blue at the left.
    const QColor bar = img.pixelColor(CaptureBorder + 1, CaptureBorder + 1);
    EXPECT_LT(bar.red(), 60);
    EXPECT_GT(bar.blue(), 90);
    EXPECT_TRUE(CaptureWindow(nullptr).isNull());
}
