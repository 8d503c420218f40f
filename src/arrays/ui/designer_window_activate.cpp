// The array designer: its activation on the zone handed over, a new zone or
// one designed before, and the lists and frames the activation fills.
#include "arrays/ui/designer_window.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/floor_plan_panel.h"
#include "arrays/ui/history_panel.h"
#include "units/units.h"

#include <QImage>
#include <algorithm>
#include <utility>

#include "arrays/condition_units.h"
#include "arrays/create_array.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_summary.h"
#include "arrays/designer_help.h"
#include "arrays/dimension_rules.h"
#include "arrays/dimension_units.h"
#include "arrays/location_rules.h"
#include "arrays/outline_array.h"
#include "arrays/plan_drawing.h"
#include "arrays/spacing_rules.h"
#include "arrays/sub_arrays.h"
#include "arrays/ui/designer_link.h"
#include "arrays/zone_edit.h"
#include "arrays/zone_start.h"
#include "platform/numbers.h"
#include "platform/ui/dialogs.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

namespace {
} // namespace

void SpkrArrayWindow::onLoad()
{
    FormReady = 0;
    S = DesignState{};
    Plan = {};
    ComboAdd->Clear();
}

void SpkrArrayWindow::onActivate()
{
    // Back from the Floor Plan window: the zone being designed stays as it is.
    if (FloorPlan->returning()) {
        FloorPlan->show(shown(ShownZone::Stage::AsItWas));
        return;
    }
    DisableMainWindow();
    store::CopyToEditBuffer();
    DesignerCopies().zones.clear();
    showZone();
    History->reset();
}

void SpkrArrayWindow::showZone()
{
    const int z = Zone();
    FormReady = 0;
    repeatBox_ = 0;
    S.SymbolScale = 1;
    FramInfo->hide();
    FramRmPic->hide();
    OptRM[8].hide();
    fillLists();
    const int16_t f = ZoneFunction(store::Wk(), z);
    ShownZone opened = shown(ShownZone::Stage::Opened);
    opened.function = f;
    Conditions->show(opened);
    FramConvert->hide();
    FramFeet->hide();
    setWindowTitle(DesignerTitle(z, f == store::FuncCeilingPage));

    if (store::Wk().ZoneSpkrLocation[z] <= 0) activateNewZone();
    else activateStoredZone(f);
    FloorPlan->show(opened);
}

void SpkrArrayWindow::fillLists()
{
    // Filling a list chooses nothing and runs no Click: the drawing scale's
    // sixteenths and the zone's added speakers in the project data stay.
    fillFractionList(ComboInch);
    for (int k = 1; k <= 6; ++k) fillFractionList(&ComboItoF[k]);
    ComboAdd->Clear();
    const QStringList items = AddSpkrItems();
    for (int i = 0; i < items.size(); ++i) ComboAdd->AddItem(items[i], i);
}

void SpkrArrayWindow::fillFractionList(platform::ComboBox* c)
{
    c->Clear();
    for (int j = 1; j <= 16; ++j) c->AddItem(FractionName(j));
}

void SpkrArrayWindow::resetLocationChoice()
{
    FormReady = 0;
    S.AddedSpkrCount = 0;
}

void SpkrArrayWindow::activateNewZone()
{
    const int z = Zone();
    resetLocationChoice();
    Conditions->reset();
    for (int k = 1; k <= 6; ++k) clearDimEntry(k);
    for (QWidget* w : {static_cast<QWidget*>(FramAdd), static_cast<QWidget*>(FramResults)}) w->hide();
    for (QWidget* b : {CmdCalculate, CmdPlus, CmdMinus, CmdDone, CmdAdd, CmdUndelete}) b->setEnabled(false);
    LabNote1->hide();
    LabDelete->hide();
    LabWatt->hide();
    showPosLabels(false);
    PicRoom->hide();
    StartNewZone(store::Wk(), z, S);
    fillLists();
    platform::MoveTw(FramDimension, 60, 0);
    FramDimension->show();
    OptDimension[1].setValue(true);
    OptDimension[1].setText(arrays::TypedMethodCaption(units::ProjectSystem(store::Wk())));
    platform::MoveTw(FramRmShape, 60, 1140);
    FramRmShape->show();
    FramRmShape->setEnabled(true);
    OptRM[1].setValue(true);
    highlightShapeButton(store::ShapeRect);
    showShapePicture(store::ShapeRect);
    PicRoom->Cls();
    resetZoneDesign();
    showDimensionFrames(S.DimMethod);
    FormReady = -1;
    // The design waits for the method or the room shape: no dimension box
    // holds the focus (an empty one left by the first click would refuse it).
    OptDimension[S.DimMethod].setFocus();
    LabNote->setText("Choose the dimensioning method and the room shape.");
    if (HasOutlineRoom(store::Wk(), z)) showOutlineRoom();
}

void SpkrArrayWindow::showOutlineRoom()
{
    const OutlineRoomView v = OutlineRoomShown(store::Wk(), Zone());
    FormReady = 0;
    FramDimension->hide();
    FramRmShape->hide();
    FramRmPic->hide();
    S.DimMethod = store::DimInFeet;
    showDimensionFrames(S.DimMethod);
    DatFeet[1].setText(v.lengthBox);
    DatFeet[2].setText(v.widthBox);
    for (int k = 1; k <= 6; ++k) DatFeet[k].setReadOnly(true);
    FormReady = -1;
    LabNote->SetFittedText(v.note, LabNote->font());
    CmdData->setFocus();
}

