// The layout on the architect's sheet at its true scale: one page of the
// sheet's own size, or tiles of A3 or Letter with their marks and notes; a
// metre on the sheet prints as a metre over the sheet's scale; refusals
// print nothing; the printer's paper comes back.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include "floor_view_fixture.h"
#include "floorplan/floor_view.h"
#include "floorplan/open_plan.h"
#include "pdf_check.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "plans/sheet_print.h"

using namespace floor_test;
using platform::PrintOp;

namespace {

class SheetPrint : public FloorFixture {
protected:
    // The speakers' spacing on the page (twips): the zone's speakers stand 10 ft apart.
    static double SpacingTwips(const std::vector<PrintOp>& ops)
    {
        std::vector<double> xs;
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Circle && op.colour == floorplan::ChannelColour(2)) xs.push_back(op.x1);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }), xs.end());
        if (xs.size() < 2) return 0;
        return (xs.back() - xs.front()) / double(xs.size() - 1);
    }
    // The pages of the one print job (split at its "newpage" lines).
    static std::vector<std::vector<PrintOp>> JobPages(const std::vector<PrintOp>& job)
    {
        std::vector<std::vector<PrintOp>> pages(1);
        for (const PrintOp& op : job) {
            if (op.kind == PrintOp::NewPage) pages.emplace_back();
            else pages.back().push_back(op);
        }
        return pages;
    }
    static bool HasText(const std::vector<PrintOp>& ops, const QString& start)
    {
        return std::any_of(ops.begin(), ops.end(),
                           [&](const PrintOp& op) { return op.kind == PrintOp::Text && op.text.startsWith(start); });
    }
    // The sheet printed to a real PDF file (its path; empty on a failure).
    QString printedPdf(plans::SheetPaper paper)
    {
        platform::SetPdfFolder(dir.path());
        auto pdfPrinter = platform::QtPrinter::Pdf();
        const auto m = plans::PrintOnSheet(*pdfPrinter, store::Prj(), 0, paper);
        platform::SetPdfFolder(QString());
        EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
        return m.empty() ? platform::LastPdfFile() : QString();
    }
};

// A poppler tool's output on a PDF file (null when it is not installed or fails).
QString SheetTool(const QString& tool, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QStringLiteral("") + QString::fromUtf8(p.readAllStandardOutput());  // "" (not null) when it says nothing
}

// A page of a PDF as a grey picture at `dpi` (null without poppler-utils).
QImage SheetRaster(const QString& pdfFile, const QString& prefix, int dpi, int page = 1)
{
    const QString n = QString::number(page);
    if (SheetTool("pdftoppm", {"-r", QString::number(dpi), "-gray", "-f", n, "-l", n, "-singlefile", pdfFile, prefix})
            .isNull())
        return {};
    return QImage(prefix + ".pgm");
}

int DarkestIn(const QImage& img, const QRect& box)
{
    int v = 255;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) v = std::min(v, qGray(img.pixel(x, y)));
    return v;
}

}  // namespace

