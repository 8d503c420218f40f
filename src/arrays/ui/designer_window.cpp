/*
 * Builds and wires the speaker array designer window. The constructor places frames, option
 * buttons, dimension boxes, result labels and command buttons at twip positions, and gives the
 * condition controls to a ConditionsPanel through a Host of callbacks that reach back into the
 * window. wireHandlers then ties each control's events to window methods, capturing the loop index
 * so each box of a control array knows its own number. The zone and the caller come from the
 * store's handoff record. Done commits the speaker count and the edit buffer before the caller is
 * shown; Cancel and the close box clear the designer's copies and show the caller without that
 * commit.
 */
#include "arrays/ui/designer_window.h"
#include "arrays/ui/plan_keys.h"
#include "arrays/ui/conditions_panel.h"
#include "arrays/ui/designer_controls.h"

#include <QEvent>
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QPushButton>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "arrays/create_array.h"
#include "arrays/deletion_rules.h"
#include "arrays/design_summary.h"
#include "arrays/designer_help.h"
#include "arrays/ui/designer_link.h"
#include "arrays/location_rules.h"
#include "arrays/dimension_rules.h"
#include "arrays/dimension_units.h"
#include "arrays/plan_drawing.h"
#include "arrays/spacing_rules.h"
#include "arrays/zone_edit.h"
#include "arrays/zone_start.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "store/codes.h"
#include "store/store.h"

namespace arrays {

using platform::PlaceTw;
using namespace designer_controls;

namespace {

const QColor Grey(192, 192, 192);
const QColor Blue(0, 0, 255);
const QColor LightYellow(255, 255, 128);
const QColor Red(255, 0, 0);
const QColor Cyan(0, 255, 255);

// A centred, boxed label on light yellow; without setAutoFillBackground the background colour set
// on a child label would not be painted.
platform::Label* YellowBox(QWidget* parent, const QString& text, int l, int t, int w, int h)
{
    auto* lab = MakeLabel(parent, text, l, t, w, h);
    platform::SetBackColour(lab, LightYellow);
    lab->setAutoFillBackground(true);
    lab->setFrameShape(QFrame::Box);
    lab->setAlignment(Qt::AlignCenter);
    return lab;
}

// Only reorders the arguments into the rectangle form NewButton takes; the tip is passed as given,
// empty included.
platform::CommandButton* MakeButton(QWidget* parent, const QString& text, const QString& tip, int l, int t, int w, int h)
{
    return platform::NewButton(parent, text, {l, t, w, h}, tip);
}

// The controls inside the frames take the window's plain font and black
// text; only the frame titles are bold and blue.
void PlainControls(QWidget* root, const QFont& font)
{
    // findChildren searches recursively, so controls nested inside frames are reached too; group
    // boxes keep their own bold blue title font.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(w)) continue;
        w->setFont(font);
        // The note label takes the plain font but keeps its own text colour.
        if (qobject_cast<platform::NoteLabel*>(w)) continue;
        // Command buttons keep their own (greyed when disabled) text colour.
        if (qobject_cast<QPushButton*>(w)) continue;
        // Only labels and non-push buttons (option buttons and the like) are forced to black text.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) platform::SetForeColour(w, Qt::black);
    }
}

} // namespace

// Any handoff zone outside 0..MaxZones falls back to zone 0: -1 gives 0, MaxZones itself is kept.
int SpkrArrayWindow::Zone() const
{
    const int z = store::St().Handoff.CurZone;
    return (z < 0 || z > store::MaxZones) ? 0 : z;
}

// Only the zone and stage are set; function, stored and locationOffered keep their defaults (0,
// null, false), so callers that need them fill them in afterwards.
ShownZone SpkrArrayWindow::shown(ShownZone::Stage stage) const
{
    ShownZone z;
    z.zone = Zone();
    z.stage = stage;
    return z;
}

