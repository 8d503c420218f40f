#include "platform/rings.h"

namespace platform {

bool PointInRing(const std::vector<QPointF>& ring, QPointF p)
{
    bool in = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = ring[i];
        const QPointF& b = ring[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double crossing = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < crossing) in = !in;
        }
    }
    return in;
}

}  // namespace platform
