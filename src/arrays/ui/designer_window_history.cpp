// The array designer: undo and redo of the design steps, Edit Zone (the
// shape and dimensions of a designed zone changed without starting afresh)
// and Duplicate Zone (the zone copied onto another zone number).
#include "arrays/ui/designer_window.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>

#include "arrays/deletion_rules.h"
#include "arrays/spacing_rules.h"
#include "arrays/zone_edit.h"
#include "platform/numbers.h"
#include "platform/ui/dialogs.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

namespace {
store::ProjectRecord& wk() { return store::Wk(); }
store::ArrayHandoff& handoff() { return store::St().Handoff; }

platform::CommandButton* Button(QWidget* parent, const QString& text, const QString& tip, int l, int t, int w, int h)
{
    auto* b = new platform::CommandButton(text, parent);
    platform::PlaceTw(b, l, t, w, h);
    b->setToolTip(tip);
    return b;
}

int StoredDeletions(int z) { return std::clamp<int>(wk().DelSpkrCount[z], 0, store::MaxDelSpkrs); }
} // namespace

void SpkrArrayWindow::buildHistoryControls()
{
    CmdUndo = Button(this, "Undo  (Ctrl+Z)", "Undo the last change of the design", 60, 7740, 1755, 365);
    CmdRedo = Button(this, "Redo  (Ctrl+Y)", "Redo the change undone last", 1800, 7740, 1755, 365);
    CmdEdit = Button(this, "Edit Zone", "Change the zone's shape, dimensions or location, keeping its deletions", 60,
                     8100, 1155, 365);
    CmdDuplicate = Button(this, QStringLiteral("Duplicate Zone\u2026"), "Copy this zone's design onto another zone",
                          1230, 8100, 1455, 365);
    ComboDup = new platform::ComboBox(this);
    // Below the results panel, wide enough for "Zone 30".
    platform::PlaceTw(ComboDup, 2700, 8100, 1300, 365);
    ComboDup->setToolTip("The zone to copy this zone onto");
    ComboDup->hide();

    CmdUndo->Click = [this] { undoClick(); };
    CmdRedo->Click = [this] { redoClick(); };
    CmdEdit->Click = [this] { editClick(); };
    CmdDuplicate->Click = [this] { duplicateClick(); };
    ComboDup->Click = [this] { duplicateChoice(); };
    for (QWidget* b : {CmdUndo, CmdRedo, CmdEdit, CmdDuplicate}) b->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Undo and redo

// Ctrl+Z and Ctrl+Y wherever the focus is, but in a text box (which undoes
// its own typing).
void SpkrArrayWindow::keyPressEvent(QKeyEvent* e)
{
    const bool undo = e->matches(QKeySequence::Undo);
    const bool redo = e->matches(QKeySequence::Redo) || (e->key() == Qt::Key_Y && e->modifiers() == Qt::ControlModifier);
    if (undo || redo) {
        platform::CommandButton* b = undo ? CmdUndo : CmdRedo;
        if (b->isEnabled() && b->isVisible()) b->Click();
        e->accept();
        return;
    }
    platform::Form::keyPressEvent(e);
}

void SpkrArrayWindow::startHistory()
{
    editing_ = false;
    ComboDup->hide();
    History.Start(TakeSnapshot(wk(), store::Prj(), Zone(), S));
    updateStepButtons();
}

void SpkrArrayWindow::recordStep()
{
    History.Record(TakeSnapshot(wk(), store::Prj(), Zone(), S));
    updateStepButtons();
}

void SpkrArrayWindow::updateStepButtons()
{
    const int z = Zone();
    CmdUndo->setEnabled(History.CanUndo() || editing_);
    CmdRedo->setEnabled(History.CanRedo() && !editing_);
    const bool designed = !editing_ && wk().ZoneSpkrLocation[z] > 0 && wk().ZoneArraySpkrs[z] > 0;
    CmdEdit->setEnabled(designed);
    CmdDuplicate->setEnabled(designed && !DuplicateTargets(wk(), z, handoff().ArrayCaller).empty());
}

void SpkrArrayWindow::undoClick()
{
    FramInfo->hide();
    if (editing_) {
        // Undo while the shape and dimensions are open ends the edit: the
        // zone shown before it comes back.
        if (const ZoneSnapshot* now = History.Present()) showStep(*now);
        return;
    }
    if (const ZoneSnapshot* before = History.Undo()) showStep(*before);
}

void SpkrArrayWindow::redoClick()
{
    FramInfo->hide();
    if (editing_) return;
    if (const ZoneSnapshot* after = History.Redo()) showStep(*after);
}

void SpkrArrayWindow::showStep(const ZoneSnapshot& snap)
{
    const int z = Zone();
    editing_ = false;
    ComboDup->hide();
    RestoreSnapshot(wk(), store::Prj(), z, S, snap);
    LabNote1->hide();
    // The zone the edit buffer now holds, shown as on opening: a zone without
    // a location as a new one, a designed zone laid out with its deletions.
    showZone();
    // Opening works the added speakers out from the stored count; the
    // step's own count stands.
    keepAddedSpeakers(snap.addedSpkrCount);
    updateStepButtons();
}

// Showing a zone works its added speakers out from the counts Done stores;
// in the middle of a design (deletions since Done) the designer's own count
// stands.
void SpkrArrayWindow::keepAddedSpeakers(int16_t added)
{
    S.AddedSpkrCount = added;
    if (wk().ZoneSpkrLocation[Zone()] <= 0) return;
    if (added > 0) platform::MoveTw(FramAdd, 60, 2580);
    FramAdd->setVisible(added > 0);
}

// ---------------------------------------------------------------------------
// Create Array, Edit Zone

void SpkrArrayWindow::layOutAgainKeepingDeletions(int before)
{
    const int z = Zone();
    if (before <= 0) return;
    const int kept = ApplyStoredDeletions(wk(), z, Plan, S);
    drawPlan();
    if (kept > 0) LabList[5].setText(DeletionLine5(wk(), store::Cat(), z, S.ArraySpkrCount));
    CmdUndelete->setEnabled(kept > 0);
    if (const auto note = DroppedDeletionsNote(before, kept)) platform::Show(*note);
}

void SpkrArrayWindow::createArrayClick()
{
    // A zone laid out again keeps the deletions that still fall on a speaker.
    const int before = StoredDeletions(Zone());
    if (createArray()) layOutAgainKeepingDeletions(before);
    recordStep();
}

void SpkrArrayWindow::editClick()
{
    const int z = Zone();
    editing_ = true;
    FramInfo->hide();
    ComboDup->hide();
    FormReady = 0;
    for (QWidget* w : {static_cast<QWidget*>(FramMasking), static_cast<QWidget*>(FramCeiling),
                       static_cast<QWidget*>(FramCeilHt), static_cast<QWidget*>(FramCavity),
                       static_cast<QWidget*>(FramAdd), static_cast<QWidget*>(FramResults),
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
    const int16_t shape = std::clamp<int16_t>(wk().RoomShape[z], store::ShapeRect, 7);
    for (int k = 1; k <= 6; ++k) {
        clearDimEntry(k);
        DatFeet[k].setText(EditEntryText(wk(), z, k));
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
    updateStepButtons();
}

void SpkrArrayWindow::finishEdit()
{
    const int z = Zone();
    editing_ = false;
    const int before = StoredDeletions(z);
    const int16_t added = S.AddedSpkrCount;
    activateStoredZone(ZoneFunction(wk(), z));  // laid out again with the stored deletions
    keepAddedSpeakers(added);
    if (CmdDone->isEnabled()) {
        if (const auto note = DroppedDeletionsNote(before, StoredDeletions(z))) platform::Show(*note);
    }
    // The location may be changed too, as in a new design.
    FramMasking->setEnabled(true);
    FormReady = -1;
    LabNote->setText("The array was made again. Choose another location to change it as well.");
    recordStep();
}

// ---------------------------------------------------------------------------
// Duplicate Zone

void SpkrArrayWindow::duplicateClick()
{
    FramInfo->hide();
    const std::vector<int> targets = DuplicateTargets(wk(), Zone(), handoff().ArrayCaller);
    ComboDup->Clear();
    for (int t : targets) ComboDup->AddItem(QStringLiteral("Zone") + platform::NumText(t), t);
    ComboDup->SetListIndex(-1);
    ComboDup->show();
    ComboDup->setFocus();
    LabNote->setText("Choose the zone to copy this zone onto.");
}

void SpkrArrayWindow::duplicateChoice()
{
    const int i = ComboDup->ListIndex();
    if (i < 0 || !ComboDup->isVisible()) return;
    const int from = Zone();
    const int to = int(ComboDup->ItemData(i));
    if (const auto refusal = DuplicateRefusal(wk(), from, to, handoff().ArrayCaller)) {
        platform::Show(*refusal);
        return;
    }
    if (const auto question = ReplaceQuestion(wk(), from, to)) {
        if (platform::Show(*question) != platform::Answer::Yes) {
            ComboDup->hide();
            LabNote->setText(QStringLiteral("Zone") + platform::NumText(to) + QStringLiteral(" was left as it was."));
            return;
        }
    }
    DuplicateZone(wk(), from, to, S.AddedSpkrCount);
    std::vector<int>& copies = DesignerCopies().zones;
    if (std::find(copies.begin(), copies.end(), to) == copies.end()) copies.push_back(to);
    ComboDup->hide();
    LabNote->setText(QStringLiteral("Zone") + platform::NumText(from) + QStringLiteral(" was copied onto zone") +
                     platform::NumText(to) + QStringLiteral(". Done keeps the copy, Cancel drops it."));
}

} // namespace arrays
