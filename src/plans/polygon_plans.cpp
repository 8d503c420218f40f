// The room of any outline: its walls and holes drawn to the plan's scale,
// the speakers of its clipped grid, the grid and edge distance in the table.
#include <QRectF>

#include "arrays/outline_array.h"
#include "arrays/sub_arrays.h"
#include "plans/plan_printouts.h"
#include "platform/numbers.h"
#include "store/room_outline.h"

namespace plans {

using platform::Printer;

// Prints header, dimension lines, table and plan; when the outline is missing or OutlineFault
// finds a fault, the sizes print as zero and the plan holds no walls or speakers.
void PolygonPage(PlanPage& pg)
{
    Printer& p = pg.p;
    const store::RoomOutline* o = store::ZoneOutline(pg.wk, pg.z);
    // Every later dereference of o is guarded by this flag.
    const bool sound = o && store::OutlineFault(*o, true).isEmpty();
    const arrays::SubArray a = arrays::GetSub(pg.wk, pg.z, arrays::SubId::A);
    const units::Formatter say = pg.Say();
    pg.Frame();
    pg.Title();
    pg.ProjectLine(false);
    pg.BodyFont();
    // the room's exact size: the outline's bounding box and its floor area
    const QRectF box = sound ? store::OutlineBounds(*o) : QRectF();
    const double area = sound ? store::OutlineArea(*o) : 0.0;
    p.SetCurrentX(2000);
    p.SetCurrentY(1800);
    p.Print(QStringLiteral("OVERALL DIMENSIONS: Length: ") + pg.TenthFt(box.width()) + QStringLiteral("  Width: ")
            + pg.TenthFt(box.height()) + QStringLiteral(".  Actual Area:")
            + say.area(units::Area::SquareFeet(platform::RoundHalfEven(area)), {units::Digits::Spaced, "", " sq ft"}));
    const int corners = sound ? int(o->corners.size()) : 0;
    const int holes = sound ? int(o->holes.size()) : 0;
    p.SetCurrentX(2000);
    p.SetCurrentY(2050);
    // One hole reads "hole"; zero or two and more read "holes".
    p.Print(QStringLiteral("ROOM OUTLINE: %1 corners, %2 %3.  Edge distance: ")
                .arg(corners)
                .arg(holes)
                .arg(holes == 1 ? QStringLiteral("hole") : QStringLiteral("holes"))
            + pg.TenthFt(arrays::OutlineEdgeDistance(a)) + QStringLiteral(" from every wall."));
    pg.Headings({{2000, QStringLiteral("DIRECTION")},
                 {3800, QStringLiteral("DIMENSION")},
                 {5200, QStringLiteral("GRID ROWS")},
                 {7000, QStringLiteral("SPEAKER SPACING")},
                 {9000, QStringLiteral("END SPACING")}},
                2350);
    pg.Rule(1000, 2600);
    // Length and Width show the bounding box's width and height, not a wall's length.
    pg.Row(2850, {{2000, QStringLiteral("Length")}, {3800, pg.TenthFt(box.width())}, {5200, Fmt(a.LengCount, "##0")},
                  {7000, pg.WholeFt(a.LengSpacing)}, {9000, pg.TenthFt(a.LengEnd)}});
    pg.Row(3100, {{2000, QStringLiteral("Width")}, {3800, pg.TenthFt(box.height())}, {5200, Fmt(a.WidthCount, "##0")},
                  {7000, pg.WholeFt(a.WidthSpacing)}, {9000, pg.TenthFt(a.WidthEnd)}});
    pg.ZoneTexts(3400, 2000, 3800, 7000);

    using arrays::PlanItemKind;
    PagePlan plan(pg.Frame9000());
    const PlanFrame& f = plan.f;
    pg.DrawPlan(plan, platform::DrawStyle::Solid, [&] {
        if (!sound) return;
        for (const auto& [from, to] : store::OutlineWalls(*o))
            plan.Add(PlanItemKind::Diagonal, f.X(from.x()), f.Y(from.y()), f.X(to.x()), f.Y(to.y()));
        // The grid of sub-array A clipped to the outline, capped at MaxArraySpkrs speakers.
        const arrays::OutlineSpeakers clip = arrays::ClipGrid(*o, a, std::size_t(arrays::MaxArraySpkrs));
        // Read by the speaker's index below, so it must have an entry for each clipped speaker.
        const std::vector<bool> perimeter = arrays::PerimeterOf(clip);
        // Each speaker's symbol depends on whether it is on the perimeter.
        for (std::size_t k = 0; k < clip.speakers.size(); ++k)
            pg.Speaker(plan, f.X(clip.speakers[k].x), f.Y(clip.speakers[k].y),
                       arrays::SpeakerSymbol(pg.wk, pg.z, perimeter[k]));
    });
    // Leaves the draw width at 1 for what prints next.
    p.SetDrawWidth(1);
}

Messages PrintPolygonArray(Printer& prn, const PlanData& data, int16_t zone)
{
    // The page runs through RunPlanPage, whose messages are returned.
    return RunPlanPage(prn, data, zone, PolygonPage);
}

} // namespace plans
