// The equipment panels of the System Size window: the generator options, the
// mounting options and the panels' "Close" and "Cancel", and the double-click
// of a size option that opens them.
#include "config/size_choices.h"
#include "config/size_rules.h"
#include "config/size_rules_views.h"
#include "config/system_size_texts.h"
#include "config/ui/system_size_window.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"

namespace config {

using namespace platform;
namespace sz = config::size;

namespace {
const QColor PanelLightGrey(224, 224, 224);
const QColor PanelTitleColour(0, 0, 255);
} // namespace

void SystemSizeWindow::buildPanels()
{
    FramSmallSys = platform::NewCaptioned<Frame>(this, "Small System Generator", {60, 0, 9795, 2565});
    FramSmallSys->setTitleColour(PanelTitleColour);
    FramSmallSys->setToolTip("Clcik on title for details");
    for (int k = 1; k <= 7; ++k) {
        auto* o = OptSmall.set(
            k, platform::NewCaptioned<OptionButton>(FramSmallSys, sz::GeneratorCaption(k), {120, 300 * k, 5300, 285}));
        o->Click = [this, k] { generatorClick(k); };
        o->GotFocus = [this, k] {
            const QString note = sz::GeneratorNote(k);
            if (!note.isEmpty()) LabNote->setText(note);
        };
        auto* l = LabGenMax.set(k, platform::NewLabel(FramSmallSys, QString(), {5520, 300 * k, 3000, 285}));
        SetBackColour(l, PanelLightGrey);
        l->setFrameShape(QFrame::Box);
    }
    FramSmallSys->hide();

    FramShelf = platform::NewCaptioned<Frame>(this, "Small System Mounting", {60, 2580, 2595, 1605});
    FramShelf->setTitleColour(PanelTitleColour);
    for (int m = 0; m <= 3; ++m) {
        auto* o = OptShelf.set(m, platform::NewCaptioned<OptionButton>(FramShelf, sz::MountingCaption(m),
                                                                       {120, 300 + 300 * m, 2355, 285}));
        o->setToolTip(sz::MountingToolTip(m));
        o->Click = [this, m] { mountingClick(m); };
        o->GotFocus = [this, m] { LabNote->setText(sz::MountingNote(m)); };
    }
    FramShelf->hide();
}

// ---------------------------------------------------------------------------
// Opening the panels

void SystemSizeWindow::sizeDblClick(int s)
{
    applySizeView(sz::OpenSizePanels(store::Wk(), store::Prj(), static_cast<int16_t>(s)));
}

// ---------------------------------------------------------------------------
// Generator and mounting

void SystemSizeWindow::generatorClick(int k)
{
    if (!FormReady) return;
    FramInfo->hide();
    sz::ChooseGenerator(store::Wk(), static_cast<int16_t>(k));
    // Choosing a generator opens zone 1 for input.
    TxtSmallSpkr[1].setEnabled(true);
}

void SystemSizeWindow::mountingClick(int m)
{
    if (!FormReady) return;
    FramInfo->hide();
    sz::ChooseMounting(store::Wk(), static_cast<int16_t>(m));
}

// ---------------------------------------------------------------------------
// Close and Cancel of the panels

void SystemSizeWindow::closeSmallClick()
{
    // As a click does: the count box that has the focus lets it go (and
    // stores its count) before the check.
    CmdCloseSmall->setFocus();
    const sz::CloseCheck r = sz::CheckTypeData(store::Wk(), store::Cat());
    if (r.RackForced) {
        // Shown selected without running its own handler.
        FormReady = false;
        OptShelf[store::MountRack].setValue(true);
        FormReady = true;
    }
    for (const Message& m : r.Boxes) platform::Show(m);

    if (!r.Missing.trimmed().isEmpty()) {
        LabNote->setText(r.Missing);
        CmdDone->setEnabled(false);
    } else if (!r.Limits.trimmed().isEmpty()) {
        LabNote1->setText("NOTE: " + r.Limits);
        LabNote1->show();
        CmdDone->setEnabled(false);
        LabNote->setText(QString());
    } else if (r.Derived) {
        LabNote1->setText(QString());
        LabNote1->hide();
        CmdDone->setEnabled(true);
        LabNote->setText(store::Wk().MountClass == store::MountClassRack ? "Press DONE, then go to Project  Design/Rack Layout"
                                                                : "Press DONE, then go to Project Costing");
        showSmallPanels(false);
        FramSize->show();
        // The panel with Close is gone: Enter presses Done, as the note says.
        focusDone();
    } else {
        // A guard box ("Too few speakers", "No speakers"): nothing derived.
        CmdDone->setEnabled(false);
    }
}

void SystemSizeWindow::cancelSmallClick()
{
    FramSize->show();
    showSmallPanels(false);
    CmdDone->setEnabled(false);
    LabNote1->hide();
}

} // namespace config
