#include "config/ui/system_size_window.h"
#include "platform/key_codes.h"

#include <QFont>
#include <algorithm>
#include <exception>

#include "arrays/ui/designer_link.h"
#include "store/edit_buffer_state.h"
#include "store/done_path.h"
#include "config/size_choices.h"
#include "config/size_rules.h"
#include "config/size_rules_views.h"
#include "config/system_size_texts.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "store/project_file.h"
#include "store/store.h"

namespace config {

using namespace platform;
namespace sz = config::size;

namespace {

const QColor Grey(192, 192, 192);
const QColor LightGrey(224, 224, 224);
const QColor LightRed(255, 192, 192);
const QColor PanelTitle(0, 0, 255);

QString Lf() { return QString(QChar(10)); }

void SetBorder(QLabel* l)
{
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
}

// Black text for a control inside a frame with a blue title; a disabled
// control keeps its text readable on the grey background.
void BlackText(QWidget* w) { platform::SetForeColour(w, Qt::black); }
} // namespace

SystemSizeWindow::SystemSizeWindow()
{
    setWindowTitle("System Type by Size");
    setFont(WindowFont(9.75, true));
    SetBackColour(this, Grey);

    buildSizeView();
    buildPanels();
    buildZoneControls();

    FramInfo = platform::NewControl<HelpPanel>(this, platform::ByLayout);
    FramInfo->setToolTip("Click here to close");
    LabInfo = FramInfo->info();
    // The notes and the help text are in the plain (not bold) face.
    const QFont small = WindowFont(8.25);
    LabInfo->setFont(small);
    FramInfo->hide();

    CmdStart = platform::NewButton(this, "Start Over", {7380, 4260, 1335, 420});
    CmdStart->setToolTip("Clear choices and start again");
    CmdStart->Click = [this] { startOver(); };

    CmdCancel = platform::NewButton(this, "Cancel", {7380, 4800, 1335, 420});
    CmdCancel->setToolTip("Exit without saving data");
    CmdCancel->Click = [this] {
        CancelPressed = true;
        Unload();
    };

    CmdDone = platform::NewButton(this, "Done", {7380, 5340, 1335, 420});
    CmdDone->setToolTip("Save data and exit");
    CmdDone->Click = [this] {
        CancelPressed = false;
        Unload();
    };
    CmdDone->GotFocus = [this] { doneGotFocus(); };

    // Four lines of the small font: the longest size description and its
    // closing line need them (810 twips cut the last one); it ends where
    // LabNote1 begins.
    LabNote = platform::NewControl<NoteLabel>(this, {60, 4260, 7215, 900});
    SetForeColour(LabNote, QColor(255, 255, 128));
    LabNote->setFont(small);
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);

    LabNote1 = platform::NewLabel(this, QString(), {60, 5160, 7215, 615});
    SetBackColour(LabNote1, LightRed);
    SetBorder(LabNote1);
    LabNote1->setWordWrap(true);
    LabNote1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabNote1->setFont(small);

    // Only the panel titles are blue.
    for (Frame* f : {FramSize, FramSmallSys, FramShelf, FramSmallSpkr, FramSpkr})
        for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) BlackText(c);

    FramSize->Click = [this] { showHelpFor(1); };
    FramShelf->Click = [this] { showHelpFor(0); };
    FramSmallSpkr->Click = [this] { showHelpFor(2); };
    FramSmallSys->Click = [this] { showHelpFor(3); };
    FramSpkr->Click = [this] { showHelpFor(4); };
}

SystemSizeWindow::~SystemSizeWindow() { registerAsCaller(false); }

void SystemSizeWindow::buildSizeView()
{
    FramSize = platform::NewCaptioned<Frame>(this, "System Choices", {60, 0, 9735, 2250});
    FramSize->setTitleColour(PanelTitle);
    FramSize->setToolTip("Click on title for details");
    const int tops[] = {270, 600, 900, 1200, 1500, 1800};
    for (int s = 1; s <= 6; ++s) {
        auto* o = OptSize.set(
            s, platform::NewCaptioned<OptionButton>(FramSize, sz::SizeCaption(s), {60, tops[s - 1], 5900, 300}));
        o->setToolTip(sz::SizeToolTip(s));
        o->Click = [this, s] { sizeClick(s); };
        o->GotFocus = [this, s] { sizeGotFocus(s); };
        o->DblClick = [this, s] { sizeDblClick(s); };
        auto* l = LabMax.set(s, platform::NewLabel(FramSize, sz::SizeMaxCaption(s), {6060, tops[s - 1], 3555, 300}));
        SetBackColour(l, LightGrey);
        SetBorder(l);
        l->setFont(WindowFont(9.75));
    }

    FramSpkr = platform::NewCaptioned<Frame>(this, "Rave-Vezudu II Speakers", {60, 2460, 2715, 1215});
    FramSpkr->setTitleColour(PanelTitle);
    LabSpkr = platform::NewLabel(FramSpkr, "Number", {240, 400, 1500, 300});
    TxtSpkr = platform::NewControl<TextBox>(FramSpkr, {1980, 360, 615, 375});
    TxtSpkr->setText(" ");
    TxtSpkr->setToolTip("Double Click to do layout");
    TxtSpkr->Change = [this] { maskerChange(); };
    TxtSpkr->KeyPress = [this](int& key) {
        if (key != platform::KeyEnter) return;
        key = platform::KeyNone;
        CmdCancel->setFocus();
    };
    TxtSpkr->GotFocus = [this] { maskerGotFocus(); };
    TxtSpkr->LostFocus = [this] { maskerLostFocus(); };
    TxtSpkr->DblClick = [this] { maskerDblClick(); };
    CmdPrt2 = platform::NewButton(FramSpkr, "Print Array", {660, 780, 1935, 375});
    CmdPrt2->setToolTip("Print the speaker array");
    CmdPrt2->Click = [this] { printArray2(); };
    CmdPrt2->setEnabled(false);  // until an array has been designed
    FramSpkr->hide();
}

