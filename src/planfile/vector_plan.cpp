/*
 * Builds a plan of strokes and labels from a DXF drawing or a building model, draws any part of a
 * page, and finds the rooms on it. Each constructor first gathers an extent in source units,
 * frameTo fixes from it the origin and scale shared by every page, and addRing turns each outline
 * into plan units, appending its points to the one points_ array and a Stroke that names its slice
 * and box. Render passes over strokes by page, hidden layer and box before painting, then letters
 * the labels in pixels. Rooms returns a model's rooms kept at build time, or a drawing's found by
 * RoomsFromDxf and cached under found_'s mutex; RoomAt and OnPage move between plan points and
 * source metres with ToSource and ToPlan.
 */
#include "planfile/vector_plan.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

#include "planfile/dxf_rooms.h"
#include "platform/rings.h"

namespace floorplan {

namespace {

// The most chords BulgeChords may split one bulged segment into.
constexpr int MaxChords = 256;
constexpr double ChordUnits = 0.05;  // an arc's chords stray at most this far (plan units)
// An extent 100 by 50 gets a margin of 2 on every side.
constexpr double MarginPart = 0.02;  // the frame's margin round the extent, of its long side
constexpr double MaxLabelPixels = 1000;
// Multiplied by scale_ alone, since a model's source units are metres.
constexpr double ModelLabelMetres = 0.3;  // a space's name is lettered this high, as on a drawing

bool insideRoom(const FoundRoom& r, QPointF p)
{
    if (!platform::PointInRing(r.corners, p)) return false;
    for (const auto& h : r.holes)
        if (platform::PointInRing(h, p)) return false;
    return true;
}

struct Extent {
    // Starts at +infinity and -infinity so the first point added sets all four bounds.
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    void add(QPointF p)
    {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    // True until a point is added, since x1 then stays below x0.
    bool empty() const { return !(x1 >= x0); }
    QRectF rect() const { return QRectF(x0, y0, x1 - x0, y1 - y0); }
};

// A stroke's box meets the region (boxes of a level line have no height).
bool meets(const QRectF& box, const QRectF& r)
{
    // Comparisons are inclusive so a box of zero width or height still meets the region.
    return box.left() <= r.right() && box.right() >= r.left() && box.top() <= r.bottom() && box.bottom() >= r.top();
}

// The area-weighted centroid by the shoelace sum, with a twice the signed area: the square
// (0,0),(1,0),(1,1),(0,1) gives a = 2, cx = cy = 3, so the centre is 3/6 = (0.5, 0.5).
QPointF ringCentre(const std::vector<QPointF>& ring)
{
    double a = 0, cx = 0, cy = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& p = ring[i];
        const QPointF& q = ring[(i + 1) % n];
        const double k = p.x() * q.y() - q.x() * p.y();
        a += k;
        cx += (p.x() + q.x()) * k;
        cy += (p.y() + q.y()) * k;
    }
    // A ring of no area (collinear points) falls back to the mean of its points; an empty ring
    // gives (0,0).
    if (std::abs(a) < 1e-12) {
        QPointF s;
        for (const QPointF& p : ring) s += p;
        return n ? s / double(n) : s;
    }
    return QPointF(cx / (3 * a), cy / (3 * a));
}

}  // namespace

// The segment from each vertex to the next, wrapping to vertex 0 when closed, is chorded with that
// vertex's bulge; an open line ends with its last vertex, and no vertices give no points.
std::vector<QPointF> PolylinePoints(const std::vector<DxfVertex>& vertices, bool closed, double tolerance)
{
    std::vector<QPointF> out;
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a(vertices[i].x, vertices[i].y);
        if (i + 1 == n && !closed) {
            out.push_back(a);
            break;
        }
        const DxfVertex& b = vertices[(i + 1) % n];
        BulgeChords(a, QPointF(b.x, b.y), vertices[i].bulge, tolerance, MaxChords, &out);
    }
    return out;
}

QPointF VectorPlan::ToPlan(QPointF s) const
{
    // Shifts by the origin, flips y and scales: with origin (-2, 52) and scale 24.92, source (0,
    // 50) becomes (49.8, 49.8).
    return QPointF((s.x() - origin_.x()) * scale_, (origin_.y() - s.y()) * scale_);
}

QPointF VectorPlan::ToSource(QPointF p) const
{
    return QPointF(origin_.x() + p.x() / scale_, origin_.y() - p.y() / scale_);
}

