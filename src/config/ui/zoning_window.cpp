// The zoning window: construction, activation, closing, Start Over, Done
// with the amplifier allocation, "Print Arrays" and the help panels.
#include "config/ui/zoning_window.h"

#include <QPalette>

#include <algorithm>
#include <exception>

#include "arrays/ui/designer_link.h"
#include "store/done_path.h"
#include "store/edit_buffer_state.h"
#include "plans/array_plans.h"
#include "platform/ui/control_style.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/ui/printer_list.h"
#include "store/project_file.h"
#include "store/shared.h"
#include "store/store.h"

namespace config {

using platform::Answer;
using platform::NumText;
namespace zn = config::zoning;

namespace {

// Each title and text pair below feeds one click handler in buildWindow through showHelpPanel.
// Only the generator text holds line breaks, so it is the only one whose height counts more than
// one line: 4 breaks give 5 lines.
const char* const HelpChannelsTitle = "Four Channel Masking Generator";
const char* const HelpChannelsText =
    "The DLV-KR36  has four channels of masking, two channels of paging. It has four channels of mixed outputs. The "
    "mixed outputs can use any combination of the six inputs.  The first choice is for masking only.  The second "
    "choice is for masking + paging or plenum paging.  The third  choice is for face-down paging speakers in suspended "
    "ceilings.  The fourth  choice is for paging horns; the speaker array module cannot be used for this. NOTE: The "
    "masking channel number should match the mixed output channel number.";

const char* const HelpGeneratorTitle = "Large System Generator";
const char* const HelpGeneratorText =
    "There are three generator options:\n"
    " DLV-KR36.  Four channels of masking, two of paging and four mixed outputs.\n"
    " DLV-KR36 with uninstalled level scheduler.  KR36 plus slow ramp and programmed level control.\n"
    "The scheduler must be installed by the user. \n"
    " DLV-KR36 with installed level scheduler.  KR36 plus pre-installed level scheduler.";

const char* const HelpZoneTitle = "Zone Design";
const char* const HelpZoneText =
    "In the Nr Spkrs column you may enter the number, or Double-Click to activate the Array module. The number "
    "determined in the module will be entered automatically.  If you have used the Array module and have added or "
    "excluded some speakers, the correct total number will show in the box. , If you have used the Array module, the "
    "Print Arrays button will be activated.  Do NOT press that button until all arrays are designed.  Next enter the "
    "channel assignment.  The default tap setting was entered automatically. Normally it is 1 Watt, but should be 2 "
    "Watts for  gypsum board ceilings or access floors.  The zone speaker defaults to the W3725.  Double-Click on  the "
    "Speaker Model box to open a list of other available speakers. Click on the model desired.  The box marked LP "
    "should be checked if the ceiling plenum or under floor cavity is 12, or less, inches.  A low profile speaker "
    "will be automatically chosen.";

const char* const HelpZoningTitle = "Zoning";
const char* const HelpZoningText =
    "Zoning has three purposes. The first is to handle different Audio functions, such as masking, paging, or "
    "masking + paging.  The second is to technically handle different structural conditions, such as plenum heights, "
    "ceiling types or office types such as closed or open.  The third is to socially handle different office  uses, "
    "such a clerical, professional, or executive areas.";

// Turns a caught exception into the text that starts the load error message, reading what() as
// UTF-8.
QString ErrorDescription(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// The window's colours: grey background, white entry boxes and lists, and
// disabled text in a grey that stays readable on the grey background (the
// zone grid with its headings is disabled until the channels are set).
void SetWindowColours(QWidget* w)
{
    // The same grey serves as the window background and as the Base colour of disabled boxes, so a
    // disabled entry box blends into the window instead of showing white.
    const QColor grey(192, 192, 192);
    platform::SetBackColour(w, grey);
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::Base, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Base, grey);
    platform::SetDisabledText(p);
    w->setPalette(p);
}

} // namespace

ZoningWindow::ZoningWindow()
{
    // The zone plan printer is fetched before any control exists. printZoneArrays hands it to the
    // array printing.
    PrintZonePlan = plans::StoreZonePlanPrinter();
    buildWindow();
}

ZoningWindow::~ZoningWindow()
{
    // The zoning caller registration is cleared only while it still names this window, so a
    // registration made by another window survives. onUnload does the same check.
    if (arrays::CallerWindow(store::CallerZoning) == this) arrays::SetCallerWindow(store::CallerZoning, nullptr);
}

void ZoningWindow::buildWindow()
{
    using namespace platform;
    // CustomizeWindowHint with only a title and close box gives a window without minimise or
    // maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetWindowColours(this);
    // runActivation sets the title again, with the client's company added when there is one.
    setWindowTitle(QStringLiteral("Vududuv Evaviz Oziver"));

    buildGenerator();

    LabSpkrCT = platform::NewLabel(this, QStringLiteral("Speaker Count by Generator"), {60, 2640, 2595, 255});
    LabSpkrCT->setAlignment(Qt::AlignCenter);
    // Eight channel rows in two columns of four. Channels 1 to 4 sit at left 120 with their values
    // at 780, and 5 to 8 at 1440 and 2100. The top steps by 300 twips: channel 6 gives (6-1)%4 =
    // 1, so its top is 3300.
    for (int c = 1; c <= 8; ++c) {
        const int left = c <= 4 ? 120 : 1440;
        const int valueLeft = c <= 4 ? 780 : 2100;
        const int top = 3000 + 300 * ((c - 1) % 4);
        LabChan.set(c, platform::NewLabel(this, QStringLiteral("Chan %1").arg(c), {left, top, 615, 255}));
        auto* val = LabSpkr.set(c, platform::NewLabel(this, QString(), {valueLeft, top, 555, 255}));
        val->setToolTip(QStringLiteral("The number of speakers assigned to Channel %1").arg(c));
    }
    LabTotCt = platform::NewLabel(this, QStringLiteral("Total Speaker Count"), {240, 4260, 1800, 255});
    DatTotCt = platform::NewLabel(this, QString(), {2100, 4260, 555, 255});
    DatTotCt->setToolTip(QStringLiteral("The total number of speakers in the system"));
    LabAmpCt = platform::NewLabel(this, QStringLiteral("Amplifier Channel Count"), {0, 4560, 2295, 255});
    DatAmpCt = platform::NewLabel(this, QString(), {2340, 4560, 315, 255});
    DatAmpCt->setToolTip(QStringLiteral("The total number of amplifier channels required"));

    CmdName = platform::NewButton(this, QStringLiteral("Name Zones"), {60, 4920, 1575, 375});
    CmdName->setToolTip(QStringLiteral("Give each zone an ID"));
    CmdPrt = platform::NewButton(this, QStringLiteral("Print Arrays"), {60, 5340, 1575, 375});
    CmdPrt->setToolTip(QStringLiteral("Finish design then print speaker arrays"));
    CmdClear = platform::NewButton(this, QStringLiteral("Start Over"), {60, 5760, 1575, 375});
    CmdClear->setToolTip(QStringLiteral("Clear all data on this form"));
    CmdCancel = platform::NewButton(this, QStringLiteral("Cancel"), {1680, 4920, 972, 375});
    CmdCancel->setToolTip(QStringLiteral("Exit without saving changes"));
    CmdDone = platform::NewButton(this, QStringLiteral("Done"), {1680, 5340, 975, 375});
    CmdDone->setToolTip(QStringLiteral("Save data and exit"));

    // CancelPressed makes onUnload ask about changes instead of committing. Clearing LoadFailed
    // makes sure that question is not skipped.
    CmdCancel->Click = [this] {
        CancelPressed = true;
        LoadFailed = false;
        Unload();
    };
    CmdClear->Click = [this] { startOver(); };
    CmdPrt->Click = [this] { printZoneArrays(); };
    CmdDone->Click = [this] { doneClick(); };
    CmdName->Click = [this] { nameZonesClick(); };

    // These builders create FramZone, FramChanUse and the zone labels that the Click handlers
    // below capture, so they must run before those handlers are set.
    buildZoneGrid();
    buildChannelPanel();
    buildSpeakerPanels();
    buildTargetsPanel();

    LabNote = platform::NewControl<NoteLabel>(this, {60, 6300, 8955, 810});
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);
    LabNote->setText(QStringLiteral(" "));

