#include "arrays/plan_highlight.h"

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>
#include <algorithm>

namespace arrays {

namespace {
constexpr float Same = 0.01f;        // feet: centres closer than this share a row or column
constexpr float RowTolerance = 1.0f;  // feet: a symbol this far out of line is still in the row
}

int NextSymbol(const PlanGeometry& g, int current, PlanStep step)
{
    const bool valid = current >= 0 && std::size_t(current) < g.items.size() && g.isSymbol(std::size_t(current));
    if (!valid || step == PlanStep::First) {
        int best = -1;
        for (std::size_t k = 0; k < g.items.size(); ++k) {
            if (!g.isSymbol(k)) continue;
            const PlanItem& it = g.items[k];
            if (best < 0 || std::make_tuple(it.y1, it.x1) < std::make_tuple(g.items[std::size_t(best)].y1, g.items[std::size_t(best)].x1))
                best = int(k);
        }
        return best;
    }
    const float cx = g.items[std::size_t(current)].x1, cy = g.items[std::size_t(current)].y1;
    const bool across = step == PlanStep::Left || step == PlanStep::Right;
    // The symbols on that side: their distance across the direction (to the
    // row or column) and along it.
    struct Candidate {
        int item;
        float off, along;
    };
    std::vector<Candidate> ahead;
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k) || int(k) == current) continue;
        const float dx = g.items[k].x1 - cx, dy = g.items[k].y1 - cy;
        const float forward = step == PlanStep::Left ? -dx : step == PlanStep::Right ? dx : step == PlanStep::Up ? -dy : dy;
        // up or down means into another row: beyond the row's own spread
        if (forward <= (across ? Same : RowTolerance)) continue;
        ahead.push_back({int(k), across ? std::fabs(dy) : forward, across ? forward : std::fabs(dx)});
    }
    if (ahead.empty()) return current;
    // The nearest row (for Up and Down) or the own row (Left, Right), a
    // symbol a little out of line still in it; there the nearest along.
    float nearest = std::numeric_limits<float>::max();
    for (const Candidate& c : ahead) nearest = std::min(nearest, c.off);
    const Candidate* best = nullptr;
    for (const Candidate& c : ahead)
        if (c.off <= nearest + RowTolerance && (!best || c.along < best->along)) best = &c;
    return best->item;
}

int NearestSymbol(const PlanGeometry& g, float x, float y)
{
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < g.items.size(); ++k) {
        if (!g.isSymbol(k)) continue;
        const float d = std::hypot(g.items[k].x1 - x, g.items[k].y1 - y);
        if (d < bestD) {
            bestD = d;
            best = int(k);
        }
    }
    return best;
}

} // namespace arrays