SpkrArrayWindow::SpkrArrayWindow(QWidget* parent) : platform::Form(parent)
{
    platform::SetBackColour(this, Grey);
    platform::ResizeTw(this, DesignWidthTw, DesignHeightTw);
    // Needed so mouseMoveEvent arrives with no button held.
    setMouseTracking(true);

    FramDimension = MakeFrame(this, "Dimension Data", 60, 0, 2115, 1035, "Click here for details");
    // The control arrays are indexed from 1, so the two methods are options 1 and 2.
    OptDimension.set(1, new platform::OptionButton("In Feet", FramDimension));
    PlaceTw(&OptDimension[1], 120, 300, 1900, 300);
    OptDimension.set(2, new platform::OptionButton("Have Drawing. Inches to Feet", FramDimension));
    PlaceTw(&OptDimension[2], 120, 600, 1950, 300);

    FramRmShape = MakeFrame(this, " Zone Shape", 60, 1020, 2115, 2235, "Click here for details");
    // Twip rectangles inside the shape frame, three per row and two in the last row; entry i-1
    // belongs to option i.
    const int places[8][4] = {{60, 240, 615, 600},  {720, 240, 615, 600}, {1380, 240, 615, 600},
                              {60, 900, 615, 600},  {720, 900, 615, 600}, {1380, 900, 615, 600},
                              {60, 1560, 615, 555}, {720, 1560, 615, 555}};
    // Options 7 and 8 have empty tips, and the check below leaves them without a tooltip.
    const char* tips[8] = {"Rectangular", "Upper Left Notch", "Upper Right NOtch", "Lower Left Notch",
                           "Lower Right Notch", "Triangle", "", ""};
    for (int i = 1; i <= 8; ++i) {
        auto* o = OptRM.set(i, new platform::OptionButton(QString::number(i), FramRmShape));
        PlaceTw(o, places[i - 1][0], places[i - 1][1], places[i - 1][2], places[i - 1][3]);
        o->setAutoFillBackground(true);
        if (*tips[i - 1]) o->setToolTip(tips[i - 1]);
        // When the picture is missing or unreadable the option keeps its number as its caption.
        const QImage picture(store::Run().AppPath + "/" + ShapePictureFile(int16_t(i)));
        if (!picture.isNull()) {
            // The whole picture in the room beside the option's circle; the
            // icon scales it from the full picture at the display's density.
            const QStyle* st = o->style();
            // mark is the width of the option's circle plus the gap before its label. The icon is
            // fitted into the rest of the button with its aspect ratio kept: a 100x50 picture in a
            // 30x36 room becomes 30x15.
            const int mark = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, o) +
                             st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, o);
            o->setIconSize(picture.size().scaled(o->width() - mark - 2, o->height() - 4, Qt::KeepAspectRatio));
            o->setIcon(QIcon(QPixmap::fromImage(picture)));
            // With a picture shown, the number caption is removed so only the picture appears
            // beside the circle.
            o->setText(QString());
        }
    }

    FramAdd = MakeFrame(this, "Add Speakers", 60, 2580, 2115, 735, QString());
    LabAdd = MakeLabel(FramAdd, "Number", 240, 300, 1035, 255);
    LabAdd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ComboAdd = Child<platform::ComboBox>(FramAdd, 1380, 300, 630, 315);

    // The conditions panel's callbacks use FramInfo and LabNote, which are created further down,
    // so they must not run before the constructor has finished.
    buildDimensionControls();
    buildConditionControls();
    buildResultControls();
    buildHistoryControls();
    buildLevelControls();
    buildPlanControls();

    FramRmPic = MakeFrame(this, " ", 3720, 4260, 7155, 4335, QString());
    PicShape = platform::NewControl<platform::PictureBox>(FramRmPic, {240, 240, 6735, 3855});

    // Mouse tracking lets plotMove receive moves with no button pressed.
    PicRoom = platform::NewControl<platform::PictureBox>(this, {5640, 60, 5200, 5200});
    PicRoom->setMouseTracking(true);

    LabXPos = MakeLabel(this, "Length Position, Ft.", 60, 3300, 2355, 315);
    LabX = YellowBox(this, QString(), 2520, 3240, 495, 315);
    LabYPos = MakeLabel(this, "Width Position, Ft.", 0, 3660, 2415, 315);
    LabY = YellowBox(this, QString(), 2460, 3720, 495, 315);
    LabDelete = YellowBox(this, "Click to delete this speaker", 60, 4080, 4215, 315);
    LabWatt = YellowBox(this, " Square= 1 Watt  Circle = 2 Watts", 60, 4440, 4215, 315);
    LabNote1 = MakeLabel(this, " ", 60, 4920, 2595, 315);
    LabNote1->setAutoFillBackground(true);
    LabNote = platform::NewControl<platform::NoteLabel>(this, {60, 5280, 3555, 615});
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);
    LabNote->setWordWrap(true);

    CmdCancel = MakeButton(this, "Cancel", "Clear results and exit", 60, 5940, 1755, 365);
    CmdDone = MakeButton(this, "Done", "Save results and exit", 1800, 5940, 1755, 365);
    CmdCalculate = MakeButton(this, "Create Array", "Layout the masking speaker array", 60, 6300, 1755, 365);
    CmdNew = MakeButton(this, "New Design", "Start a completly new layout", 1800, 6300, 1755, 365);
    CmdAdd = MakeButton(this, "Add Speakers", "Add extra speakers ", 60, 6660, 3495, 365);
    CmdUndelete = MakeButton(this, "Clear Deletions", "Deletions will be cleared", 60, 7020, 3495, 365);
    CmdPlus = MakeButton(this, "Fewer Spkrs", "Make a less dense array by removing speakers.", 60, 7380, 1755, 375);
    CmdMinus = MakeButton(this, "More Spkrs", "Make a denser array by adding speakers", 1800, 7380, 1755, 375);

    FramInfo = new platform::HelpPanel(this);
    PlaceTw(FramInfo, 6360, 120, 5200, 1815);
    FramInfo->hide();

    // This runs after every child exists, so it also reaches the panels' controls; the font
    // settings below come after it because it would otherwise overwrite them.
    PlainControls(this, QFont(QStringLiteral("MS Sans Serif"), 8));
    LabNote->setFont(QFont(QStringLiteral("MS Sans Serif"), 7));  // three lines fit the note
    // The longer method caption, in the smaller size, is two lines high: on
    // one line it is wider than its frame.
    OptDimension[2].setFont(QFont(QStringLiteral("MS Sans Serif"), 7));
    OptDimension[2].setText("Have Drawing.\nInches to Feet");
    // Two text lines plus 30 twips, with 300 as the floor: a text height of 195 gives 420.
    platform::ResizeTw(&OptDimension[2], 1950, std::max(300, 2 * platform::TextHeightTw(&OptDimension[2]) + 30));
    // The tooltip keeps the caption on one line.
    OptDimension[2].setToolTip("Have Drawing. Inches to Feet");
    // Wired last because the handlers refer to controls made by every build step above.
    wireHandlers();
}