    // One help panel is shared by every help text and by the insufficient-amplifier warning in
    // showAmpChanCount. Its info label is 5200 - 265 = 4935 twips wide, the width helpPanelHeight
    // measures the wrapped text at.
    FramInfo = platform::NewControl<HelpPanel>(this, {3840, 5640, 5200, 2040});
    PlaceTw(FramInfo->info(), 120, 270, 4935, 1365);
    FramInfo->setToolTip(QStringLiteral("Click to close"));
    FramInfo->hide();

    // The three integers passed to showHelpPanel are the panel's left edge, a per-line factor and
    // a constant that together give its starting height.
    FramGenerator->Click = [this] {
        showHelpPanel(QString::fromLatin1(HelpGeneratorTitle), QString::fromLatin1(HelpGeneratorText), 50, 7, 800);
    };
    FramZone->Click = [this] {
        showHelpPanel(QString::fromLatin1(HelpZoneTitle), QString::fromLatin1(HelpZoneText), 50, 10, 1200);
    };
    FramChanUse->Click = [this] {
        showHelpPanel(QString::fromLatin1(HelpChannelsTitle), QString::fromLatin1(HelpChannelsText), 60, 7, 800);
    };
    // All 30 zone labels open the same zoning text. It is aligned with the zone frame's left edge
    // rather than a fixed 50 twips.
    for (int z = 1; z <= 30; ++z) {
        LabZone[z].Click = [this] {
            showHelpPanel(QString::fromLatin1(HelpZoningTitle), QString::fromLatin1(HelpZoningText),
                          platform::LeftTw(FramZone), 5, 800);
        };
    }
}

