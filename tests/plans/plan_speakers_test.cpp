// The printed zone plans place the designer's speakers: which seats of a
// group hold a speaker and its symbol come from the zone's plan geometry
// (arrays::ShapeSpeakers); the page only puts each on its own grid.
#include <gtest/gtest.h>

#include "arrays/plan_geometry.h"
#include "plans/array_plans.h"
#include "plans_fixture.h"

namespace {

using namespace plans_test;
using arrays::PlanItemKind;
using platform::DrawOp;

class PlanSpeakers : public PlanFixture {};

// The symbols of the page: a disc of radius 100 or a square of 200 twips a
// side, in drawing order, with the centre of each.
struct PageSymbol {
    PlanItemKind kind;
    double x, y;
};
std::vector<PageSymbol> PageSymbols(const std::vector<DrawOp>& ops)
{
    std::vector<PageSymbol> out;
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Circle && op.x2 == 100) out.push_back({PlanItemKind::Circle, op.x1, op.y1});
        if ((op.kind == DrawOp::Box || op.kind == DrawOp::FilledBox) && op.x2 - op.x1 == 200 && op.y2 - op.y1 == 200)
            out.push_back({PlanItemKind::Square, (op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2});
    }
    return out;
}

void PutSub(int z, arrays::SubId id, const Sub& s) { SetSub(store::Wk(), z, id, s); }

// Every shape under an access floor (perimeter discs, inner squares): the
// page shows as many speakers as the designer's plan, with its symbols in
// its order.
TEST_F(PlanSpeakers, EveryShapeShowsTheDesignersSpeakersAndSymbols)
{
    struct Case {
        const char* name;
        int16_t shape;
    };
    const Case cases[] = {
        {"rectangle", store::ShapeRect},
        {"left triangle", store::ShapeLeftTriangle},
        {"right triangle", store::ShapeRightTriangle},
        {"upper left notch", store::ShapeUpperLeftNotch},
        {"upper right notch", store::ShapeUpperRightNotch},
        {"lower left notch", store::ShapeLowerLeftNotch},
        {"lower right notch", store::ShapeLowerRightNotch},
        {"core", store::ShapeCore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.ClearRecord();
        constexpr int z = 4;
        store::ProjectRecord& wk = store::Wk();
        PutZone(wk, z, c.shape, 60, 40, {5, 12, 6.0f, 4, 10, 5.0f}, 40);
        wk.ZoneSpkrLocation[z] = store::LocUnderFloor;
        wk.ExclLeng[z] = 24;
        wk.ExclWidth[z] = 12;
        wk.CoreLengPos[z] = 20;
        wk.CoreWidthPos[z] = 14;
        if (c.shape >= store::ShapeUpperLeftNotch && c.shape <= store::ShapeLowerRightNotch) {
            PutSub(z, arrays::SubId::A, {5, 12, 6.0f, 3, 10, 4.0f});
            PutSub(z, arrays::SubId::B, {3, 12, 6.0f, 1, 0, 6.0f});
        }
        if (c.shape == store::ShapeCore) {
            PutSub(z, arrays::SubId::A, {2, 10, 5.0f, 4, 10, 5.0f});
            PutSub(z, arrays::SubId::B, {2, 12, 6.0f, 1, 0, 7.0f});
            PutSub(z, arrays::SubId::C, {1, 0, 8.0f, 4, 10, 5.0f});
            PutSub(z, arrays::SubId::D, {2, 12, 6.0f, 1, 0, 7.0f});
        }
        ASSERT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), z, c.shape).empty());
        ASSERT_EQ(rec.Pages().size(), 1u);
        const std::vector<arrays::PlacedSpeaker> designer = arrays::ShapeSpeakers(wk, z, c.shape);
        const std::vector<PageSymbol> page = PageSymbols(rec.Pages()[0]);
        ASSERT_FALSE(designer.empty());
        ASSERT_EQ(page.size(), designer.size());
        bool discs = false, squares = false;
        for (std::size_t k = 0; k < page.size(); ++k) {
            EXPECT_EQ(page[k].kind, designer[k].symbol) << "speaker " << k;
            discs = discs || page[k].kind == PlanItemKind::Circle;
            squares = squares || page[k].kind == PlanItemKind::Square;
        }
        EXPECT_TRUE(discs);
        if (c.shape != store::ShapeCore) {
            EXPECT_TRUE(squares);
        }
    }
}

