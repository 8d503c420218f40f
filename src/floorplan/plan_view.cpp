/*
 * Supplies what the plan windows and printouts draw for a zone: the tile cache kept in the
 * session, the greyed room picture laid under an array, and the array, walls and click marks drawn
 * in plan units. FloorPlanLayers chooses by surface. The screen goes through UnderLayer, which
 * checks the plan, scale, zone place and room size before it asks for a kept picture, either at
 * once or later when a ready callback is given. Paper goes to PrintedUnderlay. DrawArrayOnPlan
 * maps every item from room feet to plan units through RoomToPlan and gives back the caller's fill
 * style when it is done.
 */
#include "floorplan/plan_view.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

#include "arrays/outline_array.h"
#include "floorplan/floor_view.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_tiles.h"
#include "floorplan/plan_underlay.h"
#include "store/codes.h"
#include "store/session.h"

namespace floorplan {

namespace {

// The session's part: the tiles of the open plans.
struct OpenPlanPart {
    std::shared_ptr<TileCache> tiles;
    // Equality compares the shared pointer, so two parts are equal only when they hold the very
    // same cache object, not caches with the same contents.
    bool operator==(const OpenPlanPart& o) const { return tiles == o.tiles; }
};

OpenPlanPart& tilesPart() { return store::Ses().Part<OpenPlanPart>(); }

QRectF normalised(QPointF a, QPointF b) { return QRectF(a, b).normalized(); }

}  // namespace

TileCache& PlanTiles()
{
    OpenPlanPart& p = tilesPart();
    // The cache is made on first use, so a fresh session holds no cache until something asks for
    // tiles.
    if (!p.tiles) p.tiles = std::make_shared<TileCache>();
    return *p.tiles;
}

arrays::PlanLayer UnderLayer(const store::ProjectRecord& wk, int z, QSize pixels, std::function<void()> ready)
{
    const std::optional<PlanRecord> plan = PlanOf(wk);
    // Written as !(x > 0) so that a NaN or zero scale is refused as well as a negative one; the
    // zone index is range-checked before it is used as a key.
    if (!plan || !(plan->feetPerUnit > 0) || z < 0 || z > store::MaxZones) return {};
    const auto at = plan->zones.find(z);
    if (at == plan->zones.end()) return {};
    const arrays::PlanValues room = arrays::PlanValuesOf(wk, z);
    // A room with no positive length or width has nothing to cover, so it gets no layer rather
    // than a zero-sized picture.
    if (!(room.RoomLeng > 0) || !(room.RoomWidth > 0)) return {};
    std::shared_ptr<const PlanFile> file = OpenedPlan(*plan);
    if (!file) return {};
    // With `ready` the picture may be null now, while it is drawn off the window's thread; the
    // empty layer returned below is replaced when the window redraws after `ready` runs.
    const QImage picture =
        ready ? KeptRoomUnderlayLater(file, at->second, plan->feetPerUnit, room.RoomLeng, room.RoomWidth, pixels,
                                      std::move(ready))
              : KeptRoomUnderlay(*file, at->second, plan->feetPerUnit, room.RoomLeng, room.RoomWidth, pixels);
    // A null picture (room off its page, unknown scale, picture too large, or not drawn yet) gives
    // the empty layer, whose function is unset.
    if (picture.isNull()) return {};
    return RoomPictureLayer(picture, room.RoomLeng, room.RoomWidth);
}

arrays::PlanLayers FloorPlanLayers(const store::ProjectRecord& wk, int z, const arrays::PlanLayerRequest& request)
{
    using Surface = arrays::PlanLayerRequest::Surface;
    arrays::PlanLayers layers;
    if (request.surface == Surface::Screen) {
        // An empty pixel size gives no layers at all, before any plan is looked up.
        if (request.pixels.isEmpty()) return layers;
        if (arrays::PlanLayer under = UnderLayer(wk, z, request.pixels, request.ready))
            layers.under.push_back(std::move(under));
    } else if (request.surface == Surface::Paper) {
        if (std::optional<arrays::PlanLayer> under = PrintedUnderlay(wk, z)) layers.under.push_back(std::move(*under));
    }
    // A surface that is neither Screen nor Paper falls through to an empty set of layers.
    return layers;
}

QColor ZoneColour(const store::ProjectRecord& wk, int z)
{
    // An out-of-range zone takes channel 0's colour instead of indexing ZoneChan.
    if (z < 0 || z > store::MaxZones) return ChannelColour(0);
    return ChannelColour(wk.ZoneChan[z]);
}

arrays::PlanGeometry ZoneWallsOnPlan(const store::ProjectRecord& wk, int z)
{
    // Only polygon rooms have walls here; every other shape returns empty geometry, so
    // DrawArrayOnPlan draws its bounding box instead.
    if (z < 0 || z > store::MaxZones || wk.RoomShape[z] != store::ShapePolygon) return {};
    return arrays::ZoneOutlinePlan(wk, z, arrays::PlanValuesOf(wk, z));
}

void DrawArrayOnPlan(platform::Drawing& d, const arrays::PlanGeometry& g, const arrays::PlanValues& room,
                     const Placement& place, double feetPerUnit, double symbolFeet, const QColor& colour,
                     const arrays::PlanGeometry& walls)
{
    // Without a positive scale and room size the transform and symbol radius would be meaningless,
    // so nothing is drawn.
    if (!(feetPerUnit > 0) || !(room.RoomLeng > 0) || !(room.RoomWidth > 0)) return;
    const QTransform t = RoomToPlan(place, feetPerUnit);
    // The symbol size goes from feet to plan units: symbolFeet 0.5 with feetPerUnit 0.25 gives r =
    // 2 units.
    const double r = symbolFeet / feetPerUnit;
    // The caller's fill style is saved here and restored at the end; the draw width is left at 1
    // instead.
    const auto fill = d.FillStyle();
    d.SetFillStyle(platform::FillStyle::Transparent);
    d.SetDrawWidth(2);
    if (walls.items.empty()) {
        const QRectF outline = RoomOnPlan(place, feetPerUnit, room.RoomLeng, room.RoomWidth);
        d.Box(outline.left(), outline.top(), outline.right(), outline.bottom(), colour);
    }
    // the room's own walls, also while it has no array (the array's plan
    // draws them again over them)
    for (const arrays::PlanItem& it : walls.items) {
        const QPointF a = t.map(QPointF(it.x1, it.y1)), b = t.map(QPointF(it.x2, it.y2));
        d.Line(a.x(), a.y(), b.x(), b.y(), colour);
    }
    for (const arrays::PlanItem& it : g.items) {
        const QPointF a = t.map(QPointF(it.x1, it.y1)), b = t.map(QPointF(it.x2, it.y2));
        switch (it.kind) {
        case arrays::PlanItemKind::ExclArea: {
            // The transform may turn or mirror the room, so the mapped corners are put back in
            // order before a box is drawn.
            const QRectF box = normalised(a, b);
            d.Box(box.left(), box.top(), box.right(), box.bottom(), colour);
            break;
        }
        case arrays::PlanItemKind::Diagonal:
            d.Line(a.x(), a.y(), b.x(), b.y(), colour);
            break;
        case arrays::PlanItemKind::Wire:
        case arrays::PlanItemKind::Hatch:
            // Wires and hatching are drawn thinner, and width 2 is set back for the items after
            // them.
            d.SetDrawWidth(1);
            d.Line(a.x(), a.y(), b.x(), b.y(), colour);
            d.SetDrawWidth(2);
            break;
        case arrays::PlanItemKind::Circle:
            // The circle is filled white so that it hides the wiring beneath it, then fills go
            // back to transparent for the items that follow.
            d.SetFillStyle(platform::FillStyle::Solid);
            d.SetFillColor(Qt::white);
            d.Circle(a.x(), a.y(), r, colour);
            d.SetFillStyle(platform::FillStyle::Transparent);
            break;
        case arrays::PlanItemKind::Square:
            d.FilledBox(a.x() - r, a.y() - r, a.x() + r, a.y() + r, colour);
            break;
        case arrays::PlanItemKind::DeletionMark:
            d.Line(a.x() - r, a.y() - r, a.x() + r, a.y() + r, arrays::DeletionColour());
            d.Line(a.x() - r, a.y() + r, a.x() + r, a.y() - r, arrays::DeletionColour());
            break;
        default:
            break;  // the printed plans' own items
        }
    }
    d.SetDrawWidth(1);
    d.SetFillStyle(fill);
}

void DrawClickMarks(platform::Drawing& d, const std::vector<QPointF>& points, double half, bool joined,
                    const QColor& colour)
{
    d.SetDrawWidth(2);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QPointF p = points[k];
        d.Line(p.x() - half, p.y(), p.x() + half, p.y(), colour);
        d.Line(p.x(), p.y() - half, p.x(), p.y() + half, colour);
        // With `joined`, each point after the first is linked to the one before it, tracing the
        // clicks in order.
        if (joined && k > 0) d.Line(points[k - 1].x(), points[k - 1].y(), p.x(), p.y(), colour);
    }
    d.SetDrawWidth(1);
}

}  // namespace floorplan
