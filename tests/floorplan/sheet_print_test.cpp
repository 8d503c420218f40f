// The layout on the architect's sheet at its true scale: one page of the
// sheet's own size, or tiles of A3 or Letter with their marks and notes; a
// metre on the sheet prints as a metre over the sheet's scale; refusals
// print nothing; the printer's paper comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "floor_view_fixture.h"
#include "floorplan/floor_view.h"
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
};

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
// margins, the sheet's picture over all of it, the speakers 10 ft apart at
// 1/8 in = 1 ft (a metre of the building over 96), the zone's label; the
// printer's own paper back afterwards.
TEST_F(SheetPrint, OnTheSheetsOwnPaperAMetreIsAMetreOverTheScale)
{
    const auto m = plans::PrintOnSheet(rec, store::Prj(), 0, plans::SheetPaper::Sheet);
    ASSERT_TRUE(m.empty()) << m[0].text.toStdString();
    ASSERT_EQ(rec.Pages().size(), 1u);
    const QString t = rec.Transcript();
    EXPECT_TRUE(t.startsWith("sheetpage 1296 x 1728 pt\norientation landscape\n")) << t.left(200).toStdString();
    EXPECT_TRUE(t.contains("picture 0,0 size 34560x25920")) << t.toStdString();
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
        // the picture of the tile's part at 1 point a point, inside the half-inch band
        const auto pic = std::find_if(ops.begin(), ops.end(), [](const PrintOp& op) { return op.kind == PrintOp::Picture; });
        ASSERT_NE(pic, ops.end());
        EXPECT_EQ(pic->x1, 720);
        EXPECT_EQ(pic->y1, 720);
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
