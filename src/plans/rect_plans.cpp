// The rectangular room and the two triangles: one grid (sub-array A)
// centred on the whole plan.
#include <exception>

#include "arrays/plan_geometry.h"
#include "arrays/plan_geometry_labels.h"
#include "arrays/sub_arrays.h"
#include "plans/plan_printouts.h"

namespace plans {

using platform::Printer;

namespace {

// The next running label: the previous one plus the spacing, 16 bits.
int16_t NextLabel(int16_t label, int32_t spacing) { return ck::I(int64_t(label) + spacing); }

// A row's label right of the plan; a column's label centred under it (its
// top at the plan's bottom edge, where the column's line ends).
void RowLabel(Printer& p, PagePlan& plan, int32_t y, int16_t label, double feet)
{
    const QString t = LabelText(label, feet, plan.f.system);
    plan.Label(plan.f.PR + HalfWidth(p, t), y - HalfHeight(p, t), t);
}

void ColumnLabel(Printer& p, PagePlan& plan, int32_t x, int16_t label, double feet)
{
    const QString t = LabelText(label, feet, plan.f.system);
    plan.Label(x - HalfWidth(p, t), plan.f.PB, t);
}

// Six ticks of 500 twips at the first wall, the first and the second grid
// line along each axis, with the end distances and spacings beside them.
void DimensionMarks(PlanPage& pg, PagePlan& plan, const SeatGrid& g, const arrays::SubArray& a)
{
    using arrays::PlanItemKind;
    Printer& p = pg.p;
    const PlanFrame& f = plan.f;
    const int32_t xs[3] = {f.PL, ck::L(int64_t(f.PL) + g.offX), ck::L(int64_t(f.PL) + g.offX + g.stepX)};
    for (int32_t x : xs) plan.Add(PlanItemKind::Tick, x, f.PT, x, f.PT - 500);
    const int32_t ys[3] = {f.PT, ck::L(int64_t(f.PT) + g.offY), ck::L(int64_t(f.PT) + g.offY + g.stepY)};
    for (int32_t y : ys) plan.Add(PlanItemKind::Tick, f.PL, y, f.PL - 500, y);
    const QString end = DimensionText(a.LengEnd, "##.0", f.system);
    plan.Label(EndLabelLeft(f.PL + 50, p.TextWidth(end), f.PL, xs[1], +1), f.PT - 400, end);
    if (a.LengSpacing > 0) {
        const QString spacing = DimensionText(a.LengSpacing, "#0", f.system);
        plan.Label(arrays::LabelClearOfTicks(ck::L(int64_t(f.PL) + g.offX + g.stepX / 2 - 100), p.TextWidth(spacing),
                                             {double(xs[0]), double(xs[1]), double(xs[2])}, +1),
                   f.PT - 400, spacing);
    }
    // the caption clear of the third tick when that tick would run through it
    const QString caption = LengthCaption(f.system);
    int32_t captionX = f.C + 500;
    if (xs[2] > captionX && xs[2] < captionX + p.TextWidth(caption)) captionX = xs[2] + 50;
    plan.Label(captionX, f.PT - 400, caption);
    const QString widthEnd = DimensionText(a.WidthEnd, "##.0", f.system);
    plan.Label(LeftOfPlan(f.PL, p.TextWidth(widthEnd)), f.PT + g.offY / 2 - 50, widthEnd);
    if (a.WidthSpacing > 0) {
        const QString spacing = DimensionText(a.WidthSpacing, "##.0", f.system);
        plan.Label(LeftOfPlan(f.PL, p.TextWidth(spacing)),
                   arrays::LabelClearOfTicks(ck::L(int64_t(f.PT) + g.offY + g.stepY / 2 - 50), p.TextHeight(spacing),
                                             {double(ys[0]), double(ys[1]), double(ys[2])}, +1),
                   spacing);
    }
}

void TableRows(PlanPage& pg, const arrays::SubArray& a, int32_t dimStop, std::optional<int32_t> countStop,
               int32_t spacingStop, int32_t endStop)
{
    const auto& wk = pg.wk;
    const int16_t z = pg.z;
    std::vector<std::pair<int32_t, QString>> length{{2000, QStringLiteral("Length")}, {dimStop, pg.WholeFt(wk.RoomLeng[z])}};
    std::vector<std::pair<int32_t, QString>> width{{2000, QStringLiteral("Width")}, {dimStop, pg.WholeFt(wk.RoomWidth[z])}};
    if (countStop) {
        length.push_back({*countStop, Fmt(a.LengCount, "##0")});
        width.push_back({*countStop, Fmt(a.WidthCount, "##0")});
    }
    length.push_back({spacingStop, pg.WholeFt(a.LengSpacing)});
    length.push_back({endStop, pg.TenthFt(a.LengEnd)});
    width.push_back({spacingStop, pg.WholeFt(a.WidthSpacing)});
    width.push_back({endStop, pg.TenthFt(a.WidthEnd)});
    pg.Row(2700, length);
    pg.Row(3000, width);
}

} // namespace

void RectPage(PlanPage& pg)
{
    Printer& p = pg.p;
    const arrays::SubArray a = arrays::GetSub(pg.wk, pg.z, arrays::SubId::A);
    pg.Frame();
    pg.Title();
    pg.ProjectLine(false);
    pg.BodyFont();
    pg.OverallLine(2000, std::nullopt);
    pg.Headings({{2000, QStringLiteral("DIRECTION")},
                 {3800, QStringLiteral("DIMENSION")},
                 {5200, QStringLiteral("NR ROWS")},
                 {7000, QStringLiteral("SPEAKER SPACING")},
                 {9000, QStringLiteral("END SPACING")}},
                std::nullopt);
    pg.Rule(1000, 2400);
    TableRows(pg, a, 3800, 5200, 7000, 9000);
    pg.ZoneTexts(3300, 2000, 3800, 7000);

    using arrays::PlanItemKind;
    PagePlan plan(pg.Frame9000());
    const PlanFrame& f = plan.f;
    pg.DrawPlan(plan, platform::DrawStyle::Solid, [&] {
        const SeatGrid g = SeatGrid::Centred(f, a);
        plan.Add(PlanItemKind::Frame, f.PL, f.PT, f.PR, f.PB);
        int16_t label = 0;
        for (int k = 1; k <= g.rows; ++k) {
            label = k == 1 ? ck::Round16(a.WidthEnd) : NextLabel(label, a.WidthSpacing);
            const int32_t y = g.Y(k);
            plan.Add(PlanItemKind::GridLine, f.PL, y, f.PR, y);
            RowLabel(p, plan, y, label, a.Y(k - 1));
        }
        for (int j = 1; j <= g.cols; ++j) {
            label = j == 1 ? ck::Round16(a.LengEnd) : NextLabel(label, a.LengSpacing);
            const int32_t x = g.X(j);
            plan.Add(PlanItemKind::GridLine, x, f.PT, x, f.PB);
            ColumnLabel(p, plan, x, label, a.X(j - 1));
        }
        DimensionMarks(pg, plan, g, a);
        pg.PlaceSpeakers(plan, g, pg.Speakers(store::ShapeRect), arrays::SubId::A);
    });
    // the pen the page leaves for the next one
    p.SetDrawWidth(1);
}

// The left triangle has its right angle at the lower left corner and its
// sloping side from the upper left to the lower right corner; the mirrored
// one (the right triangle) slopes from the lower left to the upper right.
// A grid position holds a speaker when it stands further from the sloping
// side, across the page, than the first column stands from its wall.
void TrianglePage(PlanPage& pg, bool mirrored)
{
    Printer& p = pg.p;
    const arrays::SubArray a = arrays::GetSub(pg.wk, pg.z, arrays::SubId::A);
    pg.Frame();
    pg.Title();
    pg.ProjectLine(true);
    pg.BodyFont();
    // on the line under the title lines, as on the other plans: the
    // headings under it then stay clear of the rule at 2400
    pg.OverallLine(2000, std::nullopt);
    pg.Headings({{2000, QStringLiteral("DIRECTION")},
                 {3800, QStringLiteral("DIMENSION")},
                 {6000, QStringLiteral("SPEAKER SPACING")},
                 {7800, QStringLiteral("END SPACING")}},
                std::nullopt);
    pg.Rule(1000, 2400);
    TableRows(pg, a, 3800, std::nullopt, 6000, 7800);
    pg.ZoneTexts(3300, 2000, 3800, 7800);

    using arrays::PlanItemKind;
    PagePlan plan(pg.Frame9000());
    const PlanFrame& f = plan.f;
    pg.DrawPlan(plan, platform::DrawStyle::Dot, [&] {
        const SeatGrid g = SeatGrid::Centred(f, a);
        // x seen from the wall at the right angle
        auto fromWall = [&](int32_t x) { return mirrored ? int64_t(f.PL) + f.PR - x : int64_t(x); };
        const double acrossPerDown = ck::FDiv(PlanFrame::Length, f.PH);
        const double downPerAcross = double(f.PH) / PlanFrame::Length;

        plan.Add(PlanItemKind::Frame, f.PL, f.PT, f.PR, f.PB);
        if (!mirrored) {
            const auto outline = arrays::RoomOutline(store::ShapeLeftTriangle, arrays::PlanValuesOf(pg.wk, pg.z));
            for (const auto& it : outline.items) plan.Add(it.kind, f.X(it.x1), f.Y(it.y1), f.X(it.x2), f.Y(it.y2));
        } else {
            plan.Add(PlanItemKind::Diagonal, f.PL, f.PB, f.PR, f.PT);
        }

        int16_t label = 0;
        for (int k = 1; k <= g.rows; ++k) {
            label = k == 1 ? ck::Round16(a.WidthEnd) : NextLabel(label, a.WidthSpacing);
            const int32_t y = g.Y(k);
            const int32_t xs = ck::Round(acrossPerDown * double(int64_t(y) - f.PT) + f.PL);
            if (mirrored) plan.Add(PlanItemKind::GridLine, ck::L(int64_t(f.PL) + f.PR - xs), y, f.PR, y);
            else plan.Add(PlanItemKind::GridLine, f.PL, y, xs, y);
            RowLabel(p, plan, y, label, a.Y(k - 1));
        }
        for (int j = 1; j <= g.cols; ++j) {
            label = j == 1 ? ck::Round16(a.LengEnd) : NextLabel(label, a.LengSpacing);
            const int32_t x = g.X(j);
            const int32_t ys = ck::Round(downPerAcross * double(fromWall(x) - f.PL) + f.PT);
            plan.Add(PlanItemKind::GridLine, x, ys, x, f.PB);
            ColumnLabel(p, plan, x, label, a.X(j - 1));
        }

        // the designer's speakers: those its inside rule keeps
        pg.PlaceSpeakers(plan, g, pg.Speakers(mirrored ? store::ShapeRightTriangle : store::ShapeLeftTriangle));

        DimensionMarks(pg, plan, g, a);
    });
}

Messages PrintRectArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, RectPage);
}

Messages PrintLeftTriangleArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, [](PlanPage& pg) { TrianglePage(pg, false); });
}

Messages PrintRightTriangleArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, [](PlanPage& pg) { TrianglePage(pg, true); });
}

} // namespace plans
