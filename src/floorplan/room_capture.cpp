#include "floorplan/room_capture.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>

#include "arrays/dimension_rules.h"
#include "store/codes.h"

namespace floorplan {

namespace {

// Room frame of turn 90 from plan points and back.
QPointF unturn(QPointF q) { return QPointF(q.y(), -q.x()); }
QPointF returnTurn(QPointF u) { return QPointF(-u.y(), u.x()); }

QRectF boundsOf(const std::vector<QPointF>& pts)
{
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPointF& p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

double distanceToEdge(const QRectF& b, QPointF p)
{
    return std::min({p.x() - b.left(), b.right() - p.x(), p.y() - b.top(), b.bottom() - p.y()});
}

// The corner of the four farthest from every clicked point: the one the
// outline cuts off.
int cutCorner(const QPointF (&corners)[4], const std::vector<QPointF>& pts)
{
    int missing = 0;
    double worst = -1;
    for (int i = 0; i < 4; ++i) {
        double nearest = 1e300;
        for (const QPointF& p : pts) nearest = std::min(nearest, QLineF(corners[i], p).length());
        if (nearest > worst) worst = nearest, missing = i;
    }
    return missing;
}

bool isNotch(int16_t s) { return s >= store::ShapeUpperLeftNotch && s <= store::ShapeLowerRightNotch; }
bool isTriangle(int16_t s) { return s == store::ShapeLeftTriangle || s == store::ShapeRightTriangle; }

}  // namespace

QTransform RoomToPlan(const Placement& p, double feetPerUnit)
{
    QTransform t;
    if (!(feetPerUnit > 0)) return t;
    t.translate(p.origin.x(), p.origin.y());
    t.rotate(p.turn);
    t.scale(1 / feetPerUnit, 1 / feetPerUnit);
    return t;
}

QRectF RoomOnPlan(const Placement& p, double feetPerUnit, double L, double W)
{
    return RoomToPlan(p, feetPerUnit).mapRect(QRectF(0, 0, L, W));
}

Placement TurnedBy90(const Placement& p, double feetPerUnit, double L, double W)
{
    const QPointF centre = RoomToPlan(p, feetPerUnit).map(QPointF(L / 2, W / 2));
    Placement q = p;
    q.turn = (p.turn + 90) % 360;
    // The same centre after the turn.
    const QPointF moved = RoomToPlan(q, feetPerUnit).map(QPointF(L / 2, W / 2));
    q.origin += centre - moved;
    return q;
}

int ClicksNeeded(int16_t shape)
{
    if (shape == store::ShapeRect) return 2;
    if (isNotch(shape)) return 6;
    if (shape == store::ShapeCore) return 4;
    if (isTriangle(shape)) return 3;
    return 0;
}

RoomCapture RoomFromClicks(int16_t shape, const std::vector<QPointF>& clicks, double feetPerUnit)
{
    CapturedRoom r;
    r.shape = shape;
    const int need = ClicksNeeded(shape);
    if (need == 0) {
        return RoomCapture::Failed(QStringLiteral("Choose the room's shape before taking it from the plan."));
    }
    if (!(feetPerUnit > 0)) {
        return RoomCapture::Failed(QStringLiteral("Set the plan's scale before taking a room from it."));
    }
    if (int(clicks.size()) != need) {
        return RoomCapture::Failed(QStringLiteral("Click %1 corners for this room shape.").arg(need));
    }
    // The outer corners decide the turn: the length is the longer side.
    const std::vector<QPointF> outer = shape == store::ShapeCore ? std::vector<QPointF>(clicks.begin(), clicks.begin() + 2)
                                                                  : clicks;
    const QRectF ob = boundsOf(outer);
    const bool turned = ob.height() > ob.width();
    std::vector<QPointF> pts;
    for (const QPointF& c : clicks) pts.push_back(turned ? unturn(c) : c);
    const std::vector<QPointF> room = shape == store::ShapeCore ? std::vector<QPointF>(pts.begin(), pts.begin() + 2) : pts;
    const QRectF b = boundsOf(room);
    r.length = b.width() * feetPerUnit;
    r.width = b.height() * feetPerUnit;
    r.place.origin = turned ? returnTurn(b.topLeft()) : b.topLeft();
    r.place.turn = turned ? 90 : 0;
    if (!(r.length > 0) || !(r.width > 0)) {
        return RoomCapture::Failed(QStringLiteral("The corners clicked make no room: click opposite corners."));
    }
    const QPointF corners[4] = {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()};
    if (isNotch(shape)) {
        // The inner corner is the one farthest inside; the cut corner is the
        // bounding corner that was not clicked.
        const auto inner = std::max_element(pts.begin(), pts.end(), [&](QPointF a, QPointF c) {
            return distanceToEdge(b, a) < distanceToEdge(b, c);
        });
        const double tol = std::max(b.width(), b.height()) * 0.01;
        if (distanceToEdge(b, *inner) <= tol) {
            return RoomCapture::Failed(QStringLiteral("The outline clicked has no notch: click the six corners of the notched room."));
        }
        const int cut = cutCorner(corners, pts);
        static const int16_t shapes[4] = {store::ShapeUpperLeftNotch, store::ShapeUpperRightNotch,
                                          store::ShapeLowerLeftNotch, store::ShapeLowerRightNotch};
        r.shape = shapes[cut];
        r.exclLength = std::abs(inner->x() - corners[cut].x()) * feetPerUnit;
        r.exclWidth = std::abs(inner->y() - corners[cut].y()) * feetPerUnit;
    } else if (shape == store::ShapeCore) {
        const QRectF core = boundsOf({pts[2], pts[3]});
        if (!b.contains(core) || core.isEmpty()) {
            return RoomCapture::Failed(QStringLiteral("The core must lie inside the room: click two opposite corners of the core."));
        }
        r.exclLength = core.width() * feetPerUnit;
        r.exclWidth = core.height() * feetPerUnit;
        r.corePosLength = (core.left() - b.left()) * feetPerUnit;
        r.corePosWidth = (core.top() - b.top()) * feetPerUnit;
    } else if (isTriangle(shape)) {
        // The corner not clicked: upper right for the left triangle, upper
        // left for the right one.
        const int missing = cutCorner(corners, pts);
        if (missing == 1) r.shape = store::ShapeLeftTriangle;
        else if (missing == 0) r.shape = store::ShapeRightTriangle;
        else {
            return RoomCapture::Failed(QStringLiteral("The triangle's right angle must be at the bottom of the room: "
                                       "turn the plan's room or take it as a rectangle."));
        }
    }
    return r;
}

QStringList FeetBoxTexts(const CapturedRoom& r)
{
    auto feet = [](double v) { return QString::number(std::llround(v)); };
    QStringList t(6);
    t[0] = feet(r.length);
    t[1] = feet(r.width);
    if (isNotch(r.shape) || r.shape == store::ShapeCore) {
        t[2] = feet(r.exclLength);
        t[3] = feet(r.exclWidth);
    }
    if (r.shape == store::ShapeCore) {
        t[4] = feet(r.corePosLength);
        t[5] = feet(r.corePosWidth);
    }
    return t;
}

ApplyRoomResult ApplyCapturedRoom(store::ProjectRecord& wk, int z, const RoomCapture& r, arrays::DesignState& s)
{
    ApplyRoomResult out;
    if (!r) {
        out.message = r.FailureMessage(QStringLiteral("Room from Plan"));
        return out;
    }
    wk.RoomShape[z] = r->shape;
    const QStringList texts = FeetBoxTexts(*r);
    for (int k = 1; k <= 6; ++k) {
        if (texts[k - 1].isEmpty()) continue;
        const arrays::EntryResult e = arrays::CheckFeetEntry(wk, z, k, texts[k - 1], s);
        if (!e.stored) {
            out.failedEntry = k;
            out.message = e.message;
            return out;
        }
    }
    out.complete = true;
    return out;
}

}  // namespace floorplan
