// The floor plan page states the scale it is printed at, and that scale is
// true on the paper: the speakers' spacing measured on the page against the
// scale read back from the caption, in feet and in metres, on the floor
// view's own landscape page and on the proposal's upright one. The page
// shows the part of the sheet with the zones, larger than the whole sheet
// would print, at one of the usual scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "floor_view_fixture.h"
#include "floorplan/floor_view.h"
#include "paper/page_frame.h"
#include "plans/floor_view_page.h"
#include "units/units.h"

using namespace floor_test;
using platform::PrintOp;

namespace {

class FloorPrintScale : public FloorFixture {
protected:
    // The second line of the page.
    static QString Caption(const std::vector<PrintOp>& ops)
    {
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text && op.text.startsWith("Level 2.pdf, page 1")) return op.text;
        return {};
    }
    // 1 : ratio as the caption states it ("printed at 1/16 in = 1 ft", "printed at 1 : 200").
    static double StatedRatio(const QString& caption)
    {
        const QString words = caption.section(QStringLiteral("printed at "), 1).section(QStringLiteral(" (sheet"), 0, 0);
        const std::optional<double> fpi = floorplan::ParseSheetScale(words);
        return fpi ? *fpi * 12 : 0;
    }
    // 1 : ratio as the paper has it: the zone's speakers stand 10 ft apart.
    static double TrueRatio(const std::vector<PrintOp>& ops)
    {
        std::vector<double> xs;
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Circle && op.colour == floorplan::ChannelColour(2)) xs.push_back(op.x1);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }), xs.end());
        if (xs.size() < 2) return 0;
        const double twips = (xs.back() - xs.front()) / double(xs.size() - 1);
        return 10 * 12 * 1440 / twips;  // inches of building over inches of paper
    }
    static int Circles(const std::vector<PrintOp>& ops)
    {
        return int(std::count_if(ops.begin(), ops.end(), [](const PrintOp& op) { return op.kind == PrintOp::Circle; }));
    }
};

} // namespace

TEST_F(FloorPrintScale, ThePrintedScaleIsStatedAndTrue)
{
    const struct {
        units::System system;
        bool proposal;  // drawn on the proposal's upright page
        const char* sheet;
    } cases[] = {{units::System::Imperial, false, "(sheet 1/8 in = 1 ft)"},
                 {units::System::Metric, false, "(sheet 1 : 96)"},
                 {units::System::Imperial, true, "(sheet 1/8 in = 1 ft)"},
                 {units::System::Metric, true, "(sheet 1 : 96)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(units::SystemName(c.system).toStdString() + (c.proposal ? " proposal" : " floor view"));
        units::SetProjectSystem(store::Prj(), c.system);
        rec.ClearRecord();
        const plans::FloorViewSource source{store::Prj(), paper::StorePageFrame(QDate(2026, 12, 3))};
        if (c.proposal) {
            const auto plan = floorplan::PlanOf(store::Prj());
            const auto file = floorplan::OpenedPlan(*plan);
            ASSERT_TRUE(file);
            std::vector<platform::Message> frame;
            plans::DrawFloorViewPage(rec, source, *plan, *file, 0, frame);
            rec.EndDoc();
            EXPECT_TRUE(frame.empty());
        } else {
            const auto m = plans::PrintFloorView(rec, source, 0);
            EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
        }
        ASSERT_EQ(rec.Pages().size(), 1u);
        const std::vector<PrintOp>& ops = rec.Pages()[0];
        EXPECT_EQ(Circles(ops), 60);
        const QString caption = Caption(ops);
        EXPECT_TRUE(caption.endsWith(QString::fromUtf8(c.sheet))) << caption.toStdString();
        const double stated = StatedRatio(caption);
        ASSERT_GT(stated, 0) << caption.toStdString();
        EXPECT_NEAR(TrueRatio(ops) / stated, 1, 1e-3) << caption.toStdString();
        const std::vector<double> usual = plans::UsualPrintRatios(c.system == units::System::Metric);
        EXPECT_NE(std::find(usual.begin(), usual.end(), stated), usual.end()) << stated;
        // the 100 ft room larger than the whole 24 in sheet would print on this page
        // the page frame as printed (landscape on the floor view's own page)
        QRectF frame;
        for (const PrintOp& op : ops)
            if (frame.isEmpty() && op.kind == PrintOp::Box && op.colour == QColor(Qt::black) && op.y1 == 720)
                frame = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
        ASSERT_FALSE(frame.isEmpty());
        EXPECT_EQ(frame.width() > 12000, !c.proposal) << "landscape for the wide room, upright in the proposal";
        const double wholeSheet = std::max(24.0 * 96 / ((frame.width() - 400) / 1440), 18.0 * 96 / ((frame.bottom() - 600 - 2000) / 1440));
        EXPECT_LT(stated, wholeSheet);
        // the picture is the part of the sheet around the room, within the frame
        for (const PrintOp& op : ops) {
            if (op.kind != PrintOp::Picture) continue;
            EXPECT_TRUE(frame.contains(QRectF(op.x1, op.y1, op.x2, op.y2)));
            EXPECT_LT(op.x2 / (1440 * 24 * 96 / stated), 1.0) << "a part of the sheet, not all of it";
        }
    }
}

TEST_F(FloorPrintScale, WithoutAScaleThePageSaysNotToScale)
{
    floorplan::PlanRecord p = chosenPlan();
    p.feetPerUnit = 0;
    p.sheetFeetPerInch = 0;
    p.zones.clear();
    setPlan(p);
    rec.ClearRecord();
    const auto m = plans::PrintFloorView(rec, plans::StoreFloorViewSource(), 0);
    EXPECT_TRUE(m.empty());
    ASSERT_EQ(rec.Pages().size(), 1u);
    EXPECT_EQ(Caption(rec.Pages()[0]), QString::fromUtf8("Level 2.pdf, page 1 \u2013 not to scale"));
}

TEST_F(FloorPrintScale, TheUsualScalesRunFromLargeToSmall)
{
    for (bool metric : {false, true}) {
        const std::vector<double> r = plans::UsualPrintRatios(metric);
        ASSERT_GT(r.size(), 10u);
        EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
        EXPECT_EQ(std::adjacent_find(r.begin(), r.end()), r.end());
        for (double v : r) EXPECT_FALSE(floorplan::ScaleInWords(v / 12, metric).contains('.')) << v;
    }
}
