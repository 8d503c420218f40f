#include "floorplan/room_finder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "planfile/found_room.h"
#include "planfile/reader/plan_ink.h"

namespace floorplan {

namespace {

using Mask = std::vector<std::uint8_t>;

// A square's worth of max (dilate) or min (erode) of a binary mask along
// rows then columns, by running counts: O(1) a pixel whatever the side.
// Past the picture's edge counts as ink for an erosion (the edge does not
// eat the walls that touch it) and as paper for a dilation.
void filterLines(Mask& m, int w, int h, int radius, bool dilate, bool rows)
{
    if (radius <= 0) return;
    const int n = rows ? w : h, lines = rows ? h : w;
    std::vector<int> prefix(std::size_t(n) + 1);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(n));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint8_t& {
            return rows ? m[std::size_t(l) * std::size_t(w) + std::size_t(i)] : m[std::size_t(i) * std::size_t(w) + std::size_t(l)];
        };
        prefix[0] = 0;
        for (int i = 0; i < n; ++i) prefix[std::size_t(i) + 1] = prefix[std::size_t(i)] + (at(i) ? 1 : 0);
        for (int i = 0; i < n; ++i) {
            const int lo = std::max(0, i - radius), hi = std::min(n - 1, i + radius);
            const int ink = prefix[std::size_t(hi) + 1] - prefix[std::size_t(lo)];
            line[std::size_t(i)] = dilate ? (ink > 0) : (ink == hi - lo + 1);
        }
        for (int i = 0; i < n; ++i) at(i) = line[std::size_t(i)];
    }
}

// The same along columns, a row at a time (a column walked pixel by pixel
// strides through the whole mask): each column's count of ink in the rows
// [y - radius, y + radius] slides down as rows are added and taken.
void filterColumns(Mask& m, int w, int h, int radius, bool dilate)
{
    if (radius <= 0 || w <= 0 || h <= 0) return;
    std::vector<int> count(std::size_t(w), 0);
    auto addRow = [&](int y, int by) {
        const std::uint8_t* row = m.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) count[std::size_t(x)] += by * row[x];
    };
    for (int y = 0; y <= std::min(h - 1, radius); ++y) addRow(y, 1);
    Mask out(m.size());
    for (int y = 0; y < h; ++y) {
        const int rows = std::min(h - 1, y + radius) - std::max(0, y - radius) + 1;
        std::uint8_t* o = out.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const int ink = count[std::size_t(x)];
            o[x] = dilate ? (ink > 0) : (ink == rows);
        }
        if (y - radius >= 0) addRow(y - radius, -1);
        if (y + radius + 1 < h) addRow(y + radius + 1, 1);
    }
    m.swap(out);
}

void morph(Mask& m, int w, int h, int radius, bool dilate)
{
    filterLines(m, w, h, radius, dilate, true);
    filterColumns(m, w, h, radius, dilate);
}

double cross(QPointF o, QPointF a, QPointF b) { return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x()); }

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    if (len2 <= 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::abs(cross(a, b, p)) / std::sqrt(len2);
}

// Douglas-Peucker of the open chain pts[first..last], the kept inner points appended.
void simplifyChain(const std::vector<QPointF>& pts, std::size_t first, std::size_t last, double tol, std::vector<QPointF>* out)
{
    std::vector<std::pair<std::size_t, std::size_t>> stack{{first, last}};
    std::vector<std::uint8_t> keep(pts.size(), 0);
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1) continue;
        double far = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = distanceToSegment(pts[i], pts[a], pts[b]);
            if (d > far) {
                far = d;
                at = i;
            }
        }
        if (far > tol) {
            keep[at] = 1;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
    for (std::size_t i = first + 1; i < last; ++i)
        if (keep[i]) out->push_back(pts[i]);
}

} // namespace

std::vector<QPointF> SimplifyRing(const std::vector<QPointF>& ring, double tolerance)
{
    if (ring.size() <= 3) return ring;
    // Split at the corner farthest from the first; each half simplified.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const double d = std::hypot(ring[i].x() - ring[0].x(), ring[i].y() - ring[0].y());
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<QPointF> closed = ring;
    closed.push_back(ring[0]);
    std::vector<QPointF> out{ring[0]};
    simplifyChain(closed, 0, far, tolerance, &out);
    out.push_back(ring[far]);
    simplifyChain(closed, far, closed.size() - 1, tolerance, &out);
    // The first corner itself may lie on a straight edge.
    if (out.size() > 3 && distanceToSegment(out[0], out.back(), out[1]) <= tolerance) out.erase(out.begin());
    return out.size() >= 3 ? out : ring;
}

