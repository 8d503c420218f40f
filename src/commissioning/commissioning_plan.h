// The small plan of a zone in the Commissioning window: the zone's plan as
// the designer draws it (arrays::DrawPlanItems, with the zone's layers) and
// a mark at every test location placed on it, the selected one in red; and
// the position a click on that plan gives a location.
#pragma once

#include "commissioning/commissioning.h"
#include "platform/drawing.h"
#include "store/store.h"

#include <QString>

namespace commissioning {

// Whether zone z has a room to draw (a length and a width above 0).
bool ZoneHasPlan(const store::ProjectRecord& project, int zone);

// Clears d and draws the plan of `zone` over the whole surface, one foot the
// same along both axes, with a margin around the room (the surface's user
// scale is then the plan in feet). `current`: the index in c.locations of
// the selected location (-1 none). Without a room, a note in place of it.
void DrawLocationsPlan(platform::Drawing& d, const store::ProjectRecord& project, const Commissioning& c, int zone,
                       int current);

// Where a click at (xFt, yFt) on the plan places a location: to 0.1 ft,
// inside the room's length and width; otherwise not ok, with the message.
struct PlanClick {
    bool ok = false;
    double xFt = 0;
    double yFt = 0;
    QString message;
};
PlanClick PositionOfClick(const store::ProjectRecord& project, int zone, double xFt, double yFt);

} // namespace commissioning
