#pragma once
// What the project keeps for its cable runs: section CABLE of the extension
// block (store/project_extension.h). A project that never set any of it has
// no CABLE lines and is written byte for byte as before.
//
//   CABLE device_slack=2 rack_slack=10 waste=10 standard="CL2" plenum="CL2P"
//   CABLE.POINT zone=0 page=0 x=410 y=120        a point home runs pass (a riser, a corridor, a chase)
//   CABLE.REGION page=0 x=0,800,800,0 y=0,0,300,300   an air-handling plenum (a polygon)
//   CABLE.ZONE zone=4 plenum=1 difficulty=2       a whole zone in an air-handling plenum; its
//                                                 installation's difficulty (0 normal, 1 difficult,
//                                                 2 very difficult: height, access, occupied space)
//
// device_slack: feet left at each speaker end of a run; rack_slack: feet left
// at the rack end of a home run; waste: per cent added to every run for
// offcuts and routing the drawing does not show. These defaults are the
// firm's to set (CableSettings), not a published figure.
//
// Points (plan units, on a page of the floor plan) are passed in file order
// by the home runs of their zone; zone=0 points serve every zone that has
// none of its own. A region is a polygon of at least three corners in plan
// units on a page; a run with any part inside it is a plenum run.
#include <QPointF>
#include <QString>

#include <map>
#include <set>
#include <vector>

#include "store/store.h"

namespace costing {

struct CableWaypoint {
    int zone = 0;  // 0: every zone without points of its own
    int page = 0;
    QPointF at;    // plan units
    bool operator==(const CableWaypoint&) const = default;
};

struct PlenumRegion {
    int page = 0;
    std::vector<QPointF> corners;  // plan units, at least three
    bool operator==(const PlenumRegion&) const = default;
};

struct CableSettings {
    double deviceSlackFt = 2;
    double rackSlackFt = 10;
    double wastePct = 10;
    QString standardCable = QStringLiteral("CL2");
    QString plenumCable = QStringLiteral("CL2P");
    std::vector<CableWaypoint> waypoints;
    std::vector<PlenumRegion> plenumRegions;
    std::set<int> plenumZones;
    std::map<int, int> zoneDifficulty;  // 1 or 2 by zone; a zone not here is normal (0)
    bool operator==(const CableSettings&) const = default;
};

// Limits of what a file may hold.
constexpr double MaxSlackFt = 1000;
constexpr double MaxWastePct = 100;
constexpr std::size_t MaxRegionCorners = 1000;

// Registers section CABLE (once, at start-up).
void RegisterCableSection();

// The project's settings (the defaults when it has none).
CableSettings CableSettingsOf(const store::ProjectRecord& wk);
// Stores them; the defaults with no point, region or zone remove the section
// unless keepSection (a file that wrote the defaults keeps its CABLE line).
void SetCableSettings(store::ProjectRecord& wk, const CableSettings& s, bool keepSection = false);
// Whether the project holds a CABLE section (even one of the defaults).
bool HasCableSection(const store::ProjectRecord& wk);

// Whether point p lies inside the polygon (even-odd; a point on an edge is inside).
bool InsidePolygon(const std::vector<QPointF>& corners, QPointF p);
// Whether the segment a-b has any part inside the polygon.
bool SegmentTouchesPolygon(const std::vector<QPointF>& corners, QPointF a, QPointF b);

} // namespace costing
