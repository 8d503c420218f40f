#pragma once
// The layouts the cable and labour tests share: a zone's place and the
// rack's on a plan, and the rectangle every cable figure starts from.
#include <QPointF>
#include <QString>

#include <map>

#include "floorplan/plan_record.h"
#include "store/store.h"
#include "support/rect_zone.h"

namespace cable_test {

// The plan (nowhere on disc) with the zones' places and the rack's.
inline void Place(store::ProjectRecord& wk, double fpu, std::map<int, floorplan::Placement> zones, QPointF rack,
                  int rackPage = 0)
{
    floorplan::PlanRecord p;
    p.path = QStringLiteral("/nowhere/plan.pdf");
    p.storedFile = QStringLiteral("plan.pdf");
    p.feetPerUnit = fpu;
    p.zones = std::move(zones);
    p.rack = floorplan::Placement{rackPage, rack, 0};
    floorplan::SetPlan(wk, p);
}

// Rectangle: 40 x 30 ft, 4 x 3 speakers 10 ft apart and 5 ft from the
// walls, above a 9 ft ceiling with a 4.5 ft plenum (cable at 13.5 ft, drop
// 4.5 ft a speaker end), a 24-unit rack (top 3.5 ft); 0.5 ft a plan unit:
// room (x, y) lies at floor (50 + x, 50 + y) ft, the rack at floor (10, 150)
// (plan 20, 300). Its runs: the chain 278.3 ft (110 along the rows, 99 of
// drops, 44 of slack, 25.3 of waste), the home run 161.15 ft from speaker 9
// at floor (55, 75) (120, 14.5, 12, 14.65).
inline void PutRectangle(store::ProjectRecord& wk)
{
    wk.ZoneCount = 1;
    testsupport::DesignRectZone(wk, 1, 40, 30, store::LocAboveCeiling);
    wk.ZoneSpkrCount[1] = 12;
    wk.MountClass = 1;
    wk.RackUnits = 24;
    Place(wk, 0.5, {{1, {0, QPointF(100, 100), 0}}}, QPointF(20, 300));
}

inline store::ProjectRecord RectangleLayout()
{
    store::ProjectRecord wk;
    PutRectangle(wk);
    return wk;
}

} // namespace cable_test