void RoomRaster::InkOf(const QImage& image, std::vector<std::uint8_t>& ink) { AppendInk(image, ink); }

RoomRaster::RoomRaster(const QImage& image, const std::vector<QRectF>& words, double pixelsPerMetre, double doorGapM)
    : w_(image.width()), h_(image.height()), ppm_(pixelsPerMetre > 0 ? pixelsPerMetre : 1)
{
    if (w_ <= 0 || h_ <= 0) {
        w_ = h_ = 0;
        return;
    }
    Mask ink;
    ink.reserve(std::size_t(w_) * std::size_t(h_));
    InkOf(image, ink);
    prepare(std::move(ink), words, doorGapM);
}

RoomRaster::RoomRaster(std::vector<std::uint8_t> ink, QSize size, const std::vector<QRectF>& words,
                       double pixelsPerMetre, double doorGapM)
    : w_(size.width()), h_(size.height()), ppm_(pixelsPerMetre > 0 ? pixelsPerMetre : 1)
{
    if (w_ <= 0 || h_ <= 0 || ink.size() != std::size_t(w_) * std::size_t(h_)) {
        w_ = h_ = 0;
        return;
    }
    prepare(std::move(ink), words, doorGapM);
}

void RoomRaster::prepare(Mask ink, const std::vector<QRectF>& words, double doorGapM)
{
    // The words are no walls.
    for (const QRectF& r : words) {
        const int x0 = std::max(0, int(std::floor(r.left())) - 1), x1 = std::min(w_ - 1, int(std::ceil(r.right())) + 1);
        const int y0 = std::max(0, int(std::floor(r.top())) - 1), y1 = std::min(h_ - 1, int(std::ceil(r.bottom())) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) ink[idx(x, y)] = 0;
    }
    // Hatching: strokes that an opening removes (thin) and that are short.
    // A stroke keeps part of itself through the opening exactly when it
    // keeps a pixel through the erosion (the square round an eroded pixel
    // is ink of the same stroke): the erosion alone tells.
    const int thin = std::max(1, int(std::lround(HatchWidthM * ppm_ / 2)));
    Mask thick = ink;
    morph(thick, w_, h_, thin, false);
    const double longStroke = HatchLengthM * ppm_;
    std::vector<int> stack;
    Mask seen(ink.size(), 0);
    std::vector<std::size_t> members;
    for (int sy = 0; sy < h_; ++sy) {
        for (int sx = 0; sx < w_; ++sx) {
            const std::size_t s = idx(sx, sy);
            if (!ink[s] || seen[s]) continue;
            members.clear();
            bool isThick = false;
            int x0 = sx, x1 = sx, y0 = sy, y1 = sy;
            seen[s] = 1;
            stack.assign({sx, sy});
            while (!stack.empty()) {
                const int y = stack.back();
                stack.pop_back();
                const int x = stack.back();
                stack.pop_back();
                const std::size_t i = idx(x, y);
                members.push_back(i);
                isThick = isThick || thick[i];
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const std::size_t j = idx(nx, ny);
                        if (ink[j] && !seen[j]) {
                            seen[j] = 1;
                            stack.push_back(nx);
                            stack.push_back(ny);
                        }
                    }
            }
            if (!isThick && std::hypot(x1 - x0 + 1, y1 - y0 + 1) < longStroke)
                for (const std::size_t i : members) ink[i] = 0;
        }
    }
    // Doorways bridged.
    const int gap = std::max(0, int(std::ceil(doorGapM * ppm_ / 2)));
    morph(ink, w_, h_, gap, true);
    morph(ink, w_, h_, gap, false);
    wall_ = std::move(ink);
}

namespace {

// Pixels of a w x h picture marked, a row made (zeroed) when the first of
// it is marked.
class Reached {
public:
    Reached(int w, int h) : w_(std::size_t(w)), rows_(std::size_t(h)) {}
    bool at(int x, int y) const
    {
        const std::unique_ptr<std::uint8_t[]>& row = rows_[std::size_t(y)];
        return row && row[std::size_t(x)] != 0;
    }
    void set(int x, int y)
    {
        std::unique_ptr<std::uint8_t[]>& row = rows_[std::size_t(y)];
        if (!row) row = std::make_unique<std::uint8_t[]>(w_);
        row[std::size_t(x)] = 1;
    }

private:
    std::size_t w_;
    std::vector<std::unique_ptr<std::uint8_t[]>> rows_;
};

}  // namespace

