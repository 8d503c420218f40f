// The array designer: its activation on the zone handed over, a new zone or
// one designed before, and the lists and frames the activation fills.
#include "arrays/ui/designer_window.h"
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
#include "arrays/plan_drawing.h"
#include "arrays/spacing_rules.h"
#include "arrays/sub_arrays.h"
#include "arrays/ui/designer_link.h"
#include "arrays/zone_edit.h"
#include "platform/numbers.h"
#include "platform/ui/dialogs.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

namespace {
store::ProjectRecord& wk() { return store::Wk(); }
store::ArrayHandoff& handoff() { return store::St().Handoff; }
} // namespace

void SpkrArrayWindow::onLoad()
{
    FormReady = 0;
    S = DesignState{};
    Plan = {};
    ComboAdd->Clear();
    for (platform::ListBox* l : {ListCeil, ListPlenum, ListCeilHt, ListCavity, ListOpen}) l->Clear();
}

void SpkrArrayWindow::onActivate()
{
    // Back from the Floor Plan window: the zone being designed stays as it is.
    if (returningFromPlan_) {
        returningFromPlan_ = false;
        showPlanLink();
        return;
    }
    DisableMainWindow();
    store::CopyToEditBuffer();
    DesignerCopies().zones.clear();
    showZone();
    startHistory();
}

