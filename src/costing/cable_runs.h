#pragma once
// The cable runs of a design, worked out from where its speakers, zones and
// rack lie on the floor plan. Every length is in feet on the floor (plan
// units times the plan's feet per unit); a metric project shows them in
// metres (CableScheduleCsv).
//
// Rules:
//  - Speakers: the symbols of the zone's array (arrays::ZonePlan) less the
//    deleted ones, in room feet; with a place on the plan they are carried
//    onto the floor (floorplan::RoomToPlan). A quarter turn keeps every
//    rectilinear length, so the chain is the same placed or not.
//  - Chain: the zone's speakers joined in a serpentine over the rows of the
//    array: the speakers sorted by row (a new row where a speaker lies more
//    than 0.5 ft below the row's first), each row left to right, the next
//    right to left, and so on; each link runs along the rows and columns
//    (|dx| + |dy|). On a grid this joins every speaker to a neighbour at the
//    grid's spacing, the shortest rectilinear chain there is.
//  - Home run: from the zone's speaker nearest the rack (rectilinear) through
//    the zone's points, in order (or the points of every zone), to the rack;
//    each leg first along x, then along y. It needs the zone's and the
//    rack's places on the same page of the plan.
//  - Zones sharing an amplifier channel share its home run: the zone with
//    the speaker nearest the rack takes it; every other zone of the channel
//    is joined by a link from its speaker nearest to a zone already joined
//    to that zone's nearest speaker, the shortest such link first.
//  - Heights: the cable runs at the structure: above or in a suspended
//    ceiling the ceiling's height plus the plenum's depth (the figures of the
//    zone model: below 12 ft is 9 ft, 12 ft or higher 12 ft; plenum 0.75, 2,
//    4.5 or 7 ft, not chosen 2 ft), the speaker at the ceiling; an open
//    ceiling the structure's height (over 20 ft as 22 ft), the speaker at its
//    hang height (2 ft under the structure when none is given); under an
//    access floor cable and speaker both in the floor cavity (no drops, the
//    rack fed from below). The rack's top is its cabinet's units at 1.75 in
//    each; without a cabinet the equipment's top is taken at 6 ft.
//  - Drops: each speaker end of a run drops from the cable to the speaker
//    (a chain link has two ends); the rack end of a home run drops from the
//    cable to the rack's top (none when the rack is higher).
//  - Slack: the device slack at each speaker end, the rack slack at the rack
//    end (CableSettings). Waste: the per cent of horizontal + drops + slack.
//  - Zones without an array keep the wiring rule of the service costs: a
//    chain of (speakers - 1) x the zone wire length per speaker; zones
//    without a place on the plan (or no rack place, or another page than
//    the rack's) a home run of the typed home-run length. Those runs say so.
//  - Plenum: a run of a zone marked plenum, or with any leg inside a plenum
//    region of its page, uses the plenum cable; every other run the
//    standard one.
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

#include "costing/cable_layout.h"
#include "store/store.h"

namespace costing {

enum class RunKind { Chain, HomeRun, Link };

struct CableRun {
    int zone = 0;
    RunKind kind = RunKind::Chain;
    QString from, to;
    double horizontalFt = 0, dropsFt = 0, slackFt = 0, wasteFt = 0;
    bool plenum = false;
    bool estimated = false;     // today's wiring rule, not the layout
    QString note;               // why a run is estimated
    int page = -1;              // the plan page its path lies on (-1 none)
    std::vector<QPointF> path;  // floor feet, each leg along x or y
    double totalFt() const { return horizontalFt + dropsFt + slackFt + wasteFt; }
};

struct CableLayout {
    std::vector<CableRun> runs;
};

// The runs of every zone with speakers, zone by zone (chain, then home run or link).
CableLayout CableRunsOf(const store::ProjectRecord& wk);

// Whether the design has a home run or link from its layout, which needs
// the rack's place on the floor plan: the proposal, the workbook and the
// printed floor plan show the runs only then.
bool HasLayoutRuns(const CableLayout& l);

// The name of a run's kind ("chain", "home run", "link").
QString RunName(const CableRun& r);
// The name of the cable a run uses.
QString CableName(const CableRun& r, const CableSettings& s);

// Feet of each cable type of a zone (0 for every zone).
struct CableSplit {
    double standardFt = 0, plenumFt = 0;
};
CableSplit SplitOf(const CableLayout& l, int zone = 0);

// The cable of the runs from the layout by type, as every equipment list
// shows it after its equipment rows (the printed lists, the System Costs
// window's, the workbook's equipment sheets): the standard and the
// plenum-rated cable's length in the project's units ("Cable, plenum-rated:
// 161.2 ft (the runs from the layout)"), a type without length left out;
// none when the design has no runs from its layout (HasLayoutRuns).
struct CableLine {
    QString cable;  // the cable's name ("CL2P")
    QString text;
    double feet = 0;
};
std::vector<CableLine> CableLines(const store::ProjectRecord& wk);

// The heights a zone's cable and speakers lie at, in feet above the floor.
struct ZoneHeights {
    double cableFt = 0, speakerFt = 0;
    bool underFloor = false;
};
ZoneHeights HeightsOf(const store::ProjectRecord& wk, int z);
// The rack's top above the floor.
double RackTopFt(const store::ProjectRecord& wk);

// The schedule as CSV: zone,run,from,to,horizontal_ft,drops_ft,slack_ft,
// waste_ft,total_ft,cable (the _m columns in metres in a metric project),
// two decimals, a line break after each line.
QByteArray CableScheduleCsv(const store::ProjectRecord& wk);

} // namespace costing
