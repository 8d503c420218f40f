// The array designer's floor plan panel (floor_plan_panel.h), built with
// the designer's controls, and the room it takes from the plan: the shape
// chosen and the dimension boxes filled as typed ones.
#include "arrays/ui/designer_window.h"

#include "arrays/ui/floor_plan_panel.h"

#include "arrays/dimension_rules.h"
#include "arrays/dimension_units.h"
#include "store/codes.h"
#include "store/store.h"
#include "units/units.h"

namespace arrays {

namespace {
store::ProjectRecord& wk() { return store::Wk(); }
}  // namespace

void SpkrArrayWindow::buildPlanControls()
{
    FloorPlanPanel::Host host;
    host.zone = [this] { return Zone(); };
    host.geometry = [this] { return Plan; };
    host.symbolFeet = [this] { return double(S.SymbolScale); };
    host.canTakeRoom = [this] { return FramFeet->isVisible() && FramFeet->isEnabledTo(this); };
    host.roomTaken = [this](int16_t shape, const QStringList& texts) { return EnterRoom(shape, texts); };
    host.planChanged = [this] {
        UpdateReferenceTotal(wk(), S);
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
    CmdPlan = FloorPlan->CmdPlan;
    CmdLocate = FloorPlan->CmdLocate;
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

}  // namespace arrays
