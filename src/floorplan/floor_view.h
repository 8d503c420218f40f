#pragma once
// The floor view: one page of the project's plan with every zone placed on
// it. Built from the project (its PLAN section and the zones' arrays) and
// drawn on any surface: the floor view window's picture, a printed page, a
// recording surface in tests.
//
//   const floorplan::FloorView v = floorplan::BuildFloorView(store::Prj(), *plan, page, file->PageUnits(page));
//   const floorplan::ViewMap m = floorplan::FitView(v.pageUnits, QRectF(0, 0, 800, 600));
//   floorplan::DrawFloorItems(surface, v, m, floorplan::ScreenFloorStyle());
//
// Each zone placed on the page (PLAN.ZONE) is drawn as the designer draws
// its array (arrays::ZonePlan), mapped from room feet onto the plan by its
// placement and the plan's scale: the room's outline, the excluded area or
// diagonal, the wiring and the speakers, in the colour of its generator
// channel, with its number and name at the room's centre; the zone's plan
// layers (a capability's drawing, registered once) under and over it, as on
// the designer and the printed plans. The rack's place,
// when set on this page, is a filled square with "RACK" beside it.
//
// The map from plan units to the surface is a scale and an offset (the
// plan is never turned on the surface); zooming keeps the point under the
// pointer in place, within the limits MinZoomOfFit and MaxPixelsPerUnit.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

#include "arrays/plan_drawing.h"
#include "arrays/plan_geometry.h"
#include "floorplan/plan_record.h"
#include "platform/drawing.h"
#include "store/store.h"

namespace floorplan {

// The colour of generator channel `channel` (1 to 8); grey for a zone on
// no channel (0) or one out of range. Zones are drawn in it wherever they
// lie over the plan: the floor view and the Floor Plan window.
QColor ChannelColour(int channel);

struct FloorZone {
    int zone = 0;
    QString label;            // "3 Open Office" (number and name)
    int channel = 0;
    QColor colour;
    arrays::PlanGeometry plan;  // in room feet
    double length = 0, width = 0;  // the room, feet
    QTransform toPlan;        // room feet -> plan units
    QRectF bounds;            // the room on the plan, plan units
    // The zone's plan layers (arrays::ZonePlanLayers, asked as the floor
    // view): drawn under and over its items, through the placement.
    arrays::PlanLayers layers;
    bool polygon = false;     // a room of any outline: its walls are its plan's, no box around it
};

struct FloorView {
    int page = 0;
    QSizeF pageUnits;
    double feetPerUnit = 0;
    std::vector<FloorZone> zones;     // by zone number
    std::optional<QPointF> rack;      // plan units
    std::vector<int> channels;        // the channels its zones use, ascending
};

// The pages the floor view offers: the plan's first page and every page a
// zone or the rack is placed on, ascending, each once; only pages in
// 0..pageCount-1.
std::vector<int> FloorViewPages(const PlanRecord& plan, int pageCount);

// The view of `page`: the zones placed on it that have a room (length and
// width at least 1 ft), from the record `prj`. A zone whose array cannot be
// worked out (a damaged record) shows its outline alone.
FloorView BuildFloorView(const store::ProjectRecord& prj, const PlanRecord& plan, int page, QSizeF pageUnits);

// Plan units -> the surface's user units: surface = plan x scale + offset.
struct ViewMap {
    double scale = 1;
    QPointF offset;
    QPointF Map(QPointF planPoint) const { return planPoint * scale + offset; }
    QPointF Unmap(QPointF surfacePoint) const { return (surfacePoint - offset) / scale; }
    QRectF Map(const QRectF& r) const { return QRectF(Map(r.topLeft()), Map(r.bottomRight())).normalized(); }
    bool operator==(const ViewMap&) const = default;
};

// The limits of zooming: no smaller than a quarter of the fitted page, no
// larger than 16 surface units a plan unit.
constexpr double MinZoomOfFit = 0.25;
constexpr double MaxPixelsPerUnit = 16;

// The whole page fitted into `area`, centred (a scale of 1 for an empty page).
ViewMap FitView(QSizeF pageUnits, const QRectF& area);
// Zoomed by `factor` about the surface point `at` (which stays where it
// is), the scale kept within the limits for the page fitted into `area`.
ViewMap ZoomAt(const ViewMap& m, double factor, QPointF at, QSizeF pageUnits, const QRectF& area);
// Moved by `delta` surface units, the page kept at least partly in `area`
// (a quarter of the area or of the page, whichever is smaller, stays in view).
ViewMap PanBy(const ViewMap& m, QPointF delta, QSizeF pageUnits, const QRectF& area);
// The wheel's steps (120 units a notch, as the mouse reports them) as a
// zoom factor: 1.25 a notch in, 1/1.25 out.
double WheelFactor(int angleDelta);

// How the items are drawn: the symbols' radius in room feet and at least
// `minSymbol` surface units; the labels' font size in points; the room
// outline's width in pixels.
struct FloorStyle {
    double symbolFeet = 0.75;
    double minSymbol = 2;
    double labelPoints = 9;
    int16_t outlineWidth = 2;
};
FloorStyle ScreenFloorStyle();
// On paper: surface units are twips.
FloorStyle PaperFloorStyle();

// Draws every zone and the rack of the view over what the surface shows
// (the plan picture is drawn first by the caller), through the map. Leaves
// the fill style transparent, the line width 1 and the fore colour black.
void DrawFloorItems(platform::Drawing& d, const FloorView& v, const ViewMap& m, const FloorStyle& style);

// Where a zone's label (of size `label`) goes beside its room (both in
// surface units): the room's middle when no speaker symbol lies under it,
// else under the room's top wall or over its bottom wall, else outside the
// room above or below it, `gap` clear of the wall; above it when every
// place covers a speaker. A label never covers a speaker it can avoid.
QPointF LabelPlace(const QRectF& room, const QSizeF& label, const std::vector<QRectF>& symbols, double gap);

// The zone whose room holds the plan point (the last placed when rooms
// overlap); 0 when none.
int ZoneAt(const FloorView& v, QPointF planPoint);

}  // namespace floorplan