void SpkrArrayWindow::resetZoneDesign()
{
    PicRoom->Cls();
    PicRoom->ScaleTwips();
    Plan = {};
    clearResultLines();
    ResetZoneDesign(store::Wk(), Zone(), S, store::DecodeCaller(store::St().Handoff.ArrayCaller).Maskers);
    TxtInch->setText(QString());
    LabRefInch->setText(QString());
    TxtFeet->setText(QString());
}

void SpkrArrayWindow::activateStoredZone(int16_t f, bool locationOffered)
{
    const int z = Zone();
    auto& w = store::Wk();
    const StoredZoneView v = StoredZone(w, z, f, S);
    FramDimension->hide();
    FramRmShape->hide();
    FramConvert->hide();
    CmdCalculate->setEnabled(true);
    CmdPlus->setEnabled(v.PlusMinusEnabled);
    CmdMinus->setEnabled(v.PlusMinusEnabled);
    FramResults->hide();
    CmdDone->setEnabled(true);
    CmdUndelete->setEnabled(v.UndeleteEnabled);
    LabNote1->hide();
    LabDelete->hide();
    LabWatt->hide();
    showPosLabels(false);
    PicRoom->show();

    if (v.AddShown) {
        platform::MoveTw(FramAdd, 60, 2580);
        FramAdd->show();
    } else {
        FramAdd->hide();
    }
    ComboAdd->SetListIndex(-1);
    // the location, its frames and stored rows
    ShownZone designed = shown(ShownZone::Stage::Designed);
    designed.stored = &v;
    designed.locationOffered = locationOffered;
    Conditions->show(designed);

    S.Plan = PlanValuesOf(w, z);
    sizePlanPicture();
    // The plan of the zone designed before must not stand for this one.
    Plan = {};
    PicRoom->Cls();
    if (!createArray()) {
        // A stored zone that cannot be laid out again keeps its stored
        // values: no deletions are matched, nothing is drawn, and Done stays
        // off as after any refused layout, so nothing can be committed.
        PicRoom->SetMousePointer(platform::MousePointer::Default);
        CmdDone->setEnabled(false);
        CmdUndelete->setEnabled(false);
        FormReady = 0;
        return;
    }

    const int taken = ApplyStoredDeletions(w, z, Plan, S);
    drawPlan();
    if (taken > 0) LabList[5].setText(DeletionLine5(w, store::Cat(), z, S.ArraySpkrCount));
    CmdUndelete->setEnabled(w.DelSpkrCount[z] > 0);
    FormReady = 0;
}

void SpkrArrayWindow::clearDimEntry(int k)
{
    TxtItoF[k].setText(QString());
    LabInchtoFt[k].setText(QString());
    DatFeet[k].setText(QString());
    fillFractionList(&ComboItoF[k]);
}

void SpkrArrayWindow::showDimensionFrames(int16_t method)
{
    const bool drawing = method == store::DimFromDrawing;
    if (!drawing) FramConvert->hide();
    for (int k = 1; k <= 6; ++k) {
        TxtItoF[k].setVisible(drawing);
        ComboItoF[k].setVisible(drawing);
        LabInchtoFt[k].setVisible(drawing);
        DatFeet[k].setEnabled(!drawing);
        LabID[2 * k + 1].setText(UpperEntryCaption(method));
        LabID[2 * k + 2].setText(LowerEntryCaption(method, units::Formatter::Of(store::Wk())));
        // Metres with centimetres ("3047.70") need a wider box than whole feet.
        platform::ResizeTw(&DatFeet[k], units::ProjectSystem(store::Wk()) == units::System::Metric ? 795 : 615,
                           platform::HeightTw(&DatFeet[k]));
    }
    const int width = FeetFrameWidth(store::Wk().RoomShape[Zone()]);
    platform::PlaceTw(FramFeet, 2700, 0, width, platform::HeightTw(FramFeet));
    // The frame's width shows the whole columns of entries the room shape
    // uses. An entry cut off by the frame's edge is hidden as well, so that
    // neither Tab nor a click can reach a box the user cannot see.
    for (int k = 1; k <= 6; ++k)
        FramItoF[k].setVisible(platform::LeftTw(&FramItoF[k]) + platform::WidthTw(&FramItoF[k]) <= width);
    FramFeet->show();
    FramFeet->raise();
}

void SpkrArrayWindow::clearResultLines()
{
    for (int i = 1; i <= 7; ++i) LabList[i].setText(QString());
}

void SpkrArrayWindow::showConditions()
{
    const ConditionLines c = ShowConditions(store::Wk(), Zone());
    for (int i = 1; i <= 4; ++i)
        if (c.lines[i]) LabList[i].setText(*c.lines[i]);
}

void SpkrArrayWindow::showShapePicture(int16_t shape)
{
    platform::MoveTw(FramRmPic, 3660, 4100);
    FramRmPic->setTitle(ShapePictureCaption(shape));
    FramRmPic->show();
    PicShape->Cls();
    // A missing or unreadable picture leaves the frame empty; nothing reads it.
    const QImage img(store::Run().AppPath + "/" + ShapePictureFile(shape));
    if (!img.isNull()) PicShape->PaintPicture(img, 0, 0, PicShape->TwipsWidth(), PicShape->TwipsHeight());
}

void SpkrArrayWindow::highlightShapeButton(int16_t shape)
{
    for (int i = 1; i <= 8; ++i) platform::SetBackColour(&OptRM[i], ShapeButtonColour(i, shape));
}

void SpkrArrayWindow::showPosLabels(bool on)
{
    for (QWidget* w : {LabXPos, LabX, LabYPos, LabY}) w->setVisible(on);
}

} // namespace arrays