// ---------------------------------------------------------------------------
// Notes and help panels

void ZoningWindow::setNote(const QString& text) { LabNote->setText(text); }

QString ZoningWindow::note() const { return LabNote->text(); }

void ZoningWindow::hideHelp() { FramInfo->hide(); }

void ZoningWindow::showHelpPanel(const QString& title, const QString& text, int leftTw, int k, int c)
{
    // Lines are counted as line breaks plus one. For the zone text, with no breaks, the height is
    // 10 × 1 × text height + 1200 twips. The panel's top sits 50 twips below the generator frame,
    // and helpPanelHeight may raise the height.
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    const int height = k * lines * platform::TextHeightTw(this) + c;
    const int top = platform::TopTw(FramGenerator) + platform::HeightTw(FramGenerator) + 50;
    FramInfo->ShowHelp(title, text, leftTw, top, HelpWidthTw, helpPanelHeight(text, height));
}

int ZoningWindow::helpPanelHeight(const QString& text, int heightTw)
{
    // The label sits 240 twips below the panel's top and ends 60 above its
    // bottom; a text that wraps to more lines than the height allows (the
    // font is wider than the one the heights were made for) makes the panel
    // taller rather than losing its last lines.
    const int labelWidthPx = platform::TwipsToPixels(HelpWidthTw - 265);
    // The text goes into the label before measuring so that heightForWidth reports the height of
    // this text wrapped at the label's width.
    FramInfo->info()->setText(text);
    const int textPx = FramInfo->info()->heightForWidth(labelWidthPx);
    // The needed height is the wrapped text's height plus 360 twips of margin, and the larger of
    // that and the estimate wins. Text measuring 1500 twips against an estimate of 1300 gives
    // 1860.
    const int needed = platform::PixelsToTwips(textPx) + 300 + 60;
    return std::max(heightTw, needed);
}

// ---------------------------------------------------------------------------
// Lifecycle

void ZoningWindow::onLoad()
{
    // Every load resets the window state to that of a fresh window. It also registers this window
    // as the zoning caller that the array designer looks up.
    arrays::ResumeDone();
    FormReady = false;
    CancelPressed = false;
    LoadFailed = false;
    NamesOpen = false;
    ArraysDesigned = false;
    SavedNote.clear();
    AmpPower = 0;
    Totals = zn::ChannelTotals{};
    Memory = zn::ZoneMemory{};
    PrevGenChanCt = 0;
    PrevSmallAmps = false;
    ListZone = 0;
    // Clearing the per-zone allowances means no earlier Yes to an over-maximum count carries into
    // this session.
    allowedOver_.fill(0);
    arrays::SetCallerWindow(store::CallerZoning, this);
}