void SpkrArrayWindow::buildDimensionControls()
{
    FramConvert = MakeFrame(this, "Inches to Feet", 60, 3240, 2115, 1635, "Click here for details");
    MakeLabel(FramConvert, "Inch + Fraction", 420, 240, 1600, 255);
    TxtInch = Child<platform::TextBox>(FramConvert, 420, 540, 435, 360);
    ComboInch = Child<platform::ComboBox>(FramConvert, 1080, 540, 915, 360);
    MakeLabel(FramConvert, "Inches = Feet", 420, 930, 1600, 255);
    LabRefInch = MakeLabel(FramConvert, QString(), 120, 1200, 855, 360);
    TxtFeet = Child<platform::TextBox>(FramConvert, 1200, 1200, 615, 375);

    FramFeet = MakeFrame(this, "Zone Dimensions", 2220, 60, 6555, 4035, "Click here for Details");
    const char* captions[6] = {"Length", "Width", "Exclusion Length", "Exclusion Width", "Core Length Pos",
                               "Core Width Pos"};
    // col = (k-1)/2 and row = (k-1)%2 put each width under its length: k=1 is at column 0 row 0,
    // k=2 at column 0 row 1, and k=5 at column 2, whose left edge is 60+4200+60 = 4320.
    for (int k = 1; k <= 6; ++k) {
        const int col = (k - 1) / 2, row = (k - 1) % 2;
        auto* f = FramItoF.set(k, MakeFrame(FramFeet, captions[k - 1], 60 + col * 2100 + (col == 2 ? 60 : 0),
                                            row == 0 ? 240 : 1860, 2055, 1635, "Click here for details"));
        // Labels 2k+1 and 2k+2 run from 3,4 for k=1 to 13,14 for k=6, which fills LabID's 3..14
        // range.
        LabID.set(2 * k + 1, MakeLabel(f, QString(), 120, 240, 1815, 255));
        LabID.set(2 * k + 2, MakeLabel(f, "Feet", 120, 900, 1815, 255));
        TxtItoF.set(k, Child<platform::TextBox>(f, 420, 540, 555, 360));
        ComboItoF.set(k, Child<platform::ComboBox>(f, 1020, 540, 915, 360));
        LabInchtoFt.set(k, MakeLabel(f, QString(), 120, 1200, 975, 360));
        DatFeet.set(k, Child<platform::TextBox>(f, 1140, 1200, 615, 360));
    }
    CmdData = MakeButton(FramFeet, "Close", QString(), 360, 3540, 1455, 375);
}

