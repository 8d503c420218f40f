#pragma once
// What the Floor View's cable controls do to section CABLE (cable_layout.h):
// each rule takes the settings (and the project where it needs the runs) and
// returns the new settings and the note to show; the window keeps the step
// with CommitCableStep, which makes it one undo step.
//
//  - Add a point: a click within `reach` (plan units) of a home run's path
//    on the page adds a point to that zone's run, put where it lengthens
//    the run least (between the speaker, the points in order and the
//    rack). A zone that passed the points of every zone (zone=0) gets
//    those points as its own, then the new one, so only the new point
//    changes its run. A click near no home run, or off the page, changes
//    nothing and says why.
//  - Move or remove a point: the point within `reach` of the click (the
//    last in file order when several are), moved to a place on the page or
//    removed.
//  - Plenum regions: a rectangle dragged on the page becomes a region of
//    four corners (one narrower than `reach` is a click, not a region);
//    a click inside a region of the page unmarks it (the last one holding
//    the point).
//  - Plenum zones: a click on a zone marks the whole zone as in an
//    air-handling plenum, or unmarks it when it is marked; its difficulty
//    is kept.
//
// Undo and redo: the settings before and after each step, kept in the
// session (a new project starts with none). A step is undone only while the
// project's settings are still those the step left; when something else
// changed them since, the steps kept are dropped and nothing is undone.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

#include "costing/cable_layout.h"
#include "store/store.h"

namespace costing {

struct CableStep {
    bool changed = false;
    CableSettings settings;  // the new settings (the old ones when unchanged)
    QString note;            // what was done, or why nothing was
};

// The home run whose path passes nearest the plan point on the page, within
// reach (plan units); 0 when none.
int HomeRunZoneNear(const store::ProjectRecord& wk, int page, QPointF planPoint, double reach);
// The index (in settings.waypoints) of the point of the page nearest the
// plan point within reach; -1 when none.
int CablePointAt(const CableSettings& s, int page, QPointF planPoint, double reach);
// The index of the last plenum region of the page holding the plan point; -1 when none.
int PlenumRegionAt(const CableSettings& s, int page, QPointF planPoint);

// page: the plan page's extent in plan units (0,0 to its size).
CableStep AddCablePoint(const store::ProjectRecord& wk, int page, const QRectF& pageRect, QPointF at, double reach);
CableStep MoveCablePoint(const store::ProjectRecord& wk, int index, const QRectF& pageRect, QPointF to);
CableStep RemoveCablePoint(const store::ProjectRecord& wk, int index);
CableStep MarkPlenumRect(const store::ProjectRecord& wk, int page, const QRectF& pageRect, QRectF rect,
                         double reach);
CableStep UnmarkPlenumRegion(const store::ProjectRecord& wk, int index);
CableStep TogglePlenumZone(const store::ProjectRecord& wk, int zone);

// The length of a zone's home run or link (0 when it has none), in the
// project's units for a note.
QString FeedLengthText(const store::ProjectRecord& wk, int zone);

// The steps kept for undo and redo (a part of the session).
struct CableHistory {
    struct Step {
        CableSettings before, after;
        bool beforeStored = false, afterStored = false;  // the project held a CABLE section
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> undo, redo;
    bool operator==(const CableHistory&) const = default;
};
constexpr std::size_t MaxCableSteps = 200;

CableHistory& CableUndo();  // the session's

// Puts `after` into the project as one undo step (the settings `before` it:
// a drag's start), drops the steps undone before and marks the project
// changed. Nothing is kept when before equals after.
void CommitCableStep(store::ProjectRecord& prj, const CableSettings& before, const CableSettings& after);
bool CanUndoCable(const store::ProjectRecord& prj);
bool CanRedoCable(const store::ProjectRecord& prj);
// The settings before the last step (after the last undone) back in the
// project; false when there is none, and false with every step dropped when
// the project's settings were changed elsewhere since.
bool UndoCableStep(store::ProjectRecord& prj);
bool RedoCableStep(store::ProjectRecord& prj);

} // namespace costing
