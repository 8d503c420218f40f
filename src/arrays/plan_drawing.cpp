/*
 * Draws a zone's plan geometry on a drawing surface and keeps the program-wide list of layer
 * sources. DrawPlanItems walks the items in order: under layers first, then the items, then over
 * layers. It switches the fill to solid black only for symbols and back to transparent before
 * areas and lines. Sources live in one static Sources record, with two vectors keyed by the same
 * id. A PlanLayerRegistration adds its source on construction and removes it on destruction.
 * RegisterPlanLayer adds a source or replaces one by name, and ZonePlanLayers calls every source
 * in order and joins what they give.
 */
#include "arrays/plan_drawing.h"

#include <algorithm>

#include "platform/numbers.h"

namespace arrays {

using platform::Drawing;
using platform::FillStyle;

void ScalePlan(Drawing& d, const PlanValues& pv)
{
    // A zero or negative dimension leaves the surface's previous scale in place.
    if (pv.RoomLeng > 0 && pv.RoomWidth > 0) d.Scale(0, 0, pv.RoomLeng, pv.RoomWidth);
}

namespace {

void Mark(Drawing& d, float x, float y, const PlanStyle& style)
{
    // The half-width is 2 x symbolScale rounded half to even: 2 at the screen's scale 1, 200 at
    // the paper's 100. The width is put back to 1 afterwards, so later items draw at the default
    // width.
    const double a = platform::RoundHalfEven(2.0 * double(style.symbolScale));
    d.SetDrawWidth(style.deletionWidth);
    d.Line(x - a, y - a, x + a, y + a, style.deletion);
    d.Line(x - a, y + a, x + a, y - a, style.deletion);
    d.SetDrawWidth(1);
}

// The registered sources, by registration number (program-wide, as the
// capabilities that register them are).
struct Sources {
    std::vector<std::pair<int, PlanLayerSource>> all;
    std::vector<std::pair<int, QString>> names;
    // Only ever grows, so an id is never reused after a registration is destroyed.
    int next = 0;
};
Sources& sources()
{
    // Built on first use, so a registration made while other statics are being constructed finds
    // it ready.
    static Sources s;
    return s;
}

} // namespace

PlanStyle PaperPlanStyle(const QColor& fill, std::optional<platform::DrawStyle> symbolLines)
{
    PlanStyle s;
    s.symbolScale = 100;
    s.line = QColor(0, 0, 0);
    s.fill = fill;
    s.deletion = QColor(0, 0, 0);
    s.deletionWidth = 8;
    s.outlinedSquares = true;
    s.symbolLines = symbolLines;
    return s;
}

// The source and its name get the same id, which the destructor uses to remove both.
PlanLayerRegistration::PlanLayerRegistration(PlanLayerSource source, QString name) : id_(sources().next++)
{
    sources().all.emplace_back(id_, std::move(source));
    sources().names.emplace_back(id_, std::move(name));
}

PlanLayerRegistration::PlanLayerRegistration(std::function<PlanLayers(const store::ProjectRecord&, int)> source,
                                             QString name)
    : PlanLayerRegistration(
          [source = std::move(source)](const store::ProjectRecord& wk, int z, const PlanLayerRequest&) {
              // The request is ignored, so this source draws the same on every surface.
              return source(wk, z);
          },
          std::move(name))
{
}

PlanLayerRegistration::~PlanLayerRegistration()
{
    auto& all = sources().all;
    // Erase-remove by id leaves the other sources in their registration order.
    all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& s) { return s.first == id_; }), all.end());
    auto& names = sources().names;
    names.erase(std::remove_if(names.begin(), names.end(), [this](const auto& s) { return s.first == id_; }),
                names.end());
}

void RegisterPlanLayer(const QString& name, PlanLayerSource source)
{
    Sources& s = sources();
    // A name already present keeps its id and place; only its source is replaced, so registering
    // twice adds nothing.
    for (std::size_t k = 0; k < s.names.size(); ++k) {
        if (s.names[k].second != name) continue;
        const int id = s.names[k].first;
        for (auto& [sid, existing] : s.all)
            if (sid == id) existing = std::move(source);
        return;
    }
    const int id = s.next++;
    s.all.emplace_back(id, std::move(source));
    s.names.emplace_back(id, name);
}

QStringList PlanLayerNames()
{
    QStringList out;
    for (const auto& [id, name] : sources().names) out << name;
    return out;
}

PlanLayers ZonePlanLayers(const store::ProjectRecord& wk, int z, const PlanLayerRequest& request)
{
    PlanLayers all;
    for (const auto& [id, source] : sources().all) {
        // Every source gets the same request. Results are appended in registration order, so an
        // earlier source's under layer lies beneath a later one's.
        PlanLayers l = source(wk, z, request);
        all.under.insert(all.under.end(), l.under.begin(), l.under.end());
        all.over.insert(all.over.end(), l.over.begin(), l.over.end());
        all.made.insert(all.made.end(), l.made.begin(), l.made.end());
    }
    return all;
}

void DrawPlanItems(Drawing& d, const PlanGeometry& g, const PlanStyle& style, const PlanLayers& layers)
{
    for (const PlanLayer& layer : layers.under) layer(d, g.transform);
    const QColor black(0, 0, 0);
    const double s = style.symbolScale;
    // Tracks whether the fill is solid, so a run of symbols sets it once and transparent() resets
    // it only when needed.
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
            d.SetDrawWidth(1);
            if (style.symbolLines) d.SetDrawStyle(*style.symbolLines);
            // A circle has radius s and a square is 2s on a side; on paper the square is an
            // outline filled by the solid black fill set above.
            if (it.kind == PlanItemKind::Circle) d.Circle(it.x1, it.y1, s, black);
            else if (style.outlinedSquares) d.Box(it.x1 - s, it.y1 - s, it.x1 + s, it.y1 + s, black);
            else d.FilledBox(it.x1 - s, it.y1 - s, it.x1 + s, it.y1 + s, black);
            break;
        case PlanItemKind::Frame:
            d.SetDrawWidth(3);
            d.SetFillStyle(FillStyle::Transparent);
            // Box sets the transparent fill itself, so the tracked state is cleared without
            // calling transparent().
            solid = false;
            d.Box(it.x1, it.y1, it.x2, it.y2, style.line);
            break;
        case PlanItemKind::GridLine:
            d.SetDrawWidth(1);
            d.SetDrawStyle(platform::DrawStyle::Dot);
            d.Line(it.x1, it.y1, it.x2, it.y2, style.line);
            break;
        case PlanItemKind::Tick:
            d.SetDrawWidth(3);
            d.SetDrawStyle(platform::DrawStyle::Solid);
            d.Line(it.x1, it.y1, it.x2, it.y2, style.line);
            break;
        case PlanItemKind::Label:
            d.PrintAt(it.x1, it.y1, it.text);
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
    // Leaves the fill transparent after a trailing symbol, so the over layers and later drawing
    // are not filled.
    transparent();
    for (const PlanLayer& layer : layers.over) layer(d, g.transform);
}

void DrawPlan(Drawing& d, const PlanGeometry& g, const PlanStyle& style, const PlanLayers& layers)
{
    // DrawPlan clears first; DrawPlanItems draws over whatever the surface already shows.
    d.Cls();
    DrawPlanItems(d, g, style, layers);
}

void DrawRoomOutline(Drawing& d, int16_t shape, const PlanValues& pv, const PlanStyle& style)
{
    DrawPlan(d, RoomOutline(shape, pv), style);
}

void DrawDeletionMark(Drawing& d, float x, float y, const PlanStyle& style) { Mark(d, x, y, style); }

} // namespace arrays