void SystemSizeWindow::onLoad()
{
    FormReady = false;
    CancelPressed = false;
    SizeAtLoad = store::Prj().SystemType;
    registerAsCaller(true);
}

// The designer goes back to this window for every caller code it hands
// over.
void SystemSizeWindow::registerAsCaller(bool on)
{
    for (int16_t code = store::CallerSystemSize; code <= store::CallerTwoZoneSecond; ++code) {
        if (!store::DecodeCaller(code).SystemSize) continue;
        if (on) arrays::SetCallerWindow(code, this);
        else if (arrays::CallerWindow(code) == this) arrays::SetCallerWindow(code, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Activation

void SystemSizeWindow::onActivate()
{
    DisableMainWindow();
    store::CopyToEditBuffer();
    FormReady = false;
    FramInfo->hide();
    // A fresh window starts with the focus on a button, so that no option's
    // focus note hides the note the activation writes: on Done when the
    // size restored leads there.
    const bool fresh = !focusWidget();
    if (fresh) CmdStart->setFocus();
    auto& h = store::St().Handoff;
    // Only a hand-off of this window is resumed here. The zoning window
    // leaves its own marked open after it closes; this window then starts
    // from the stored size instead of an empty form.
    if (arrays::ResumePending() && !store::DecodeCaller(h.ArrayCaller).SystemSize) arrays::ResumeDone();
    if (arrays::ResumePending()) {
        // the designer's work handed back is a change to keep
        if (!Opened.Taken()) Opened.Forget();
        resume();
    } else {
        LabNote1->hide();
        const int16_t s = store::Wk().SystemType;
        if (OptSize.inRange(s)) restoreSize(s);
        else setEmptyState();
        if (fresh) focusDone();
    }
    FramInfo->hide();
    FormReady = true;
    Opened.TakeOnce(*this, store::EditBufferBytes());
}

void SystemSizeWindow::setEmptyState()
{
    LabNote->setText(sz::EmptyStateNote);
    FramSize->show();
    FramSmallSys->hide();
    FramSmallSpkr->hide();
    FramShelf->hide();
    FramSpkr->hide();
    FramInfo->hide();
    CmdPrt->setEnabled(false);
    CmdDone->setEnabled(false);
    for (int i = 1; i <= 6; ++i) TxtSmallSpkr[i].setEnabled(false);
}

void SystemSizeWindow::setCountText(TextBox& box, int16_t count)
{
    box.setText(count < 1 ? QString() : QString::number(count));
}

void SystemSizeWindow::showLowProfileState(int i)
{
    const bool on = store::Wk().ZoneLowProfile[i];
    ChkZone[i].setValue(on ? 1 : 0);
    sz::RestoreLowProfile(store::Wk(), i);
}

void SystemSizeWindow::setZoneVisible(int i, bool visible)
{
    LabSmallSpkr[i].setVisible(visible);
    TxtSmallSpkr[i].setVisible(visible);
    ChkZone[i].setVisible(visible);
}

void SystemSizeWindow::placeFrame(Frame* f, int leftTw, int topTw)
{
    MoveTw(f, leftTw, topTw);
    f->show();
}

void SystemSizeWindow::restoreSize(int16_t s)
{
    applySizeView(sz::RestoreSizeView(store::Wk(), s));
}

void SystemSizeWindow::applySizeView(const sz::SizeView& v)
{
    if (v.HidePanels) hidePanelsOfSizeClick();
    if (OptSize.inRange(v.Size)) {
        OptSize[v.Size].setValue(true);
        setWindowTitle(sz::SystemTypeName(v.Size));
    }
    if (v.CurZone > 0) store::St().Handoff.CurZone = v.CurZone;
    if (v.GuardOff) FormReady = false;
    if (v.Note) LabNote->setText(*v.Note);
    if (v.SizeShown) FramSize->setVisible(*v.SizeShown);
    if (v.MaskerShown) placeFrame(FramSpkr, 60, 2460);
    if (v.SmallSysShown) placeFrame(FramSmallSys, 60, 0);
    if (v.ShelfShown) placeFrame(FramShelf, 60, 2580);
    if (v.SmallSpkrShown) placeFrame(FramSmallSpkr, 2700, 2580);
    if (v.GenLimits) showGenLimits();
    for (int k = 1; k <= 7; ++k)
        if (v.GenEnabled[k]) OptSmall[k].setEnabled(*v.GenEnabled[k]);
    if (OptSmall.inRange(v.GenChosen)) OptSmall[v.GenChosen].setValue(true);
    for (int m = 0; m <= 3; ++m)
        if (v.ShelfEnabled[m]) OptShelf[m].setEnabled(*v.ShelfEnabled[m]);
    if (OptShelf.inRange(v.ShelfChosen)) OptShelf[v.ShelfChosen].setValue(true);
    for (int i = 1; i <= 6; ++i) {
        const sz::SizeZoneView& z = v.Zones[i];
        if (z.Shown) setZoneVisible(i, *z.Shown);
        if (z.Enabled) TxtSmallSpkr[i].setEnabled(*z.Enabled);
        if (z.Count) TxtSmallSpkr[i].setText(*z.Count);
        if (z.LowProfile) ChkZone[i].setValue(*z.LowProfile ? 1 : 0);
    }
    if (v.MaskerCount) TxtSpkr->setText(*v.MaskerCount);
    if (v.PrintEnabled) CmdPrt->setEnabled(*v.PrintEnabled);
    if (v.Print2Enabled) CmdPrt2->setEnabled(*v.Print2Enabled);
    if (v.CloseEnabled) CmdCloseSmall->setEnabled(*v.CloseEnabled);
    if (v.GuardOff) FormReady = true;
    if (v.Focus == sz::SizeFocus::Masker) TxtSpkr->setFocus();
    if (v.NoteLine) LabNote->setText(LabNote->text() + Lf() + *v.NoteLine);
    if (v.DoneEnabled) CmdDone->setEnabled(*v.DoneEnabled);
}

// ---------------------------------------------------------------------------
// The size options

void SystemSizeWindow::hidePanelsOfSizeClick()
{
    FramInfo->hide();
    FramSpkr->hide();
    showSmallPanels(false);
}

void SystemSizeWindow::showSmallPanels(bool visible)
{
    FramSmallSys->setVisible(visible);
    FramShelf->setVisible(visible);
    FramSmallSpkr->setVisible(visible);
}

void SystemSizeWindow::sizeClick(int s)
{
    hidePanelsOfSizeClick();
    if (!FormReady) return;
    try {
        if (!sz::ChooseSize(store::Wk(), store::Prj(), store::Cat(), static_cast<int16_t>(s))) return;
        FormReady = false;
        clearTypeControls();
        FormReady = true;
        setWindowTitle(sz::SystemTypeName(static_cast<int16_t>(s)));
        const sz::SizeChosenView v = sz::SizeChosen(store::Wk(), static_cast<int16_t>(s));
        if (v.CloseSmallEnabled) CmdCloseSmall->setEnabled(*v.CloseSmallEnabled);
        if (v.DoneEnabled) CmdDone->setEnabled(*v.DoneEnabled);
        if (v.Note) LabNote->setText(*v.Note);
    } catch (const std::exception& e) {
        FormReady = true;
        platform::Show(Message{QString::fromUtf8(e.what()) + " occurred in choosing item " + QString::number(s) + ".",
                     "Design Error", Buttons::Ok, Icon::Critical});
    }
}

void SystemSizeWindow::sizeGotFocus(int s)
{
    if (!FormReady) return;
    LabNote->setText(sz::SizeFocusNote(s) + Lf() + "Click on the title SYSTEM CHOICES for more information.");
}

void SystemSizeWindow::clearTypeControls()
{
    TxtSpkr->setText(QString());
    for (int k = 1; k <= 7; ++k) OptSmall[k].setValue(false);
    for (int i = 1; i <= 6; ++i) {
        TxtSmallSpkr[i].setText(QString());
        ChkZone[i].setValue(0);
    }
    for (int m = 0; m <= 3; ++m) OptShelf[m].setValue(false);
}

void SystemSizeWindow::ClearTypeData()
{
    FormReady = false;
    clearTypeControls();
    sz::ClearTypeData(store::Wk(), store::Cat());
    FormReady = true;
}

void SystemSizeWindow::showGenLimits()
{
    if (const auto texts = sz::GenLimitTexts(store::Wk().SystemType)) {
        for (int k = 1; k <= 7; ++k) LabGenMax[k].setText((*texts)[static_cast<std::size_t>(k - 1)]);
    }
}

// ---------------------------------------------------------------------------
// Help panels: 0 mounting, 1 sizes, 2 small-system speakers, 3 generators,
// 4 second rave-vezudu.

void SystemSizeWindow::showHelpFor(int frame)
{
    sz::HelpFrame which = sz::HelpFrame::Size;
    int left = 60, top = 60;
    switch (frame) {
    case 0:
        which = sz::HelpFrame::Shelf;
        left = 60;
        top = TopTw(FramSmallSys) + 50;
        break;
    case 1:
        which = sz::HelpFrame::Size;
        left = 50;
        top = TopTw(FramSize) + platform::HeightTw(FramSize) + 50;
        break;
    case 2:
        which = sz::HelpFrame::SmallSpkr;
        left = 60;
        top = 60;
        break;
    case 3:
        which = sz::HelpFrame::SmallSys;
        left = 50;
        top = TopTw(FramSmallSys) + platform::HeightTw(FramSmallSys) + 50;
        break;
    default:
        which = sz::HelpFrame::Spkr;
        left = 60;
        top = TopTw(FramSmallSys) + 50;
        break;
    }
    const sz::HelpText h = sz::Help(which);
    int height = TextHeightTw(this) * h.lines + h.margin;
    // The fonts here may wrap the text into more lines than the panel was
    // made for: the panel then grows to show all of it.
    LabInfo->setText(h.text);
    const int textTw = PixelsToTwips(LabInfo->heightForWidth(TwipsToPixels(5200 - 265)));
    height = std::max(height, textTw + 300 + 120);
    FramInfo->ShowHelp(h.title, h.text, left, top, 5200, height);
}

// ---------------------------------------------------------------------------
// Start Over, Done, Cancel

void SystemSizeWindow::startOver()
{
    // A size chosen is not thrown away by a stray Enter: asked first, Enter answering No.
    if (const std::optional<Message> q = sz::StartOverQuestion(store::Wk()); q && platform::Show(*q) != Answer::Yes)
        return;
    FormReady = false;
    sz::ClearSystemSize(store::Wk());
    for (int s = 1; s <= 6; ++s) OptSize[s].setValue(false);
    FramSize->show();
    showSmallPanels(false);
    FramSpkr->hide();
    LabNote->setText("Choose a system size.");
    ClearTypeData();
    sz::ClearZoneArrays(store::Wk());
    CmdPrt->setEnabled(false);
    CmdPrt2->setEnabled(false);
    CmdCloseSmall->setEnabled(false);
    CmdDone->setEnabled(false);
    FormReady = true;
}

void SystemSizeWindow::focusDone()
{
    if (!CmdDone->isEnabled() || !CmdDone->isVisible()) return;
    const QString note = LabNote->text();
    CmdDone->setFocus(Qt::OtherFocusReason);
    LabNote->setText(note);
}

void SystemSizeWindow::doneGotFocus()
{
    const int16_t s = store::Wk().SystemType;
    if (s >= store::SysOneZone && s <= store::SysMultiZone) {
        LabNote->setText(store::Wk().MountClass == store::MountClassRack
                             ? "Press DONE, then proceed to Project Design/Rack Layout"
                             : "Press DONE, then proceed to Project Costing/Service Costs");
    } else if (s == store::SysRaveVezudu2) {
        LabNote->setText("Press DONE, then proceed to Project Costing/Service Costs");
    }
}

void SystemSizeWindow::onUnload(bool& cancel)
{
    if (CancelPressed) {
        if (Opened.Changed(*this, store::EditBufferBytes()) &&
            platform::Show(Message{"Ok to exit without saving changes?", "Exit Size Form", Buttons::OkCancel, Icon::None}) ==
            Answer::Cancel) {
            cancel = true;
            return;
        }
        // The edit buffer is dropped: the next activation of any window
        // copies the project data again.
    } else {
        // Another system size replaces the design: the stages of the old
        // one (functions, schematic, rack, costs) no longer hold.
        arrays::ResumeDone();
        store::CommitDone(store::StageSize, store::StageRule::RaiseOrReset, store::Wk().SystemType != SizeAtLoad);
        const int16_t caller = store::St().Handoff.ArrayCaller;
        if (caller == store::CallerSystemSize || caller == store::CallerTwoZoneFirst ||
            caller == store::CallerRaveVezudu2) {
            if (Form* designer = arrays::DesignerWindow(); designer && designer->IsLoaded()) designer->Unload();
        }
        store::AskAndSave([](const Message& m) { return platform::Show(m); });
    }
    registerAsCaller(false);
}

} // namespace config