void ZoningWindow::onActivate()
{
    // runActivation advances step by reference as it goes, so the catch below can report how far
    // activation got.
    int step = 1;
    try {
        runActivation(step);
    } catch (const std::exception& e) {
        FormReady = true;
        platform::Show(ErrorDescription(e) + " occurred on line" + NumText(step) +
                           " in loading the large systems function form.",
                       QStringLiteral("Load Error"), platform::Buttons::Ok, platform::Icon::Critical);
        // With both flags set, onUnload neither asks about changes nor commits. It only releases
        // the main window.
        LoadFailed = true;
        CancelPressed = true;
        Unload();
    }
}

void ZoningWindow::runActivation(int& step)
{
    step = 2;
    // The main window stays disabled while this window is open; ReleaseMainWindow in onUnload
    // undoes it.
    DisableMainWindow();
    step = 3;
    NamesOpen = false;
    FramName->hide();
    CmdName->setText(QStringLiteral("Name Zones"));
    closeTargets();
    step = 4;
    // Each activation copies the project into the edit buffer. From here on, Wk() is the buffer
    // being edited and Prj() the saved project.
    store::CopyToEditBuffer();
    store::ProjectRecord& wk = store::Wk();
    step = 5;
    // A design with small amplifiers keeps its amplifier row; the large
    // amplifier's power sizes the channels either way.
    zn::OpenAmpRow(wk);
    AmpPower = zn::LargeAmpPower(store::Cat());
    step = 6;
    // A company that is empty or only blanks leaves the plain title.
    const QString company = store::Prj().ClientData[1];
    setWindowTitle(company.trimmed().isEmpty() ? QStringLiteral("Vududuv Evaviz Oziver")
                                               : QStringLiteral("Vududuv Evaviz Oziver for ") + company);
    step = 7;
    // A hand-back from the array designer takes only the resumeZoneRow path. It skips setup, tap
    // settling and the Opened snapshot below.
    if (arrays::ResumePending()) {
        // the designer's work handed back is a change to keep
        if (!Opened.Taken()) Opened.Forget();
        resumeZoneRow();
        return;
    }
    step = 8;
    FormReady = false;
    // A saved generator option above zero means a design exists to restore; otherwise the window
    // starts fresh.
    if (wk.GenOption > 0) setUpExistingDesign();
    else setUpFreshDesign();
    step = 9;
    // Taps on opening: each zone keeps its saved tap; a tap of 0 takes the default.
    FormReady = false;
    zn::SettleZoneTaps(wk, Memory);
    step = 10;
    // The grid is enabled only on the existing-design path, since setUpFreshDesign disables it.
    if (FramZone->isEnabled()) limitZoneCounts();
    step = 11;
    FramSpkr->hide();
    hideHelp();
    FormReady = true;
    // The snapshot is taken after setup, so onUnload's Changed compares against the data as shown
    // rather than as first copied.
    Opened.TakeOnce(*this, store::EditBufferBytes());
}

void ZoningWindow::setUpExistingDesign()
{
    store::ProjectRecord& wk = store::Wk();
    zn::RestoreGenEquipment(wk);
    // FormReady is off here, so this setValue does not run genOptionClick's ChooseGenOption again.
    OptGen[wk.GenOption].setValue(true);
    showChanFunctions();
    // The speaker models go into Memory, which ZoningDataChanged reads at unload.
    for (int z = 1; z <= wk.ZoneCount; ++z) Memory.PrevSpkrModel[z] = wk.ZoneSpkrModel[z];
    // chanCountLostFocus compares a new channel count with PrevGenChanCt to find zones that must
    // be dropped.
    PrevGenChanCt = wk.GenChanCt;
    PrevSmallAmps = wk.SmallAmps;
    if (wk.GenChanCt > 0) showChanCounts(wk.GenChanCt);
    zn::SettleZoneTaps(wk, Memory);
    refreshTotals();
    FramZone->setEnabled(true);
    fillZoneGrid();
    // Print Arrays becomes available only when some zone from 1 to ZoneCount has a designed array.
    ArraysDesigned = zn::AnyArrayDesigned(wk, 1, wk.ZoneCount);
    CmdPrt->setEnabled(ArraysDesigned);
    CmdDone->setEnabled(true);
    CmdClear->setEnabled(true);
    // Naming zones and setting targets need at least one zone.
    CmdName->setEnabled(wk.ZoneCount > 0);
    CmdTargets->setEnabled(wk.ZoneCount > 0);
}