void SpkrArrayWindow::buildConditionControls()
{
    ConditionsPanel::Host host;
    host.zone = [this] { return Zone(); };
    host.state = &S;
    // FormReady is 0 while the window fills its controls and -1 once it waits for the user.
    host.ready = [this] { return FormReady != 0; };
    host.hideHelp = [this] { FramInfo->hide(); };
    host.note = [this](const QString& t) { LabNote->setText(t); };
    // Choosing a location again clears the old result lines before the change is handled.
    host.locationStarted = [this] {
        clearResultLines();
        afterChange();
    };
    host.changed = [this] { afterChange(); };
    host.complete = [this](const QString& note) { conditionsComplete(note); };
    host.showResults = [this](const LocationView& v) { showResultsOf(v); };
    // Focus goes to Create Array only when the user can actually reach it.
    host.focusCalculate = [this] {
        if (CmdCalculate->isEnabled() && CmdCalculate->isVisibleTo(this)) CmdCalculate->setFocus();
    };
    host.help = [this](platform::Frame* anchor, HelpAnchor a) { helpFor(anchor, a); };
    Conditions = new ConditionsPanel(this, std::move(host));
}

void SpkrArrayWindow::buildResultControls()
{
    FramResults = MakeFrame(this, "Design Conditions", 3660, 4800, 7095, 3285, QString());
    Fram1 = MakeFrame(FramResults, "Frame1", 120, 240, 6855, 840, QString());
    Fram2 = MakeFrame(FramResults, "Frame2", 120, 1080, 6855, 840, QString());
    for (int i = 1; i <= 7; ++i) {
        // Labels 1-2 sit in Fram1, labels 3-4 in Fram2, and labels 5-7 directly in the results
        // frame.
        QWidget* parent = i <= 2 ? static_cast<QWidget*>(Fram1) : i <= 4 ? static_cast<QWidget*>(Fram2) : FramResults;
        // Within each small frame the odd label is at 240 and the even one at 520; labels 5, 6 and
        // 7 are at 1980, 2610 and 2930.
        const int top = i <= 4 ? (i % 2 == 1 ? 240 : 520) : i == 5 ? 1980 : i == 6 ? 2610 : 2930;
        // Label 5 is 615 twips high so its wrapped text (the deletion line) fits.
        auto* l = LabList.set(i, MakeLabel(parent, QString(), 120, top, 6615, i == 5 ? 615 : 300));
        l->setWordWrap(true);
    }
}

