#include "costing/cable_drawing.h"

namespace costing {

void DrawCableRuns(platform::Drawing& d, const CableLayout& l, int page,
                   const std::function<QPointF(QPointF)>& toSurface)
{
    const int16_t width = d.DrawWidth();
    const platform::DrawStyle style = d.DrawStyle();
    const QColor fore = d.ForeColor();
    for (const CableRun& r : l.runs) {
        if (r.page != page || r.path.size() < 2) continue;
        const bool chain = r.kind == RunKind::Chain;
        d.SetDrawWidth(chain ? 1 : 2);
        d.SetDrawStyle(chain ? platform::DrawStyle::Solid : platform::DrawStyle::Dash);
        const QColor c = r.plenum ? PlenumRunColour() : StandardRunColour();
        for (std::size_t k = 1; k < r.path.size(); ++k) {
            const QPointF a = toSurface(r.path[k - 1]), b = toSurface(r.path[k]);
            d.Line(a.x(), a.y(), b.x(), b.y(), c);
        }
    }
    d.SetDrawWidth(width);
    d.SetDrawStyle(style);
    d.SetForeColor(fore);
}

} // namespace costing
