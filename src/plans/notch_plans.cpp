// Rooms with a notch in one corner: the full-length strip beside the notch
// (sub-array A) and the shorter strip from the notch to the far wall
// (sub-array B), each with its own grid starting at its area's corner plus
// the end distances. One design for the four corners; what differs between
// them is the table below.
#include "arrays/plan_geometry.h"
#include "arrays/plan_geometry_labels.h"
#include "arrays/sub_arrays.h"
#include "plans/plan_printouts.h"

namespace plans {

using platform::Printer;

namespace {

enum class Side { Left, Right };
enum class Edge { Top, Bottom };
// Where a row label's left edge stands.
enum class RowLabelAt { NotchRightHalf, LeftFull, LeftHalf, RightFull, Left };
// How the first label adds the notch: not at all, the sum rounded once, or
// the end distance rounded first.
enum class FirstLabel { End, NotchPlusEndOnce, NotchPlusRoundedEnd, WidthLessNotchPlusRoundedEnd };
// The end-distance text beside the row ticks: half the offset, the whole
// offset (+50), or at the edge (+50).
enum class RowEndTop { HalfOffset, FullOffset, AtEdge };

struct AreaLayout {
    FirstLabel firstRow;
    RowLabelAt rowLabel;
    FirstLabel firstColumn;
    Edge columnLabelTop;  // Top: PT; Bottom: PB - the label's height
    // Column ticks: on the top or bottom edge, counted from the left or right wall.
    Edge columnEdge;
    Side columnFrom;
    // Row ticks: on the left or right edge, counted from the top or bottom.
    Side rowEdge;
    Edge rowFrom;
    RowEndTop rowEndTop;
    int32_t rowSpacingAdjust;  // added to the spacing text's top
};

struct NotchLayout {
    int16_t shape;
    int32_t stops[6];
    const char* captionA;
    const char* captionB;
    const char* areaEnding;
    AreaLayout a, b;
    Side lengthDimension;  // "Length Dimension" at the left (PL + 500) or right
    Edge lengthDimensionEdge;
    bool notchAtLeft, notchAtTop;
};

const NotchLayout& LayoutOf(int16_t shape)
{
    using FL = FirstLabel;
    using RL = RowLabelAt;
    static const NotchLayout layouts[4] = {
        {store::ShapeUpperLeftNotch, {1500, 2500, 4300, 5700, 7500, 9500}, "LOWER AREA", "UPPER RIGHT AREA", "",
         {FL::NotchPlusRoundedEnd, RL::LeftFull, FL::End, Edge::Bottom, Edge::Bottom, Side::Left, Side::Left, Edge::Bottom,
          RowEndTop::FullOffset, 50},
         {FL::End, RL::NotchRightHalf, FL::NotchPlusEndOnce, Edge::Top, Edge::Top, Side::Right, Side::Right, Edge::Top,
          RowEndTop::HalfOffset, -50},
         Side::Left, Edge::Top, true, true},
        {store::ShapeUpperRightNotch, {1000, 2000, 3800, 5200, 7000, 9000}, "LOWER AREA", "UPPER LEFT AREA", "",
         {FL::NotchPlusRoundedEnd, RL::LeftHalf, FL::End, Edge::Bottom, Edge::Bottom, Side::Left, Side::Left, Edge::Bottom,
          RowEndTop::FullOffset, 0},
         {FL::End, RL::LeftHalf, FL::End, Edge::Top, Edge::Top, Side::Left, Side::Left, Edge::Top, RowEndTop::HalfOffset,
          -50},
         Side::Right, Edge::Top, false, true},
        {store::ShapeLowerLeftNotch, {1000, 2000, 3800, 5200, 7000, 9000}, "UPPER AREA", "LOWER RIGHT AREA", ".",
         {FL::End, RL::RightFull, FL::End, Edge::Top, Edge::Top, Side::Left, Side::Left, Edge::Top, RowEndTop::AtEdge, -50},
         {FL::WidthLessNotchPlusRoundedEnd, RL::RightFull, FL::NotchPlusRoundedEnd, Edge::Bottom, Edge::Bottom,
          Side::Right, Side::Right, Edge::Bottom, RowEndTop::HalfOffset, -50},
         Side::Left, Edge::Bottom, true, false},
        {store::ShapeLowerRightNotch, {1000, 2000, 3800, 5200, 7000, 9000}, "UPPER AREA", "LOWER LEFT AREA", "",
         {FL::End, RL::Left, FL::End, Edge::Top, Edge::Top, Side::Left, Side::Left, Edge::Top, RowEndTop::AtEdge, -50},
         {FL::WidthLessNotchPlusRoundedEnd, RL::Left, FL::End, Edge::Bottom, Edge::Bottom, Side::Left, Side::Left,
          Edge::Bottom, RowEndTop::HalfOffset, -50},
         Side::Right, Edge::Bottom, false, false},
    };
    return layouts[shape - store::ShapeUpperLeftNotch];
}

int16_t First(FirstLabel kind, float end, double notch)
{
    switch (kind) {
    case FirstLabel::End: return ck::Round16(end);
    case FirstLabel::NotchPlusEndOnce: return ck::Round16(notch + double(end));
    case FirstLabel::NotchPlusRoundedEnd:
    case FirstLabel::WidthLessNotchPlusRoundedEnd: break;
    }
    return ck::Round16(notch + double(ck::Round16(end)));
}

struct NotchPlan {
    PlanPage& pg;
    const NotchLayout& lay;
    PlanFrame f;
    float NL = 0, NW = 0;
    int32_t NX = 0, NY = 0, XN = 0, YN = 0;
    std::vector<arrays::PlacedSpeaker> speakers{};  // the designer's, by seat
};

// A label of the grid where it is printed.
struct GridLabel {
    double x = 0, y = 0;
    QString text;
};

// The labels of one area's rows, then of its columns, where they stand.
std::vector<GridLabel> GridLabels(NotchPlan& n, const AreaLayout& as, const SeatGrid& g)
{
    Printer& p = n.pg.p;
    const PlanFrame& f = n.f;
    std::vector<GridLabel> out;
    const double rowNotch = as.firstRow == FirstLabel::WidthLessNotchPlusRoundedEnd ? double(f.W) - double(n.NW)
                                                                                       : double(n.NW);
    int16_t label = 0;
    for (int k = 1; k <= g.rows; ++k) {
        label = k == 1 ? First(as.firstRow, g.s.WidthEnd, rowNotch) : ck::I(int64_t(label) + g.s.WidthSpacing);
        const double rowFeet = (as.firstRow == FirstLabel::End ? 0.0 : rowNotch) + double(g.s.Y(k - 1));
        const QString t = LabelText(label, rowFeet, f.system);
        double left = 0;
        switch (as.rowLabel) {
        case RowLabelAt::NotchRightHalf: left = double(f.PL) + n.NX + HalfWidth(p, t); break;
        case RowLabelAt::LeftFull: left = f.PL + p.TextWidth(t); break;
        case RowLabelAt::LeftHalf: left = double(f.PL) + HalfWidth(p, t); break;
        case RowLabelAt::RightFull: left = f.PR - p.TextWidth(t); break;
        case RowLabelAt::Left: left = f.PL; break;
        }
        out.push_back({left, double(g.Y(k)) - HalfHeight(p, t), t});
    }
    for (int j = 1; j <= g.cols; ++j) {
        label = j == 1 ? First(as.firstColumn, g.s.LengEnd, n.NL) : ck::I(int64_t(label) + g.s.LengSpacing);
        const double columnFeet = (as.firstColumn == FirstLabel::End ? 0.0 : double(n.NL)) + double(g.s.X(j - 1));
        const QString t = LabelText(label, columnFeet, f.system);
        out.push_back({double(g.X(j)) - HalfWidth(p, t),
                       as.columnLabelTop == Edge::Top ? double(f.PT) : f.PB - p.TextHeight(t), t});
    }
    return out;
}

// labels: this area's (GridLabels); avoid: the boxes of every grid label of
// the plan, which the dotted lines pass around.
void LayOutArea(NotchPlan& n, PagePlan& plan, const AreaLayout& as, const SeatGrid& g, bool areaB,
                const std::vector<GridLabel>& labels, const std::vector<TextBox>& avoid)
{
    using arrays::PlanItemKind;
    Printer& p = n.pg.p;
    const PlanFrame& f = n.f;

    // the grid, dotted, with the labels of every row and column
    size_t next = 0;
    auto label = [&](const GridLabel& l) { plan.Label(l.x, l.y, l.text); };
    for (int k = 1; k <= g.rows; ++k) {
        const int32_t y = g.Y(k);
        GridLineAround(plan, g.x0, y, g.x1, y, avoid);
        label(labels.at(next++));
    }
    for (int j = 1; j <= g.cols; ++j) {
        const int32_t x = g.X(j);
        GridLineAround(plan, x, g.y0, x, g.y1, avoid);
        label(labels.at(next++));
    }

    // the dimension marks of the area's outer edges
    {
        const int32_t edgeY = as.columnEdge == Edge::Top ? f.PT : f.PB;
        // the ticks above the plan end under the heights line at 5100
        const int32_t tickY = as.columnEdge == Edge::Top ? f.PT - 450 : f.PB + 500;
        const int32_t top = as.columnEdge == Edge::Top ? f.PT - 400 : f.PB + 100;
        const bool fromLeft = as.columnFrom == Side::Left;
        const int32_t wall = fromLeft ? f.PL : f.PR;
        const int64_t sign = fromLeft ? 1 : -1;
        const int32_t ticks[3] = {wall, ck::L(wall + sign * g.offX), ck::L(wall + sign * (int64_t(g.offX) + g.stepX))};
        for (int32_t x : ticks) plan.Add(PlanItemKind::Tick, x, edgeY, x, tickY);
        const QString end = DimensionText(g.s.LengEnd, "##.0", f.system);
        plan.Label(EndLabelLeft(fromLeft ? double(f.PL + 50) : f.PR - p.TextWidth(end) - 100, p.TextWidth(end), wall,
                                ticks[1], int(sign)),
                   top, end);
        const QString spacing = DimensionText(g.s.LengSpacing, "#0", f.system);
        const double spacingX = double(ck::L(wall + sign * (int64_t(g.offX) + g.stepX / 2) - 100));
        plan.Label(arrays::LabelClearOfTicks(spacingX, p.TextWidth(spacing),
                                             {double(ticks[0]), double(ticks[1]), double(ticks[2])}, int(sign)),
                   top, spacing);
    }
    {
        const bool right = as.rowEdge == Side::Right;
        const int32_t edgeX = right ? f.PR : f.PL;
        const int32_t tickX = right ? f.PR + 500 : f.PL - 500;
        const int32_t textX = right ? f.PR + 50 : f.PL - 500;
        const bool fromTop = as.rowFrom == Edge::Top;
        const int32_t wall = fromTop ? f.PT : f.PB;
        const int64_t sign = fromTop ? 1 : -1;
        const int32_t ticks[3] = {wall, ck::L(wall + sign * g.offY), ck::L(wall + sign * (int64_t(g.offY) + g.stepY))};
        for (int32_t y : ticks) plan.Add(PlanItemKind::Tick, edgeX, y, tickX, y);
        int64_t endTop = 0;
        switch (as.rowEndTop) {
        case RowEndTop::HalfOffset: endTop = wall + sign * (g.offY / 2) - 50; break;
        case RowEndTop::FullOffset: endTop = wall + sign * g.offY + 50; break;
        case RowEndTop::AtEdge: endTop = int64_t(wall) + 50; break;
        }
        // left of the plan, a wider label stands further out
        auto left = [&](const QString& t) { return right ? double(textX) : LeftOfPlan(f.PL, p.TextWidth(t)); };
        const QString end = DimensionText(g.s.WidthEnd, "##.0", f.system);
        plan.Label(left(end), ck::L(endTop), end);
        const QString spacing = DimensionText(g.s.WidthSpacing, "##.0", f.system);
        const double spacingTop = double(ck::L(wall + sign * (int64_t(g.offY) + g.stepY / 2) + as.rowSpacingAdjust));
        plan.Label(left(spacing),
                   arrays::LabelClearOfTicks(spacingTop, p.TextHeight(spacing),
                                             {double(ticks[0]), double(ticks[1]), double(ticks[2])}, int(sign)),
                   spacing);
    }

    // the designer's speakers of this area (under an access floor the ones
    // along the walls and the notch get discs)
    n.pg.PlaceSpeakers(plan, g, n.speakers, areaB ? arrays::SubId::B : arrays::SubId::A);
}

} // namespace

void NotchPage(PlanPage& pg, int16_t shape)
{
    Printer& p = pg.p;
    const NotchLayout& lay = LayoutOf(shape);
    const auto& wk = pg.wk;
    const int16_t z = pg.z;
    const int32_t* st = lay.stops;
    const arrays::SubArray A = arrays::GetSub(wk, z, arrays::SubId::A);
    const arrays::SubArray B = arrays::GetSub(wk, z, arrays::SubId::B);
    const float NL = wk.ExclLeng[z], NW = wk.ExclWidth[z];
    const double L = wk.RoomLeng[z], W = wk.RoomWidth[z];

    pg.Frame();
    pg.Title();
    pg.ProjectLine(true);
    pg.BodyFont();
    pg.OverallLine(st[1], std::nullopt, QString::fromLatin1(lay.areaEnding));
    pg.Headings({{st[1], QStringLiteral("DIRECTION")},
                 {st[2], QStringLiteral("DIMENSION")},
                 {st[3], QStringLiteral("NR ROWS")},
                 {st[4], QStringLiteral("SPEAKER SPACING")},
                 {st[5], QStringLiteral("END SPACING")}},
                2100);
    pg.Rule(st[0], 2400);
    auto valueRows = [&](int32_t y, const arrays::SubArray& s, double length, double width) {
        pg.Row(y, {{st[1], QStringLiteral("Length")},
                   {st[2], pg.WholeFt(length)},
                   {st[3], Fmt(s.LengCount, "##0")},
                   {st[4], pg.WholeFt(s.LengSpacing)},
                   {st[5], pg.TenthFt(s.LengEnd)}});
        pg.Row(y + 300, {{st[1], QStringLiteral("Width")},
                         {st[2], pg.WholeFt(width)},
                         {st[3], Fmt(s.WidthCount, "##0")},
                         {st[4], pg.WholeFt(s.WidthSpacing)},
                         {st[5], pg.TenthFt(s.WidthEnd)}});
    };
    pg.Row(2700, {{st[1], QString::fromLatin1(lay.captionA)}});
    valueRows(3000, A, L, W - double(NW));
    pg.Row(3600, {{st[1], QString::fromLatin1(lay.captionB)}});
    valueRows(3900, B, L - double(NL), double(NW));
    pg.ZoneTexts(4500, st[1], st[2], st[4]);

    using arrays::PlanItemKind;
    NotchPlan n{pg, lay, pg.Frame9000(), NL, NW};
    const PlanFrame& f = n.f;
    PagePlan plan(f);
    pg.DrawPlan(plan, platform::DrawStyle::Solid, [&] {
        // the notch, as the designer's outline has it, on the page
        const auto outline = arrays::RoomOutline(shape, arrays::PlanValuesOf(wk, z));
        const arrays::PlanItem& box = outline.items.at(0);
        const int32_t bx1 = f.X(box.x1), by1 = f.Y(box.y1), bx2 = f.X(box.x2), by2 = f.Y(box.y2);
        n.NX = bx2 - f.PL;
        n.NY = by2 - f.PT;
        n.XN = bx1;
        n.YN = by1;

        plan.Add(PlanItemKind::Frame, f.PL, f.PT, f.PR, f.PB);
        plan.Add(PlanItemKind::ExclArea, bx1, by1, bx2, by2);

        const QString dimension = LengthCaption(f.system);
        plan.Label(lay.lengthDimension == Side::Left ? double(f.PL + 500) : f.PR - p.TextWidth(dimension) - 500,
                   lay.lengthDimensionEdge == Edge::Top ? f.PT - 400 : f.PB + 200, dimension);

        // the two areas on the plan
        SeatGrid gb, ga;
        switch (shape) {
        case store::ShapeUpperLeftNotch:
            gb = SeatGrid::FromEnds(f, B, f.PL + n.NX, f.PT, f.PR, f.PT + n.NY);
            ga = SeatGrid::FromEnds(f, A, f.PL, f.PT + n.NY, f.PR, f.PB);
            break;
        case store::ShapeUpperRightNotch:
            gb = SeatGrid::FromEnds(f, B, f.PL, f.PT, n.XN, f.PT + n.NY);
            ga = SeatGrid::FromEnds(f, A, f.PL, f.PT + n.NY, f.PR, f.PB);
            break;
        case store::ShapeLowerLeftNotch:
            gb = SeatGrid::FromEnds(f, B, f.PL + n.NX, n.YN, f.PR, f.PB);
            ga = SeatGrid::FromEnds(f, A, f.PL, f.PT, f.PR, n.YN);
            break;
        default:
            gb = SeatGrid::FromEnds(f, B, f.PL, n.YN, n.XN, f.PB);
            ga = SeatGrid::FromEnds(f, A, f.PL, f.PT, f.PR, n.YN);
            break;
        }
        n.speakers = pg.Speakers(shape);
        // every grid label of the plan first: the dotted lines of both areas
        // pass around them
        const std::vector<GridLabel> labelsB = GridLabels(n, lay.b, gb);
        const std::vector<GridLabel> labelsA = GridLabels(n, lay.a, ga);
        std::vector<TextBox> avoid;
        for (const auto* labels : {&labelsB, &labelsA})
            for (const GridLabel& l : *labels) avoid.push_back(BoxOf(p, l.x, l.y, l.text));
        LayOutArea(n, plan, lay.b, gb, true, labelsB, avoid);
        LayOutArea(n, plan, lay.a, ga, false, labelsA, avoid);
    });
    // the pen the page leaves for the next one
    p.SetDrawWidth(1);
    p.SetDrawStyle(platform::DrawStyle::Solid);
}

Messages PrintUpperLeftNotchArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, [](PlanPage& pg) { NotchPage(pg, store::ShapeUpperLeftNotch); });
}

Messages PrintUpperRightNotchArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, [](PlanPage& pg) { NotchPage(pg, store::ShapeUpperRightNotch); });
}

Messages PrintLowerLeftNotchArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, [](PlanPage& pg) { NotchPage(pg, store::ShapeLowerLeftNotch); });
}

Messages PrintLowerRightNotchArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, [](PlanPage& pg) { NotchPage(pg, store::ShapeLowerRightNotch); });
}

} // namespace plans
