#pragma once
// Rooms taken from a scaled plan by a click inside them (pdf_rooms.h): the
// room found turned into a zone's outline (feet, store/room_outline.h) and
// its place on the plan, taken as the zone's room at once or kept in a list
// while several are clicked in a row ("Take Rooms") for Zones from Plan.
//
//   const platform::Outcome<TakenRoom> t = TakeFoundRoom(found, plan.feetPerUnit, page);
//   if (t) ApplyTakenRoom(store::Wk(), zone, *t);   // the zone's room
//   RoomsTaken().rooms.push_back(*t);               // or one of a floor's
//
// The outline keeps the room's measured size exactly (feet as doubles, to
// far below a centimetre), not rounded to whole feet; a room whose walls
// need more than the outline's 64 corners is simplified, within as little
// as it takes, until it fits.
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "planfile/found_room.h"
#include "floorplan/room_capture.h"
#include "platform/drawing.h"
#include "platform/message.h"
#include "platform/outcome.h"
#include "store/room_outline.h"
#include "store/store.h"

namespace floorplan {

struct TakenRoom {
    QString name;                             // from the drawing's words ("" none)
    store::RoomOutline outline;               // feet, its bounding box at 0, 0
    Placement place;                          // the outline's corner (0, 0) on the plan, turn 0
    std::vector<QPointF> ring;                // the outline on the plan (plan units), for drawing
    std::vector<std::vector<QPointF>> holes;  // its holes on the plan
    double ceilingHeightM = 0;                // 0 unknown (a model's space states it)
    bool operator==(const TakenRoom&) const = default;
};

// The rooms taken in a row on the plan, and the widest doorway closed: a
// part of the session (store/session.h), so the list lasts while the
// project is open and goes with it.
struct RoomTaking {
    std::vector<TakenRoom> rooms;
    double doorGapM = 0;  // 0: the default (DefaultDoorGapM)
    bool operator==(const RoomTaking&) const = default;
};
RoomTaking& RoomsTaken();

// The widest doorway closed in use (metres).
double DoorGapInUse();
// The door gap typed (metres in a metric project, feet otherwise): a plain
// number from 0 (doorways not closed) to 3 m (10 ft); the message when
// refused. The session keeps an accepted one; the text the gap in use is
// shown as (DoorGapText) keeps that gap as it is.
std::optional<platform::Message> SetDoorGap(const QString& text, bool metric);
// The door gap as the box shows it.
QString DoorGapText(bool metric);

// A room found on `page` of a plan of feetPerUnit (its corners in metres
// from the page's corner, y down) as a zone's outline and place; refused
// when it cannot be a room (too small, too large, walls crossing).
platform::Outcome<TakenRoom> TakeFoundRoom(const FoundRoom& room, double feetPerUnit, int page);

// The question before a room is taken: its name and floor area.
platform::Message TakeRoomQuestion(const TakenRoom& room, const store::ProjectRecord& wk, bool several);
// The room's floor area, less its holes (square feet).
double TakenArea(const TakenRoom& room);
// An area as the windows say it: whole square feet, or square metres to
// the tenth in a metric project.
QString AreaShown(const store::ProjectRecord& wk, double squareFeet);

// Makes the room zone z's room in the edit buffer: the outline (arrays'
// SetZoneOutline: shape, bounding size, area, the array cleared) and the
// zone's place on the plan. Nothing changed on a refusal.
platform::Outcome<store::RoomOutline> ApplyTakenRoom(store::ProjectRecord& wk, int z, const TakenRoom& room);

// Whether a point of the plan (plan units) on `page` lies inside a room
// taken in the list; its index, or -1.
int TakenRoomAt(const std::vector<TakenRoom>& rooms, int page, QPointF p);

// The rooms taken on `page` drawn over the plan (a surface whose scale is
// plan units): each outline and its holes `width` pixels wide, its name at
// its box's top left corner; `pending`, the room asked about, over them.
void DrawTakenRooms(platform::Drawing& d, const std::vector<TakenRoom>& rooms, int page,
                    const std::optional<TakenRoom>& pending, const QColor& taken, const QColor& asked);

}  // namespace floorplan
