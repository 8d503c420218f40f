#pragma once
// A room taken from a scaled plan by clicking its corners, and where a
// zone's room lies on the plan.
//
// Clicks per shape (ClicksNeeded): a rectangle two opposite corners; a
// notched room the six corners of its outline in any order; a room with a
// core two opposite corners of the room, then two of the core; a triangle
// its three corners. The room's length is its longer side: a room drawn
// taller than wide lies on the plan turned by 90 degrees.
//
// A room of whole feet every way goes into the designer's feet boxes and
// passes every check a typed value passes (ApplyCapturedRoom); any other
// keeps its measured size as the zone's outline (measured_room.h).
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

#include "arrays/design_state.h"
#include "platform/message.h"
#include "platform/outcome.h"
#include "store/store.h"

namespace floorplan {

// Where a zone's room lies on a plan page: its room corner (0,0) in plan
// units and its turn (0, 90, 180 or 270 degrees clockwise).
struct Placement {
    int page = 0;
    QPointF origin;
    int turn = 0;
    bool operator==(const Placement&) const = default;
};
// Room feet (x along the length, y along the width) to plan units.
QTransform RoomToPlan(const Placement& p, double feetPerUnit);
// The room (0,0)-(L,W) feet on the plan page, in plan units.
QRectF RoomOnPlan(const Placement& p, double feetPerUnit, double L, double W);
// The placement turned by 90 degrees about the room's centre (room L x W feet).
Placement TurnedBy90(const Placement& p, double feetPerUnit, double L, double W);

int ClicksNeeded(int16_t shape);  // 0 for no shape

struct CapturedRoom {
    int16_t shape = 0;
    double length = 0, width = 0;          // feet
    double exclLength = 0, exclWidth = 0;  // notch or core, feet
    double corePosLength = 0, corePosWidth = 0;
    Placement place;                       // page left 0
};
// The room, or why the clicks make none.
using RoomCapture = platform::Outcome<CapturedRoom>;
// clicks in plan units; shape: the zone's shape (a notched shape may come
// back as another notched shape: the outline decides which corner is cut).
RoomCapture RoomFromClicks(int16_t shape, const std::vector<QPointF>& clicks, double feetPerUnit);

// The six feet-box texts of a captured room (whole feet; "" for an entry
// the shape does not use).
QStringList FeetBoxTexts(const CapturedRoom& r);

struct ApplyRoomResult {
    bool complete = false;                     // every entry was stored
    int failedEntry = 0;                       // the first entry refused
    std::optional<platform::Message> message;  // its message
};
// Stores the captured room in zone z as if its dimensions had been typed
// into the feet boxes one after the other (arrays::CheckFeetEntry); clicks
// that made no room give their reason under "Room from Plan".
ApplyRoomResult ApplyCapturedRoom(store::ProjectRecord& wk, int z, const RoomCapture& r, arrays::DesignState& s);

}  // namespace floorplan