void VectorPlan::frameTo(const QRectF& extent)
{
    const double longSide = std::max(extent.width(), extent.height());
    // An extent of one point has no long side, so a margin of 1 source unit keeps the scale
    // finite.
    const double margin = longSide > 0 ? longSide * MarginPart : 1;
    const double w = extent.width() + 2 * margin, h = extent.height() + 2 * margin;
    // Extent 0..100 by 0..50: w = 104, h = 54, scale = 2592 / 104 = 24.92, frame 2592 by 1345.8,
    // origin (-2, 52).
    scale_ = FrameUnits / std::max(w, h);
    frame_ = QSizeF(std::max(1.0, w * scale_), std::max(1.0, h * scale_));
    origin_ = QPointF(extent.left() - margin, extent.bottom() + margin);
}

// The stroke's box is taken from the converted points, so it is in plan units, y down.
void VectorPlan::addRing(int layer, int page, const std::vector<QPointF>& source, bool closed)
{
    Stroke s;
    s.layer = layer;
    s.page = page;
    s.closed = closed;
    s.first = points_.size();
    Extent e;
    for (const QPointF& p : source) {
        const QPointF q = ToPlan(p);
        points_.push_back(q);
        e.add(q);
    }
    s.count = points_.size() - s.first;
    s.box = e.rect();
    strokes_.push_back(s);
}

platform::Outcome<VectorPlan> VectorPlan::FromDxf(DxfDrawing drawing)
{
    using Result = platform::Outcome<VectorPlan>;
    VectorPlan v;
    v.source_ = Source::Dxf;
    v.pages_ = {QStringLiteral("Model space")};
    v.sourceMetres_ = DxfUnitMetres(drawing.units);

    // The chords' tolerance from the vertices' extent, then the extent of every point drawn.
    Extent corners;
    for (const DxfPolyline& p : drawing.polylines)
        for (const DxfVertex& x : p.vertices) corners.add(QPointF(x.x, x.y));
    for (const DxfText& t : drawing.texts) corners.add(QPointF(t.x, t.y));
    if (corners.empty()) return Result::Failed(QStringLiteral("the drawing's model space has nothing to draw"));
    // The 1e-9 floor keeps the tolerance above zero when every vertex is at one point.
    const double roughLong = std::max({corners.x1 - corners.x0, corners.y1 - corners.y0, 1e-9});
    if (!std::isfinite(roughLong) || roughLong > 1e15)
        return Result::Failed(QStringLiteral("the drawing's lines lie too far apart to be drawn"));
    const double tolerance = roughLong / FrameUnits * ChordUnits;

    // Chords are made before framing because arcs can bulge beyond their vertices, so the frame is
    // taken from every chord point.
    std::vector<std::vector<QPointF>> lines(drawing.polylines.size());
    Extent all;
    std::size_t total = 0;
    for (std::size_t i = 0; i < drawing.polylines.size(); ++i) {
        const DxfPolyline& p = drawing.polylines[i];
        lines[i] = PolylinePoints(p.vertices, p.closed, tolerance);
        total += lines[i].size();
        // Checked as the points grow, so a too large drawing fails before the rest are chorded.
        if (total > MaxPoints) return Result::Failed(QStringLiteral("the drawing has too many lines to be shown"));
        for (const QPointF& q : lines[i]) all.add(q);
    }
    for (const DxfText& t : drawing.texts) all.add(QPointF(t.x, t.y));
    v.frameTo(all.rect());

    // Keeps the last name and its index, so a run of entities on one layer skips the linear
    // indexOf search.
    auto layerOf = [&v, last = QString(), lastIndex = -1](const QString& name) mutable {
        if (lastIndex >= 0 && name == last) return lastIndex;
        int k = int(v.layers_.indexOf(name));
        if (k < 0) {
            k = int(v.layers_.size());
            v.layers_ << name;
        }
        last = name;
        lastIndex = k;
        return k;
    };
    v.points_.reserve(total);
    v.strokes_.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DxfPolyline& p = drawing.polylines[i];
        // A closed polyline of two points is drawn as a line, not a polygon.
        const bool shut = p.closed && lines[i].size() > 2;
        if (lines[i].size() >= 2) v.addRing(layerOf(p.layer), 0, lines[i], shut);
        // Swapping with an empty vector frees each line once its points are copied into points_.
        std::vector<QPointF>().swap(lines[i]);
    }
    for (const DxfText& t : drawing.texts) {
        Label l;
        l.layer = layerOf(t.layer);
        l.at = v.ToPlan(QPointF(t.x, t.y));
        // A negative height becomes 0, and such a text is dropped below, as is an empty one.
        l.height = std::max(0.0, t.height) * v.scale_;
        l.text = PlainDxfText(t.text);
        if (l.height > 0 && !l.text.isEmpty()) v.labels_.push_back(std::move(l));
    }
    // Kept, shared between copies, so Rooms can read rooms from the drawing's entities.
    v.drawing_ = std::make_shared<const DxfDrawing>(std::move(drawing));
    return v;
}

