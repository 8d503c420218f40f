/*
 * Turns one page of a floor plan into drawable zones and draws them through a Drawing.
 * FloorViewPages lists the pages worth showing, and BuildFloorView gathers each room placed on a
 * page with its size, label, channel colour, placement transform and speaker plan. FitView, ZoomAt
 * and PanBy keep a ViewMap between page units and the screen area. DrawFloorItems paints the zones
 * and the rack with a FloorStyle, and ZoneAt finds the room under a plan point.
 */
#include "floorplan/floor_view.h"

#include "arrays/outline_array.h"
#include "store/room_outline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <vector>

#include "store/codes.h"

namespace floorplan {

using arrays::PlanItemKind;
using platform::Drawing;
using platform::FillStyle;

QColor ChannelColour(int channel)
{
    // eight colours far apart, dark enough to read over a lightened plan
    static const QColor colours[] = {
        QColor(128, 128, 128),  // no channel
        QColor(0, 70, 200),   QColor(200, 30, 30),  QColor(0, 140, 60),  QColor(200, 110, 0),
        QColor(130, 40, 170), QColor(0, 140, 150),  QColor(170, 20, 120), QColor(110, 90, 20),
    };
    // Any channel outside 1..MaxGenChans, including 0 for no channel, takes the grey at index 0.
    if (channel < 1 || channel > store::MaxGenChans) return colours[0];
    return colours[channel];
}

std::vector<int> FloorViewPages(const PlanRecord& plan, int pageCount)
{
    // The set drops duplicates and sorts the pages. Example: plan page 2, zones on 0 and 2, rack
    // on 5, pageCount 4 gives {0, 2}.
    std::set<int> pages{plan.page};
    for (const auto& [zone, place] : plan.zones) pages.insert(place.page);
    if (plan.rack) pages.insert(plan.rack->page);
    std::vector<int> out;
    for (int p : pages)
        if (p >= 0 && p < pageCount) out.push_back(p);
    return out;
}

FloorView BuildFloorView(const store::ProjectRecord& prj, const PlanRecord& plan, int page, QSizeF pageUnits)
{
    FloorView v;
    v.page = page;
    v.pageUnits = pageUnits;
    v.feetPerUnit = plan.feetPerUnit;
    // A scale that is zero, negative or NaN yields a view with no zones, channels or rack.
    if (!(plan.feetPerUnit > 0)) return v;
    std::set<int> channels;
    for (const auto& [zone, place] : plan.zones) {
        // Rooms on other pages, zone numbers outside 1..MaxZones and rooms under a foot in either
        // size are skipped.
        if (place.page != page || zone < 1 || zone > store::MaxZones) continue;
        const double L = prj.RoomLeng[zone], W = prj.RoomWidth[zone];
        if (L < 1 || W < 1) continue;
        FloorZone fz;
        fz.zone = zone;
        fz.length = L;
        fz.width = W;
        const QString name = prj.ZoneDescriptor[zone].simplified();
        fz.label = name.isEmpty() ? QString::number(zone) : QString::number(zone) + QLatin1Char(' ') + name;
        fz.channel = prj.ZoneChan[zone];
        fz.colour = ChannelColour(fz.channel);
        fz.toPlan = RoomToPlan(place, plan.feetPerUnit);
        fz.bounds = RoomOnPlan(place, plan.feetPerUnit, L, W);
        const arrays::PlanValues pv = arrays::PlanValuesOf(prj, zone);
        fz.polygon = prj.RoomShape[zone] == store::ShapePolygon;
        try {
            // the array as the project holds it; speakers only when it has some
            if (prj.ZoneSpkrCount[zone] > 0 || prj.ZoneArraySpkrs[zone] > 0)
                fz.plan = arrays::ZonePlan(prj, zone, pv, prj.WiringStyle);
            else
                fz.plan = arrays::ZoneOutlinePlan(prj, zone, pv);
        } catch (const std::exception&) {
            // If building the full plan throws, the outline alone is tried, and then an empty
            // plan. One bad zone never stops the rest of the view.
            try {
                fz.plan = arrays::ZoneOutlinePlan(prj, zone, pv);
            } catch (const std::exception&) {
                fz.plan = {};
            }
        }
        arrays::PlanLayerRequest floor;
        floor.surface = arrays::PlanLayerRequest::Surface::Floor;
        fz.layers = arrays::ZonePlanLayers(prj, zone, floor);
        // Only channels 1 to 8 reach the view's channel list, which the set keeps sorted and
        // unique.
        if (fz.channel >= 1 && fz.channel <= 8) channels.insert(fz.channel);
        v.zones.push_back(std::move(fz));
    }
    if (plan.rack && plan.rack->page == page) v.rack = plan.rack->origin;
    v.channels.assign(channels.begin(), channels.end());
    return v;
}

ViewMap FitView(QSizeF pageUnits, const QRectF& area)
{
    ViewMap m;
    if (!(pageUnits.width() > 0) || !(pageUnits.height() > 0) || area.isEmpty()) return m;
    // The smaller ratio fits the whole page, and the offset centres it. Example: page 100x50 in
    // area 400x400 gives scale min(4, 8) = 4 and offset (200,200) - (200,100) = (0,100).
    m.scale = std::min(area.width() / pageUnits.width(), area.height() / pageUnits.height());
    m.offset = area.center() - QPointF(pageUnits.width(), pageUnits.height()) * m.scale / 2;
    return m;
}

ViewMap ZoomAt(const ViewMap& m, double factor, QPointF at, QSizeF pageUnits, const QRectF& area)
{
    // A non-positive, NaN or infinite factor leaves the view unchanged.
    if (!(factor > 0) || !std::isfinite(factor)) return m;
    const double fit = FitView(pageUnits, area).scale;
    // The upper bound is never below the fit scale, so a full-page fit is always reachable.
    const double lo = fit * MinZoomOfFit, hi = std::max(fit, MaxPixelsPerUnit);
    const double scale = std::clamp(m.scale * factor, lo, hi);
    const QPointF planAt = m.Unmap(at);
    ViewMap z;
    z.scale = scale;
    // This offset maps the plan point under the cursor back to the same screen point, so zooming
    // happens around the cursor.
    z.offset = at - planAt * scale;
    // A zero pan re-applies the keep-in-view rule after the scale change.
    return PanBy(z, QPointF(0, 0), pageUnits, area);
}

ViewMap PanBy(const ViewMap& m, QPointF delta, QSizeF pageUnits, const QRectF& area)
{
    ViewMap p = m;
    p.offset += delta;
    // A pan that would make the offset infinite or NaN is refused, and the old map is returned.
    if (!std::isfinite(p.offset.x()) || !std::isfinite(p.offset.y())) return m;
    // what must stay in view along each axis
    const QRectF page = p.Map(QRectF(QPointF(0, 0), pageUnits));
    // A quarter of the smaller of area and page size must stay visible on each axis. Example: area
    // 400 wide and page 800 wide gives keepX 100, so the page's right edge cannot go left of
    // area.left + 100.
    const double keepX = std::min(area.width(), page.width()) / 4, keepY = std::min(area.height(), page.height()) / 4;
    double dx = 0, dy = 0;
    if (page.right() < area.left() + keepX) dx = area.left() + keepX - page.right();
    if (page.left() > area.right() - keepX) dx = area.right() - keepX - page.left();
    if (page.bottom() < area.top() + keepY) dy = area.top() + keepY - page.bottom();
    if (page.top() > area.bottom() - keepY) dy = area.bottom() - keepY - page.top();
    p.offset += QPointF(dx, dy);
    return p;
}

// 120 is one wheel notch, so one notch forward zooms by 1.25 and one notch back by 0.8.
double WheelFactor(int angleDelta) { return std::pow(1.25, double(angleDelta) / 120.0); }

FloorStyle ScreenFloorStyle() { return FloorStyle{}; }

FloorStyle PaperFloorStyle()
{
    FloorStyle s;
    s.minSymbol = 15;  // a pixel of the screen
    s.labelPoints = 7;
    s.outlineWidth = 2;
    return s;
}

QPointF LabelPlace(const QRectF& room, const QSizeF& label, const std::vector<QRectF>& symbols, double gap)
{
    const double w = label.width(), h = label.height();
    const double cx = room.center().x() - w / 2;
    // the middle of the room, under its top wall, over its bottom wall, then
    // outside it above and below: the first place clear of every speaker
    const QPointF places[] = {
        {cx, room.center().y() - h / 2},
        {cx, room.top() + gap},
        {cx, room.bottom() - gap - h},
        {cx, room.top() - gap - h},
        {cx, room.bottom() + gap},
    };
    for (const QPointF& p : places) {
        const QRectF box(p, label);
        const bool inside = room.contains(box);
        const bool outside = !room.intersects(box);
        // A box that straddles a wall is never used.
        if (!inside && !outside) continue;  // across a wall
        bool clear = true;
        for (const QRectF& s : symbols) clear = clear && !box.intersects(s);
        if (clear) return p;
    }
    // When no place is clear, the label goes above the room even if it covers a speaker.
    return places[3];
}

namespace {

void drawZone(Drawing& d, const FloorZone& z, const ViewMap& m, const FloorStyle& style)
{
    auto at = [&](double x, double y) { return m.Map(z.toPlan.map(QPointF(x, y))); };
    auto line = [&](double x1, double y1, double x2, double y2) {
        const QPointF a = at(x1, y1), b = at(x2, y2);
        d.Line(a.x(), a.y(), b.x(), b.y(), z.colour);
    };
    // Blends the zone colour three quarters toward white. Example: (0, 70, 200) becomes (191, 208,
    // 241).
    const QColor fill(z.colour.red() / 4 + 191, z.colour.green() / 4 + 191, z.colour.blue() / 4 + 191);
    // surface units a foot of the room
    const double footUnits = m.scale * std::hypot(z.toPlan.m11(), z.toPlan.m12());
    // Symbols never shrink below minSymbol, however far out the view is zoomed.
    const double r = std::max(style.minSymbol, style.symbolFeet * footUnits);

    // the layers in room feet through the placement; a turned room maps both
    // coordinates together (PlanTransform::At)
    arrays::PlanTransform t;
    // An unturned room maps x and y separately. A turned one must map both coordinates together
    // through the point function.
    if (z.toPlan.m12() == 0 && z.toPlan.m21() == 0) {
        t.x = [&](double feet) { return at(feet, 0).x(); };
        t.y = [&](double feet) { return at(0, feet).y(); };
    } else {
        t.point = at;
    }
    for (const arrays::PlanLayer& layer : z.layers.under) layer(d, t);
    // Layers may change the draw width, so it is reset before the items are drawn.
    if (!z.layers.under.empty()) d.SetDrawWidth(1);

    d.SetFillStyle(FillStyle::Transparent);
    d.SetDrawStyle(platform::DrawStyle::Solid);
    // Each case restores the transparent fill and width 1 it changes, so later items start from
    // the same state.
    for (const arrays::PlanItem& it : z.plan.items) {
        switch (it.kind) {
        case PlanItemKind::ExclArea: {
            const QRectF box = QRectF(at(it.x1, it.y1), at(it.x2, it.y2)).normalized();
            d.FilledBox(box.left(), box.top(), box.right(), box.bottom(), fill);
            d.Box(box.left(), box.top(), box.right(), box.bottom(), z.colour);
            break;
        }
        case PlanItemKind::Diagonal:
            d.SetDrawWidth(style.outlineWidth);
            line(it.x1, it.y1, it.x2, it.y2);
            d.SetDrawWidth(1);
            break;
        case PlanItemKind::Wire:
        case PlanItemKind::Hatch: line(it.x1, it.y1, it.x2, it.y2); break;
        case PlanItemKind::Circle:
        case PlanItemKind::Square: {
            const QPointF c = at(it.x1, it.y1);
            d.SetFillStyle(FillStyle::Solid);
            d.SetFillColor(z.colour);
            if (it.kind == PlanItemKind::Circle) d.Circle(c.x(), c.y(), r, z.colour);
            else d.FilledBox(c.x() - r, c.y() - r, c.x() + r, c.y() + r, z.colour);
            d.SetFillStyle(FillStyle::Transparent);
            break;
        }
        case PlanItemKind::DeletionMark: {
            const QPointF c = at(it.x1, it.y1);
            d.Line(c.x() - r, c.y() - r, c.x() + r, c.y() + r, z.colour);
            d.Line(c.x() - r, c.y() + r, c.x() + r, c.y() - r, z.colour);
            break;
        }
        default: break;  // the printed plans' own items
        }
    }
    if (!z.layers.over.empty()) {
        for (const arrays::PlanLayer& layer : z.layers.over) layer(d, t);
        d.SetFillStyle(FillStyle::Transparent);
        d.SetDrawStyle(platform::DrawStyle::Solid);
        // Over layers may leave any fill, style or width, so all three are reset before the
        // outline.
        d.SetDrawWidth(1);
    }

    // the room's outline over its items
    const QRectF room = m.Map(z.bounds);
    // Polygon rooms get no bounding box, since that box is not their shape.
    if (!z.polygon) {
        d.SetDrawWidth(style.outlineWidth);
        d.Box(room.left(), room.top(), room.right(), room.bottom(), z.colour);
        d.SetDrawWidth(1);
    }

    d.SetFontBold(true);
    d.SetFontSize(style.labelPoints);
    d.SetForeColor(z.colour);
    const double w = d.TextWidth(z.label), h = d.TextHeight(z.label);
    std::vector<QRectF> symbols;
    // The speaker symbols' screen boxes let LabelPlace keep the label off them.
    for (const arrays::PlanItem& it : z.plan.items)
        if (it.kind == PlanItemKind::Circle || it.kind == PlanItemKind::Square) {
            const QPointF c = at(it.x1, it.y1);
            symbols.emplace_back(c.x() - r, c.y() - r, 2 * r, 2 * r);
        }
    // The gap is twice the outline width plus one, so the label clears the thick wall line.
    const QPointF label = LabelPlace(room, QSizeF(w, h), symbols, style.outlineWidth * 2.0 + 1);
    d.PrintAt(label.x(), label.y(), z.label);
    d.SetForeColor(Qt::black);
    d.SetFontBold(false);
}

} // namespace

void DrawFloorItems(Drawing& d, const FloorView& v, const ViewMap& m, const FloorStyle& style)
{
    for (const FloorZone& z : v.zones) drawZone(d, z, m, style);
    if (v.rack) {
        const QPointF c = m.Map(*v.rack);
        // The rack square's half-size is twice the symbol minimum, and at least 4.
        const double s = std::max(style.minSymbol * 2, 4.0);
        d.SetFillStyle(FillStyle::Solid);
        d.SetFillColor(Qt::black);
        d.FilledBox(c.x() - s, c.y() - s, c.x() + s, c.y() + s, QColor(Qt::black));
        d.SetFillStyle(FillStyle::Transparent);
        d.SetFontBold(true);
        d.SetFontSize(style.labelPoints);
        d.SetForeColor(Qt::black);
        const QString rack = QStringLiteral("RACK");
        d.PrintAt(c.x() + s * 1.5, c.y() - d.TextHeight(rack) / 2, rack);
        d.SetFontBold(false);
    }
    // Restores a neutral drawing state for whatever the caller draws next.
    d.SetFillStyle(FillStyle::Transparent);
    d.SetDrawWidth(1);
    d.SetForeColor(Qt::black);
}

int ZoneAt(const FloorView& v, QPointF planPoint)
{
    int found = 0;
    // The last zone containing the point wins, which is the one drawn last and so on top. The
    // result is 0 when no room contains it.
    for (const FloorZone& z : v.zones)
        if (z.bounds.contains(planPoint)) found = z.zone;
    return found;
}

}  // namespace floorplan