TEST(SheetPrintLayout, TheSheetOnItsOwnPaperOrInTilesThatCoverItOnce)
{
    const QSizeF sheet(24 * 72, 18 * 72);  // 24 x 18 in, in points
    struct Case {
        plans::SheetPaper paper;
        QSizeF page;  // points, as printed
        int rows, cols;
    } cases[] = {
        {plans::SheetPaper::Sheet, {1728, 1296}, 1, 1},
        {plans::SheetPaper::Letter, {612, 792}, 2, 4},                            // 4 x 2 upright, not 3 x 3 across
        {plans::SheetPaper::A3, {420 / 25.4 * 72, 297 / 25.4 * 72}, 2, 2},       // across: 4 pages, not 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plans::SheetPaperCaption(c.paper).toStdString());
        const auto l = plans::LayOutSheetPrint(sheet, 72, c.paper);
        ASSERT_TRUE(l.ok()) << l.Why().toStdString();
        EXPECT_NEAR(l->pagePoints.width(), c.page.width(), 1e-6);
        EXPECT_NEAR(l->pagePoints.height(), c.page.height(), 1e-6);
        EXPECT_EQ(l->rows, c.rows);
        EXPECT_EQ(l->cols, c.cols);
        ASSERT_EQ(int(l->tiles.size()), c.rows * c.cols);
        EXPECT_DOUBLE_EQ(l->twipsPerUnit, 20);
        // the tiles cover the sheet once, edge to edge, each within its page's area
        double area = 0;
        QRectF all;
        for (const plans::SheetTile& t : l->tiles) {
            area += t.part.width() * t.part.height();
            all = all.united(t.part);
            EXPECT_LE(t.part.width() * l->twipsPerUnit, l->area.width() + 1e-6);
            EXPECT_LE(t.part.height() * l->twipsPerUnit, l->area.height() + 1e-6);
        }
        EXPECT_NEAR(area, sheet.width() * sheet.height(), 1e-6);
        EXPECT_EQ(all, QRectF(QPointF(0, 0), sheet));
    }
    // a picture at 150 dpi: the same inches
    const auto png = plans::LayOutSheetPrint(QSizeF(24 * 150, 18 * 150), 150, plans::SheetPaper::Sheet);
    ASSERT_TRUE(png.ok());
    EXPECT_NEAR(png->pagePoints.width(), 1728, 1e-9);
    // no size on paper, or too large for any page
    EXPECT_FALSE(plans::LayOutSheetPrint(sheet, 0, plans::SheetPaper::Sheet).ok());
    EXPECT_FALSE(plans::LayOutSheetPrint(QSizeF(0, 100), 72, plans::SheetPaper::A3).ok());
    EXPECT_FALSE(plans::LayOutSheetPrint(QSizeF(250 * 72, 100), 72, plans::SheetPaper::Sheet).ok());
    EXPECT_FALSE(plans::LayOutSheetPrint(QSizeF(std::nan(""), 100), 72, plans::SheetPaper::Sheet).ok());
    for (const char* t : {"sheet", " A3 ", "Letter"}) EXPECT_TRUE(plans::ParseSheetPaper(t).has_value()) << t;
    EXPECT_FALSE(plans::ParseSheetPaper("a4").has_value());
}

// On the sheet's own paper: one landscape page of 24 x 18 in without
// margins, the sheet's drawing in vectors over all of it, the speakers 10 ft apart at
// 1/8 in = 1 ft (a metre of the building over 96), the zone's label; the
// printer's own paper back afterwards.
TEST_F(SheetPrint, OnTheSheetsOwnPaperAMetreIsAMetreOverTheScale)
{
    const auto m = plans::PrintOnSheet(rec, store::Prj(), 0, plans::SheetPaper::Sheet);
    ASSERT_TRUE(m.empty()) << m[0].text.toStdString();
    ASSERT_EQ(rec.Pages().size(), 1u);
    const QString t = rec.Transcript();
    EXPECT_TRUE(t.startsWith("sheetpage 1296 x 1728 pt\norientation landscape\n")) << t.left(200).toStdString();
    EXPECT_TRUE(t.contains("shapes 0,0 size 34560x25920 part 0,0 1728x1296 items ")) << t.toStdString();
    EXPECT_FALSE(t.contains("picture")) << t.toStdString();
    const std::vector<PrintOp>& ops = rec.Pages()[0];
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const PrintOp& op) { return op.kind == PrintOp::Circle; }), 60);
    const double metreOnPaper = SpacingTwips(ops) / 1440 * 0.0254 / (10 * 0.3048);
    EXPECT_NEAR(metreOnPaper, 1.0 / 96, 1e-9);
    EXPECT_TRUE(HasText(ops, "3 OPEN OFFICE"));
    EXPECT_FALSE(HasText(ops, "Tile"));
    // the printer's own paper and upright pages afterwards
    EXPECT_TRUE(t.endsWith("sheetpage paper\norientation portrait\n")) << t.right(200).toStdString();
    EXPECT_EQ(rec.TwipsWidth(), 11520);
    EXPECT_EQ(rec.TwipsHeight(), 15120);
}

