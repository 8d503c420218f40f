// The array designer: the architect's plan under the zone. "Floor Plan…"
// opens the Floor Plan window for the zone, whose room taken by clicking its
// corners fills the dimension boxes as typed ones; the note and "Locate…"
// when the project's plan file is missing or changed.
#include "arrays/ui/designer_window.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

#include "arrays/dimension_rules.h"
#include "arrays/dimension_units.h"
#include "floorplan/plan_record.h"
#include "arrays/zone_edit.h"
#include "floorplan/room_taking.h"
#include "floorplan/zones_from_plan.h"
#include "floorplan/ui/floor_plan_window.h"
#include "platform/ui/dialogs.h"
#include "store/codes.h"
#include "store/store.h"
#include "units/units.h"

namespace arrays {

namespace {
store::ProjectRecord& wk() { return store::Wk(); }
}  // namespace

void SpkrArrayWindow::buildPlanControls()
{
    CmdPlan = new platform::CommandButton(QStringLiteral("Floor Plan\u2026"), this);
    platform::PlaceTw(CmdPlan, 60, 8460, 1755, 365);
    CmdPlan->setToolTip("The architect's plan under this zone: its scale, the room's corners, the array's place");
    CmdLocate = new platform::CommandButton(QStringLiteral("Locate\u2026"), this);
    platform::PlaceTw(CmdLocate, 1800, 8460, 1755, 365);
    CmdLocate->setToolTip("Find the plan file that is missing or changed");
    CmdLocate->hide();
    CmdPlan->Click = [this] { planClick(); };
    CmdLocate->Click = [this] { locateClick(); };
}

void SpkrArrayWindow::showPlanLink()
{
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(wk());
    const floorplan::PlanLinkState link = plan ? floorplan::CheckPlanLink(*plan) : floorplan::PlanLinkState{};
    const bool lost = plan && link.link != floorplan::PlanLink::Found;
    CmdLocate->setVisible(lost);
    if (lost) {
        // The note names the file; the whole story (its folder) is the button's tip.
        const QString name = QFileInfo(plan->path.isEmpty() ? plan->storedFile : plan->path).fileName();
        const QString why = link.link == floorplan::PlanLink::Missing ? QStringLiteral("is missing")
                            : link.link == floorplan::PlanLink::Changed
                                ? QStringLiteral("has changed since its scale was set")
                                : QStringLiteral("is not a file");
        LabNote->SetFittedText(QStringLiteral("The floor plan \"%1\" %2; use Locate\u2026 to find it.").arg(name, why),
                               LabNote->font());
        CmdLocate->setToolTip(link.note);
    }
    if (PicRoom->isVisible()) drawPlan();
}

void SpkrArrayWindow::locateClick()
{
    if (!floorplan::LocateMissingPlan()) return;
    LabNote->setText(QStringLiteral("The floor plan is found again."));
    CmdLocate->hide();
    if (PicRoom->isVisible()) drawPlan();
}

void SpkrArrayWindow::planClick()
{
    FramInfo->hide();
    floorplan::FloorPlanCaller c;
    c.zone = Zone();
    c.geometry = [this] { return Plan; };
    c.symbolFeet = [this] { return double(S.SymbolScale); };
    c.canTakeRoom = [this] { return FramFeet->isVisible() && FramFeet->isEnabledTo(this); };
    c.roomTaken = [this](int16_t shape, const QStringList& texts) { return EnterRoom(shape, texts); };
    c.outlineTaken = [this](const floorplan::TakenRoom& room) { return EnterOutline(room); };
    // a floor's zones are made for the zoning only
    if (store::St().Handoff.ArrayCaller == store::CallerZoning)
        c.zonesFromPlan = [this](const floorplan::ZonesFromPlanChoice& choice) { return ZonesFromPlan(choice); };
    c.planChanged = [this] {
        UpdateReferenceTotal(wk(), S);
        if (PicRoom->isVisible()) drawPlan();
    };
    c.closing = [this] {
        setEnabled(true);
        returningFromPlan_ = true;
        // Should the designer not be the window activated next, the mark goes.
        QTimer::singleShot(0, this, [this] { returningFromPlan_ = false; });
    };
    setEnabled(false);
    floorplan::OpenFloorPlanWindow(std::move(c));
}

bool SpkrArrayWindow::EnterRoom(int16_t shape, const QStringList& boxTexts)
{
    const int z = Zone();
    if (S.DimMethod != store::DimInFeet) OptDimension[store::DimInFeet].setValue(true);
    if (S.DimMethod != store::DimInFeet) return false;
    if (wk().RoomShape[z] != shape && shape >= 1 && shape <= 7) OptRM[shape].setValue(true);
    if (wk().RoomShape[z] != shape) return false;
    for (int k = 1; k <= 6 && k <= boxTexts.size(); ++k) {
        if (boxTexts[k - 1].isEmpty()) continue;
        FormReady = 0;
        DatFeet[k].setText(boxTexts[k - 1]);
        FormReady = -1;
        const EntryResult r = CheckLengthEntry(wk(), z, k, boxTexts[k - 1], S, units::ProjectSystem(wk()));
        applyEntryResult(k, r, false);
        if (!r.stored) return false;
    }
    LabNote->setText(QStringLiteral("The room is taken from the floor plan. Press Close to go on."));
    CmdData->setFocus();
    return true;
}

bool SpkrArrayWindow::EnterOutline(const floorplan::TakenRoom& room)
{
    const platform::Outcome<store::RoomOutline> r = floorplan::ApplyTakenRoom(wk(), Zone(), room);
    if (!r) {
        platform::Show(r.FailureMessage(QStringLiteral("Room from Plan")));
        return false;
    }
    showOutlineRoom();
    return true;
}

bool SpkrArrayWindow::ZonesFromPlan(const floorplan::ZonesFromPlanChoice& choice)
{
    const int z = Zone();
    const platform::Outcome<floorplan::ZonesMade> made =
        floorplan::MakeZonesFromPlan(wk(), z, floorplan::RoomsTaken().rooms, choice);
    if (!made) {
        platform::Show(made.FailureMessage(QStringLiteral("Zones from Plan")));
        return false;
    }
    platform::Show(floorplan::ZonesMadeMessage(wk(), *made));
    floorplan::RoomsTaken().rooms.clear();
    // The zoning shows the new zones' rows as it does a duplicate's (this
    // zone's own too when it took the first room: its channel is new).
    for (int k : made->zones) DesignerCopies().zones.push_back(k);
    if (std::find(made->zones.begin(), made->zones.end(), z) != made->zones.end()) S.AddedSpkrCount = 0;
    setEnabled(true);
    doneClick();
    return true;
}

}  // namespace arrays