void SpkrArrayWindow::wireHandlers()
{
    for (int i = 1; i <= 2; ++i) OptDimension[i].Click = [this, i] { methodClick(i); };
    // Only options 1 to 7 get a Click handler.
    for (int i = 1; i <= 7; ++i) OptRM[i].Click = [this, i] { shapeClick(i); };
    for (int k = 1; k <= 6; ++k) {
        DatFeet[k].Change = [this, k] {
            FramInfo->hide();
            // Editing the box that last showed its message forgets it, so the message can be shown
            // again.
            if (repeatBox_ == k) repeatBox_ = 0;
            // Filtering is skipped while FormReady is 0, so text the window sets itself is left as
            // it is.
            if (FormReady != 0) DatFeet[k].FilterKeys(LengthBoxKeys(units::ProjectSystem(store::Wk())));
        };
        DatFeet[k].GotFocus = [this, k] {
            // a room's outline shown read-only keeps its note (nothing is typed)
            if (DatFeet[k].isReadOnly()) return;
            LabNote->setText(LengthEntryPrompt(k, store::Wk().RoomShape[Zone()], units::ProjectSystem(store::Wk())));
        };
        // Enter goes on to the next dimension the room shape asks for
        // (Length, then Width, ...), and from the last one to Close.
        DatFeet[k].KeyPress = [this, k](int& key) {
            // 13 is Enter; setting key to 0 consumes it so the box gets nothing.
            if (key != 13) return;
            key = 0;
            for (int j = k + 1; j <= 6; ++j)
                if (FramItoF[j].isVisible() && DatFeet[j].isVisibleTo(this) && DatFeet[j].isEnabled()) {
                    DatFeet[j].setFocus();
                    return;
                }
            CmdData->setFocus();
        };
        DatFeet[k].LostFocus = [this, k] { feetLostFocus(k); };
        TxtItoF[k].Change = [this, k] { inchEntry(k, true); };
        TxtItoF[k].GotFocus = [this, k] { LabNote->setText(InchEntryPrompt(k, store::Wk().RoomShape[Zone()])); };
        ComboItoF[k].Click = [this, k] { inchEntry(k, false); };
        ComboItoF[k].GotFocus = [this, k] { LabNote->setText(FractionEntryPrompt(k, store::Wk().RoomShape[Zone()])); };
    }
    TxtInch->Change = [this] {
        FramInfo->hide();
        // An emptied box is refused too: the project's drawing scale stays.
        if (TxtInch->text().trimmed().isEmpty() || !TxtInch->FilterKeys("0123456789")) return;
        // The order matters: store the inches, recompute the reference total, show it, clear the
        // fractions, and only then rescale.
        SetReferenceInches(store::Wk(), TxtInch->text());
        UpdateReferenceTotal(store::Wk(), S);
        LabRefInch->setText(ReferenceInchesText(S));
        ClearFractions(S);
        applyScale();
    };
    TxtInch->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        // With a fraction already stored, Enter skips the fraction list and goes on to the feet
        // box.
        if (store::Wk().RefFraction != 0) TxtFeet->setFocus();
        else ComboInch->setFocus();
    };
    ComboInch->Click = [this] {
        FramInfo->hide();
        // -1 means no entry is chosen. The stored fraction is one-based: list index 0 is stored as
        // 1.
        if (ComboInch->ListIndex() < 0) return;
        SetReferenceFraction(store::Wk(), ComboInch->ListIndex() + 1);
        UpdateReferenceTotal(store::Wk(), S);
        LabRefInch->setText(ReferenceInchesText(S));
        ClearFractions(S);
        applyScale();
    };
    TxtFeet->Change = [this] {
        FramInfo->hide();
        // Only digits are kept while typing; the value is stored only when Enter is pressed.
        TxtFeet->FilterKeys("0123456789");
    };
    TxtFeet->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        const ReferenceFeetResult r = SetReferenceFeet(store::Wk(), TxtFeet->text());
        // A message and a stored value are independent, so a stored value can still come with a
        // message.
        if (r.message) platform::Show(*r.message);
        if (r.stored) applyScale();
    };
    CmdData->Click = [this] { closeDimensions(); };

    CmdCalculate->Click = [this] { createArrayClick(); };
    // The button captioned More Spkrs passes -1 and the one captioned Fewer Spkrs passes +1.
    CmdMinus->Click = [this] { densityClick(-1); };
    CmdPlus->Click = [this] { densityClick(+1); };
    CmdNew->Click = [this] { newDesign(); };
    CmdAdd->Click = [this] { addClick(); };
    ComboAdd->Click = [this] { addChoice(); };
    CmdUndelete->Click = [this] { undeleteClick(); };
    CmdDone->Click = [this] { doneClick(); };
    CmdCancel->Click = [this] { cancelClick(); };
    // The integer pixel coordinates are ignored; the handlers take the picture's scaled
    // coordinates.
    PicRoom->MouseDown = [this](int, int, double x, double y) { plotDown(x, y); };
    PicRoom->MouseMove = [this](int, int, double x, double y) { plotMove(x, y); };
    // PlanKeys gets getters rather than copies, so it always reads the current plan and symbol
    // scale.
    PlanKeyboard = new PlanKeys(PicRoom, [this]() -> const PlanGeometry& { return Plan; },
                                [this] { return S.SymbolScale; });
    // Tab goes through the dimension boxes by pairs (a length, then its
    // width below it), the order they are made in.
    KeepOwnTabOrder();

    const std::pair<platform::Frame*, HelpAnchor> helped[] = {
        {FramAdd, HelpAnchor::Add},   {FramConvert, HelpAnchor::Convert},   {FramDimension, HelpAnchor::Dimension},
        {FramFeet, HelpAnchor::Feet}, {FramRmShape, HelpAnchor::RmShape}};
    // Clicking one of these frames opens the help topic for it.
    for (const auto& h : helped) h.first->Click = [this, h] { helpFor(h.first, h.second); };
}

