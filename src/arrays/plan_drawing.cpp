#include "arrays/plan_drawing.h"

#include "platform/numbers.h"

namespace arrays {

using platform::Drawing;
using platform::FillStyle;

void ScalePlan(Drawing& d, const PlanValues& pv)
{
    if (pv.RoomLeng > 0 && pv.RoomWidth > 0) d.Scale(0, 0, pv.RoomLeng, pv.RoomWidth);
}

namespace {

void Mark(Drawing& d, float x, float y, const PlanStyle& style)
{
    const double a = platform::RoundHalfEven(2.0 * double(style.symbolScale));
    d.SetDrawWidth(2);
    d.Line(x - a, y - a, x + a, y + a, DeletionColour());
    d.Line(x - a, y + a, x + a, y - a, DeletionColour());
    d.SetDrawWidth(1);
}

} // namespace

void DrawPlanItems(Drawing& d, const PlanGeometry& g, const PlanStyle& style)
{
    const QColor black(0, 0, 0);
    const double s = style.symbolScale;
    bool solid = false;
    auto transparent = [&] {
        if (!solid) return;
        d.SetFillStyle(FillStyle::Transparent);
        solid = false;
    };
    for (const PlanItem& it : g.items) {
        switch (it.kind) {
        case PlanItemKind::Circle:
        case PlanItemKind::Square:
            if (!solid) {
                d.SetFillStyle(FillStyle::Solid);
                d.SetFillColor(black);
                solid = true;
            }
            if (it.kind == PlanItemKind::Circle) d.Circle(it.x1, it.y1, s, black);
            else d.FilledBox(it.x1 - s, it.y1 - s, it.x1 + s, it.y1 + s, black);
            break;
        case PlanItemKind::ExclArea:
            transparent();
            d.FilledBox(it.x1, it.y1, it.x2, it.y2, style.fill);
            d.Box(it.x1, it.y1, it.x2, it.y2, style.line);
            break;
        case PlanItemKind::Diagonal:
            transparent();
            d.SetDrawWidth(3);
            d.Line(it.x1, it.y1, it.x2, it.y2, style.line);
            d.SetDrawWidth(1);
            break;
        case PlanItemKind::Wire:
        case PlanItemKind::Hatch:
            transparent();
            d.Line(it.x1, it.y1, it.x2, it.y2, style.line);
            break;
        case PlanItemKind::DeletionMark:
            transparent();
            Mark(d, it.x1, it.y1, style);
            break;
        }
    }
    transparent();
}

void DrawPlan(Drawing& d, const PlanGeometry& g, const PlanStyle& style)
{
    d.Cls();
    DrawPlanItems(d, g, style);
}

void DrawRoomOutline(Drawing& d, int16_t shape, const PlanValues& pv, const PlanStyle& style)
{
    DrawPlan(d, RoomOutline(shape, pv), style);
}

void DrawDeletionMark(Drawing& d, float x, float y, const PlanStyle& style) { Mark(d, x, y, style); }

} // namespace arrays
