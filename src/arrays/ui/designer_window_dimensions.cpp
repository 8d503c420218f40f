// The array designer: the dimension entries, the room shape and the drawing scale.
#include "arrays/ui/designer_window.h"

#include "arrays/outline_array.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/history_panel.h"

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

#include "arrays/ui/history_panel.h"
#include "arrays/zone_start.h"

#include "arrays/create_array.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_summary.h"
#include "arrays/designer_help.h"
#include "arrays/ui/designer_link.h"
#include "arrays/dimension_rules.h"
#include "arrays/dimension_units.h"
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
// Dimensions

void SpkrArrayWindow::methodClick(int i)
{
    // FormReady is 0 while the code itself sets controls (see applyScale and applyEntryResult).
    // Clicks arriving then are ignored.
    if (FormReady == 0) return;
    S.DimMethod = int16_t(i);
    FramInfo->hide();
    if (i == store::DimInFeet) {
        showDimensionFrames(store::DimInFeet);
        LabNote->setText(arrays::DimensionsNote(units::ProjectSystem(store::Wk())));
        return;
    }
    // Any method other than feet needs a drawing scale first. The shape frame stays disabled until
    // applyScale enables it.
    platform::MoveTw(FramConvert, 60, 3240);
    FramConvert->show();
    FramConvert->setEnabled(true);
    FramRmShape->setEnabled(false);
    UpdateReferenceTotal(store::Wk(), S);
    // Only a stored reference with positive feet and a positive inch total is put back into the
    // boxes and applied. Otherwise the user is asked for one.
    if (store::Wk().RefFeet > 0 && S.RefTotalInches > 0) {
        const QString inch = platform::Format(store::Wk().RefInches, "#0");
        if (TxtInch->text() != inch) TxtInch->setText(inch);
        const QString frac = NearestFraction(S.RefTotalInches);
        const int idx = ComboInch->findText(frac);
        if (idx != ComboInch->ListIndex()) ComboInch->SetListIndex(idx);
        // The total is worked out again after the boxes are set, so LabRefInch matches the inches
        // and fraction now shown.
        UpdateReferenceTotal(store::Wk(), S);
        LabRefInch->setText(ReferenceInchesText(S));
        TxtFeet->setText(platform::Format(store::Wk().RefFeet, "##0"));
        applyScale();
    } else {
        FramFeet->hide();
        LabNote->setText("Enter reference dimensions.");
        TxtInch->setFocus();
    }
}

void SpkrArrayWindow::applyScale()
{
    // When the scale is not applied, the frames and entries stay as they were.
    if (!ApplyDrawingScale(store::Wk(), S)) return;
    showDimensionFrames(S.DimMethod);
    // Clearing the six entries with FormReady at 0 keeps the guarded handlers from acting on the
    // cleared boxes.
    FormReady = 0;
    for (int k = 1; k <= 6; ++k) clearDimEntry(k);
    FramRmShape->setEnabled(true);
    TxtItoF[1].setFocus();
    LabNote->setText("Choose room shape.");
    FormReady = -1;
}

void SpkrArrayWindow::shapeClick(int i)
{
    if (FormReady == 0) return;
    const int16_t shape = int16_t(i);
    SetRoomShape(store::Wk(), Zone(), shape);
    FramInfo->hide();
    highlightShapeButton(shape);
    LabNote->setText(ShapeNote(shape));
    // Shapes outside both ranges keep whatever titles boxes 3 to 6 had last.
    if (shape >= store::ShapeUpperLeftNotch && shape <= store::ShapeLowerRightNotch) {
        FramItoF[3].setTitle("Exclusion Length");
        FramItoF[4].setTitle("Exclusion Width");
    } else if (shape == store::ShapeCore) {
        FramItoF[3].setTitle("Core Length");
        FramItoF[4].setTitle("Core Width");
        FramItoF[5].setTitle("Length Position");
        FramItoF[6].setTitle("Width Position");
    }
    showShapePicture(shape);
    // The dimension frames are laid out again only when the feet frame is already showing.
    if (FramFeet->isVisible()) showDimensionFrames(S.DimMethod);
}

void SpkrArrayWindow::feetLostFocus(int k)
{
    if (S.DimMethod != store::DimInFeet) return;
    // The feet check runs only under the feet method.
    if (DatFeet[k].isReadOnly()) return;  // a room of any outline's size, shown only
    const QString typed = DatFeet[k].text();
    EntryResult r = CheckLengthEntry(store::Wk(), Zone(), k, typed, S, units::ProjectSystem(store::Wk()));
    // A box that keeps the focus tells why once: a second Tab out of the
    // same entry does not show the same message again.
    const bool again = r.message && r.focusEntry == k && repeatBox_ == k && repeatText_ == typed;
    repeatBox_ = r.message && r.focusEntry == k ? k : 0;
    repeatText_ = typed;
    if (again) r.message.reset();
    applyEntryResult(k, r, false);
}