// ---------------------------------------------------------------------------
// Done and Cancel

void SpkrArrayWindow::showCaller()
{
    // The caller holds the main window from here on; a hidden designer does not.
    ReleaseMainWindow();
    // When CallerWindow returns null, no window is shown.
    if (platform::Form* c = CallerWindow(store::St().Handoff.ArrayCaller)) c->Show();
}

void SpkrArrayWindow::doneClick()
{
    const int z = Zone();
    // The speaker count is written into the edit buffer before the buffer is committed, so the
    // commit includes it.
    CommitSpeakerCount(store::Wk(), z, S.AddedSpkrCount);
    store::CommitEditBuffer();
    const int16_t caller = store::St().Handoff.ArrayCaller;
    // The single-array caller is shown first, and then the designer is unloaded. handingBack_
    // makes onUnload let this unload through instead of treating it as Cancel, and it is cleared
    // afterwards.
    if (caller == store::CallerSingleArray) {
        showCaller();
        handingBack_ = true;
        Unload();
        handingBack_ = false;
        return;
    }
    Hide();
    // For the other callers the window is only hidden; this caller also gets the masker total back
    // before it is shown.
    if (caller == store::CallerRaveVezudu2) HandBackMaskerTotal(store::Prj(), store::Wk(), z);
    showCaller();
}

// The close box while a zone is being designed counts as Cancel: the zone
// goes back to its caller instead of leaving the caller hidden.
void SpkrArrayWindow::onUnload(bool& cancel)
{
    // The unload goes ahead when Done is unloading the window, the program is ending, the window
    // is already hidden, or no return is pending.
    if (handingBack_ || platform::EndingProgram() || isHidden() || store::St().Handoff.ArrayReturn != store::ReturnPending) return;
    // Otherwise the unload is stopped and the window is hidden through Cancel, so the caller is
    // shown again.
    cancel = true;
    cancelClick();
}

void SpkrArrayWindow::cancelClick()
{
    DesignerCopies().zones.clear();  // the copies were made in the edit buffer only
    Hide();
    showCaller();
}

void SpkrArrayWindow::helpFor(platform::Frame* anchor, HelpAnchor a)
{
    const int z = Zone();
    const HelpTopic t = DesignerHelp(a, store::Wk().ZoneSpkrLocation[z], S.DimMethod, store::Wk().RoomShape[z]);
    // Help for the Feet frame lines up with that frame's left edge; all other help starts at 60
    // twips.
    const int left = a == HelpAnchor::Feet ? platform::LeftTw(FramFeet) : 60;
    // The panel opens 50 twips below the frame that was clicked.
    const int top = platform::TopTw(anchor) + platform::HeightTw(anchor) + 50;
    FramInfo->ShowHelp(t.caption, t.text, left, top, 5200, HelpPanelHeight(t.lines, platform::TextHeightTw(this)));
    // Raised so the panel is drawn over the controls it overlaps.
    FramInfo->raise();
}

void InstallDesignerWindow()
{
    // One window for the life of the program; calling this again installs the same window again.
    static SpkrArrayWindow* designer = nullptr;
    if (!designer) designer = new SpkrArrayWindow();
    SetDesignerWindow(designer);
}

} // namespace arrays
