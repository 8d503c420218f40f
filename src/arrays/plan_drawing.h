#pragma once
// Drawing a zone's plan (plan_geometry.h) on a drawing surface: the room
// picture of the designer, or a recording surface in tests. The surface's
// user scale is the room in feet (ScalePlan). Symbols are black (a circle of
// radius SymbolScale, or a filled square 2 x SymbolScale on a side); the
// outline, the wiring and the hatching are in the array line colour, the
// excluded area filled with the fill colour; the fill style is transparent
// and the line width 1 pixel outside the drawing of symbols and wide lines.
#include <QColor>
#include <cstdint>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "platform/drawing.h"

namespace arrays {

struct PlanStyle {
    float symbolScale = 1;
    QColor line = ArrayLineColour();
    QColor fill = ExclFillColour();
};

// The surface's scale becomes the room: (0, 0) top left, (L, W) bottom
// right, in feet. Nothing changes unless L and W are above 0.
void ScalePlan(platform::Drawing& d, const PlanValues& pv);

// Draws the items over what the surface shows.
void DrawPlanItems(platform::Drawing& d, const PlanGeometry& g, const PlanStyle& style = {});

// Clears the surface and draws the plan: what each layout draws.
void DrawPlan(platform::Drawing& d, const PlanGeometry& g, const PlanStyle& style = {});

// DrawRoomOutline: clears the surface and draws the outline of the shape.
void DrawRoomOutline(platform::Drawing& d, int16_t shape, const PlanValues& pv, const PlanStyle& style = {});

// MarkDeletion's drawing: a red X, 2 pixels wide, of half width
// 2 x SymbolScale rounded, centred on (x, y).
void DrawDeletionMark(platform::Drawing& d, float x, float y, const PlanStyle& style = {});

} // namespace arrays
