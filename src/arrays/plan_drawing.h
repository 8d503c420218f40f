#pragma once
// Drawing a zone's plan (plan_geometry.h) on a drawing surface: the room
// picture of the designer, or a recording surface in tests. The surface's
// user scale is the room in feet (ScalePlan). Symbols are black (a circle of
// radius SymbolScale, or a filled square 2 x SymbolScale on a side); the
// outline, the wiring and the hatching are in the array line colour, the
// excluded area filled with the fill colour; the fill style is transparent
// and the line width 1 pixel outside the drawing of symbols and wide lines.
//
// The printed plans draw their geometry (laid out on the page's grid, in
// twips) through the same routine on the printer, with PaperPlanStyle.
//
// Layers: what a capability draws under the plan (a floor plan) or over it
// (a level map) is a PlanLayer, called with the surface and the geometry's
// transform; it draws in plan feet mapped by the transform, so screen and
// paper show it at the same plan position:
//
//   arrays::PlanLayers layers;
//   layers.under.push_back([](platform::Drawing& d, const arrays::PlanTransform& t) {
//       d.Box(t.X(0), t.Y(0), t.X(20), t.Y(10));   // the first 20 x 10 feet
//   });
//   DrawPlan(*PicRoom, plan, style, layers);
//
// ZonePlanLayers gathers the layers of a zone from the sources registered at
// start-up (frame::RegisterCapabilities: the floor plan under the room, the
// predicted level map over it); the designer's room picture, the floor view,
// the printed zone plans and the level pages draw what it gives and nothing
// else, each saying what it is (a PlanLayerRequest).
#include <QColor>
#include <QSize>
#include <QStringList>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "platform/drawing.h"

namespace store {
struct ProductCatalogue;
}

namespace arrays {

struct PlanStyle {
    float symbolScale = 1;
    QColor line = ArrayLineColour();
    QColor fill = ExclFillColour();
    QColor deletion = DeletionColour();
    int16_t deletionWidth = 2;  // pixels
    // A square symbol drawn as an outline filled black (paper) rather than a
    // filled box (screen).
    bool outlinedSquares = false;
    // The line style of the symbols' outlines and their deletion marks; unset
    // keeps the surface's.
    std::optional<platform::DrawStyle> symbolLines{};
};

// The printed plans' style: symbols 100 twips in half size, black lines, the
// excluded area filled with `fill`, deletions a black X 8 pixels wide.
PlanStyle PaperPlanStyle(const QColor& fill, std::optional<platform::DrawStyle> symbolLines);

// Something drawn under or over a plan, in plan feet through the transform.
using PlanLayer = std::function<void(platform::Drawing&, const PlanTransform&)>;
struct PlanLayers {
    std::vector<PlanLayer> under, over;
    // What a source worked out to draw that the caller shows beside the plan
    // (the level map's legend and figures), in the source's own type: its
    // capability has the function that finds it here.
    std::vector<std::any> made;
};

// What a surface asks of the layer sources. The default asks for nothing:
// a source draws only on a surface that names itself.
struct PlanLayerRequest {
    // Floor: the floor view (on screen or paper), where the zone lies on the
    // floor's plan the view draws itself.
    enum class Surface { Unnamed, Screen, Paper, Floor };
    enum class Levels { None, Predicted, FromTargetWhenTuned };
    Surface surface = Surface::Unnamed;
    // The screen: the picture's size in pixels, and what is called in the
    // window's thread when a layer drawn off it lands (the plan drawn again).
    QSize pixels;
    std::function<void()> ready;
    // The predicted level map under the plan's items: none, the prediction,
    // or its deviation from the target when the zone is tuned (which the
    // catalogue's speakers tell).
    Levels levels = Levels::None;
    const store::ProductCatalogue* catalogue = nullptr;
};

// Where a capability's layers of a zone come from (wk: the zone's record).
using PlanLayerSource =
    std::function<PlanLayers(const store::ProjectRecord& wk, int zone, const PlanLayerRequest& request)>;
// A source registered while this lives (a test's, for its scope). The name
// says which capability draws it.
class PlanLayerRegistration {
public:
    explicit PlanLayerRegistration(PlanLayerSource source, QString name = {});
    // A source that draws the same whatever the surface asks.
    explicit PlanLayerRegistration(std::function<PlanLayers(const store::ProjectRecord&, int)> source,
                                   QString name = {});
    ~PlanLayerRegistration();
    PlanLayerRegistration(const PlanLayerRegistration&) = delete;
    PlanLayerRegistration& operator=(const PlanLayerRegistration&) = delete;

private:
    int id_;
};
// A capability's source, registered for the program's life (by
// frame::RegisterCapabilities); a source of the same name registered before
// is replaced in its place, so registering again changes nothing.
void RegisterPlanLayer(const QString& name, PlanLayerSource source);
// The names of the registered sources, in registration order.
QStringList PlanLayerNames();
// The layers of zone z from every registered source, in registration order.
PlanLayers ZonePlanLayers(const store::ProjectRecord& wk, int z, const PlanLayerRequest& request = {});

// The surface's scale becomes the room: (0, 0) top left, (L, W) bottom
// right, in feet. Nothing changes unless L and W are above 0.
void ScalePlan(platform::Drawing& d, const PlanValues& pv);

// Draws the under layers, the items and the over layers over what the
// surface shows: the one drawing of a plan, on screen and on paper. Each
// item sets the pen it needs and leaves the rest of the surface's state.
void DrawPlanItems(platform::Drawing& d, const PlanGeometry& g, const PlanStyle& style = {},
                   const PlanLayers& layers = {});

// Clears the surface and draws the plan: what each layout draws.
void DrawPlan(platform::Drawing& d, const PlanGeometry& g, const PlanStyle& style = {},
              const PlanLayers& layers = {});

// DrawRoomOutline: clears the surface and draws the outline of the shape.
void DrawRoomOutline(platform::Drawing& d, int16_t shape, const PlanValues& pv, const PlanStyle& style = {});

// MarkDeletion's drawing: a red X, 2 pixels wide, of half width
// 2 x SymbolScale rounded, centred on (x, y).
void DrawDeletionMark(platform::Drawing& d, float x, float y, const PlanStyle& style = {});

} // namespace arrays
