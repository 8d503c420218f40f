// The Service Costs window: construction, activation, Done, Cancel, closing,
// the help panels and the screen print.
#include "costing/ui/service_costs_window.h"
#include "costing/money.h"

#include <QKeyEvent>

#include "costing/markup_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/screen_print.h"
#include "store/done_path.h"
#include "store/edit_buffer_state.h"
#include "store/store.h"

namespace costing {

namespace {

// Frame titles are drawn in TitleBlue, entry boxes and price labels get White, and the two pairs
// of subtotal labels get LightGrey.
const QColor TitleBlue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor LightGrey(224, 224, 224);

// Every entry row, including its caption, box and price label, is this tall, so controls placed at
// the same RowTop line up.
constexpr int RowHeightTw = 360;
// Rows count from 1: row 1 sits at 495 twips and each next row 405 lower, leaving a 45-twip gap
// under the 360-twip row; for example row 7 is at 495 + 405 * 6 = 2925.
int RowTop(int i) { return 495 + 405 * (i - 1); }

// A row caption: bold 8.25 point, right-aligned.
platform::Label* Caption(const QString& text, QWidget* parent, int left, int top, int width)
{
    // The caption takes the row height so its vertically centred text sits level with the box
    // beside it at the same top.
    auto* l = platform::NewLabel(parent, text, {left, top, width, RowHeightTw});
    l->setFont(platform::WindowFont(8.25, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A column heading.
platform::Label* Heading(const QString& text, QWidget* parent, int left, int top)
{
    // Headings have a fixed 900 x 255 twips size; the SUBTOTALS headings are widened after
    // creation because their text needs more room.
    auto* l = platform::NewLabel(parent, text, {left, top, 900, 255});
    l->setFont(platform::WindowFont(8.25, true));
    return l;
}

// A price or total label: bordered, centred, in the colour given.
platform::Label* ValueLabel(QWidget* parent, int left, int top, int width, int height, const QColor& colour)
{
    // Created empty: applyPrices fills the text later.
    auto* l = platform::NewLabel(parent, QString(), {left, top, width, height});
    l->setFont(platform::WindowFont(8.25));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    platform::SetBackColour(l, colour);
    return l;
}

// Every entry box is made here: white, in the row font and RowHeightTw high.
platform::TextBox* NewBox(QWidget* parent, int left, int top, int width)
{
    auto* b = platform::NewControl<platform::TextBox>(parent, {left, top, width, RowHeightTw});
    b->setFont(platform::WindowFont(8.25));
    platform::SetBackColour(b, White);
    return b;
}

platform::Frame* NewFrame(const QString& title, QWidget* parent, int left, int top, int width, int height,
                          const QString& tip)
{
    // The title colour and the tooltip come from the call; the title font is bold 9.75 point,
    // larger than the 8.25 point used inside.
    auto* f = platform::NewFrame(parent, title, {left, top, width, height}, TitleBlue, tip);
    f->setFont(platform::WindowFont(9.75, true));
    return f;
}

// What a frame holds keeps black text under its blue title.
void BlackInside(platform::Frame* f)
{
    // The search reaches every descendant, so this has to run after the frame's controls are
    // built; each build method therefore calls it last, and a control added afterwards keeps the
    // inherited colour.
    for (QWidget* child : f->findChildren<QWidget*>()) platform::SetForeColour(child, Qt::black);
}

platform::CommandButton* NewButton(const QString& caption, QWidget* parent, int left, int top, int width,
                                   int height, const QString& tip)
{
    auto* b = platform::NewButton(parent, caption, {left, top, width, height}, tip);
    b->setFont(platform::WindowFont(8.25));
    return b;
}

} // namespace

// The caller chooses the size: the System Costs path uses the FromCosts constants, and the menu
// uses the Menu ones.
void OpenServiceCosts(bool fromSystemCosts)
{
    auto* w = platform::FormInstance<ServiceCostsWindow>();
    if (fromSystemCosts)
        platform::ShowFormCentred(*w, ServiceCostsWindow::FromCostsWidthTw, ServiceCostsWindow::FromCostsHeightTw);
    else
        platform::ShowFormCentred(*w, ServiceCostsWindow::MenuWidthTw, ServiceCostsWindow::MenuHeightTw);
}

// All controls are built once, here; the project's figures are put in by onActivate each time the
// window is activated.
ServiceCostsWindow::ServiceCostsWindow() { buildWindow(); }

void ServiceCostsWindow::buildWindow()
{
    setWindowFlags(platform::FixedWindowFlags());
    setWindowTitle(QStringLiteral("Project Costs"));
    platform::SetBackColour(this, Grey());
    setFont(platform::WindowFont(9.75));

    FramDistribution = NewFrame(QStringLiteral("Labor Source"), this, 60, 0, 5715, 645,
                                QStringLiteral("Click on Labor Sourcetitle for details"));
    // Parallel arrays: entry i - 1 gives the caption and place of option i, so option 1 is
    // "Internal Only" and option 3 is "Both".
    const char* sources[] = {"Internal Only", "Sub Contractor Only", "Both"};
    const int optLeft[] = {180, 2100, 4500}, optTop[] = {240, 270, 240}, optWidth[] = {1575, 2175, 795};
    for (int i = 1; i <= 3; ++i) {
        auto* o = OptDistrib.set(
            i, platform::NewCaptioned<platform::OptionButton>(FramDistribution, QString::fromLatin1(sources[i - 1]),
                                                              {optLeft[i - 1], optTop[i - 1], optWidth[i - 1], 275}));
        o->setFont(platform::WindowFont(8.25, true));
        // ClickFocus keeps the options out of the Tab chain laid down by setTabOrderOfBoxes.
        o->setFocusPolicy(Qt::ClickFocus);
        // Single and double clicks both run sourceClick with the option's index; that method
        // ignores them until WindowReady, so setting the option during activation changes nothing.
        o->Click = [this, i] { sourceClick(i); };
        o->DblClick = [this, i] { sourceClick(i); };
    }
    BlackInside(FramDistribution);

    // The frames are built before the help panel and the box wiring, which need every frame and
    // box to exist; the tab order is set after all of them.
    buildLaborFrame();
    buildWireFrame();
    buildMarkupFrame();
    buildOtherFrame();
    buildButtons();
    buildUnitsFrame();

    // One shared help panel is created hidden; showHelp moves and fills it for whichever frame
    // title was clicked.
    FramInfo = platform::NewControl<platform::HelpPanel>(this, {6480, 1500, 5200, 2040});
    FramInfo->setFont(platform::WindowFont(9.75, true));
    FramInfo->info()->setFont(platform::WindowFont(9.75));
    platform::PlaceTw(FramInfo->info(), 120, 270, 4935, 1365);
    FramInfo->setToolTip(QStringLiteral("Click to close"));
    FramInfo->info()->setToolTip(QStringLiteral("Click to close"));
    FramInfo->hide();

    // Clicking a frame's title opens that frame's help; the panel chosen may be anchored to a
    // different frame (see showHelp).
    FramDistribution->Click = [this] { showHelp(ServiceFrame::Distribution); };
    FramLCost->Click = [this] { showHelp(ServiceFrame::LaborCost); };
    FramMarkup->Click = [this] { showHelp(ServiceFrame::Markup); };
    FramOCost->Click = [this] { showHelp(ServiceFrame::OtherCost); };
    FramWire->Click = [this] { showHelp(ServiceFrame::Wire); };

    // The counts match the arrays: 8 labour cost rows, 7 labour markups, 2 overall markups, 9
    // other costs and markups, 2 wire costs and the one wire length; the percentage boxes are
    // wired separately in buildUnitsFrame.
    for (int i = 1; i <= 8; ++i) wireBox({BoxFamily::LaborCost, i});
    for (int i = 1; i <= 7; ++i) wireBox({BoxFamily::LaborMark, i});
    for (int i = 1; i <= 2; ++i) wireBox({BoxFamily::Overall, i});
    for (int i = 1; i <= 9; ++i) wireBox({BoxFamily::OtherCost, i});
    for (int i = 1; i <= 9; ++i) wireBox({BoxFamily::OtherMark, i});
    for (int i = 1; i <= 2; ++i) wireBox({BoxFamily::WireCost, i});
    wireBox({BoxFamily::WireLeng, 1});
    setTabOrderOfBoxes();
    KeepOwnTabOrder();
}

void ServiceCostsWindow::buildLaborFrame()
{
    FramLCost = NewFrame(QStringLiteral("Labor Costs and Pricing"), this, 60, 660, 5715, 4320,
                         QStringLiteral("Click on Labor Source and Pricing title for details"));
    const char* captions[] = {"Design/Layout", "Labor, Speaker Removal ", "Labor, Subcontractor", "Equalization",
                              "Travel, Mileage", "Travel, Per diem"};
    // Rows 1 to 6 get a fixed caption and a full-width cost box; rows 7 and 8 are built
    // differently below.
    for (int i = 1; i <= 6; ++i) {
        LabLabor.set(i, Caption(QString::fromLatin1(captions[i - 1]), FramLCost, 180, RowTop(i), 2775));
        TxtLCost.set(i, NewBox(FramLCost, 3000, RowTop(i), 960));
    }
    // Markup boxes and price labels run to row 7, so the installation row has them while the hours
    // row does not.
    for (int i = 1; i <= 7; ++i) {
        TxtLMark.set(i, NewBox(FramLCost, 4020, RowTop(i), 555));
        TxtLMark[i].setFocusPolicy(Qt::ClickFocus);
        LabLPrice.set(i, ValueLabel(FramLCost, 4680, RowTop(i), 960, RowHeightTw, White));
    }
    // Row 7, installation: its caption is empty until activation or applyUnits sets it, its rate
    // box is narrower and further left, and LabLCost7 shows the computed cost in the cost column.
    LabLabor.set(7, Caption(QString(), FramLCost, 180, RowTop(7), 1995));
    TxtLCost.set(7, NewBox(FramLCost, 2220, RowTop(7), 720));
    LabLCost7 = ValueLabel(FramLCost, 3000, RowTop(7), 975, RowHeightTw, White);
    // Row 8, hours: only a caption and a box, with no markup or price; its caption is set to
    // HoursRowCaption when the row is shown.
    LabLabor.set(8, Caption(QString(), FramLCost, 60, RowTop(8), 2115));
    TxtLCost.set(8, NewBox(FramLCost, 2220, RowTop(8), 720));

    Heading(QStringLiteral("COST"), FramLCost, 3060, 180);
    Heading(QStringLiteral("MARKUP"), FramLCost, 3900, 180);
    Heading(QStringLiteral("PRICE"), FramLCost, 4800, 180);
    // Widened to 1500 twips, since Heading makes every heading 900 twips wide.
    Heading(QStringLiteral("SUBTOTALS"), FramLCost, 1020, 3840)->resize(platform::TwipsToPixels(1500),
                                                                       platform::TwipsToPixels(255));
    LabSubLCost = ValueLabel(FramLCost, 3000, 3780, 1275, 375, LightGrey);
    LabSubLPrice = ValueLabel(FramLCost, 4320, 3780, 1335, 375, LightGrey);
    BlackInside(FramLCost);
}

void ServiceCostsWindow::buildOtherFrame()
{
    FramOCost = NewFrame(QStringLiteral("Other Costs and Pricing"), this, 5880, 1200, 4875, 4650,
                         QStringLiteral("Click on Other Costs and Pricing title for details"));
    const char* captions[] = {"Freight", "Cleanup", "Permits", "Taxes", "Equipment Rental", "Consultant Visit",
                              "Service Contract", "Shop Costs", "Miscellaneous"};
    // Each of the nine other-cost rows has all four controls: caption, cost, markup and price.
    for (int i = 1; i <= 9; ++i) {
        LabSCost.set(i, Caption(QString::fromLatin1(captions[i - 1]), FramOCost, 120, RowTop(i), 1935));
        TxtSCost.set(i, NewBox(FramOCost, 2160, RowTop(i), 960));
        TxtSMark.set(i, NewBox(FramOCost, 3180, RowTop(i), 555));
        TxtSMark[i].setFocusPolicy(Qt::ClickFocus);
        LabSPrice.set(i, ValueLabel(FramOCost, 3840, RowTop(i), 960, RowHeightTw, White));
    }
    Heading(QStringLiteral("COST"), FramOCost, 2220, 225);
    Heading(QStringLiteral("MARKUP"), FramOCost, 2940, 240);
    Heading(QStringLiteral("PRICE"), FramOCost, 3900, 225);
    Heading(QStringLiteral("SUBTOTALS"), FramOCost, 240, 4185)->resize(platform::TwipsToPixels(1500),
                                                                      platform::TwipsToPixels(255));
    LabSubSCost = ValueLabel(FramOCost, 2160, 4140, 1275, 375, LightGrey);
    LabSubSPrice = ValueLabel(FramOCost, 3480, 4140, 1335, 375, LightGrey);
    BlackInside(FramOCost);
}

void ServiceCostsWindow::buildWireFrame()
{
    FramWire = NewFrame(QStringLiteral("Wire Data"), this, 60, 4980, 5715, 1575,
                        QStringLiteral("Click on Wire Data title for details"));
    // The wire captions are left empty here; onActivate sets them, together with the box texts,
    // only when the wire frame is enabled.
    LabWireLeng = Caption(QString(), FramWire, 720, 300, 3855);
    TxtWireLeng = NewBox(FramWire, 4680, 240, 675);
    LabWireCost.set(1, Caption(QString(), FramWire, 1500, 720, 3075));
    TxtWireCost.set(1, NewBox(FramWire, 4680, 660, 675));
    LabWireCost.set(2, Caption(QString(), FramWire, 1500, 1140, 3075));
    TxtWireCost.set(2, NewBox(FramWire, 4680, 1080, 675));
    BlackInside(FramWire);
}

void ServiceCostsWindow::placeWireBoxes(bool wide)
{
    // The wide boxes take room from the right-aligned captions beside them.
    const int grow = wide ? 300 : 0;
    // The caption loses exactly what the box gains on its left, so the gap stays 105 twips and the
    // box's right edge stays at 5355; for example, wide gives a caption ending at 720 + 3555 =
    // 4275 and a box from 4380, 975 wide.
    platform::PlaceTw(LabWireLeng, 720, 300, 3855 - grow, RowHeightTw);
    platform::PlaceTw(TxtWireLeng, 4680 - grow, 240, 675 + grow, RowHeightTw);
    for (int i = 1; i <= 2; ++i) {
        // The second wire row is 420 twips lower (caption 1140, box 1080), matching the places
        // used in buildWireFrame.
        platform::PlaceTw(&LabWireCost[i], 1500, 720 + 420 * (i - 1), 3075 - grow, RowHeightTw);
        platform::PlaceTw(&TxtWireCost[i], 4680 - grow, 660 + 420 * (i - 1), 675 + grow, RowHeightTw);
    }
}

void ServiceCostsWindow::buildMarkupFrame()
{
    FramMarkup = NewFrame(QStringLiteral("Markups"), this, 5880, 0, 4815, 1170,
                          QStringLiteral("Click on Markups title for details"));
    LabMarkup.set(1, Caption(QStringLiteral("Overall Labor Markup:"), FramMarkup, 180, 240, 2760));
    LabMarkup.set(2, Caption(QStringLiteral("Overall Other Costs Markup:"), FramMarkup, 120, 700, 2820));
    // Row 1 is the labour markup and row 2 the other-costs markup; the index i is also the group
    // that revertClick restores, the same index used for TxtMarkup and CmdRevert.
    for (int i = 1; i <= 2; ++i) {
        TxtMarkup.set(i, NewBox(FramMarkup, 3000, i == 1 ? 240 : 660, 615));
        TxtMarkup[i].setFocusPolicy(Qt::ClickFocus);
        auto* r = CmdRevert.set(i, NewButton(QStringLiteral("Revert"), FramMarkup, 3780, i == 1 ? 240 : 660, 975, 372,
                                             QStringLiteral("Revert to previous markups")));
        r->setFocusPolicy(Qt::ClickFocus);
        r->Click = [this, i] { revertClick(i); };
    }
    BlackInside(FramMarkup);
}

void ServiceCostsWindow::buildButtons()
{
    // A legend for the yellow that showInstallRow, showHoursRow and markSubcontractRow give the
    // required rows.
    LabYellow = platform::NewLabel(this, QStringLiteral("Yellow items are required"), {5880, 5880, 1515, 615});
    LabYellow->setFont(platform::WindowFont(9.75, true));
    LabYellow->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabYellow->setAlignment(Qt::AlignCenter);
    LabYellow->setWordWrap(true);
    platform::SetBackColour(LabYellow, Yellow());

    CmdPrtScr = NewButton(QStringLiteral("Prt Form"), this, 7440, 5880, 1095, 375, QStringLiteral("Print this form"));
    CmdCancel = NewButton(QStringLiteral("Cancel"), this, 8640, 5880, 975, 372,
                          QStringLiteral("Exit without saving changes"));
    CmdDone = NewButton(QStringLiteral("Done"), this, 9720, 5880, 975, 372, QStringLiteral("Exit and save changes"));
    CmdSaveMArkup = NewButton(QStringLiteral("Save Markups"), this, 7500, 6300, 1455, 375,
                              QStringLiteral("Save curent markps to MARKUP file"));
    CmdGetMarkup = NewButton(QStringLiteral("Get Markups"), this, 9180, 6300, 1515, 375,
                             QStringLiteral("Recover markups from the file"));

    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 7440, 10515, 600});
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);
    LabNote->setFont(platform::WindowFont(9.75));