void SpkrArrayWindow::showZone()
{
    const int z = Zone();
    FormReady = 0;
    S.SymbolScale = 1;
    FramInfo->hide();
    FramRmPic->hide();
    OptRM[8].hide();
    fillLists();
    const DesignCaptions captions = CaptionsIn(units::ProjectSystem(wk()));
    LabCeilHt[0].setText(captions.structHeight);
    LabCeilHt[1].setText(captions.hangHeight);
    LabPlenList->setText(captions.plenumList);
    LabCeilHtList->setText(captions.ceilHeightList);
    LabCavHt->setText(captions.cavity);
    fillConditionLists();
    FramConvert->hide();
    FramFeet->hide();

    const int16_t f = ZoneFunction(wk(), z);
    const bool paging = f == 4;  // Ceiling Page channel
    for (int i = 1; i <= 3; ++i) OptMask[i].setEnabled(!paging);
    OptMask[4].setEnabled(paging);
    setWindowTitle((paging ? QStringLiteral("Paging Speaker Array for Zone ")
                           : QStringLiteral("Masking or Paging Speaker Array for Zone ")) +
                   platform::NumText(z));

    if (wk().ZoneSpkrLocation[z] <= 0) activateNewZone();
    else activateStoredZone(f);
    showPlanLink();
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

void SpkrArrayWindow::fillConditionLists()
{
    // the bounds in the project's units; the codes stay those of the design
    const units::System sys = units::ProjectSystem(wk());
    auto fill = [sys](platform::ListBox* l, int n, auto name) {
        l->Clear();
        for (int i = 1; i <= n; ++i) l->AddItem(name(i, sys), i);
    };
    fill(ListCeil, 5, [](int i, units::System) { return CeilMaterialName(i); });
    fill(ListPlenum, 4, PlenumDepthItem);
    fill(ListCeilHt, 2, CeilHeightItem);
    fill(ListCavity, 2, CavityItem);
    fill(ListOpen, store::StructHtItemCount, StructHeightItem);
}

void SpkrArrayWindow::resetLocationChoice()
{
    FormReady = 0;
    S.AddedSpkrCount = 0;
    for (int i = 1; i <= 4; ++i) {
        OptMask[i].setEnabled(true);
        OptMask[i].setValue(false);
    }
}

void SpkrArrayWindow::activateNewZone()
{
    const int z = Zone();
    resetLocationChoice();
    for (int k = 1; k <= 6; ++k) clearDimEntry(k);
    for (QWidget* w : {static_cast<QWidget*>(FramAdd), static_cast<QWidget*>(FramMasking),
                       static_cast<QWidget*>(FramCeilHt), static_cast<QWidget*>(FramCeiling),
                       static_cast<QWidget*>(FramCavity), static_cast<QWidget*>(FramResults)})
        w->hide();
    for (QWidget* b : {CmdCalculate, CmdPlus, CmdMinus, CmdDone, CmdAdd, CmdUndelete}) b->setEnabled(false);
    LabNote1->hide();
    LabDelete->hide();
    LabWatt->hide();
    showPosLabels(false);
    PicRoom->hide();
    S.DelSpkrNr = 0;
    wk().DelSpkrCount[z] = 0;
    S.MinOpenFeet = DefaultMinOpenFeet;
    fillLists();
    platform::MoveTw(FramDimension, 60, 0);
    FramDimension->show();
    S.DimMethod = store::DimInFeet;
    OptDimension[1].setValue(true);
    OptDimension[1].setText(arrays::TypedMethodCaption(units::ProjectSystem(wk())));
    platform::MoveTw(FramRmShape, 60, 1140);
    FramRmShape->show();
    FramRmShape->setEnabled(true);
    wk().RoomShape[z] = store::ShapeRect;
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
}

void SpkrArrayWindow::resetZoneDesign()
{
    const int z = Zone();
    auto& w = wk();
    PicRoom->Cls();
    PicRoom->ScaleTwips();
    Plan = {};
    clearResultLines();
    w.ZoneSpkrCount[z] = 0;
    w.ZoneArraySpkrs[z] = 0;
    // The masker count of the second rave-vezudu is this zone's own count;
    // every other system's total covers the whole design (installation
    // labour and wire are priced from it) and stays.
    if (store::DecodeCaller(handoff().ArrayCaller).Maskers) w.TotalSpkrs = 0;
    w.RoomLeng[z] = 0;
    w.RoomWidth[z] = 0;
    w.ExclLeng[z] = 0;
    w.ExclWidth[z] = 0;
    w.CoreLengPos[z] = 0;
    w.CoreWidthPos[z] = 0;
    S.Plan.RoomLeng = S.Plan.RoomWidth = S.Plan.ExclLeng = S.Plan.ExclWidth = 0;
    TxtInch->setText(QString());
    LabRefInch->setText(QString());
    TxtFeet->setText(QString());
    S.AddedSpkrCount = 0;
    ChkBatts->setValue(0);
    ChkBattsOpen->setValue(0);
    ClearSubArrays(w, z);
    S.PrevSpkrLocation = w.ZoneSpkrLocation[z];
    for (int i = 1; i <= 3; ++i) OptMask[i].setValue(false);
    w.ZonePlenumDepth[z] = w.ZoneCeilMaterial[z] = w.ZoneCeilHeight[z] = 0;
    S.module->PrevPlenumDepth = S.module->PrevCeilMaterial = S.module->PrevCeilHeight = 0;
    w.ZoneStructHeight[z] = 0;
    S.module->PrevStructHeight = 0;
    w.ZoneBatts[z] = 0;
    S.module->PrevBatts = 0;
    // In the edit buffer only: Cancel leaves the zone as it was.
    w.ZoneStructHtIndex[z] = 0;
    w.ZoneCavity[z] = 0;
    w.ZoneAddedSpkrs[z] = 0;
}

void SpkrArrayWindow::activateStoredZone(int16_t f)
{
    const int z = Zone();
    auto& w = wk();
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

    platform::MoveTw(FramMasking, 60, 0);
    FramMasking->show();
    FramMasking->setEnabled(true);
    if (v.LocationChosen) {
        if (*v.LocationChosen > 0) OptMask[*v.LocationChosen].setValue(true);
        else for (int i = 1; i <= 4; ++i) OptMask[i].setValue(false);
    }
    FramMasking->setEnabled(false);

    if (v.AddShown) {
        platform::MoveTw(FramAdd, 60, 2580);
        FramAdd->show();
    } else {
        FramAdd->hide();
    }
    ComboAdd->SetListIndex(-1);

    hideConditionFrames(v.Frames);
    showConditionFrames(v.Frames);
    // The stored choices are shown, not chosen again: a list's Click would
    // apply the designer's rules to the zone (its speaker, its tap) and a
    // Done without an edit would store what nobody chose. A stored speaker
    // that breaks the rules is asked about below.
    auto select = [](platform::ListBox* l, int code) {
        if (code < 1 || code > l->ListCount()) return;
        auto click = std::exchange(l->Click, nullptr);
        l->SetListIndex(code - 1);
        l->Click = std::move(click);
    };
    select(ListPlenum, v.PlenumRow);
    select(ListCeil, v.MaterialRow);
    select(ListCeilHt, v.HeightRow);
    select(ListOpen, v.StructRow);
    select(ListCavity, v.CavityRow);
    if (v.HangHeight) LabHangHt->setText(*v.HangHeight);
    if (const auto question = StoredSpeakerQuestion(w, store::Cat(), z))
        if (platform::Show(*question) == platform::Answer::Yes) UseLowProfile(w, z);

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
        LabID[2 * k + 2].setText(LowerEntryCaption(method, units::Formatter::Of(wk())));
        // Metres with centimetres ("3047.70") need a wider box than whole feet.
        platform::ResizeTw(&DatFeet[k], units::ProjectSystem(wk()) == units::System::Metric ? 795 : 615,
                           platform::HeightTw(&DatFeet[k]));
    }
    const int width = FeetFrameWidth(wk().RoomShape[Zone()]);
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
    const ConditionLines c = ShowConditions(wk(), Zone());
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