std::optional<RasterRoom> RoomRaster::RoomAt(QPoint click, QString* why) const
{
    auto none = [why](const QString& reason) -> std::optional<RasterRoom> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (click.x() < 0 || click.y() < 0 || click.x() >= w_ || click.y() >= h_)
        return none(QStringLiteral("the click is off the drawn part of the page"));
    if (Wall(click.x(), click.y())) return none(QStringLiteral("the click is on a wall or line, not inside a room"));

    // The paper reached from the click, its rows made as the fill comes to
    // them: a room is a small part of a whole page, whose mask zeroed for
    // each click (its memory taken afresh from the system on a worker
    // thread) cost twenty times the fill.
    Reached region(w_, h_);
    std::vector<int> stack{click.x(), click.y()};
    region.set(click.x(), click.y());
    int x0 = click.x(), x1 = click.x(), y0 = click.y(), y1 = click.y();
    std::size_t count = 0;
    while (!stack.empty()) {
        const int y = stack.back();
        stack.pop_back();
        const int x = stack.back();
        stack.pop_back();
        ++count;
        if (x == 0 || y == 0 || x == w_ - 1 || y == h_ - 1)
            return none(QStringLiteral("no closed room around the click (its walls do not meet, or it runs off the page)"));
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; ++k) {
            const std::size_t j = idx(nx[k], ny[k]);
            if (!wall_[j] && !region.at(nx[k], ny[k])) {
                region.set(nx[k], ny[k]);
                stack.push_back(nx[k]);
                stack.push_back(ny[k]);
            }
        }
    }
    if (double(count) / (ppm_ * ppm_) < MinRoomM2) return none(QStringLiteral("the space around the click is too small for a room"));

    // Its boundary along the pixels' edges, the room on the right (y down):
    // bits 1 right, 2 down, 4 left, 8 up leaving each corner of the lattice.
    const int bw = x1 - x0 + 2, bh = y1 - y0 + 2;
    Mask out(std::size_t(bw) * std::size_t(bh), 0);
    auto vid = [&](int vx, int vy) { return std::size_t(vy - y0) * std::size_t(bw) + std::size_t(vx - x0); };
    auto in = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1 && region.at(x, y); };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!region.at(x, y)) continue;
            if (!in(x, y - 1)) out[vid(x, y)] |= 1;
            if (!in(x + 1, y)) out[vid(x + 1, y)] |= 2;
            if (!in(x, y + 1)) out[vid(x + 1, y + 1)] |= 4;
            if (!in(x - 1, y)) out[vid(x, y + 1)] |= 8;
        }
    static const int dxs[4] = {1, 0, -1, 0}, dys[4] = {0, 1, 0, -1};
    std::vector<std::vector<QPointF>> loops;
    for (int vy = y0; vy <= y1 + 1; ++vy)
        for (int vx = x0; vx <= x1 + 1; ++vx) {
            while (out[vid(vx, vy)]) {
                std::vector<QPointF> loop;
                int cx = vx, cy = vy, dir = -1, first = -1;
                for (;;) {
                    std::uint8_t bits = out[vid(cx, cy)];
                    // Back at the start: done when the rule would leave by the first edge again.
                    const bool atStart = first >= 0 && cx == vx && cy == vy;
                    if (atStart) bits |= std::uint8_t(1 << first);
                    int next = -1;
                    if (dir < 0) {
                        for (int d = 0; d < 4 && next < 0; ++d)
                            if (bits & (1 << d)) next = d;
                    } else {
                        // Right, straight on, left: two rooms' pixels meeting at a corner stay apart.
                        for (const int d : {(dir + 1) % 4, dir, (dir + 3) % 4})
                            if (next < 0 && (bits & (1 << d))) next = d;
                    }
                    if (next < 0 || (atStart && next == first)) break;
                    if (first < 0) first = next;
                    if (next != dir) loop.push_back(QPointF(cx, cy));
                    out[vid(cx, cy)] &= std::uint8_t(~(1 << next));
                    dir = next;
                    cx += dxs[next];
                    cy += dys[next];
                }
                if (loop.size() >= 4) loops.push_back(std::move(loop));
            }
        }
    if (loops.empty()) return none(QStringLiteral("the room's outline cannot be traced"));
    std::size_t outer = 0;
    for (std::size_t i = 1; i < loops.size(); ++i)
        if (RingArea(loops[i]) > RingArea(loops[outer])) outer = i;
    RasterRoom room;
    room.corners = SimplifyRing(CleanRing(loops[outer]), 1.0);
    for (std::size_t i = 0; i < loops.size(); ++i)
        if (i != outer && RingArea(loops[i]) >= MinHoleM2 * ppm_ * ppm_)
            room.holes.push_back(SimplifyRing(CleanRing(loops[i]), 1.0));
    room.areaM2 = OutlineArea(room.corners, room.holes) / (ppm_ * ppm_);
    return room;
}

} // namespace floorplan
