#pragma once
// The revision clouds: a plan layer marking on a zone's plan the speakers
// the current version adds, removes or moves against the version that was
// sold, each inside a revision cloud (a ring of scallops) with the current
// version's letter in a triangle beside it; a moved speaker's cloud is at
// its new place, with a thin line from where it was. The changes are the
// difference's (version_difference.h: the same speaker within 0.1 ft, a
// moved one at the same seat of its array).
//
// Drawn on the designer's room, the floor view and the printed zone plans
// (a surface that names itself), through the one plan drawing; nothing
// when the project has no versions, no version other than the current one
// is sold, or the current one is itself sold (it is what was sold). The
// sold version's zones are read once per sold design and kept in the
// session.
#include <QPointF>
#include <QString>

#include <vector>

#include "arrays/plan_drawing.h"
#include "documents/version_difference.h"

namespace store {
struct ProjectRecord;
}

namespace documents {

// A cloud: where (room feet) and what it marks.
struct RevisionCloud {
    ChangeKind kind = ChangeKind::SpeakerAdded;  // added, removed or moved
    QPointF at;        // the cloud's centre
    QPointF from;      // moved: where the speaker was
};

struct ZoneClouds {
    QString letter;   // the current version's label ("A"); "" none
    std::vector<RevisionCloud> clouds;
};

// The clouds of zone `zone` of the record (its current version against the
// last version sold other than it).
ZoneClouds ZoneRevisionClouds(const store::ProjectRecord& wk, int zone);

// The cloud's radius on the plan, in feet.
constexpr double CloudRadiusFt = 1.6;

// Draws the clouds through the plan's transform (leaves the surface's pen,
// colour and font as it found them).
void DrawRevisionClouds(platform::Drawing& d, const ZoneClouds& c, const arrays::PlanTransform& t);

// The layer source registered as "revision clouds".
arrays::PlanLayers RevisionCloudLayers(const store::ProjectRecord& wk, int zone,
                                       const arrays::PlanLayerRequest& request);

} // namespace documents
