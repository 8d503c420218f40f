// A room with a core: four areas around the core (Left A, Upper B, Right C,
// Lower D), each with its own grid from its corner plus the end distances.
#include "arrays/plan_geometry.h"
#include "arrays/sub_arrays.h"
#include "plans/plan_printouts.h"

namespace plans {

using platform::Printer;

namespace {

enum class RowLabels { None, LeftOfPlan, RightOfPlan };

struct CoreArea {
    const char* caption;
    arrays::SubId id;
    RowLabels rowLabels;
};

const CoreArea Areas[4] = {
    {"Left", arrays::SubId::A, RowLabels::LeftOfPlan},
    {"Upper", arrays::SubId::B, RowLabels::None},
    {"Right", arrays::SubId::C, RowLabels::RightOfPlan},
    {"Lower", arrays::SubId::D, RowLabels::None},
};

// Where an area stands on the plan, around the core.
struct CorePlace {
    int32_t x0, y0, rowFrom, rowTo, colFrom, colTo;
    double labelAdd;  // the core's place added to the column labels
    int32_t labelTop;
};

// The table: a row of each area's counts and spacings.
void AreaRows(PlanPage& pg, const int32_t (&st)[7], const arrays::SubArray (&subs)[4])
{
    for (int a = 0; a < 4; ++a) {
        const arrays::SubArray& s = subs[a];
        auto spacing = [&pg](int32_t v) { return v > 0 ? pg.WholeFt(v) : QString(); };
        std::vector<std::pair<int32_t, QString>> cells{{st[0], QString::fromLatin1(Areas[a].caption)},
                                                       {st[1], Fmt(s.LengCount, "##0")}};
        if (s.LengSpacing > 0) cells.push_back({st[2], spacing(s.LengSpacing)});
        cells.push_back({st[3], pg.TenthFt(s.LengEnd)});
        cells.push_back({st[4], Fmt(s.WidthCount, "##0")});
        if (s.WidthSpacing > 0) cells.push_back({st[5], spacing(s.WidthSpacing)});
        cells.push_back({st[6], pg.TenthFt(s.WidthEnd)});
        pg.Row(2700 + 300 * a, cells);
    }
}

// One area's grid lines and their labels, then its speakers.
void LayOutCoreArea(PlanPage& pg, PagePlan& plan, int a, const arrays::SubArray& s, const CorePlace& pl,
                const std::vector<arrays::PlacedSpeaker>& speakers)
{
    using arrays::PlanItemKind;
    Printer& p = pg.p;
    const PlanFrame& f = plan.f;
    const SeatGrid g = SeatGrid::FromEnds(f, s, pl.x0, pl.y0, pl.rowTo, pl.colTo);
    int32_t label = 0;
    for (int k = 1; k <= g.rows; ++k) {
        label = k == 1 ? ck::Round(s.WidthEnd) : ck::L(int64_t(label) + s.WidthSpacing);
        const int32_t y = g.Y(k);
        plan.Add(PlanItemKind::GridLine, pl.rowFrom, y, pl.rowTo, y);
        if (Areas[a].rowLabels == RowLabels::None) continue;
        const QString t = LabelText(label, double(s.Y(k - 1)), f.system);
        plan.Label(Areas[a].rowLabels == RowLabels::LeftOfPlan ? f.PL - p.TextWidth(t) - 100 : double(f.PR) + 100,
                   double(y) - HalfHeight(p, t), t);
    }
    for (int j = 1; j <= g.cols; ++j) {
        label = j == 1 ? ck::Round(s.LengEnd) : ck::L(int64_t(label) + s.LengSpacing);
        const int32_t x = g.X(j);
        plan.Add(PlanItemKind::GridLine, x, pl.colFrom, x, pl.colTo);
        const QString t = LabelText(pl.labelAdd + double(label), pl.labelAdd + double(s.X(j - 1)), f.system);
        plan.Label(double(x) - HalfWidth(p, t), pl.labelTop, t);
    }
    pg.PlaceSpeakers(plan, g, speakers, Areas[a].id);
}

} // namespace

void CorePage(PlanPage& pg)
{
    Printer& p = pg.p;
    const auto& wk = pg.wk;
    const int16_t z = pg.z;
    const int32_t st[7] = {1000, 2000, 2800, 4200, 6000, 7500, 9000};

    pg.Frame();
    pg.Title();
    pg.ProjectLine(false);
    pg.BodyFont();
    pg.OverallLine(2000, std::nullopt);
    pg.Headings({{st[0], QStringLiteral("AREA")},
                 {st[1], QStringLiteral("ROWS")},
                 {st[2], QStringLiteral("SPACING")},
                 {st[3], QStringLiteral("END SPACING")},
                 {st[4], QStringLiteral("COLUMNS")},
                 {st[5], QStringLiteral("SPACING")},
                 {st[6], QStringLiteral("END SPACING")}},
                std::nullopt);
    pg.Rule(1000, 2400);
    arrays::SubArray subs[4];
    for (int a = 0; a < 4; ++a) subs[a] = arrays::GetSub(wk, z, Areas[a].id);
    AreaRows(pg, st, subs);
    pg.ZoneTexts(3900, 2000, st[3], st[4]);

    using arrays::PlanItemKind;
    PagePlan plan(pg.Frame9000());
    const PlanFrame& f = plan.f;
    pg.DrawPlan(plan, platform::DrawStyle::Solid, [&] {
        // the core, as the designer's outline has it, on the page
        const auto outline = arrays::RoomOutline(store::ShapeCore, arrays::PlanValuesOf(wk, z));
        const arrays::PlanItem& core = outline.items.at(0);
        const int32_t XL = f.X(core.x1);
        const int32_t YT = f.Y(core.y1);
        const int32_t XR = f.X(core.x2);
        const int32_t YB = f.Y(core.y2);

        plan.Add(PlanItemKind::Frame, f.PL, f.PT, f.PR, f.PB);
        plan.Add(PlanItemKind::ExclArea, XL, YT, XR, YB);
        plan.Label(f.PL, f.PB + 200, LengthCaption(f.system));

        const double KX = wk.CoreLengPos[z], KL = wk.ExclLeng[z];
        const CorePlace places[4] = {
            {f.PL, f.PT, f.PL, XL, f.PT, f.PB, 0, f.PT - 300},
            {XL, f.PT, XL, XR, f.PT, YT, KX, f.PT - 300},
            {XR, f.PT, XR, f.PR, f.PT, f.PB, KX + KL, f.PT - 300},
            {XL, YB, XL, XR, YB, f.PB, KX, f.PB + 100},
        };
        const std::vector<arrays::PlacedSpeaker> speakers = pg.Speakers(store::ShapeCore);
        for (int a = 0; a < 4; ++a) LayOutCoreArea(pg, plan, a, subs[a], places[a], speakers);
    });
    // the pen the page leaves for the next one
    p.SetDrawWidth(1);
    p.SetDrawStyle(platform::DrawStyle::Solid);
}

Messages PrintCoreArray(Printer& prn, const PlanData& data, int16_t zone)
{
    return RunPlanPage(prn, data, zone, CorePage);
}

} // namespace plans
