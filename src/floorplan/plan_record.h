#pragma once
// The floor plan as the project file keeps it: section PLAN of the
// extension block (store/project_extension.h).
//
//   PLAN file="plans/Level 2.pdf" sha256="9f86d0..." page=0 scale=0.1111 sheet=8 measured=0.1111
//   PLAN.ZONE zone=4 page=2 x=120.5 y=80 turn=90
//   PLAN.RACK page=2 x=300 y=410
//
// file: the plan's path relative to the project file's folder ("/"
// separators); sha256: the file's SHA-256 in hex when it was chosen; page:
// the page shown first (0 the first); scale: feet per plan unit in use;
// sheet: the sheet's printed scale in feet per inch (0 none typed);
// measured: feet per plan unit from two clicked points (0 none). A zone's
// item: the page its room lies on and the placement of the room's corner
// (plan units) and turn. The rack's item, when its place is set: its page
// and point (plan units). A project without a plan has no PLAN lines.
// A CAD drawing's PLAN line may add hidden="A-FURN|A-DIMS" (the layers
// shown off) and rooms="A-AREA" (the layers whose closed polylines are
// offered as rooms; none: every layer), names joined by "|".
//
// The path kept in memory is absolute (resolved against the project file on
// reading, made relative to the file being written on saving), so a project
// saved elsewhere still finds its plan.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include "floorplan/room_capture.h"
#include "platform/message.h"
#include "store/store.h"

namespace floorplan {

struct PlanRecord {
    QString path;          // absolute
    QString storedFile;    // as the file had it (relative), kept when path is unknown
    QByteArray sha256Hex;
    int page = 0;
    double feetPerUnit = 0;
    double sheetFeetPerInch = 0;
    double measuredFeetPerUnit = 0;
    std::map<int, Placement> zones;  // by zone number
    std::optional<Placement> rack;   // the rack's page and point (turn 0)
    QStringList hiddenLayers;        // a drawing's layers shown off
    QStringList roomLayers;          // a drawing's layers of rooms (empty: every layer)
    bool operator==(const PlanRecord&) const = default;
};

// Registers section PLAN (once, at start-up, before a project is read).
void RegisterPlanSection();

// The project's plan (nullopt: none).
std::optional<PlanRecord> PlanOf(const store::ProjectRecord& wk);
// Stores it (nullopt removes it: the project is written as without a plan).
void SetPlan(store::ProjectRecord& wk, const std::optional<PlanRecord>& plan);

// The plan path relative to the project file's folder ("/" separators), and back.
QString RelativeToProject(const QString& projectFile, const QString& planPath);
QString ResolveFromProject(const QString& projectFile, const QString& relative);

// Is the plan file there and the same as when chosen?
enum class PlanLink { Found, Missing, Changed, NotAFile };
struct PlanLinkState {
    PlanLink link = PlanLink::Missing;
    QString note;  // the designer's note ("" when Found)
};
PlanLinkState CheckPlanLink(const PlanRecord& plan);
// Whether the record's file is a CAD drawing or a building model, by its
// name (the file may be missing): its size comes from its units, no scale
// is set on it. A PDF or an image is not.
bool PlanIsDrawing(const PlanRecord& plan);
// The note for a plan file that has changed since its scale was set (a
// drawing's or model's: since it was chosen).
QString PlanChangedNote(const PlanRecord& plan);
// "since its scale was set", or "since it was chosen" for a drawing or model.
QString PlanChangedSince(const PlanRecord& plan);

// A file chosen with "Locate…" for a missing or changed plan: the same file
// (same SHA-256) is taken at once; another file asks first (Yes: take it and
// keep the scale and placements). The message to show, if any.
struct LocateResult {
    bool taken = false;
    std::optional<platform::Message> question;  // Yes/No: take the other file
    std::optional<platform::Message> error;
};
LocateResult LocatePlan(PlanRecord& plan, const QString& chosen, bool acceptDifferent);

QByteArray HexOf(const QByteArray& raw);

}  // namespace floorplan