TEST_F(SheetPrint, TiledOntoA3EachTileAtTheSameScaleWithItsMarksAndNote)
{
    const auto m = plans::PrintOnSheet(rec, store::Prj(), 0, plans::SheetPaper::A3);
    ASSERT_TRUE(m.empty()) << m[0].text.toStdString();
    ASSERT_EQ(rec.Pages().size(), 1u);
    const std::vector<std::vector<PrintOp>> pages = JobPages(rec.Pages()[0]);
    ASSERT_EQ(pages.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::vector<PrintOp>& ops = pages[k];
        EXPECT_TRUE(HasText(ops, QStringLiteral("Tile %1 of 4 (row %2 of 2, column %3 of 2)").arg(k + 1).arg(k / 2 + 1).arg(k % 2 + 1)));
        // the drawing of the tile's part at 1 point a point, inside the half-inch band
        const auto pic = std::find_if(ops.begin(), ops.end(), [](const PrintOp& op) { return op.kind == PrintOp::Shapes; });
        ASSERT_NE(pic, ops.end());
        EXPECT_EQ(pic->x1, 720);
        EXPECT_EQ(pic->y1, 720);
        EXPECT_NEAR(pic->x2, pic->part.width() * 20, 1e-6);
        EXPECT_NEAR(pic->y2, pic->part.height() * 20, 1e-6);
        // the tiles' parts follow on, row by row
        EXPECT_NEAR(pic->part.left(), (k % 2) * (1190.551 - 72), 0.01);
        EXPECT_NEAR(pic->part.top(), (k / 2) * (841.89 - 72), 0.01);
    }
    // the room lies on the first tile (2 in from the sheet's corner): the speakers there 1.25 in apart
    EXPECT_NEAR(SpacingTwips(pages[0]), 1800, 1e-6);
    EXPECT_TRUE(rec.Transcript().startsWith("sheetpage 841.89 x 1190.551 pt\norientation landscape\n"))
        << rec.Transcript().left(100).toStdString();
}

TEST_F(SheetPrint, WithoutAPlanItsScaleOrThePageNothingIsPrinted)
{
    floorplan::PlanRecord noScale = chosenPlan();
    noScale.feetPerUnit = 0;
    struct Case {
        const char* name;
        std::optional<floorplan::PlanRecord> plan;
        int page;
        const char* message;
    } cases[] = {
        {"no plan", std::nullopt, 0, "The project has no floor plan."},
        {"no scale", noScale, 0, "Set the plan's scale before printing the layout on its sheet."},
        {"no such page", chosenPlan(), 7, "The plan has no page 8."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPlan(c.plan);
        rec.ClearRecord();
        const auto m = plans::PrintOnSheet(rec, store::Prj(), c.page, plans::SheetPaper::Sheet);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].text, c.message);
        EXPECT_EQ(m[0].title, "Print on Sheet");
        EXPECT_TRUE(rec.Pages().empty());
        EXPECT_EQ(rec.TwipsWidth(), 11520);
    }
}

// A printer that fails half-way: one message, and the paper still comes back.
TEST_F(SheetPrint, APrinterFailureIsOneMessageAndThePaperComesBack)
{
    rec.FailAtOperation(5, QStringLiteral("Out of paper"));
    const auto m = plans::PrintOnSheet(rec, store::Prj(), 0, plans::SheetPaper::Letter);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].text.contains("Out of paper")) << m[0].text.toStdString();
    rec.ClearFaults();
    EXPECT_EQ(rec.TwipsWidth(), 11520);
    EXPECT_EQ(rec.Orientation(), platform::PrinterOrientation::Portrait);
}

// The plan reader gives a PDF page in vectors, in its points: the walls of
// the rectangular room as one stroked path round it; a page the plan does
// not have, or a scanned plan, is refused (the print then takes its picture).
TEST_F(SheetPrint, ThePlanReaderGivesThePdfPageInVectors)
{
    QString why;
    const auto file = floorplan::OpenedPlan(chosenPlan(), &why);
    ASSERT_TRUE(file) << why.toStdString();
    const auto shapes = file->PageShapes(0);
    ASSERT_TRUE(shapes.ok()) << shapes.Why().toStdString();
    EXPECT_EQ(shapes->size, QSizeF(1728, 1296));
    const QRectF walls(plan_test::RectTopLeft() * 72, plan_test::RectBottomRight() * 72);
    const auto room = std::find_if(shapes->items.begin(), shapes->items.end(), [&](const platform::Shape& s) {
        return s.kind == platform::Shape::Path && s.stroke && !s.fill &&
               std::abs(s.path.controlPointRect().left() - walls.left()) < 0.01 &&
               std::abs(s.path.controlPointRect().bottom() - walls.bottom()) < 0.01 &&
               std::abs(s.path.controlPointRect().width() - walls.width()) < 0.01;
    });
    ASSERT_NE(room, shapes->items.end());
    EXPECT_NEAR(room->stroke->width, 0.03 * 72, 1e-6);
    EXPECT_EQ(room->stroke->colour, QColor(Qt::black));
    // the sheet's words come as their letters' outlines, filled
    EXPECT_TRUE(std::any_of(shapes->items.begin(), shapes->items.end(), [](const platform::Shape& s) {
        return s.fill && s.bounds.top() > 16 * 72 && s.bounds.bottom() < 16.6 * 72 && s.bounds.left() >= 3 * 72 - 1;
    }));
    // greyed and lightened: black becomes the grey of the plan's pictures, 153
    const platform::Shapes grey = floorplan::GreyedAndLightened(*shapes);
    EXPECT_EQ(grey.items[std::size_t(room - shapes->items.begin())].stroke->colour, QColor(153, 153, 153));
    const auto none = file->PageShapes(7);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.Why(), "the plan has no page 8");
}