platform::Outcome<VectorPlan> VectorPlan::FromModel(RoomsRead model)
{
    using Result = platform::Outcome<VectorPlan>;
    if (model.rooms.empty())
        return Result::Failed(QStringLiteral("the model has no space whose outline can be read"));
    VectorPlan v;
    v.source_ = Source::Model;
    v.sourceMetres_ = 1;
    v.storeys_ = model.storeys;
    v.notes_ = model.notes;
    for (const FoundStorey& s : model.storeys) v.pages_.push_back(s.name.isEmpty() ? QStringLiteral("Storey") : s.name);
    // The page for rooms with no valid storey index is added once, at the first such room.
    int unplaced = -1;
    Extent all;
    for (FoundRoom& r : model.rooms) {
        int page = r.storeyIndex;
        if (page < 0 || page >= int(model.storeys.size())) {
            if (unplaced < 0) {
                unplaced = int(v.pages_.size());
                v.pages_.push_back(QStringLiteral("Spaces without a storey"));
                // storeys_ gets an entry too, so it stays parallel to pages_.
                v.storeys_.push_back({QStringLiteral("Spaces without a storey"), 0});
            }
            page = unplaced;
        }
        for (const QPointF& p : r.corners) all.add(p);
        v.modelRoomPage_.push_back(page);
    }
    // Only outer corners set the extent; holes lie inside them.
    if (all.empty() || !std::isfinite(all.x1 - all.x0) || !std::isfinite(all.y1 - all.y0))
        return Result::Failed(QStringLiteral("the model's spaces lie too far apart to be drawn"));
    v.frameTo(all.rect());
    for (std::size_t i = 0; i < model.rooms.size(); ++i) {
        const FoundRoom& r = model.rooms[i];
        const int page = v.modelRoomPage_[i];
        v.addRing(0, page, r.corners, true);
        for (const auto& h : r.holes) v.addRing(0, page, h, true);
        Label l;
        l.page = page;
        l.at = v.ToPlan(ringCentre(r.corners));
        // The outer ring was added just before its holes: with 2 holes the strokes end outer,
        // hole, hole, so size - 3 is the outer one.
        l.roomWidth = v.strokes_[v.strokes_.size() - 1 - r.holes.size()].box.width();
        l.height = ModelLabelMetres * v.scale_;
        l.text = r.name;
        if (!l.text.isEmpty()) v.labels_.push_back(std::move(l));
    }
    v.modelRooms_ = std::move(model.rooms);
    return v;
}

QString VectorPlan::PageName(int page) const
{
    if (page < 0 || page >= PageCount()) return {};
    return pages_[std::size_t(page)];
}

QImage VectorPlan::Render(int page, double zoom, const QRect& region, const QStringList& hidden) const
{
    QImage out(region.size(), QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    // A bad page or a zoom that is not positive gives a white image of the region's size.
    if (page < 0 || page >= PageCount() || !(zoom > 0)) return out;
    // Indexed by layer; a model has no layers, so off is empty and shown passes every stroke.
    std::vector<char> off(std::size_t(layers_.size()), 0);
    for (const QString& h : hidden) {
        const qsizetype k = layers_.indexOf(h);
        if (k >= 0) off[std::size_t(k)] = 1;
    }
    auto shown = [&](int layer) { return off.empty() || !off[std::size_t(layer)]; };
    // The region in pixels divided by zoom gives the visible part in plan units.
    const QRectF visible(region.x() / zoom, region.y() / zoom, region.width() / zoom, region.height() / zoom);
    const double pad = 1 / zoom;  // a line's pixel round its box
    const QRectF near = visible.adjusted(-pad, -pad, pad, pad);

    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Scales plan units by zoom and shifts so the region's corner lands at the image's 0,0.
    painter.setTransform(QTransform(zoom, 0, 0, zoom, -region.x(), -region.y()));
    QPen pen(QColor(0, 0, 0));
    pen.setWidthF(0);  // one pixel at any zoom
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const Stroke& s : strokes_) {
        if (s.page != page || !shown(s.layer) || !meets(s.box, near)) continue;
        const QPointF* pts = points_.data() + s.first;
        // A stroke smaller than a pixel is a dot.
        if (s.box.width() * zoom < 0.5 && s.box.height() * zoom < 0.5) {
            painter.drawPoint(pts[0]);
            continue;
        }
        if (s.closed) painter.drawPolygon(pts, int(s.count));
        else painter.drawPolyline(pts, int(s.count));
    }
    // Labels are placed in pixels, so font sizes stay in pixels whatever the zoom.
    painter.resetTransform();
    QFont font(QStringLiteral("DejaVu Sans"));
    for (const Label& l : labels_) {
        if (l.page != page || !shown(l.layer)) continue;
        // A label of height 0 is lettered at LabelPixels at every zoom.
        const double px = l.height > 0 ? l.height * zoom : LabelPixels;
        if (px < MinTextPixels || px > MaxLabelPixels) continue;
        const QPointF at(l.at.x() * zoom - region.x(), l.at.y() * zoom - region.y());
        // A text reaches about its height times its letters to the right.
        const double reach = px * std::max<qsizetype>(1, l.text.size());
        // A rough cull: a text is assumed to reach its pixel height times its letter count to the
        // right and twice its height up or down.
        if (at.x() > region.width() + reach || at.x() < -reach || at.y() < -px * 2 || at.y() > region.height() + px * 2)
            continue;
        font.setPixelSize(std::max(1, int(std::lround(px))));
        painter.setFont(font);
        // A label with no room width is drawn from its base-line start; a space's name is centred
        // and drawn only where it fits.
        if (!(l.roomWidth > 0)) {
            painter.drawText(at, l.text);
            continue;
        }
        const QFontMetricsF fm(font);
        const double w = fm.horizontalAdvance(l.text);
        if (w > l.roomWidth * zoom) continue;
        // Centres the text on at: half its advance to the left, the base line lowered by half of
        // ascent minus descent.
        painter.drawText(QPointF(at.x() - w / 2, at.y() + fm.ascent() / 2 - fm.descent() / 2), l.text);
    }
    return out;
}