void SpkrArrayWindow::applyEntryResult(int k, const EntryResult& r, bool inchRoute)
{
    // Any nonzero FormReady counts as ready and is restored as -1 afterwards.
    const bool ready = FormReady;
    FormReady = 0;
    if (r.lengthBox) DatFeet[1].setText(*r.lengthBox);
    if (r.widthBox) DatFeet[2].setText(*r.widthBox);
    if (r.stored && inchRoute)
        DatFeet[k].setText(units::ProjectSystem(store::Wk()) == units::System::Metric
                               ? DimensionBoxText(store::Wk(), Zone(), k, units::System::Metric)
                               : QString::number(r.feet));
    // The later writes win: entryBox replaces the stored value, and cleared or emptyBox empties
    // the box last.
    if (r.entryBox) DatFeet[k].setText(*r.entryBox);
    if (r.cleared || r.emptyBox) DatFeet[k].setText(QString());
    if (r.cleared && inchRoute) {
        LabInchtoFt[k].setText(QString());
        fillFractionList(&ComboItoF[k]);
    }
    FormReady = int16_t(ready ? -1 : 0);
    if (r.message) platform::Show(*r.message);
    if (!r.note.isEmpty()) LabNote->setText(r.note);
    // A focusEntry outside 1 to 6 moves no focus.
    if (r.focusEntry >= 1 && r.focusEntry <= 6) DatFeet[r.focusEntry].setFocus();
}

void SpkrArrayWindow::inchEntry(int k, bool wholeInches)
{
    if (FormReady == 0) return;
    FramInfo->hide();
    if (wholeInches) {
        // When FilterKeys returns false, the entry stops here and nothing is stored.
        if (!TxtItoF[k].FilterKeys("0123456789")) return;
        LabInchtoFt[k].setText(TypeEntryInches(S, k, TxtItoF[k].text()));
    } else {
        if (ComboItoF[k].ListIndex() < 0) return;
        LabInchtoFt[k].setText(ChooseEntryFraction(S, k, ComboItoF[k].ListIndex()));
    }
    FormReady = 0;
    // The feet box is enabled only while the result is written into it. On the inch route it shows
    // the result and cannot be typed in.
    DatFeet[k].setEnabled(true);
    const EntryResult r =
        CheckInchEntry(store::Wk(), Zone(), k, wholeInches ? InchRoute::WholeInches : InchRoute::Sixteenths, S);
    applyEntryResult(k, r, true);
    DatFeet[k].setEnabled(false);
    FormReady = -1;
}

void SpkrArrayWindow::sizePlanPicture()
{
    // The negated comparisons also reject a NaN length or width, not only zero or negative ones.
    if (!(S.Plan.RoomLeng > 0) || !(S.Plan.RoomWidth > 0)) return;
    const PictureSize size = PlanPictureSize(S.Plan.RoomLeng, S.Plan.RoomWidth);
    platform::ResizeTw(PicRoom, size.width, size.height);
    ScalePlan(*PicRoom, S.Plan);
}

void SpkrArrayWindow::closeDimensions()
{
    FramInfo->hide();
    const int z = Zone();
    const CloseResult r = CloseDimensions(store::Wk(), z, S);
    // The picture is sized before completeness is checked, so an incomplete close still resizes
    // it.
    sizePlanPicture();
    if (r.clearedEntry >= 1 && r.clearedEntry <= 6) DatFeet[r.clearedEntry].setText(QString());
    if (r.message) platform::Show(*r.message);
    if (!r.complete) return;
    PicRoom->show();
    Plan = ZoneOutlinePlan(store::Wk(), z, S.Plan);
    // The read-only state that an outline room puts on the boxes is lifted once the dimensions
    // close.
    for (int k = 1; k <= 6; ++k) DatFeet[k].setReadOnly(false);
    drawPlan();
    for (QWidget* w : {static_cast<QWidget*>(FramDimension), static_cast<QWidget*>(FramConvert),
                       static_cast<QWidget*>(FramFeet), static_cast<QWidget*>(FramRmShape),
                       static_cast<QWidget*>(FramRmPic)})
        w->hide();
    Conditions->show(shown(ShownZone::Stage::Location));
    LabNote->setText("Choose the vertical location of the speakers.");
    // During an edit, finishEdit lays the array out again with the stored deletions.
    if (History->editing()) finishEdit();
}


} // namespace arrays
