// The zone part of the System Size window: the speaker count boxes with
// their LP boxes, the masker count of the second rave-vezudu, the hand-off
// of a zone to the speaker array designer and the resumption when the
// designer gives it back, and the "Print Array" buttons.
#include <algorithm>
#include <exception>

#include "arrays/ui/designer_link.h"
#include "config/size_choices.h"
#include "config/size_rules.h"
#include "config/ui/system_size_window.h"
#include "plans/array_plans.h"
#include "platform/ui/dialogs.h"
#include "platform/printer.h"
#include "platform/ui/printer_list.h"
#include "store/store.h"
#include "platform/key_codes.h"

namespace config {

using namespace platform;
namespace sz = config::size;

namespace {

const char* const CountChars = "0123456789.";

Message ArrayCanceled(const QString& text)
{
    return Message{text, "Array Canceled", Buttons::Ok, Icon::Information};
}
} // namespace

void SystemSizeWindow::buildZoneControls()
{
    FramSmallSpkr = platform::NewCaptioned<Frame>(this, "Small System Speakers", {2700, 2580, 7155, 1335});
    FramSmallSpkr->setTitleColour(QColor(0, 0, 255));
    const int labLefts[] = {120, 900, 1740, 2580, 3420, 4260};
    const int boxLefts[] = {180, 960, 1740, 2580, 3420, 4260};
    for (int i = 1; i <= 6; ++i) {
        LabSmallSpkr.set(
            i, platform::NewLabel(FramSmallSpkr, QStringLiteral("Zone %1").arg(i), {labLefts[i - 1], 240, 780, 285}));

        auto* box = TxtSmallSpkr.set(i, platform::NewControl<TextBox>(FramSmallSpkr, {boxLefts[i - 1], 540, 615, 375}));
        box->setToolTip(QStringLiteral("Double Click to create array for Zone %1").arg(i));
        box->setText(" ");
        box->Change = [this, i] { zoneChange(i); };
        box->KeyPress = [this, i](int& key) { zoneKeyPress(i, key); };
        box->GotFocus = [this, i] { zoneGotFocus(i); };
        box->LostFocus = [this, i] { zoneLostFocus(i); };
        box->DblClick = [this, i] { zoneDblClick(i); };

        auto* chk = ChkZone.set(i, platform::NewCheckBox(FramSmallSpkr, "LP", {boxLefts[i - 1], 960, 700, 285}));
        if (i <= 2) chk->setToolTip(QStringLiteral("Check if low profile speaker is needed forZone %1").arg(i));
        chk->Click = [this, i] { zoneLowProfileClick(i); };
    }
    CmdPrt = platform::NewButton(FramSmallSpkr, "Print Array", {5220, 240, 1755, 375});
    CmdPrt->setToolTip("Print the speaker arrays");
    CmdPrt->Click = [this] { printArrays(); };
    CmdPrt->setEnabled(false);  // until an array has been designed

    CmdCancelSmall = platform::NewButton(FramSmallSpkr, "Cancel", {5220, 660, 855, 375});
    CmdCancelSmall->setToolTip("Exit small system design without saving data");
    CmdCancelSmall->Click = [this] { cancelSmallClick(); };

    CmdCloseSmall = platform::NewButton(FramSmallSpkr, "Close", {6120, 660, 855, 375});
    CmdCloseSmall->setToolTip("Close small system design");
    CmdCloseSmall->Click = [this] { closeSmallClick(); };
    FramSmallSpkr->hide();
}

// The keystroke filter of the count boxes; a count that would not fit 16
// bits loses its last keystroke as well. False when the key was taken back.
bool SystemSizeWindow::filterCount(TextBox& box)
{
    if (box.text().trimmed().isEmpty()) return true;  // nothing to take back
    if (!box.FilterKeys(CountChars)) return false;
    int16_t n = 0;
    if (!sz::ReadCount(box.text(), n)) {
        box.Backspace();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Zone count boxes

void SystemSizeWindow::zoneChange(int i)
{
    if (!FormReady) return;
    FramInfo->hide();
    if (!filterCount(TxtSmallSpkr[i])) return;
    // A typed count takes the place of the zone's designed array.
    sz::TypedCountReplacesArray(store::Wk(), i);
    updatePrintButtonAfterTyping();
}

void SystemSizeWindow::updatePrintButtonAfterTyping()
{
    const auto& w = store::Wk();
    switch (w.SystemType) {
    case store::SysOneZone:
        CmdPrt->setEnabled(w.SubALengCount[1] > 0);
        break;
    case store::SysTwoZone:
        CmdPrt->setEnabled(w.SubALengCount[1] > 0 && w.SubALengCount[2] > 0);
        break;
    case store::SysMultiZone: {
        bool any = false;
        for (int z = 1; z <= 6; ++z) any = any || w.SubALengCount[z] > 0;
        CmdPrt->setEnabled(any);
        break;
    }
    default:
        break;
    }
}

void SystemSizeWindow::zoneKeyPress(int i, int& keyAscii)
{
    if (keyAscii != platform::KeyEnter) return;
    keyAscii = platform::KeyNone;
    switch (store::Wk().SystemType) {
    case store::SysOneZone:
        CmdCancelSmall->setFocus();
        break;
    case store::SysTwoZone:
        if (i == 1 && TxtSmallSpkr[2].isEnabled()) TxtSmallSpkr[2].setFocus();
        else CmdCancelSmall->setFocus();
        break;
    case store::SysMultiZone:
        if (i < 6) {
            TxtSmallSpkr[i + 1].setEnabled(true);
            TxtSmallSpkr[i + 1].setFocus();
        } else {
            CmdCancelSmall->setFocus();
        }
        break;
    default:
        break;
    }
}

void SystemSizeWindow::zoneGotFocus(int i)
{
    const auto& w = store::Wk();
    if (w.ZoneSpkrCount[i] < 1) {
        LabNote->setText(QStringLiteral("Enter the number of masking speakers in Zone %1. DOUBLE CLICK TO CREATE SPEAKER ARRAY.")
                             .arg(i));
    } else if (i == 1 && w.SystemType == store::SysOneZone) {
        LabNote->setText("Data entry complete. Press CLOSE.");
    } else if (i == 2) {
        LabNote->setText(w.ZoneSpkrCount[1] != 0 ? "Data entry complete. Press CLOSE." : "Enter data for Zone 1.");
    } else if (i == 6) {
        LabNote->setText("Data entry complete. Press CLOSE");
    } else {
        LabNote->setText("Additional zones may be added.");
    }
}

void SystemSizeWindow::zoneLostFocus(int i)
{
    // The focus is being moved by a hand-off or a resumption.
    if (arrays::ResumePending()) return;
    TextBox& box = TxtSmallSpkr[i];
    int16_t n = 0;
    if (!sz::ReadCount(box.text(), n)) n = 0;
    const sz::CountEntry e = sz::StoreZoneCount(store::Wk(), store::Prj(), i, n, ChkZone[i].value() != 0);
    switch (e.Result) {
    case sz::CountResult::Zero:
        LabNote->setText(QStringLiteral("Add speakers in Zone %1.").arg(i));
        return;
    case sz::CountResult::PreviousEmpty:
        platform::Show(e.Box);
        box.setText(QString());
        break;
    case sz::CountResult::TooMany:
        platform::Show(e.Box);
        box.setText(QString());
        box.setFocus();
        return;
    case sz::CountResult::Stored: {
        // A zone with speakers opens the next zone's box, as the panels show
        // it when opened with these counts (else a new two-zone design could
        // never get its second count typed).
        const int16_t sys = store::Wk().SystemType;
        if ((sys == store::SysTwoZone && i == 1) || (sys == store::SysMultiZone && i < 6))
            TxtSmallSpkr[i + 1].setEnabled(true);
        break;
    }
    }
    if (sz::ZoneCountsEntered(store::Wk())) {
        CmdCloseSmall->setEnabled(true);
        LabNote->setText("Press CLOSE.");
    } else {
        CmdCloseSmall->setEnabled(false);
    }
    // Changed counts need a new "Close".
    CmdDone->setEnabled(false);
}

void SystemSizeWindow::zoneLowProfileClick(int i)
{
    FramInfo->hide();
    sz::SetLowProfile(store::Wk(), i, ChkZone[i].value() != 0);
}

// ---------------------------------------------------------------------------
// Masker count of the second rave-vezudu

void SystemSizeWindow::maskerChange()
{
    if (!FormReady) return;
    FramInfo->hide();
    filterCount(*TxtSpkr);
}

void SystemSizeWindow::maskerGotFocus()
{
    LabNote->setText(store::Wk().MaskerQty <= 0
                         ? "Enter the number of RZ3465-28FW units. DOUBLE CLICK TO CREATE SPEAKER ARRAY."
                         : "Data entry is compete.  Press DONE.");
}

void SystemSizeWindow::maskerLostFocus()
{
    if (arrays::ResumePending()) return;
    int16_t n = 0;
    if (!sz::ReadCount(TxtSpkr->text(), n)) n = 0;
    if (sz::SetMaskerCount(store::Wk(), n)) {
        CmdDone->setEnabled(true);
        const QString supplies = " " + QString::number(store::Wk().PowerSupplyQty);
        LabNote->setText(store::Wk().SubALengCount[1] <= 0
                             ? supplies + " VT28-75NR power supplies are needed. Press DONE, then go to Project Costing."
                             : supplies +
                                   " VT28-75NR power supplies are needed. Press PRINT ARRAY or press DONE, then go to "
                                   "Project Costing.");
    } else {
        LabNote->setText("Enter the number of speakers to use.");
        CmdDone->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------
// Hand-off to the array designer

bool SystemSizeWindow::handOff(int zone, int16_t callerCode, const QString& caption)
{
    if (!arrays::DesignerWindow()) return false;  // no designer in this program yet
    CmdDone->setEnabled(false);
    LabNote->setText(QString());
    return arrays::HandZoneOver(*this, zone, callerCode, caption);
}

void SystemSizeWindow::zoneDblClick(int i)
{
    handOff(i, store::CallerCodeForZone(store::Wk().SystemType, i),
            QStringLiteral("Speaker Layout for Small System Zone %1.").arg(i));
}

void SystemSizeWindow::maskerDblClick()
{
    if (!arrays::DesignerWindow()) return;
    store::St().Handoff.CurZone = 1;
    handOff(1, store::CallerRaveVezudu2, "Speaker Layout for RaveVezudu II.");
}

// ---------------------------------------------------------------------------
// Resumption when the designer gives the zone back

void SystemSizeWindow::resume()
{
    LabNote1->hide();
    const int16_t code = store::St().Handoff.ArrayCaller;
    const store::CallerInfo c = store::DecodeCaller(code);
    if (c.Maskers) resumeMaskers();
    else if (c.Zone > 0) resumeSmallZone(c.Zone, code);
    else arrays::ResumeDone();
}

void SystemSizeWindow::zoneCountsStep()
{
    if (sz::ZoneCountsEntered(store::Wk())) {
        LabNote->setText("Press CLOSE.");
        CmdCloseSmall->setEnabled(true);
        CmdCloseSmall->setFocus();
    } else {
        LabNote->setText("Complete data entry.");
        CmdCloseSmall->setEnabled(false);
    }
}

void SystemSizeWindow::resumeSmallZone(int z, int16_t code)
{
    auto& w = store::Wk();
    auto& h = store::St().Handoff;
    h.CurZone = static_cast<int16_t>(z);
    const bool multi = store::DecodeCaller(code).MultiZone;
    placeFrame(FramSmallSys, 60, 0);
    if (!multi) {
        placeFrame(FramShelf, 60, 2580);
        if (OptShelf.inRange(w.MountingOption)) OptShelf[w.MountingOption].setValue(true);
    }
    placeFrame(FramSmallSpkr, 2700, 2580);
    TextBox& box = TxtSmallSpkr[z];

    if (w.ZoneSpkrCount[z] != 0) {
        if (multi) {
            const sz::SpkrTotal t = sz::CheckSpkrTotal(store::Wk());
            if (t.Over) {
                platform::Show(Message{"The number of speakers " + QString::number(t.Total) +
                                           "exceeds the maximum of 120. Choose the large system.",
                                       "Too many speakers", Buttons::Ok, Icon::Critical});
                // The window stays usable: the zone can be designed again or
                // typed smaller, the large system chosen, or the window left.
                setCountText(box, w.ZoneSpkrCount[z]);
                CmdCloseSmall->setEnabled(false);
                CmdDone->setEnabled(false);
                box.setFocus();
                arrays::ResumeDone();
                return;
            }
        }
        showLowProfileState(z);
        sz::ResumeZoneCount(w, z);
        setCountText(box, w.ZoneSpkrCount[z]);
        CmdPrt->setText("Print Array");
        CmdPrt->setEnabled(w.ZoneSpkrCount[z] > 0);
        if (code == store::CallerTwoZoneFirst) {
            TxtSmallSpkr[2].setEnabled(true);
            TxtSmallSpkr[2].setFocus();
        } else if (multi) {
            if (z == 6) {
                CmdCancelSmall->setFocus();
            } else {
                TxtSmallSpkr[z + 1].setEnabled(true);
                box.setFocus();
            }
        }
    } else {
        box.setText(QString());
        if (code == store::CallerSystemSize)
            platform::Show(
                ArrayCanceled("No speaker array has been created.  Enter a speaker count for Zone 1 or press CANCEL."));
        else
            platform::Show(ArrayCanceled("No speaker array has been created.  Enter a speaker count for Zone " +
                                         QString(" ") + QString::number(z) + " or press CANCEL."));
        box.setFocus();
    }
    zoneCountsStep();
    if (code == store::CallerSystemSize) box.setFocus();
    CmdDone->setEnabled(false);
    arrays::ResumeDone();
}

void SystemSizeWindow::resumeMaskers()
{
    auto& w = store::Wk();
    store::St().Handoff.CurZone = 1;
    FramSize->show();
    FramSpkr->show();
    if (w.TotalSpkrs != 0) {
        // The masker count and its power supplies follow the designer's count.
        sz::TakeMaskersFromDesigner(store::Wk());
        TxtSpkr->setText(QString::number(w.MaskerQty));
        LabNote->setText("Press DONE.");
        CmdPrt2->setEnabled(w.SubALengCount[1] > 0);
        CmdDone->setEnabled(true);
        CmdDone->setFocus();
    } else {
        TxtSpkr->setText(QString());
        CmdDone->setEnabled(false);
        platform::Show(ArrayCanceled("No speaker array has been created.  Enter a speaker count or press CANCEL."));
    }
    TxtSpkr->setFocus();
    arrays::ResumeDone();
}

// ---------------------------------------------------------------------------
// Printing

void SystemSizeWindow::printArrays()
{
    const int mark = platform::PdfFilesWritten();
    for (const Message& m : plans::PrintSystemSizeArrays(Prn())) platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

void SystemSizeWindow::printArray2()
{
    const int mark = platform::PdfFilesWritten();
    for (const Message& m : plans::PrintSystemSizeArray2(Prn())) platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

} // namespace config
