// The array designer: its history panel (history_panel.h) answered, Edit Zone (the shape and dimensions of a designed zone changed
// without starting afresh) and Create Array keeping the deletions.
#include "arrays/ui/designer_window.h"

#include <algorithm>

#include "arrays/deletion_rules.h"
#include "arrays/outline_array.h"
#include "arrays/zone_start.h"
#include "arrays/spacing_rules.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/history_panel.h"
#include "arrays/zone_edit.h"
#include "platform/numbers.h"
#include "platform/ui/dialogs.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

namespace {

int StoredDeletions(int z) { return std::clamp<int>(store::Wk().DelSpkrCount[z], 0, store::MaxDelSpkrs); }
} // namespace

void SpkrArrayWindow::buildHistoryControls()
{
    HistoryPanel::Host host;
    host.zone = [this] { return Zone(); };
    host.state = &S;
    host.showStep = [this](const ZoneSnapshot& snap) {
        LabNote1->hide();
        // The zone the edit buffer now holds, shown as on opening: a zone
        // without a location as a new one, a designed zone laid out with its
        // deletions.
        showZone();
        // Opening works the added speakers out from the stored count; the
        // step's own count stands.
        keepAddedSpeakers(snap.addedSpkrCount);
    };
    host.edit = [this] { editClick(); };
    host.note = [this](const QString& t) { LabNote->setText(t); };
    host.hideHelp = [this] { FramInfo->hide(); };
    History = new HistoryPanel(this, std::move(host));
}

// Showing a zone works its added speakers out from the counts Done stores;
// in the middle of a design (deletions since Done) the designer's own count
// stands.
void SpkrArrayWindow::keepAddedSpeakers(int16_t added)
{
    S.AddedSpkrCount = added;
    if (store::Wk().ZoneSpkrLocation[Zone()] <= 0) return;
    if (added > 0) platform::MoveTw(FramAdd, 60, 2580);
    FramAdd->setVisible(added > 0);
}

// ---------------------------------------------------------------------------
// Create Array, Edit Zone

void SpkrArrayWindow::layOutAgainKeepingDeletions(int before)
{
    const int z = Zone();
    if (before <= 0) return;
    const int kept = ApplyStoredDeletions(store::Wk(), z, Plan, S);
    drawPlan();
    if (kept > 0) LabList[5].setText(DeletionLine5(store::Wk(), store::Cat(), z, S.ArraySpkrCount));
    CmdUndelete->setEnabled(kept > 0);
    if (const auto note = DroppedDeletionsNote(before, kept)) platform::Show(*note);
}

void SpkrArrayWindow::createArrayClick()
{
    // A zone laid out again keeps the deletions that still fall on a speaker.
    const int before = StoredDeletions(Zone());
    if (createArray()) layOutAgainKeepingDeletions(before);
    History->apply();
}

void SpkrArrayWindow::editClick()
{
    const int z = Zone();
    FramInfo->hide();
    FormReady = 0;
    const ShownZone editing = shown(ShownZone::Stage::Shape);
    Conditions->show(editing);
    for (QWidget* w : {static_cast<QWidget*>(FramAdd), static_cast<QWidget*>(FramResults),
                       static_cast<QWidget*>(FramConvert), static_cast<QWidget*>(FramDimension)})
        w->hide();
    LabNote1->hide();
    LabDelete->hide();
    LabWatt->hide();
    showPosLabels(false);
    PicRoom->hide();  // Close shows the new room
    for (QWidget* b : {CmdCalculate, CmdPlus, CmdMinus, CmdDone, CmdAdd, CmdUndelete}) b->setEnabled(false);
    S.DimMethod = store::DimInFeet;
    OptDimension[1].setValue(true);
    if (HasOutlineRoom(store::Wk(), z)) {
        // the outline comes from the drawing: its size is shown, not typed
        showOutlineRoom();
        History->show(editing);
        return;
    }
    const int16_t shape = std::clamp<int16_t>(store::Wk().RoomShape[z], store::ShapeRect, 7);
    for (int k = 1; k <= 6; ++k) {
        clearDimEntry(k);
        DatFeet[k].setText(EditEntryText(store::Wk(), z, k));
    }
    platform::MoveTw(FramRmShape, 60, 0);
    FramRmShape->show();
    FramRmShape->setEnabled(true);
    OptRM[shape].setValue(true);
    FormReady = -1;
    shapeClick(shape);  // the entries' titles, the shape's picture and note
    showDimensionFrames(S.DimMethod);
    LabNote->setText("Change the shape or dimensions and press Close: the array is made again, keeping the "
                     "deletions that still fall on a speaker.");
    DatFeet[1].setFocus();
    History->show(editing);
}

void SpkrArrayWindow::finishEdit()
{
    const int z = Zone();
    const int before = StoredDeletions(z);
    const int16_t added = S.AddedSpkrCount;
    // laid out again with the stored deletions; the location may be changed
    // too, as in a new design
    activateStoredZone(ZoneFunction(store::Wk(), z), true);
    keepAddedSpeakers(added);
    if (CmdDone->isEnabled()) {
        if (const auto note = DroppedDeletionsNote(before, StoredDeletions(z))) platform::Show(*note);
    }
    FormReady = -1;
    LabNote->setText("The array was made again. Choose another location to change it as well.");
    History->apply();
}

} // namespace arrays
