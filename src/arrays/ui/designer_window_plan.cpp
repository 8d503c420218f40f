// The array designer's floor plan panel (floor_plan_panel.h), built with
// the designer's controls, and the room it takes from the plan: the shape
// chosen and the dimension boxes filled as typed ones.
#include "arrays/ui/designer_window.h"

#include "arrays/ui/floor_plan_panel.h"

#include <algorithm>

#include "arrays/dimension_rules.h"
#include "arrays/dimension_units.h"
#include "arrays/zone_edit.h"
#include "floorplan/room_taking.h"
#include "floorplan/zones_from_plan.h"
#include "platform/ui/dialogs.h"
#include "store/codes.h"
#include "store/store.h"
#include "units/units.h"

namespace arrays {

namespace {
}  // namespace

// Builds the callbacks the floor plan panel uses to reach the designer. Every lambda captures this
// window, and the panel is made with this window as its QObject parent, so the panel never
// outlives what it calls.
void SpkrArrayWindow::buildPlanControls()
{
    FloorPlanPanel::Host host;
    host.zone = [this] { return Zone(); };
    host.geometry = [this] { return Plan; };
    host.symbolFeet = [this] { return double(S.SymbolScale); };
    // A room may be taken only while the feet dimension frame is visible and enabled as far as
    // this window. Otherwise the plan window is told the boxes cannot take one.
    host.canTakeRoom = [this] { return FramFeet->isVisible() && FramFeet->isEnabledTo(this); };
    host.roomTaken = [this](int16_t shape, const QStringList& texts) { return EnterRoom(shape, texts); };
    host.outlineTaken = [this](const floorplan::TakenRoom& room) { return EnterOutline(room); };
    // a floor's zones are made for the zoning only
    host.zonesAllowed = [] { return store::St().Handoff.ArrayCaller == store::CallerZoning; };
    host.zonesFromPlan = [this](const floorplan::ZonesFromPlanChoice& choice) { return ZonesFromPlan(choice); };
    // A scale or location change recomputes the reference total even while the room picture is
    // hidden. Only the redraw waits for the picture to be shown.
    host.planChanged = [this] {
        UpdateReferenceTotal(store::Wk(), S);
        if (PicRoom->isVisible()) drawPlan();
    };
    host.redraw = [this] {
        if (PicRoom->isVisible()) drawPlan();
    };
    host.note = [this](const QString& text, bool fitted) {
        if (fitted) LabNote->SetFittedText(text, LabNote->font());
        else LabNote->setText(text);
    };
    host.hideHelp = [this] { FramInfo->hide(); };
    FloorPlan = new FloorPlanPanel(this, std::move(host));
}

// Each setting is made through its option control and then read back from the state. If the
// dimension method is still not feet, or the zone's shape still differs, the room is refused. A
// shape outside 1..7 is never selected, so it fails unless it is already the zone's shape.
bool SpkrArrayWindow::EnterRoom(int16_t shape, const QStringList& boxTexts)
{
    const int z = Zone();
    if (S.DimMethod != store::DimInFeet) OptDimension[store::DimInFeet].setValue(true);
    if (S.DimMethod != store::DimInFeet) return false;
    if (store::Wk().RoomShape[z] != shape && shape >= 1 && shape <= 7) OptRM[shape].setValue(true);
    if (store::Wk().RoomShape[z] != shape) return false;
    // Fills up to six boxes, fewer when fewer texts come, and leaves a box alone when its text is
    // empty. Each box is checked as it is filled. The first box refused stops the loop with false,
    // and the boxes filled before it keep their values.
    for (int k = 1; k <= 6 && k <= boxTexts.size(); ++k) {
        if (boxTexts[k - 1].isEmpty()) continue;
        FormReady = 0;
        DatFeet[k].setText(boxTexts[k - 1]);
        FormReady = -1;
        const EntryResult r = CheckLengthEntry(store::Wk(), z, k, boxTexts[k - 1], S, units::ProjectSystem(store::Wk()));
        applyEntryResult(k, r, false);
        if (!r.stored) return false;
    }
    LabNote->setText(QStringLiteral("The room is taken from the floor plan. Press Close to go on."));
    CmdData->setFocus();
    return true;
}

// On failure the outcome's message is shown under the title "Room from Plan", and false goes back
// to the plan window.
bool SpkrArrayWindow::EnterOutline(const floorplan::TakenRoom& room)
{
    const platform::Outcome<store::RoomOutline> r = floorplan::ApplyTakenRoom(store::Wk(), Zone(), room);
    if (!r) {
        platform::Show(r.FailureMessage(QStringLiteral("Room from Plan")));
        return false;
    }
    showOutlineRoom();
    return true;
}

// On success, the rooms taken so far are cleared so they are not made into zones twice. The new
// zones join the designer's copies, and the designer ends as if Done were pressed.
bool SpkrArrayWindow::ZonesFromPlan(const floorplan::ZonesFromPlanChoice& choice)
{
    const int z = Zone();
    const platform::Outcome<floorplan::ZonesMade> made =
        floorplan::MakeZonesFromPlan(store::Wk(), z, floorplan::RoomsTaken().rooms, choice);
    if (!made) {
        platform::Show(made.FailureMessage(QStringLiteral("Zones from Plan")));
        return false;
    }
    platform::Show(floorplan::ZonesMadeMessage(store::Wk(), *made));
    floorplan::RoomsTaken().rooms.clear();
    // The zoning shows the new zones' rows as it does a duplicate's (this
    // zone's own too when it took the first room: its channel is new).
    for (int k : made->zones) DesignerCopies().zones.push_back(k);
    // When this zone is one of those made, its added speaker count starts again at 0.
    if (std::find(made->zones.begin(), made->zones.end(), z) != made->zones.end()) S.AddedSpkrCount = 0;
    // The designer was disabled while the Floor Plan window was open, so it is enabled again
    // before Done runs.
    setEnabled(true);
    doneClick();
    return true;
}

}  // namespace arrays