// A triangle whose first column stands 2 ft from its wall (not where the
// page centres its grid): the designer keeps the speakers its inside rule
// keeps (1, 3 and 4 on the three rows), and so does the page, which used to
// apply a rule of its own to its centred grid and kept 5 in all.
TEST_F(PlanSpeakers, ATriangleKeepsTheSpeakersTheDesignerKeeps)
{
    constexpr int z = 5;
    for (const int16_t shape : {int16_t(store::ShapeLeftTriangle), int16_t(store::ShapeRightTriangle)}) {
        SCOPED_TRACE(shape);
        rec.ClearRecord();
        PutZone(store::Wk(), z, shape, 60, 30, {5, 12, 2.0f, 3, 11, 4.0f}, 8);
        ASSERT_EQ(arrays::ShapeSpeakers(store::Wk(), z, shape).size(), 8u);
        ASSERT_TRUE(plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), z, shape).empty());
        const std::vector<PageSymbol> page = PageSymbols(rec.Pages()[0]);
        ASSERT_EQ(page.size(), 8u);
        // per row (by the page's y), the count the designer keeps
        std::map<double, int> rows;
        for (const PageSymbol& s : page) ++rows[s.y];
        std::vector<int> counts;
        for (const auto& [y, n] : rows) counts.push_back(n);
        EXPECT_EQ(counts, (std::vector<int>{1, 3, 4}));
        // the right triangle's speakers stand against its right wall
        const double firstX = std::min_element(page.begin(), page.end(), [](const PageSymbol& a, const PageSymbol& b) {
                                  return a.x < b.x;
                              })->x;
        const double lastX = std::max_element(page.begin(), page.end(), [](const PageSymbol& a, const PageSymbol& b) {
                                 return a.x < b.x;
                             })->x;
        const double centre = int(std::lround(rec.ScaleWidth())) / 2;
        if (shape == store::ShapeLeftTriangle) EXPECT_LT(firstX, centre - 3000);
        else EXPECT_GT(lastX, centre + 3000);
    }
}

// The seats of the designer's plan, group by group and column by column:
// what the printed plans map onto their grids.
TEST_F(PlanSpeakers, SeatsNameTheGroupColumnAndRowOfEachSymbol)
{
    constexpr int z = 2;
    store::ProjectRecord& wk = store::Wk();
    PutZone(wk, z, store::ShapeUpperLeftNotch, 60, 30, {5, 12, 6.0f, 2, 10, 4.5f}, 8);
    wk.ExclLeng[z] = 24;
    wk.ExclWidth[z] = 10;
    PutSub(z, arrays::SubId::B, {3, 12, 6.0f, 1, 0, 5.0f});
    PutSub(z, arrays::SubId::A, {5, 12, 6.0f, 2, 10, 4.5f});
    const arrays::PlanGeometry g = arrays::ZonePlan(wk, z, arrays::PlanValuesOf(wk, z), 0);
    ASSERT_EQ(g.seats.size(), std::size_t(g.speakers));
    ASSERT_EQ(g.speakers, 13);
    // area B (beside the notch) first, then A; columns outside, rows inside
    EXPECT_EQ(g.seats[0], (arrays::PlanSeat{arrays::SubId::B, 0, 0}));
    EXPECT_EQ(g.seats[2], (arrays::PlanSeat{arrays::SubId::B, 2, 0}));
    EXPECT_EQ(g.seats[3], (arrays::PlanSeat{arrays::SubId::A, 0, 0}));
    EXPECT_EQ(g.seats[4], (arrays::PlanSeat{arrays::SubId::A, 0, 1}));
    EXPECT_EQ(g.seats[12], (arrays::PlanSeat{arrays::SubId::A, 4, 1}));
    // the symbols stand where their seats say
    std::size_t next = 0;
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k)) continue;
        const arrays::PlanSeat& s = g.seats[next++];
        const arrays::SubArray sub = arrays::GetSub(wk, z, s.group);
        const float x0 = s.group == arrays::SubId::B ? 24.0f : 0.0f, y0 = s.group == arrays::SubId::A ? 10.0f : 0.0f;
        EXPECT_NEAR(g.items[k].x1, x0 + sub.X(s.col), 0.5);
        EXPECT_NEAR(g.items[k].y1, y0 + sub.Y(s.row), 0.5);
    }
}

} // namespace
