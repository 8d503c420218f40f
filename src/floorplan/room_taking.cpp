/*
 * Turns a room found on a plan (metres) into a zone's outline in feet plus its place on the plan.
 * It also holds the session's door gap, words the question asked before taking a room, applies a
 * taken room to a project, and hit-tests and draws the list of rooms taken. In TakeFoundRoom a
 * ring is cleaned, scaled to feet, simplified to the outline's corner limit and checked by the
 * store. It is then moved so its box starts at 0,0, and the box's corner, in plan units, becomes
 * its placement. The session part RoomTaking is shared state: the list of rooms and the door gap
 * read by DoorGapInUse.
 */
#include "floorplan/room_taking.h"

#include <algorithm>
#include <cmath>

#include "arrays/outline_array.h"
#include "floorplan/pdf_rooms.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_finder.h"
#include "platform/rings.h"
#include "store/session.h"
#include "units/quantities.h"
#include "units/units.h"

namespace floorplan {

namespace {

using units::MetresPerFoot;
// The metric upper limit for a typed door gap. The 10 ft limit in feet is set on its own in
// SetDoorGap.
constexpr double MaxDoorGapM = 3.0;

platform::Message takingRefusal(const QString& text)
{
    return {text, QStringLiteral("Room from Plan"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

// A ring with at most `most` corners: simplified by a tolerance doubled from
// a millimetre until it fits (a ring too ragged to fit within a metre stays
// as it is and is refused by the outline's check).
std::vector<QPointF> fitted(const std::vector<QPointF>& ring, std::size_t most)
{
    std::vector<QPointF> r = ring;
    // Each try simplifies the original ring, not the previous result. The tolerance starts at
    // 0.001/MetresPerFoot (about 0.0033 ft) and doubles while it stays below a metre in feet
    // (about 3.28 ft). That allows at most ten tries, the last about 1.68 ft, and it stops as soon
    // as the ring fits.
    for (double tol = 0.001 / MetresPerFoot; r.size() > most && tol < 1.0 / MetresPerFoot; tol *= 2)
        r = SimplifyRing(ring, tol);
    return r;
}

// Every point multiplied by k: a unit change, or the move from feet to plan units.
std::vector<QPointF> scaled(const std::vector<QPointF>& ring, double k)
{
    std::vector<QPointF> out;
    out.reserve(ring.size());
    for (const QPointF& p : ring) out.push_back(p * k);
    return out;
}

}  // namespace

RoomTaking& RoomsTaken() { return store::Ses().Part<RoomTaking>(); }

double DoorGapInUse()
{
    const double g = RoomsTaken().doorGapM;
    // A positive value is used as it is, a negative one (the "none" mark) gives 0, and 0 (never
    // set) gives DefaultDoorGapM. For example, -1 gives 0 and 0.9 gives 0.9.
    return g > 0 ? g : g < 0 ? 0 : DefaultDoorGapM;
}

std::optional<platform::Message> SetDoorGap(const QString& text, bool metric)
{
    // The box read back as it shows the gap in use (rounded: 1.2 m shows
    // as 3.9 ft) keeps that gap: nothing was typed.
    if (text.trimmed() == DoorGapText(metric)) return std::nullopt;
    // The text is trimmed before it is compared and read, so spaces around the number do not
    // matter.
    const std::optional<double> v = units::ReadNumber(text.trimmed());
    const QString unit = metric ? QStringLiteral("m") : QStringLiteral("ft");
    const double most = metric ? MaxDoorGapM : 10.0;
    // Refused when it is not a number, not finite, negative, or above 3 m (metric) or 10 ft. 0
    // passes and means doorways are not closed.
    if (!v || !std::isfinite(*v) || *v < 0 || *v > most)
        return takingRefusal(QStringLiteral("Type the widest doorway to close as a number from 0 to %1 %2 "
                                      "(0: doorways are not closed).")
                           .arg(most)
                           .arg(unit));
    // Feet are stored as metres: 5 ft typed gives 1.524 m.
    const double m = metric ? *v : *v * MetresPerFoot;
    // 0 typed is kept as "none" (a negative mark: 0 is the default's)
    RoomsTaken().doorGapM = m > 0 ? m : -1;
    return std::nullopt;
}

QString DoorGapText(bool metric)
{
    const double m = DoorGapInUse();
    const units::Notation n = units::LocaleNotation();
    // Metres show two decimals, feet one decimal. So 1.2 m shows as 3.9 ft (1.2 / 0.3048 is about
    // 3.94).
    return metric ? units::NumberText(m, 2, n) : units::NumberText(m / MetresPerFoot, 1, n);
}

platform::Outcome<TakenRoom> TakeFoundRoom(const FoundRoom& room, double feetPerUnit, int page)
{
    using Result = platform::Outcome<TakenRoom>;
    // The negated test also refuses NaN. The infinity check refuses an infinite scale.
    if (!(feetPerUnit > 0) || !std::isfinite(feetPerUnit))
        return Result::Failed(QStringLiteral("Set the plan's scale before taking a room."));
    const std::vector<QPointF> clean = CleanRing(room.corners);
    // Fewer than three points after cleaning cannot enclose an area.
    if (clean.size() < 3) return Result::Failed(QStringLiteral("The room found has no outline."));
    const double toFeet = 1 / MetresPerFoot;
    TakenRoom t;
    t.name = room.name.simplified();
    // The height the model states, else its space's solid's.
    t.ceilingHeightM = room.ceilingHeightM > 0 ? room.ceilingHeightM : room.solidHeightM;
    // Found metres become feet before fitting, so the fitting tolerances apply in feet.
    t.outline.corners = fitted(scaled(clean, toFeet), store::MaxOutlineCorners);
    // the largest holes when there are more than a room keeps
    std::vector<std::vector<QPointF>> holes;
    for (const auto& h : room.holes) {
        std::vector<QPointF> c = CleanRing(h);
        // A hole left with fewer than three points after cleaning is dropped without a message.
        if (c.size() >= 3) holes.push_back(fitted(scaled(c, toFeet), store::MaxOutlineCorners));
    }
    // Sorted largest first. stable_sort keeps holes of equal area in their found order, so the
    // resize below drops the smallest ones beyond MaxOutlineHoles.
    std::stable_sort(holes.begin(), holes.end(),
                     [](const auto& a, const auto& b) { return RingArea(a) > RingArea(b); });
    if (holes.size() > std::size_t(store::MaxOutlineHoles)) holes.resize(store::MaxOutlineHoles);
    t.outline.holes = holes;
    // Any fault the store finds refuses the room, and the fault's own text is quoted in the
    // refusal.
    const QString fault = store::OutlineFault(t.outline, false);
    if (!fault.isEmpty()) return Result::Failed(QStringLiteral("The room found cannot be taken: ") + fault + ".");
    // on the plan: the same rings in plan units; the room's corner is its box's
    const QRectF box = store::OutlineBounds(t.outline);
    t.outline = store::AtOrigin(t.outline);
    // Feet become plan units by dividing by feetPerUnit. With 0.5 ft per unit, a 10 ft wall
    // becomes 20 units.
    const double toUnits = 1 / feetPerUnit;
    t.ring = scaled(t.outline.corners, toUnits);
    for (const auto& h : t.outline.holes) t.holes.push_back(scaled(h, toUnits));
    t.place.page = page;
    t.place.origin = box.topLeft() * toUnits;
    t.place.turn = 0;
    // The plan-unit rings are shifted back by the box's corner, so they lie where the room was
    // found, for drawing and for TakenRoomAt.
    for (QPointF& p : t.ring) p += t.place.origin;
    for (auto& h : t.holes)
        for (QPointF& p : h) p += t.place.origin;
    return t;
}

double TakenArea(const TakenRoom& room) { return store::OutlineArea(room.outline); }

QString AreaShown(const store::ProjectRecord& wk, double squareFeet)
{
    // whole square feet, or square metres to the tenth
    const bool metric = units::ProjectSystem(wk) == units::System::Metric;
    // In metric, the area is rounded to a tenth of a square metre and turned back into square
    // feet, so the formatter shows that tenth. For example, 100 ft² is 9.290 m², rounded to 9.3
    // m², which is about 100.10 ft².
    const double shown = metric ? std::round(squareFeet * 0.09290304 * 10) / 10 / 0.09290304 : std::round(squareFeet);
    return units::Formatter::Of(wk).area(units::Area::SquareFeet(shown), units::form::SpacedSquareFeet).trimmed();
}

platform::Message TakeRoomQuestion(const TakenRoom& room, const store::ProjectRecord& wk, bool several)
{
    const QString area = AreaShown(wk, TakenArea(room));
    // A room with no name is described by its area alone.
    const QString what = room.name.isEmpty() ? QStringLiteral("the room outlined (%1, no name found)").arg(area)
                                             : QStringLiteral("\"%1\" (%2)").arg(room.name, area);
    const QString text = several ? QStringLiteral("Take %1 as one of this floor's rooms?").arg(what)
                                 : QStringLiteral("Take %1 as this zone's room?").arg(what);
    return {text, QStringLiteral("Room from Plan"), platform::Buttons::YesNo, platform::Icon::Question};
}

platform::Outcome<store::RoomOutline> ApplyTakenRoom(store::ProjectRecord& wk, int z, const TakenRoom& room)
{
    std::optional<PlanRecord> plan = PlanOf(wk);
    if (!plan) return platform::Outcome<store::RoomOutline>::Failed(QStringLiteral("The project has no plan."));
    // The change is made on a copy. wk is replaced only after SetZoneOutline succeeds, so a
    // refusal leaves it as it was.
    store::ProjectRecord trial = wk;
    const platform::Outcome<store::RoomOutline> set = arrays::SetZoneOutline(trial, z, room.outline);
    if (!set) return set;
    // Inserts or replaces zone z's placement with the room's own.
    plan->zones[z] = room.place;
    SetPlan(trial, *plan);
    wk = std::move(trial);
    return set;
}

int TakenRoomAt(const std::vector<TakenRoom>& rooms, int page, QPointF p)
{
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        const TakenRoom& r = rooms[k];
        // Rooms on another page, or not enclosing p, are skipped. The first match in list order
        // wins.
        if (r.place.page != page || !platform::PointInRing(r.ring, p)) continue;
        bool inHole = false;
        // A point inside any of the room's holes is not in the room, and the search goes on to
        // later rooms.
        for (const auto& h : r.holes) inHole = inHole || platform::PointInRing(h, p);
        if (!inHole) return int(k);
    }
    return -1;
}

namespace {
void drawRing(platform::Drawing& d, const std::vector<QPointF>& ring, const QColor& c)
{
    for (std::size_t k = 0; k < ring.size(); ++k) {
        // The modulo joins the last corner back to the first, closing the ring.
        const QPointF a = ring[k], b = ring[(k + 1) % ring.size()];
        d.Line(a.x(), a.y(), b.x(), b.y(), c);
    }
}
void drawRoom(platform::Drawing& d, const TakenRoom& r, const QColor& c, int width)
{
    d.SetDrawWidth(int16_t(width));
    drawRing(d, r.ring, c);
    for (const auto& h : r.holes) drawRing(d, h, c);
    d.SetDrawWidth(1);
    // The width goes back to 1 before the early return, so it is restored for unnamed rooms too.
    if (r.name.isEmpty() || r.ring.empty()) return;
    double left = r.ring.front().x(), top = r.ring.front().y();
    for (const QPointF& p : r.ring) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
    }
    const QColor was = d.ForeColor();
    d.SetForeColor(c);
    // Pixel offsets become user units: 15 pixels measured through UserX and UserY. The abs keeps
    // the offset right and down even if an axis runs the other way. The name sits 30 pixels right
    // and 15 down from the ring's top-left corner.
    d.PrintAt(left + 2 * std::abs(d.UserX(15) - d.UserX(0)), top + std::abs(d.UserY(15) - d.UserY(0)), r.name, false);
    // The previous foreground colour is restored, so later text keeps its colour.
    d.SetForeColor(was);
}
}  // namespace

void DrawTakenRooms(platform::Drawing& d, const std::vector<TakenRoom>& rooms, int page,
                    const std::optional<TakenRoom>& pending, const QColor& taken, const QColor& asked)
{
    for (const TakenRoom& r : rooms)
        if (r.place.page == page) drawRoom(d, r, taken, 2);
    // The pending room is drawn last and wider (3 against 2), so it shows over the rooms already
    // taken.
    if (pending && pending->place.page == page) drawRoom(d, *pending, asked, 3);
}

}  // namespace floorplan