void ZoningWindow::setUpFreshDesign()
{
    clearFunctionData();
    CmdPrt->setEnabled(false);
    CmdDone->setEnabled(false);
    CmdClear->setEnabled(false);
    CmdChanOpen->setEnabled(false);
    FramChanUse->hide();
    FramZone->setEnabled(false);
    OptGen[1].setValue(true);  // events are on: the option's click runs
    // FormReady is off again for the fresh set-up, after the option click above has recorded
    // generator option 1.
    FormReady = false;
    zn::SetUpFreshDesign(store::Wk(), store::Prj(), Memory);
    AmpPower = zn::LargeAmpPower(store::Cat());
    setText(TxtChanCt, QString());
    setNote(QStringLiteral("Choose the generator type and enter the number of generator channels."));
}

void ZoningWindow::clearFunctionData()
{
    // With FormReady off, the handlers fired by the setValue and setText calls below return at
    // once. It is switched back on at the end.
    FormReady = false;
    store::St().Handoff.CurZone = 0;
    NamesOpen = false;
    FramName->hide();
    CmdName->setText(QStringLiteral("Name Zones"));
    ArraysDesigned = false;
    SavedNote.clear();

    store::ProjectRecord& wk = store::Wk();
    zn::ClearFunctionData(wk, Memory);
    AmpPower = zn::LargeAmpPower(store::Cat());
    PrevGenChanCt = 0;
    PrevSmallAmps = false;
    allowedOver_.fill(0);
    TxtChanCt->setText(QString());
    // All eight channels' six function options are unchecked.
    for (int k = 1; k <= 8; ++k)
        for (int i = 1; i <= 6; ++i) OptChan[k][i].setValue(false);
    Totals = zn::ChannelTotals{};
    showChanCounts(0);

    FramChanUse->hide();
    CmdChanOpen->setEnabled(false);
    FramZone->setEnabled(true);
    for (int z = 1; z <= 30; ++z) {
        TxtWatt[z].setText(QString());
        TxtNr[z].setText(QString());
        TxtTap[z].setText(QString());
        LabSType[z].setText(QString());
        enableZoneRow(z, false);
        markZoneLabel(z, false);
    }
    // The frame is enabled only while the 30 rows are cleared and disabled, then disabled again
    // with the buttons that need a design.
    FramZone->setEnabled(false);
    CmdClear->setEnabled(false);
    CmdPrt->setEnabled(false);
    CmdDone->setEnabled(false);
    CmdName->setEnabled(false);
    closeTargets();
    CmdTargets->setEnabled(false);
    setNote(QString());
    FormReady = true;
}

void ZoningWindow::startOver()
{
    // clearFunctionData leaves FormReady on, so selecting option 1 runs genOptionClick and records
    // that choice.
    clearFunctionData();
    OptGen[1].setValue(true);
    setNote(QStringLiteral("Chose the generator type and enter the number of generator channels."));
}

void ZoningWindow::onUnload(bool& cancel)
{
    // There are three paths. A failed load only releases the window. Cancel asks about changes.
    // Done or the close box commits. Setting cancel keeps the window open.
    if (!LoadFailed) {
        if (CancelPressed) {
            // The exit question comes only when the edit buffer differs from the Opened snapshot.
            // Answering Cancel keeps the window open and returns before the main window is
            // released.
            if (Opened.Changed(*this, store::EditBufferBytes()) && platform::Show(zn::ExitQuestion()) == Answer::Cancel) {
                cancel = true;
                return;
            }
        } else {
            store::ProjectRecord& wk = store::Wk();
            // Whether the zoning data differs from the saved project, judged with Memory, is
            // passed to CommitDone.
            const bool changed = zn::ZoningDataChanged(wk, store::Prj(), Memory);
            store::CommitDone(store::StageZoning, store::StageRule::RaiseOrReset, changed);
            // When the single-array path opened the array designer and it is still loaded, it is
            // closed with this window.
            if (store::St().Handoff.ArrayCaller == store::CallerSingleArray) {
                if (platform::Form* designer = arrays::DesignerWindow(); designer && designer->IsLoaded())
                    designer->Unload();
            }
            // AskAndSave gets a callback that shows each message and returns the user's answer.
            store::AskAndSave([](const platform::Message& m) { return platform::Show(m); });
        }
    }
    // This also runs after a failed load, so the main window is re-enabled on every path that lets
    // the window close.
    ReleaseMainWindow();
    if (arrays::CallerWindow(store::CallerZoning) == this) arrays::SetCallerWindow(store::CallerZoning, nullptr);
}

