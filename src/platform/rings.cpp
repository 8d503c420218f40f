/*
 * Measures closed rings of corners. PointInRing tests a point by counting, even-odd, the sides
 * crossed by a ray to its right. RingArea uses the shoelace sum. OutlineArea subtracts each hole's
 * area from the outline's.
 */
#include "platform/rings.h"

#include <cmath>

namespace platform {

bool PointInRing(const std::vector<QPointF>& ring, QPointF p)
{
    bool in = false;
    const std::size_t n = ring.size();
    // j trails i by one and starts at the last corner, so the side that closes the ring is tested
    // without a repeated corner.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = ring[i];
        const QPointF& b = ring[j];
        // Only a side whose ends lie on opposite sides of the point's height counts, so a
        // horizontal side never reaches the division below.
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double crossing = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < crossing) in = !in;
        }
    }
    return in;
}

double RingArea(const std::vector<QPointF>& ring)
{
    const std::size_t n = ring.size();
    if (n < 3) return 0;
    // About the first corner, so far-off coordinates keep their digits.
    const QPointF o = ring.front();
    double twice = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = ring[i] - o, b = ring[(i + 1) % n] - o;
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

double OutlineArea(const std::vector<QPointF>& corners, const std::vector<std::vector<QPointF>>& holes)
{
    double a = RingArea(corners);
    for (const std::vector<QPointF>& h : holes) a -= RingArea(h);
    // Holes that add up to more than the outline would make a negative area, so it is clamped to
    // 0.
    return a > 0 ? a : 0;
}

}  // namespace platform