platform::Outcome<std::vector<FoundRoom>> VectorPlan::Rooms(int page, const QStringList& roomLayers,
                                                            double metresPerUnit) const
{
    using Result = platform::Outcome<std::vector<FoundRoom>>;
    if (page < 0 || page >= PageCount()) return Result::Failed(QStringLiteral("the plan has no such page"));
    // A model's rooms were kept by FromModel; layers and units are ignored here.
    if (source_ == Source::Model) {
        std::vector<FoundRoom> out;
        for (std::size_t i = 0; i < modelRooms_.size(); ++i)
            if (modelRoomPage_[i] == page) out.push_back(modelRooms_[i]);
        return out;
    }
    // A positive metresPerUnit from the user overrides the drawing's own units.
    const double metres = metresPerUnit > 0 ? metresPerUnit : sourceMetres_;
    if (!(metres > 0)) return Result::Failed(QStringLiteral("the drawing's units are not known: choose them first"));
    // Rooms is const yet fills the cache, so it locks; copies of a VectorPlan share found_ and so
    // the cache and its mutex.
    const std::lock_guard<std::mutex> lock(found_->mutex);
    const auto key = std::make_pair(roomLayers, metres);
    auto it = found_->rooms.find(key);
    if (it == found_->rooms.end()) {
        const platform::Outcome<RoomsRead> r = RoomsFromDxf(*drawing_, roomLayers, metres);
        // Failures are cached too, so the same layers and units are not read again.
        it = found_->rooms.emplace(key, r ? Result(r->rooms) : Result::Failed(r.Why())).first;
    }
    return it->second;
}

platform::Outcome<FoundRoom> VectorPlan::RoomAt(int page, QPointF p, const QStringList& roomLayers,
                                                double metresPerUnit) const
{
    using Result = platform::Outcome<FoundRoom>;
    const platform::Outcome<std::vector<FoundRoom>> rooms = Rooms(page, roomLayers, metresPerUnit);
    if (!rooms) return Result::Failed(rooms.Why());
    // The same metres as Rooms used, so the plan point is compared in the rooms' source metres.
    const double metres = source_ == Source::Model ? 1 : metresPerUnit > 0 ? metresPerUnit : sourceMetres_;
    const QPointF at = ToSource(p) * metres;
    const FoundRoom* best = nullptr;
    for (const FoundRoom& r : *rooms)
        if (insideRoom(r, at) && (!best || r.areaM2 < best->areaM2)) best = &r;
    if (!best)
        return Result::Failed(source_ == Source::Model ? QStringLiteral("no space of this storey is there")
                                                       : QStringLiteral("no closed outline of the room layers is there"));
    return *best;
}

FoundRoom VectorPlan::OnPage(const FoundRoom& room, double sourceMetres, double metresPerPlanUnit) const
{
    FoundRoom out = room;
    auto move = [&](std::vector<QPointF>& ring) {
        // Source metres divided by sourceMetres give source units, ToPlan gives plan units, and
        // metresPerPlanUnit gives page metres.
        for (QPointF& p : ring) p = ToPlan(p / sourceMetres) * metresPerPlanUnit;
    };
    // A sourceMetres that is not positive leaves the room unchanged.
    if (!(sourceMetres > 0)) return out;
    move(out.corners);
    for (auto& h : out.holes) move(h);
    return out;
}

}  // namespace floorplan