// ---------------------------------------------------------------------------
// Done

void ZoningWindow::doneClick()
{
    if (TargetsOpen) closeTargets();  // the zone rows in sight for what Done may say about them
    LoadFailed = false;
    CancelPressed = false;
    store::ProjectRecord& wk = store::Wk();

    // Any zone with incomplete data stops Done: the zones are listed and Done is disabled.
    const zn::IncompleteZones missing = zn::ListIncompleteZones(wk);
    if (missing.missing) {
        platform::Show(zn::MissingDataMessage(missing.list));
        CmdDone->setEnabled(false);
        return;
    }

    // PrevSmallAmps is taken from the buffer before asking, so the question can say whether small
    // amplifiers are already in use.
    PrevSmallAmps = wk.SmallAmps;
    if (zn::SmallAmpsAllowed(wk)) {
        const bool alreadyInUse = PrevSmallAmps;
        // Yes runs the small-amplifier allocation, and the window closes only if it completed. No
        // falls through to the amplifier channel allocation.
        if (platform::Show(zn::SmallAmpQuestion(alreadyInUse)) == Answer::Yes) {
            if (allocateSmallAmps()) Unload();
            return;
        }
    }
    allocateAmpChannels();
}

// The small-amplifier allocation; true when it completed.
bool ZoningWindow::allocateSmallAmps()
{
    store::ProjectRecord& wk = store::Wk();
    // A Yes to the unused-channel question stops the allocation so the channels can be corrected.
    // No question means no unused channel.
    if (auto q = zn::UnusedChannelQuestion(wk, true); q && platform::Show(*q) == Answer::Yes) return false;
    const zn::AllocResult r = zn::AllocateSmallAmps(wk);
    if (r.outcome == zn::AllocOutcome::Completed) return true;
    if (r.message) platform::Show(*r.message);
    return false;
}

void ZoningWindow::allocateAmpChannels()
{
    store::ProjectRecord& wk = store::Wk();
    if (auto q = zn::UnusedChannelQuestion(wk, false); q && platform::Show(*q) == Answer::Yes) return;
    // Channel capacity comes from AmpPower, the large amplifier's power taken from the catalogue
    // at activation.
    const zn::AllocResult r = zn::AllocateAmpChannels(wk, zn::ChannelCapacity(AmpPower));
    switch (r.outcome) {
    case zn::AllocOutcome::Completed:
        // After a completed allocation the rear support answer is applied and the window closes.
        // CancelPressed is false, so onUnload commits.
        zn::ApplyRearSupportAnswer(wk, platform::Show(zn::RearSupportQuestion(wk)) == Answer::Yes);
        Unload();
        return;
    case zn::AllocOutcome::StoppedForCorrection:
        if (r.message) platform::Show(*r.message);
        return;
    // Yes keeps the window open. No closes it as a cancel, so onUnload asks about changes rather
    // than committing.
    case zn::AllocOutcome::StoppedAtLimit:
        if (r.message) platform::Show(*r.message);
        if (platform::Show(zn::ChannelLimitQuestion()) == Answer::Yes) return;
        CancelPressed = true;
        Unload();
        return;
    }
}

// ---------------------------------------------------------------------------
// Print Arrays

void ZoningWindow::printZoneArrays()
{
    setNote(QString());
    // The count of PDF files before printing lets PdfWrittenNote report only the files this print
    // wrote. Each message from printing is shown in turn.
    const int mark = platform::PdfFilesWritten();
    for (const platform::Message& m : plans::PrintZoningArrays(platform::Prn(), PrintZonePlan)) platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) setNote(n);
}

} // namespace config
