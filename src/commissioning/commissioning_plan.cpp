/*
 * Draws a zone's plan in the Commissioning window and turns a click on that plan into a location's
 * position. DrawLocationsPlan clears the surface and sets one foot equal on both axes, with a
 * margin around the room. It draws the outline and the designer's plan items, crosses out deleted
 * speakers, and marks each placed location of the zone, drawing the selected one last so it lies
 * on top. PositionOfClick takes a point already in the plan's feet, rounds it to 0.1 ft and
 * accepts it only inside the room. Both functions first ask ZoneHasPlan.
 */
#include "commissioning/commissioning_plan.h"

#include "arrays/plan_drawing.h"
#include "arrays/deletion_rules.h"
#include "arrays/plan_geometry.h"
#include "units/quantities.h"

#include <algorithm>
#include <cmath>

namespace commissioning {

namespace {

// In pixels; it is multiplied by pixelFt to get feet, so a mark keeps its screen size however
// large the room is.
constexpr double MarkPixels = 4;  // half size of a location's mark
constexpr float DeletionReachFt = 0.5f;   // as the prediction finds a deleted speaker
const QColor DeletedColour(255, 0, 0);
const QColor MarkColour(0, 110, 200);
const QColor CurrentColour(220, 0, 0);

// Rounds to the nearest tenth: 18.14 gives 18.1. A small negative such as -0.04 gives -0.0, which
// compares equal to 0.0 and so comes back as +0.
double RoundTenth(double v)
{
    const double r = std::round(v * 10.0) / 10.0;
    return r == 0.0 ? 0.0 : r;  // never -0
}

} // namespace

bool ZoneHasPlan(const store::ProjectRecord& project, int zone)
{
    // The zone is range-checked before RoomLeng and RoomWidth are indexed, so zone 0 or one past
    // MaxZones gives false without reading the arrays.
    return zone >= 1 && zone <= store::MaxZones && project.RoomLeng[zone] > 0 && project.RoomWidth[zone] > 0;
}

void DrawLocationsPlan(platform::Drawing& d, const store::ProjectRecord& project, const Commissioning& c, int zone,
                       int current)
{
    d.Cls();
    // Twips are set first so that the note below is placed in twips when there is no room to scale
    // to.
    d.ScaleTwips();
    if (!ZoneHasPlan(project, zone)) {
        d.PrintAt(150, 150, QStringLiteral("The zone has no room drawn; type the positions in ")
                                + units::Formatter::Of(project).unitWord() + QStringLiteral("."));
        return;
    }
    const arrays::PlanValues pv = arrays::PlanValuesOf(project, zone);
    const double L = pv.RoomLeng, W = pv.RoomWidth;
    // A margin of 4% of the longer side: a 50 by 30 ft room gives 2 ft, so the user scale runs
    // from -2, -2 to 52, 32.
    const double margin = std::max(L, W) * 0.04;
    d.ScaleUniform(-margin, -margin, L + margin, W + margin);
    // Feet per screen pixel: the scale's width in feet times twips per pixel, divided by the
    // surface's width in twips.
    const double pixelFt = d.ScaleWidth() * platform::TwipsPerPixel / d.TwipsWidth();

    // The room's outline, then the plan as the designer draws it.
    d.SetDrawWidth(1);
    d.Box(0, 0, L, W, arrays::ArrayLineColour());
    const arrays::PlanGeometry plan = arrays::ZonePlan(project, zone, pv, 0);
    arrays::PlanStyle style;
    // Symbols are never smaller than two pixels; otherwise they are a sixtieth of the shorter
    // side, 0.5 ft in a 60 by 30 ft room.
    style.symbolScale = float(std::max(2.0 * pixelFt, std::min(L, W) / 60.0));
    arrays::DrawPlanItems(d, plan, style, arrays::ZonePlanLayers(project, zone));
    // A deleted speaker is crossed out, as the designer shows it: no
    // location is measured against a speaker that is not there.
    const double cross = 1.5 * style.symbolScale;
    d.SetDrawWidth(2);
    for (std::size_t k = 0; k < plan.items.size(); ++k) {
        if (!plan.isSymbol(k)) continue;
        const arrays::PlanItem& it = plan.items[k];
        // A symbol counts as a deleted speaker when one lies within DeletionReachFt of its point.
        if (!arrays::IsDeletedSpkr(project, zone, it.x1, it.y1, DeletionReachFt)) continue;
        d.Line(it.x1 - cross, it.y1 - cross, it.x1 + cross, it.y1 + cross, DeletedColour);
        d.Line(it.x1 - cross, it.y1 + cross, it.x1 + cross, it.y1 - cross, DeletedColour);
    }

    // The locations: a diamond round a dot at the point, the selected one
    // last, larger and red.
    const double a = MarkPixels * pixelFt;
    auto mark = [&](const Location& l, const QColor& colour, double size) {
        const double x = l.xFt, y = l.yFt;
        d.SetDrawWidth(2);
        d.Line(x - size, y, x, y - size, colour);
        d.Line(x, y - size, x + size, y, colour);
        d.Line(x + size, y, x, y + size, colour);
        d.Line(x, y + size, x - size, y, colour);
        d.SetDrawWidth(1);
        d.FilledBox(x - pixelFt, y - pixelFt, x + pixelFt, y + pixelFt, colour);  // the very point
        d.SetForeColor(colour);
        d.PrintAt(x + size * 1.5, y - size * 1.5, l.name);
        d.SetForeColor(QColor(0, 0, 0));
    };
    // Locations of other zones, those not yet placed, and the selected one are skipped here; the
    // selected one is drawn after the loop so nothing covers it.
    for (int i = 0; i < int(c.locations.size()); ++i) {
        const Location& l = c.locations[size_t(i)];
        if (l.zone == zone && l.located && i != current) mark(l, MarkColour, a);
    }
    // The bounds check makes -1, or an index past the list, draw no highlight.
    if (current >= 0 && current < int(c.locations.size())) {
        const Location& l = c.locations[size_t(current)];
        if (l.zone == zone && l.located) mark(l, CurrentColour, 1.5 * a);
    }
}

PlanClick PositionOfClick(const store::ProjectRecord& project, int zone, double xFt, double yFt)
{
    PlanClick out;
    if (!ZoneHasPlan(project, zone)) {
        out.message = QStringLiteral("The zone has no room drawn; type the position in ")
                      + units::Formatter::Of(project).unitWord() + QStringLiteral(".");
        return out;
    }
    // The rounding comes before the range test. In a 50 ft room a click at 50.04 becomes 50.0 and
    // is kept, while 50.06 becomes 50.1 and is refused. A NaN fails every comparison and is
    // refused too.
    const double x = RoundTenth(xFt), y = RoundTenth(yFt);
    if (!(x >= 0 && y >= 0 && x <= project.RoomLeng[zone] && y <= project.RoomWidth[zone])) {
        out.message = QStringLiteral("The point clicked is outside the room.");
        return out;
    }
    out.ok = true;
    out.xFt = x;
    out.yFt = y;
    return out;
}

} // namespace commissioning