// The real PDF: one page of 24 x 18 in with the layout as text over the
// sheet drawn in vectors (no picture in the file), the sheet's lines and
// words grey, lightened, never black; the A3 tiles likewise.
TEST_F(SheetPrint, TheRealPdfCarriesTheSheetInVectorsGreyUnderTheLayout)
{
    const QString file = printedPdf(plans::SheetPaper::Sheet);
    ASSERT_TRUE(testsupport::HasPdfHeader(file));
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (info.isNull()) GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+1728 x 1296"))) << info.toStdString();
    EXPECT_TRUE(testsupport::PopplerOutput("pdftotext", file).contains("3 OPEN OFFICE"));
    // `pdfimages -list`: its two heading lines and no picture
    const QString images = SheetTool("pdfimages", {"-list", file});
    ASSERT_FALSE(images.isNull());
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();
    const QImage page = SheetRaster(file, dir.path() + "/sheet", 50);
    ASSERT_EQ(page.size(), QSize(1200, 900));
    // the notched room's left wall (no zone over it) at 2 in, 11.5 to 14 in down
    const int wall = DarkestIn(page, QRect(QPoint(97, 575), QPoint(103, 700)));
    EXPECT_LT(wall, 200);
    EXPECT_GE(wall, 130);
    // the sheet's title block words at 3 in across, 16.5 in down
    const int words = DarkestIn(page, QRect(QPoint(150, 810), QPoint(400, 830)));
    EXPECT_LT(words, 235);
    EXPECT_GE(words, 130);
    // white between the rooms
    EXPECT_GE(DarkestIn(page, QRect(QPoint(800, 520), QPoint(1100, 780))), 250);

    const QString tiles = printedPdf(plans::SheetPaper::A3);
    const QString tileInfo = testsupport::PopplerOutput("pdfinfo", tiles);
    EXPECT_TRUE(tileInfo.contains(QRegularExpression("Pages:\\s+4\\n"))) << tileInfo.toStdString();
    EXPECT_EQ(SheetTool("pdfimages", {"-list", tiles}).trimmed().split('\n').size(), 2);
    EXPECT_TRUE(testsupport::PopplerOutput("pdftotext", tiles).contains("Tile 4 of 4"));
    // the third tile (the second row's first, from 10.69 in down the sheet) at 50 dpi: the notched
    // room's left wall 2 in across and 11.5 to 14 in down the sheet, past the half-inch band
    const QImage third = SheetRaster(tiles, dir.path() + "/tile", 50, 3);
    ASSERT_EQ(third.size(), QSize(828, 585));
    const int tileWall = DarkestIn(third, QRect(QPoint(122, 66), QPoint(128, 190)));
    EXPECT_LT(tileWall, 200);
    EXPECT_GE(tileWall, 130);
}

// A scanned sheet has no lines to give: it is printed as its picture, at the
// underlays' resolution.
TEST_F(SheetPrint, AScannedSheetIsPrintedAsItsPicture)
{
    const QString png = dir.path() + "/Level 2.png";
    ASSERT_TRUE(plan_test::WritePng(png));
    floorplan::PlanRecord plan = chosenPlan();
    plan.path = png;
    plan.sha256Hex = floorplan::HexOf(floorplan::FileSha256(png));
    plan.feetPerUnit = floorplan::FeetPerUnit(plan_test::SheetFeetPerInch, plan_test::PngDpi);
    plan.zones[floor_test::Z] = floorplan::Placement{0, plan_test::RectTopLeft() * plan_test::PngDpi, 0};
    setPlan(plan);
    const auto m = plans::PrintOnSheet(rec, store::Prj(), 0, plans::SheetPaper::Sheet);
    ASSERT_TRUE(m.empty()) << m[0].text.toStdString();
    const QString t = rec.Transcript();
    EXPECT_TRUE(t.contains("picture 0,0 size 34560x25920 image 3600x2700")) << t.toStdString();
    EXPECT_FALSE(t.contains("shapes"));
}
