// The array designer: what the conditions panel asks of it, Create Array, More/Fewer, additions, deletions on the plan.
#include "arrays/ui/designer_window.h"
#include "arrays/condition_choices.h"
#include "arrays/condition_units.h"
#include "units/units.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "arrays/create_array.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_summary.h"
#include "arrays/designer_help.h"
#include "arrays/ui/designer_link.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/history_panel.h"
#include "arrays/ui/level_panel.h"
#include "arrays/location_rules.h"
#include "arrays/dimension_rules.h"
#include "arrays/plan_drawing.h"
#include "arrays/spacing_rules.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

using platform::PlaceTw;

namespace {
} // namespace
// ---------------------------------------------------------------------------
// Conditions

void SpkrArrayWindow::afterChange()
{
    const int z = Zone();
    // Nothing happens unless ConditionsChanged reports that the conditions differ. Otherwise the
    // plan becomes the one ResetResults returns and is redrawn. Create Array and both density
    // buttons stay disabled until conditionsComplete enables Create Array again.
    if (!ConditionsChanged(store::Wk(), z, S)) return;
    Plan = ResetResults(store::Wk(), z, S);
    drawPlan();
    CmdCalculate->setEnabled(false);
    CmdPlus->setEnabled(false);
    CmdMinus->setEnabled(false);
}

void SpkrArrayWindow::conditionsComplete(const QString& note)
{
    // The old result lines are cleared before the conditions are shown, so no result from earlier
    // conditions stays beside the new ones.
    clearResultLines();
    showConditions();
    CmdCalculate->setEnabled(true);
    LabNote->setText(note);
}

void SpkrArrayWindow::showResultsOf(const LocationView& v)
{
    // An absent ResultsShown leaves the panel as it is. A true value moves the panel into place
    // before it is shown.
    if (v.ResultsShown) {
        if (*v.ResultsShown) platform::MoveTw(FramResults, 3660, 4800);
        FramResults->setVisible(*v.ResultsShown);
    }
    if (v.ResultsTitle) FramResults->setTitle(*v.ResultsTitle);
    const std::pair<platform::Frame*, const std::optional<QString>*> titled[] = {{Fram1, &v.Frame1Title},
                                                                                 {Fram2, &v.Frame2Title}};
    // For each frame, an absent title leaves the frame untouched. An empty title hides the frame
    // and keeps its old caption. Any other title is set and the frame is shown.
    for (const auto& [frame, title] : titled) {
        if (!*title) continue;
        if (!(*title)->isEmpty()) frame->setTitle(**title);
        frame->setVisible(!(*title)->isEmpty());
    }
}

// ---------------------------------------------------------------------------
// The array

// the plan with the layers of the zone under and over it, as the printed plan has them
void SpkrArrayWindow::drawPlan()
{
    DrawPlan(*PicRoom, Plan, PlanStyle{S.SymbolScale}, LevelView->layers());
    LevelView->apply();
}

bool SpkrArrayWindow::createArray()
{
    const int z = Zone();
    auto& w = store::Wk();
    const CreateArrayResult r = CreateArray(w, store::Cat(), z, store::St().Handoff, S, store::Prj().WiringStyle);
    // The density buttons follow the first result even when the layout is refused. CmdPlus takes
    // fewerEnabled and CmdMinus takes moreEnabled.
    CmdPlus->setEnabled(r.density.fewerEnabled);
    CmdMinus->setEnabled(r.density.moreEnabled);
    // On a refusal the plan and the panels stay as they were. The false return makes
    // createArrayClick skip laying the stored deletions out again.
    if (!r.layout.laidOut) {
        if (r.layout.refusal) platform::Show(*r.layout.refusal);
        return false;
    }
    platform::MoveTw(FramResults, 3660, 4800);
    FramResults->show();
    FramInfo->hide();
    Conditions->apply();  // the conditions are in the array

    Plan = r.layout.plan;
    PicRoom->show();
    drawPlan();
    const DesignResults& res = r.results;
    FramResults->setTitle(res.panelCaption);
    Fram1->setTitle(res.fram1Caption);
    Fram1->show();
    Fram2->setTitle(res.fram2Caption);
    Fram2->setVisible(res.fram2Visible);
    // LabList and res.lines share indices 1 to 7; element 0 of either is not used.
    for (int i = 1; i <= 7; ++i) LabList[i].setText(res.lines[i]);
    CmdPlus->setEnabled(res.density.fewerEnabled);
    CmdMinus->setEnabled(res.density.moreEnabled);
    if (!res.note.isEmpty()) LabNote->setText(res.note);
    // When the results carry a maximum question, Done is enabled only on a Yes answer to it.
    if (res.maximum) CmdDone->setEnabled(platform::Show(*res.maximum) == platform::Answer::Yes);
    else CmdDone->setEnabled(true);
    // This overwrites any note set from res.note just above, so the label ends with r.note.
    LabNote->setText(r.note);
    // The crosshair pointer set here is what plotDown requires before it deletes anything.
    PicRoom->SetMousePointer(platform::MousePointer::Crosshair);
    PicRoom->setEnabled(true);
    CmdAdd->setEnabled(r.addEnabled);
    LabWatt->setText(r.legend);
    LabWatt->show();
    History->show(shown(ShownZone::Stage::Designed));
    return true;
}