    CmdPrtScr->Click = [this] { printForm(); };
    CmdCancel->Click = [this] { cancelClick(); };
    // Clears the note when Cancel takes the focus, so a prompt left by the last box is not shown
    // beside Cancel.
    CmdCancel->GotFocus = [this] { LabNote->setText(QString()); };
    CmdDone->Click = [this] { doneClick(); };
    CmdSaveMArkup->Click = [this] { saveMarkupsClick(); };
    CmdGetMarkup->Click = [this] { getMarkupsClick(); };
}

void ServiceCostsWindow::buildUnitsFrame()
{
    FramUnits = NewFrame(QStringLiteral("Installation Labor"), this, 60, 6720, 10695, 660,
                         QStringLiteral("Price the installation by the default data method or from the labor units"));
    const char* captions[] = {"Default data method", "From labor units"};
    const int optLeft[] = {180, 2400}, optWidth[] = {2160, 1920};
    for (int i = 1; i <= 2; ++i) {
        auto* o = OptUnits.set(
            i, platform::NewCaptioned<platform::OptionButton>(FramUnits, QString::fromLatin1(captions[i - 1]),
                                                              {optLeft[i - 1], 270, optWidth[i - 1], 275}));
        o->setFont(platform::WindowFont(8.25, true));
        o->setFocusPolicy(Qt::ClickFocus);
        // Option 2 means "from labour units"; unitsClick ignores a click that repeats the current
        // choice.
        o->Click = [this, i] { unitsClick(i == 2); };
    }
    LabPct.set(1, Caption(QStringLiteral("Project management %"), FramUnits, 4380, 225, 2460));
    TxtPct.set(1, NewBox(FramUnits, 6900, 225, 600));
    LabPct.set(2, Caption(QStringLiteral("Engineering %"), FramUnits, 7560, 225, 1500));
    TxtPct.set(2, NewBox(FramUnits, 9120, 225, 600));
    // The percentage boxes act only when they lose focus; they have none of the Change, Enter or
    // arrow handling that wireBox gives the other boxes.
    for (int i = 1; i <= 2; ++i) TxtPct[i].LostFocus = [this, i] { percentLostFocus(i); };
    BlackInside(FramUnits);
}

// Tab visits the cost boxes, the wire boxes, the buttons and the hours box;
// the markup boxes, the Revert buttons and the labour source options are
// reached by a click, Enter or the arrow keys.
void ServiceCostsWindow::setTabOrderOfBoxes()
{
    // The hours box comes after the buttons rather than with the other labour rows.
    std::vector<QWidget*> order;
    for (int i = 1; i <= 7; ++i) order.push_back(&TxtLCost[i]);
    for (int i = 1; i <= 9; ++i) order.push_back(&TxtSCost[i]);
    order.push_back(TxtWireLeng);
    order.push_back(&TxtWireCost[1]);
    order.push_back(&TxtWireCost[2]);
    order.push_back(CmdCancel);
    order.push_back(CmdDone);
    order.push_back(CmdPrtScr);
    order.push_back(&TxtLCost[8]);
    order.push_back(CmdGetMarkup);
    order.push_back(CmdSaveMArkup);
    // Chains neighbouring pairs, so the order vector is followed from its first entry to its last.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

// ---------------------------------------------------------------------------
// Activation

void ServiceCostsWindow::onActivate()
{
    // While WindowReady is false, option clicks and the entry rules treat the filling below as
    // setup; CancelPressed is cleared so a Cancel answered on the last close no longer applies.
    WindowReady = false;
    CancelPressed = false;

    DisableMainWindow();
    CmdPrtScr->show();
    // Done stays off until applyMissing has judged the required data.
    CmdDone->setEnabled(false);
    FramInfo->hide();
    CmdGetMarkup->setEnabled(true);

    setWindowTitle(ServiceCaption(store::Prj()));
    // As the header describes, each activation copies the project into the edit buffer, so edits
    // stay there until the Done path commits them.
    store::CopyToEditBuffer();

    ServiceState& st = RunServiceState();
    store::ProjectRecord& wk = store::Wk();
    const QString& currency = costing::CurrencySymbol();
    // The rules work out every text, caption and flag in one go; the rest of this method only puts
    // them into the controls.
    const ServiceActivation a = ActivateServiceData(st, wk, store::Prj(), currency);

    OptDistrib[a.Source].setValue(true);  // the change does not run before the window is ready
    // The group numbers double as indices into TxtMarkup and CmdRevert; Revert starts disabled
    // because nothing has been changed yet.
    for (int g = GroupLabor; g <= GroupOther; ++g) {
        setBoxText(TxtMarkup[g], a.OverallText[g]);
        CmdRevert[g].setEnabled(false);
    }
    // A text that is absent leaves that box's content as it is.
    for (int i = 1; i <= 7; ++i)
        if (a.LaborMarkText[i]) setBoxText(TxtLMark[i], *a.LaborMarkText[i]);
    for (int i = 1; i <= 9; ++i) setBoxText(TxtSMark[i], a.OtherMarkText[i]);
    for (int i = 1; i <= 6; ++i)
        if (a.LaborCostText[i]) setBoxText(TxtLCost[i], *a.LaborCostText[i]);
    // The row layout is applied before rows 7 and 8 are filled, since it decides whether those
    // rows are visible.
    applyRows(a.Rows);

    LabLabor[7].setText(a.InstallCaption);
    setBoxText(TxtLCost[7], a.InstallRateText);
    if (a.HoursText) {
        LabLabor[8].setText(HoursRowCaption());
        setBoxText(TxtLCost[8], *a.HoursText);
    }
    for (int i = 1; i <= 9; ++i)
        if (a.OtherCostText[i]) setBoxText(TxtSCost[i], *a.OtherCostText[i]);

    // When the wire frame is disabled its captions and boxes are not touched, and keep whatever
    // they held before.
    FramWire->setEnabled(a.WireEnabled);
    if (a.WireEnabled) {
        LabWireLeng->setText(a.WireLengCaption);
        LabWireCost[1].setText(a.HomeRunCostCaption);
        LabWireCost[2].setText(a.ZoneCostCaption);
        setBoxText(*TxtWireLeng, a.WireLengText);
        setBoxText(TxtWireCost[1], a.HomeRunCostText);
        setBoxText(TxtWireCost[2], a.ZoneCostText);
        placeWireBoxes(a.WideWireBoxes);
    }

    // Prices come first, then the missing-data check that may enable Done, then applyUnits, which
    // may hide the hours row or the installation rate that applyRows showed.
    applyPrices(a.Prices);
    applyMissing(a.Missing);
    applyUnits();
    FramLCost->setEnabled(true);
    FramOCost->setEnabled(true);
    FramMarkup->setEnabled(true);
    // Ready is set before the snapshot, so opened_ records the fully filled window and edit buffer
    // that the Cancel question later compares against.
    WindowReady = true;
    opened_.Take(*this, store::EditBufferBytes());
}

// ---------------------------------------------------------------------------
// Done, Cancel and closing

void ServiceCostsWindow::doneClick()
{
    store::ProjectRecord& wk = store::Wk();
    // Each question answered No keeps the project's own overall markup for that group; any other
    // answer leaves the edited value in place.
    for (const OverallQuestion& q : DoneQuestions(wk, store::Prj()))
        if (platform::Show(q.message) == platform::Answer::No) KeepProjectOverall(wk, store::Prj(), q.group);
    // Cleared so that onUnload takes the Done path rather than the Cancel question.
    CancelPressed = false;
    Unload();
}

void ServiceCostsWindow::cancelClick()
{
    // Set so that onUnload takes the Cancel path; a close-box close leaves it false and goes down
    // the Done path.
    CancelPressed = true;
    Unload();
}

void ServiceCostsWindow::keyPressEvent(QKeyEvent* e)
{
    // Esc answers "Cancel" wherever the focus is.
    if (e->key() == Qt::Key_Escape && CmdCancel->isVisible() && CmdCancel->isEnabled()) {
        e->accept();
        platform::Fire([this] { cancelClick(); });
        return;
    }
    // Every other key, and Esc while Cancel is unavailable, goes to the base form.
    platform::Form::keyPressEvent(e);
}

void ServiceCostsWindow::onUnload(bool& cancel)
{
    // The path depends on whether Cancel was pressed and whether the program is ending.
    switch (ServiceClosePath(CancelPressed, platform::EndingProgram())) {
    case ServiceClose::ShutDown:
        // The program ends: nothing is asked and nothing committed.
        return;
    case ServiceClose::ExitQuestion:
        // Answered Cancel, the window stays and CancelPressed stays set: until
        // the next activation clears it, the close box asks this question again.
        if (opened_.Changed(*this, store::EditBufferBytes()) && platform::Show(CancelQuestion()) == platform::Answer::Cancel)
            cancel = true;
        return;
    case ServiceClose::DonePath: {
        // The message is always shown; when it does not ask about saving, the answer is ignored
        // and the window closes.
        const DonePathResult r = RunDonePath(RunServiceState());
        const platform::Answer answer = platform::Show(r.message);
        if (!r.asksToSave) return;
        if (answer == platform::Answer::Cancel) {
            cancel = true;
            return;
        }
        // A failed save is reported, but the close still goes ahead because cancel is left false.
        if (const auto failure = store::SaveAfterAnswer(r.message, answer)) platform::Show(*failure);
        return;
    }
    }
}

// ---------------------------------------------------------------------------
// Help panels and the screen print

platform::Frame* ServiceCostsWindow::frameOf(ServiceFrame f) const
{
    // Maps a frame identifier to its control; a value outside the listed ones falls back to the
    // labour frame.
    switch (f) {
    case ServiceFrame::Distribution: return FramDistribution;
    case ServiceFrame::LaborCost: return FramLCost;
    case ServiceFrame::Markup: return FramMarkup;
    case ServiceFrame::OtherCost: return FramOCost;
    case ServiceFrame::Wire: return FramWire;
    }
    return FramLCost;
}

void ServiceCostsWindow::showHelp(ServiceFrame clicked)
{
    // The panel is placed from its anchor frame's position and height and from the form's text
    // height, not from the frame that was clicked.
    const HelpPanel& p = HelpPanelFor(clicked);
    const platform::Frame* anchor = frameOf(p.anchor);
    const HelpPanelPlace place = PlaceHelpPanel(p, platform::LeftTw(anchor), platform::TopTw(anchor),
                                                platform::HeightTw(anchor), platform::TextHeightTw(this));
    // Always 5200 twips wide, the width the panel was created with.
    FramInfo->ShowHelp(p.title, p.text, place.left, place.top, 5200, place.height);
    // Raised so it sits above the frames it overlaps.
    FramInfo->raise();
}

void ServiceCostsWindow::printForm()
{
    platform::Dlg().setBusy(true);
    // The count taken before printing lets PdfWrittenNote report only what this print wrote.
    const int mark = platform::PdfFilesWritten();
    const std::vector<platform::Message> msgs =
        platform::PrintScreen(this, platform::Prn(), ScreenPrintFraction(store::Prj()));
    platform::Dlg().setBusy(false);
    // Messages are shown only after the busy state is cleared; the note changes only when a PDF
    // note exists.
    for (const platform::Message& m : msgs) platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

} // namespace costing