void SpkrArrayWindow::densityClick(int delta)
{
    FramInfo->hide();
    // S.module is dereferenced, so a module must be set before a density click.
    const DensityNote n = StepSpacingOffset(*S.module, delta);
    LabNote1->setText(n.text);
    platform::SetForeColour(LabNote1, n.fore);
    platform::SetBackColour(LabNote1, n.back);
    LabNote1->show();
    PicRoom->setEnabled(true);
    // Deletions are cleared and createArray is called directly, not through createArrayClick, so
    // no stored deletion is laid out again on the new spacing.
    ClearDeletions(store::Wk(), Zone(), S);
    CmdUndelete->setEnabled(false);
    createArray();
    History->apply();
}

void SpkrArrayWindow::newDesign()
{
    FramInfo->hide();
    bool typed = false;
    // typed is true when any of the six dimension boxes holds non-blank text. When
    // NewDesignQuestion returns no question, the new design starts without asking; when it does,
    // only a Yes goes on.
    for (int k = 1; k <= 6; ++k) typed = typed || !DatFeet[k].text().trimmed().isEmpty();
    if (const auto q = NewDesignQuestion(store::Wk(), Zone(), typed); q && platform::Show(*q) != platform::Answer::Yes) return;
    // The zone starts afresh in the edit buffer only: Done commits the new
    // design, Cancel leaves the project's zone as it was.
    StartNewDesign(store::Wk(), Zone());
    resetLocationChoice();
    showZone();
    History->apply();
}

void SpkrArrayWindow::addClick()
{
    // This is the same place keepAddedSpeakers moves the frame to.
    platform::MoveTw(FramAdd, 60, 2580);
    FramAdd->show();
    ComboAdd->setFocus();
}

void SpkrArrayWindow::addChoice()
{
    const int i = ComboAdd->ListIndex();
    // With no entry chosen the index is below 0, and nothing is recorded.
    if (i < 0) return;
    FramInfo->hide();
    // The recorded choice goes into the project data at once and into the
    // edit buffer too, so that Done's commit keeps it.
    RecordAddedSpkrs(store::Prj(), store::Wk(), Zone(), i);
    // The count comes from the item's data, not its index. A count of 0 or below sets no note.
    S.AddedSpkrCount = int16_t(ComboAdd->ItemData(i));
    if (S.AddedSpkrCount > 0)
        LabNote->setText(platform::NumText(S.AddedSpkrCount) + " speakers will be added to the equipment list.");
    History->apply();
}

void SpkrArrayWindow::undeleteClick()
{
    FramInfo->hide();
    const int z = Zone();
    ClearDeletions(store::Wk(), z, S);
    // The plan is reset to the bare room outline first. If createArray then refuses, the picture
    // shows that outline with no speakers.
    Plan = RoomOutline(store::Wk().RoomShape[z], S.Plan);
    drawPlan();
    createArray();
    CmdUndelete->setEnabled(false);
    History->apply();
}

int SpkrArrayWindow::symbolUnder(double x, double y) const
{
    // (x, y) is the top left corner of the pixel under the pointer; the
    // plan's own symbols decide, not the colour a wire drew over them.
    const QPoint px = PicRoom->PixelAt(x, y);
    // Example: a pixel whose corner is at (10.0, 20.0), with the next pixel at (10.5, 20.25), is
    // tested at its centre (10.25, 20.125) with side 0.25. fabs keeps the side positive when the
    // user axes run backwards.
    const double x2 = PicRoom->UserXOfPixel(px.x() + 1), y2 = PicRoom->UserYOfPixel(px.y() + 1);
    const double side = std::min(std::fabs(x2 - x), std::fabs(y2 - y));
    return FindSymbolUnderPixel(Plan, float((x + x2) / 2), float((y + y2) / 2), S.SymbolScale, float(side));
}

void SpkrArrayWindow::plotDown(double x, double y)
{
    // Before createArray sets the crosshair, clicks on the plan do nothing.
    if (PicRoom->MousePointer() != platform::MousePointer::Crosshair) return;
    if (symbolUnder(x, y) < 0) return;
    const int z = Zone();
    const DeleteResult r = DeleteSpeakerAt(store::Wk(), store::Cat(), z, float(x), float(y), S);
    // A message means the deletion was refused; the plan gets no mark.
    if (r.message) {
        platform::Show(*r.message);
        return;
    }
    AddDeletionMark(Plan, float(x), float(y));
    // the map changes with every deletion: the plan is drawn again over it
    if (LevelView->shown()) drawPlan();
    else DrawDeletionMark(*PicRoom, float(x), float(y), PlanStyle{S.SymbolScale});
    LabList[5].setText(r.line5);
    CmdUndelete->setEnabled(true);
    History->apply();
}

void SpkrArrayWindow::plotMove(double x, double y)
{
    // The hint shows only over a symbol that is not already deleted.
    LabDelete->setVisible(symbolUnder(x, y) >= 0 && !IsDeletedSpkr(store::Wk(), Zone(), float(x), float(y), S.SymbolScale));
    showPosLabels(true);
    LabX->setText(PositionText(float(x)));
    LabY->setText(PositionText(float(y)));
    LevelView->pointAt(x, y);
}

void SpkrArrayWindow::mouseMoveEvent(QMouseEvent* e)
{
    // Moves that reach the form itself hide the position labels and the delete hint that plotMove
    // shows.
    showPosLabels(false);
    LabDelete->hide();
    platform::Form::mouseMoveEvent(e);
}


} // namespace arrays
