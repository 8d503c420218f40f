/*
 * Builds the seven-tab Default Data window once in the constructor, then on each activation copies
 * the project into the edit buffer (store::Wk) and fills every control from it. Numeric boxes are
 * wired by wireNumericBox: while FormReady is true their Change handlers filter keys, and on
 * leaving a box its text goes through the defaults rules, which get the work record and the units
 * and money terms the Units and Money tabs hold now. Cancel and Done only set cancelPressed_ and
 * call Unload. onUnload then either asks before dropping changed edits, compared with the opened_
 * snapshot, or runs doneWork, which checks, saves and clears the project.
 */
#include "frame/ui/default_data_window.h"
#include "units/units.h"
#include "platform/key_codes.h"

#include <QResizeEvent>

#include <exception>
#include <utility>

#include "costing/cost_lists.h"
#include "costing/markup_doubt.h"
#include "costing/money.h"
#include "frame/default_data_rules.h"
#include "frame/money_defaults.h"
#include "frame/ui/main_window.h"
#include "frame/test_page.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/ui/printer_list.h"
#include "store/edit_buffer_state.h"
#include "store/store.h"

namespace frame {

using defaults::NumBox;

namespace {

// Grey is the window's backdrop; TitleBlue marks the titles of frames that open a help panel when
// clicked.
const QColor Grey(192, 192, 192);
const QColor TitleBlue(0, 0, 255);

// The frame is created for layout and positioned afterwards by the caller with PlaceTw; the name
// is passed as Latin-1 text.
platform::Frame* titledFrame(const QString& title, QWidget* parent, const char* name)
{
    auto* f = platform::NewFrame(parent, title, platform::ByLayout);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// A blue frame title; what the frame holds keeps black text.
void blueTitle(platform::Frame* f)
{
    f->setTitleColour(TitleBlue);
    // findChildren searches recursively, so a nested frame such as FramLabor inside FramInstall,
    // and everything in it, is painted black as well.
    for (QWidget* child : f->findChildren<QWidget*>()) platform::SetForeColour(child, Qt::black);
}

} // namespace

// wireBoxKeys comes last because its handlers reach both the tab boxes and CmdDone, which
// buildCommands creates.
DefaultDataWindow::DefaultDataWindow()
{
    setWindowTitle(QStringLiteral("Default Data"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    platform::SetBackColour(this, Grey);

    buildTabs();
    buildCommands();
    wireBoxKeys();
}

// The seven tabs, each with its page.
void DefaultDataWindow::buildTabs()
{
    SSTab1 = platform::NewControl<QTabWidget>(this, {120, 60, 8655, 4530}, "SSTab1");
    // The pages exist before any tab builder runs, because each builder gets its page as the
    // parent of its controls.
    QWidget* pages[7];
    const char* captions[7] = {"General Items", "Your Company Data", "Pricing Data", "Units",
                               "Paper",         "Proposal",          "Money"};
    for (int t = 0; t < 7; ++t) {
        pages[t] = new QWidget;
        pages[t]->setObjectName(QStringLiteral("Tab%1").arg(t));
        SSTab1->addTab(pages[t], QString::fromLatin1(captions[t]));
    }
    buildGeneralTab(pages[0]);
    buildCompanyTab(pages[1]);
    buildPricingTab(pages[2]);
    buildUnitsTab(pages[3]);
    buildPaperTab(pages[4]);
    buildProposalTab(pages[5]);
    // MoneyTab is 6, the seventh caption; tabClicked switches on the same constant.
    buildMoneyTab(pages[MoneyTab]);
    // Connected only after all pages are added, so adding the first page, which makes it current,
    // does not run tabClicked during construction.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { tabClicked(tab); });
}

// The note, Cancel, Done, the second note and the help panel.
void DefaultDataWindow::buildCommands()
{
    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 4680, 4800, 640}, "LabNote");
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);

    CmdCancel = platform::NewButton(this, QStringLiteral("Cancel"), {5280, 4740, 1500, 420}, QString(), "CmdCancel");
    // cancelPressed_ is set before Unload because onUnload reads it to choose between the
    // unsaved-changes question and doneWork.
    CmdCancel->Click = [this] {
        cancelPressed_ = true;
        Unload();
    };

    CmdDone = platform::NewButton(this, QStringLiteral("Done"), {7080, 4740, 1500, 420}, QString(), "CmdDone");
    CmdDone->Click = [this] {
        // Clearing the flag makes onUnload run doneWork; if that fails, the unload is cancelled
        // and the window stays open.
        cancelPressed_ = false;
        Unload();
    };

    // LabNote1 shows the note each numeric box returns when it loses focus.
    LabNote1 = platform::NewLabel(this, QString(), {120, 5400, 8655, 600}, "LabNote1");
    QFont bold = LabNote1->font();
    bold.setBold(true);
    LabNote1->setFont(bold);
    LabNote1->setWordWrap(true);

    // The help panel starts hidden; showHelp sizes and shows it when a blue-titled frame is
    // clicked.
    FramInfo = platform::NewControl<platform::HelpPanel>(this, platform::ByLayout, "FramInfo");
    FramInfo->info()->setObjectName(QStringLiteral("LabInfo"));
    FramInfo->setToolTip(QStringLiteral("Click to close"));
    FramInfo->info()->setToolTip(QStringLiteral("Click to close"));
    FramInfo->hide();
}

// Enter moves on; arrows move within a group of boxes.
void DefaultDataWindow::wireBoxKeys()
{
    // Txtuser 1 to 5 span two frames. Enter steps through them and then on to TxtWire[1]. The
    // arrows wrap within the five boxes: Down in box 5 goes to box 1, and Up in box 1 goes to box
    // 5.
    for (int i = 1; i <= 5; ++i) {
        Txtuser[i].KeyPress = [this, i](int& key) {
            if (key != platform::KeyEnter) return;
            key = platform::KeyNone;
            focusBox(i < 5 ? static_cast<QWidget*>(&Txtuser[i + 1]) : &TxtWire[1]);
        };
        Txtuser[i].KeyDown = [this, i](int& key, int) {
            if (key == platform::KeyDown) focusBox(&Txtuser[i < 5 ? i + 1 : 1]);
            else if (key == platform::KeyUp) focusBox(&Txtuser[i > 1 ? i - 1 : 5]);
            else return;
            // The key is swallowed only when it was handled; any other key has already returned
            // and reaches the box unchanged.
            key = platform::KeyNone;
        };
    }
    for (int i = 1; i <= 2; ++i) {
        TxtWire[i].KeyPress = [this, i](int& key) {
            if (key != platform::KeyEnter) return;
            key = platform::KeyNone;
            // Enter on the second wire cost ends the chain at Done.
            focusBox(i == 1 ? static_cast<QWidget*>(&TxtWire[2]) : CmdDone);
        };
        TxtWire[i].KeyDown = [this, i](int& key, int) {
            if (key != platform::KeyDown && key != platform::KeyUp) return;
            key = platform::KeyNone;
            focusBox(&TxtWire[i == 1 ? 2 : 1]);
        };
    }
    // The wire length is the only box on its tab, so Enter goes straight to Done.
    TxtWireLeng->KeyPress = [this](int& key) {
        if (key != platform::KeyEnter) return;
        key = platform::KeyNone;
        focusBox(CmdDone);
    };
    for (int i = 0; i <= 6; ++i) {
        DatName[i].KeyPress = [this, i](int& key) {
            if (key != platform::KeyEnter) return;
            key = platform::KeyNone;
            // Enter on the last owner box moves to Done only while Done is enabled; otherwise the
            // focus stays in the box.
            if (i < 6) focusBox(&DatName[i + 1]);
            else if (CmdDone->isEnabled()) focusBox(CmdDone);
        };
        DatName[i].KeyDown = [this, i](int& key, int) {
            if (key == platform::KeyDown) focusBox(&DatName[i < 6 ? i + 1 : 0]);
            else if (key == platform::KeyUp) focusBox(&DatName[i > 0 ? i - 1 : 6]);
            else return;
            key = platform::KeyNone;
        };
    }
}

void DefaultDataWindow::buildGeneralTab(QWidget* page)
{
    FramWiring = titledFrame(QStringLiteral("Zone Wiring Options"), page, "FramWiring");
    FramWiring->setToolTip(QStringLiteral("Click here for more details"));
    platform::PlaceTw(FramWiring, 120, 120, 3840, 1080);
    LabWireLeng = platform::NewLabel(FramWiring, QStringLiteral("Length of wire between speakers"),
                                     {120, 300, 3600, 300});
    TxtWireLeng = platform::NewControl<platform::TextBox>(FramWiring, {120, 630, 720, 315}, "TxtWireLeng");
    LabFeet = platform::NewLabel(FramWiring, QStringLiteral("Feet"), {930, 660, 600, 300});

    FramPrint = titledFrame(QStringLiteral("Size of Screen Print"), page, "FramPrint");
    FramPrint->setToolTip(QStringLiteral("Click here for more details"));
    platform::PlaceTw(FramPrint, 120, 1320, 3840, 1320);
    const char* sizes[3] = {"1/2 Page", "3/4 Page", "Full Page"};
    for (int i = 1; i <= 3; ++i) {
        auto* opt =
            OptPrt.set(i, platform::NewCaptioned<platform::OptionButton>(FramPrint, QString::fromLatin1(sizes[i - 1]),
                                                                         {240, 300 + 330 * (i - 1), 2400, 300}));
        opt->setObjectName(QStringLiteral("OptPrt%1").arg(i));
        // The choice is written into the work record the moment the option is clicked; i is 1, 2
        // or 3, in the caption order above.
        opt->Click = [i] { defaults::ChoosePrintSize(store::Wk(), i); };
    }

    CmdOrient = platform::NewButton(page, QStringLiteral("Change Printer Orientation"), {120, 2820, 3840, 420},
                                    QString(), "CmdOrient");
    CmdOrient->Click = [this] { changeOrientation(); };

    CmdPrt = platform::NewButton(page, QStringLiteral("Test Printer Connection"), {120, 3360, 3840, 420},
                                 QStringLiteral("Print a test sheet to the current printer"), "CmdPrt");
    CmdPrt->Click = [this] { testPrint(); };

    FramPrinter = titledFrame(QStringLiteral("Set Current Printer"), page, "FramPrinter");
    FramPrinter->setToolTip(QStringLiteral("Characteristics of current printer"));
    platform::PlaceTw(FramPrinter, 4140, 120, 4260, 3600);
    ListPrinter = platform::NewControl<platform::ListBox>(FramPrinter, {120, 300, 4020, 1200}, "ListPrinter");
    ListPrinter->setToolTip(QStringLiteral("List of available printers"));
    // A printer is chosen when the user selects it; the list merely taking
    // the focus (which makes its first entry current) chooses nothing.
    connect(ListPrinter, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection is checked again when the deferred call runs, so a change that leaves the
        // current item unselected chooses no printer.
        platform::Fire([this] {
            const QListWidgetItem* item = ListPrinter->currentItem();
            if (item && item->isSelected()) printerChosen();
        });
    });
    ListPrinterData = platform::NewControl<platform::ListBox>(FramPrinter, {120, 1620, 4020, 1860}, "ListPrinterData");
    for (QWidget* list : {static_cast<QWidget*>(ListPrinter), static_cast<QWidget*>(ListPrinterData)}) {
        QPalette p = list->palette();
        p.setColor(QPalette::Base, Qt::white);
        list->setPalette(p);
    }

    // Each frame is paired with its help topic; a click on the frame shows that topic in FramInfo.
    for (auto [frame, topic] : {std::pair{FramWiring, defaults::HelpTopic::Wiring},
                                std::pair{FramPrint, defaults::HelpTopic::Print}}) {
        blueTitle(frame);
        frame->Click = [this, t = topic] { showHelp(t); };
    }

    // The wire length box gets the same numeric handling as the pricing boxes.
    wireNumericBox(NumBox::WireLeng);
}

void DefaultDataWindow::buildCompanyTab(QWidget* page)
{
    for (int i = 0; i <= 6; ++i) {
        // Rows are 450 twips apart, and each box sits 30 twips above its label; for i = 2 the
        // label top is 1350 and the box top is 1320.
        LabName.set(i, platform::NewLabel(page, defaults::OwnerLabel(i), {600, 450 + 450 * i, 1200, 300}));
        auto* box = DatName.set(i, platform::NewControl<platform::TextBox>(page, {1920, 420 + 450 * i, 5400, 330}));
        box->setObjectName(QStringLiteral("DatName%1").arg(i));
        platform::SetBackColour(box, Qt::white);
        box->GotFocus = [this, i] { LabNote->setText(defaults::OwnerPrompt(i)); };
        // The box shows whatever LeaveOwnerBox returns for the typed text; leaving the last box
        // also clears the prompt.
        box->LostFocus = [this, i] {
            if (i == 6) LabNote->setText(QString());
            DatName[i].setText(defaults::LeaveOwnerBox(store::Wk(), i, DatName[i].text()));
        };
        if (i == 5 || i == 6) {
            // The filter is for the user's keys; a stored number is shown as it is.
            box->Change = [this, i] {
                if (!FormReady) return;
                DatName[i].FilterKeys(defaults::PhoneKeys);
            };
        }
    }
}

void DefaultDataWindow::buildPricingTab(QWidget* page)
{
    FramInstall = titledFrame(QStringLiteral("Standard Labor Costs"), page, "FramInstall");
    FramInstall->setToolTip(QStringLiteral("Click here for details"));
    platform::PlaceTw(FramInstall, 120, 120, 4680, 2460);
    // Labels 1 to 3 start empty because their text depends on currency and units; setDefaultLabels
    // fills them.
    for (int i = 1; i <= 3; ++i) {
        LabUser.set(i, platform::NewLabel(FramInstall, QString(), {120, 330 + 420 * (i - 1), 3120, 300}));
        auto* box = Txtuser.set(
            i, platform::NewControl<platform::TextBox>(FramInstall, {3360, 300 + 420 * (i - 1), 1140, 315}));
        box->setObjectName(QStringLiteral("Txtuser%1").arg(i));
    }
    FramLabor = titledFrame(QStringLiteral("Preferred Labor Method"), FramInstall, "FramLabor");
    platform::PlaceTw(FramLabor, 120, 1560, 4440, 780);
    for (int i = 1; i <= 2; ++i) {
        auto* opt = OptLabor.set(i, platform::NewCaptioned<platform::OptionButton>(
                                        FramLabor, QString(), {i == 1 ? 120 : 1800, 330, i == 1 ? 1620 : 2520, 300}));
        opt->setObjectName(QStringLiteral("OptLabor%1").arg(i));
        // Along with the clicked method, the rule is given the method stored when the window
        // opened.
        opt->Click = [this, i] { defaults::ChooseLaborMethod(static_cast<int16_t>(i), laborMethodAtOpen_); };
    }

    FramOther = titledFrame(QStringLiteral("Customer Pricing "), page, "FramOther");
    FramOther->setToolTip(QStringLiteral("Click here for details"));
    platform::PlaceTw(FramOther, 4980, 120, 3420, 1260);
    for (int i = 4; i <= 5; ++i) {
        // The two markup labels are fixed at build time; unlike labels 1 to 3 they take no
        // currency or units.
        LabUser.set(i, platform::NewLabel(FramOther, defaults::LaborLabel(i), {120, 330 + 420 * (i - 4), 1740, 300}));
        auto* box =
            Txtuser.set(i, platform::NewControl<platform::TextBox>(FramOther, {1920, 300 + 420 * (i - 4), 780, 315}));
        box->setObjectName(QStringLiteral("Txtuser%1").arg(i));
        box->setToolTip(costing::MarkupUnitToolTip());
        // a markup is a multiplier, said beside the box
        const QByteArray name = QStringLiteral("LabMarkupUnit%1").arg(i).toLatin1();
        auto* unit = LabMarkupUnit.set(i, platform::NewLabel(FramOther, costing::MarkupUnitText(),
                                                              {2760, 330 + 420 * (i - 4), 600, 300}, name.constData()));
        unit->setToolTip(costing::MarkupUnitToolTip());
    }

    FramWire = titledFrame(QStringLiteral("Standard Wire Costs"), page, "FramWire");
    FramWire->setToolTip(QStringLiteral("Click here for details"));
    platform::PlaceTw(FramWire, 120, 2700, 8280, 1080);
    for (int i = 1; i <= 2; ++i) {
        LabWire.set(i, platform::NewLabel(FramWire, QString(), {120, 330 + 360 * (i - 1), 3600, 300}));
        auto* box =
            TxtWire.set(i, platform::NewControl<platform::TextBox>(FramWire, {3840, 300 + 360 * (i - 1), 1140, 315}));
        box->setObjectName(QStringLiteral("TxtWire%1").arg(i));
    }

    for (auto [frame, topic] : {std::pair{FramInstall, defaults::HelpTopic::Install},
                                std::pair{FramOther, defaults::HelpTopic::Other},
                                std::pair{FramWire, defaults::HelpTopic::Wire}}) {
        blueTitle(frame);
        frame->Click = [this, t = topic] { showHelp(t); };
    }

    for (NumBox b : {NumBox::LaborRate, NumBox::LaborPerSpkr, NumBox::HrsPerSpkr, NumBox::EquipMarkup,
                     NumBox::ServMarkup, NumBox::HomeRunWire, NumBox::ZoneWire})
        wireNumericBox(b);
}

void DefaultDataWindow::wireNumericBox(NumBox b)
{
    platform::TextBox& box = Box(b);
    platform::SetBackColour(&box, Qt::white);
    // Filtering waits for FormReady, so text put in by onActivate is never filtered.
    box.Change = [this, b] {
        if (!FormReady) return;
        Box(b).FilterKeys(defaults::BoxKeys(b));
    };
    // Only editors with a non-empty prompt get a GotFocus handler; the prompt uses the current
    // terms, so an unsaved currency symbol already shows.
    if (*defaults::Editor(b).prompt) box.GotFocus = [this, b] { LabNote->setText(defaults::Prompt(b, terms())); };
    box.LostFocus = [this, b] {
        // The typed text is used as it stands unless the markup question is answered Yes, in which
        // case the percentage reading replaces it.
        QString typed = Box(b).text();
        // a markup typed as a percentage, read as one when the user says so
        if (const auto q = defaults::MarkupQuestionOnLeave(b, typed, store::Wk().*(defaults::Editor(b).item)))
            if (platform::Show(q->question) == platform::Answer::Yes) typed = q->percentText;
        // The rules get the work record and the current terms; an unusable value leaves the box
        // empty, and either way the note goes to LabNote1.
        const defaults::LeaveResult r = defaults::LeaveNumberInto(b, typed, store::Wk(), terms());
        LabNote1->setText(r.note);
        Box(b).setText(r.usable ? r.text : QString());
    };
}

platform::TextBox& DefaultDataWindow::Box(NumBox b) const
{
    // Every NumBox value has its box here; a value outside the enum falls through to the
    // SubscriptError throw.
    switch (b) {
    case NumBox::WireLeng: return *TxtWireLeng;
    case NumBox::LaborRate: return Txtuser[1];
    case NumBox::LaborPerSpkr: return Txtuser[2];
    case NumBox::HrsPerSpkr: return Txtuser[3];
    case NumBox::EquipMarkup: return Txtuser[4];
    case NumBox::ServMarkup: return Txtuser[5];
    case NumBox::HomeRunWire: return TxtWire[1];
    case NumBox::ZoneWire: return TxtWire[2];
    }
    throw platform::SubscriptError();
}

platform::TextBox& DefaultDataWindow::RequiredBox(int item) const
{
    // Item numbers: 1 to 3 are the labour boxes, 4 is the wire length, 5 and 6 are the wire costs,
    // 7 and 8 are the markups, and 9 to 15 are the owner boxes; item 11 is DatName[2].
    switch (item) {
    case 1: return Txtuser[1];
    case 2: return Txtuser[2];
    case 3: return Txtuser[3];
    case 4: return *TxtWireLeng;
    case 5: return TxtWire[1];
    case 6: return TxtWire[2];
    case 7: return Txtuser[4];
    case 8: return Txtuser[5];
    default: return DatName[item - 9];  // 9 to 15; anything else throws
    }
}

void DefaultDataWindow::focusBox(QWidget* w)
{
    // A null widget is ignored.
    if (w) w->setFocus(Qt::OtherFocusReason);
}

void DefaultDataWindow::tabClicked(int tab)
{
    // The Units tab, like any other index not listed, changes neither the focus nor the note.
    switch (tab) {
    case 0: focusBox(TxtWireLeng); break;
    case 1: focusBox(&DatName[0]); break;
    case 2: focusBox(&Txtuser[1]); break;
    case 4: paperTabShown(); break;
    case 5:  // the logo's button takes the focus, the note says what the tab is for
        focusBox(CmdLogo);
        LabNote->setText(QStringLiteral("The company logo and the texts every proposal starts from."));
        break;
    case MoneyTab: moneyTabShown(); break;
    default: break;
    }
}

void DefaultDataWindow::setDefaultLabels()
{
    // The terms are read once and used for every label below.
    const defaults::Terms t = terms();
    for (int i = 1; i <= 3; ++i) LabUser[i].setText(defaults::LaborLabel(i, t));
    for (int i = 1; i <= 2; ++i) {
        OptLabor[i].setText(defaults::LaborOptionCaption(i, t.currency));
        LabWire[i].setText(defaults::WireLabel(i, t));
    }
    LabFeet->setText(defaults::WireLengthUnit(t));
}

defaults::Terms DefaultDataWindow::terms() const
{
    defaults::Terms t;
    const money::MoneyChoice c = money::ReadMoneyEntry(
        money::MoneyEntry{TxtSymbol->text(), ComboDecimal->ListIndex(), ComboGroup->ListIndex(), QString(), QString()});
    t.currency = c.ok ? c.style.symbol : costing::CurrencySymbol();
    // Metric only when the second units option is set; otherwise Imperial.
    t.system = OptUnits[2].value() ? units::System::Metric : units::System::Imperial;
    return t;
}

void DefaultDataWindow::showUnitBoxes()
{
    const units::System s = terms().system;
    // The boxes are rebuilt from the stored values, not from their text, so text typed but not yet
    // left is replaced.
    for (NumBox b : {NumBox::WireLeng, NumBox::HomeRunWire, NumBox::ZoneWire})
        Box(b).setText(defaults::OpeningText(b, store::Wk().*(defaults::Editor(b).item), s));
}

void DefaultDataWindow::showHelp(defaults::HelpTopic t)
{
    const defaults::HelpPanelInfo h = defaults::HelpPanelFor(t);
    const int lineTw = platform::TextHeightTw(this);
    // The height is the line count times one text line plus 800 twips; five lines at 240 twips
    // each give 2000.
    FramInfo->ShowHelp(h.title, h.text, h.leftTw, h.topTw, defaults::HelpPanelWidthTw, h.lines * lineTw + 800);
}

// ---------------------------------------------------------------- printer

void DefaultDataWindow::showPrinterData()
{
    // The data list is refilled on every call, and its lines are shown before any error message
    // appears.
    const defaults::PrinterData d = defaults::PrinterDataLines(platform::Prn());
    ListPrinterData->Clear();
    for (const QString& line : d.lines) ListPrinterData->AddItem(line);
    if (d.error) platform::Show(*d.error);
}

void DefaultDataWindow::fillPrinterList()
{
    // Signals stay blocked while the list is refilled, so clearing and adding items cannot run
    // printerChosen.
    ListPrinter->blockSignals(true);
    ListPrinter->Clear();
    const QStringList names = platform::PrinterNames();
    // Each item's data is its index in PrinterNames, which SelectPrinter receives later.
    for (int i = 0; i < names.size(); ++i) ListPrinter->AddItem(names.at(i), i);
    // Row -1 leaves nothing current, so the stored printer is not chosen again by the refill.
    ListPrinter->setCurrentRow(-1);
    ListPrinter->blockSignals(false);
}

void DefaultDataWindow::printerChosen()
{
    const int row = ListPrinter->ListIndex();
    if (row < 0) return;
    // The frame and the test button are enabled before the attempt, so they stay enabled even if
    // selecting fails.
    FramPrinter->setEnabled(true);
    CmdPrt->setEnabled(true);
    try {
        platform::SelectPrinter(ListPrinter->ItemData(row));
        // A newly chosen printer always starts in portrait.
        platform::Prn().SetOrientation(platform::PrinterOrientation::Portrait);
    } catch (const std::exception& e) {
        // On failure the data list keeps what it showed before.
        platform::Show(defaults::PrinterChoiceError(QString::fromUtf8(e.what())));
        return;
    }
    showPrinterData();
}

void DefaultDataWindow::changeOrientation()
{
    try {
        platform::Printer& p = platform::Prn();
        // The orientation toggles: portrait becomes landscape, and anything else becomes portrait.
        p.SetOrientation(p.Orientation() == platform::PrinterOrientation::Portrait
                             ? platform::PrinterOrientation::Landscape
                             : platform::PrinterOrientation::Portrait);
    } catch (const std::exception& e) {
        platform::Show(defaults::PrinterChoiceError(QString::fromUtf8(e.what())));
        return;
    }
    showPrinterData();
}

void DefaultDataWindow::testPrint()
{
    // The count taken before printing lets PdfWrittenNote report only files written by this test.
    const int mark = platform::PdfFilesWritten();
    if (const auto failure = PrintTestPage(platform::Prn())) platform::Show(*failure);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

// ---------------------------------------------------------------- lifecycle

void DefaultDataWindow::resizeEvent(QResizeEvent* e)
{
    // Whatever size the window is opened at, it holds itself at 9000 x 6150 twips.
    platform::Form::resizeEvent(e);
    const QSize fixed(platform::TwipsToPixels(WidthTw), platform::TwipsToPixels(HeightTw));
    // setFixedSize runs only when the size differs, so the resize it causes does not call it
    // again.
    if (size() != fixed) setFixedSize(fixed);
}

void DefaultDataWindow::onActivate()
{
    DisableMainWindow();
    // Wk refers to the edit buffer, so the buffer is copied before anything reads it.
    store::CopyToEditBuffer();
    store::ProjectRecord& wk = store::Wk();

    // While FormReady is false, the setText calls below are not filtered as typed keys.
    FormReady = false;
    FramInfo->hide();
    laborMethodAtOpen_ = defaults::SeedEditBufferForWindow(wk);

    // Units and money are shown first because terms(), used for the box texts and labels below,
    // reads those controls.
    showUnitsDefault();
    showMoney();
    for (int i = 0; i < defaults::NumBoxCount; ++i) {
        const NumBox b = defaults::NumBoxAt(i);
        Box(b).setText(defaults::OpeningText(b, wk.*(defaults::Editor(b).item), terms().system));
    }
    for (int i = 0; i <= 6; ++i) DatName[i].setText(wk.OwnerData[i]);

    // Selecting the stored method runs its rule as a click does.
    if (wk.LaborMethod == 1 || wk.LaborMethod == 2) OptLabor[wk.LaborMethod].setValue(true);
    setDefaultLabels();
    // A size that is none of the three options (only a file written
    // elsewhere holds one) leaves every option clear and the size as stored.
    const int printOption = defaults::OptionOfPrintSize(wk.PrintSize);
    // The other options are cleared before the chosen one is set.
    for (int i = 1; i <= 3; ++i)
        if (i != printOption) OptPrt[i].setValue(false);
    if (printOption != 0) OptPrt[printOption].setValue(true);

    showPaper();
    showProposal();
    // The printer list is filled with nothing selected, and showPrinterData then shows the current
    // printer.
    fillPrinterList();
    // Reset so that closing by the title bar counts as Cancel.
    cancelPressed_ = true;
    showPrinterData();
    SSTab1->setCurrentIndex(0);
    // Set before the focus moves, so the focus handlers run as they would for the user.
    FormReady = true;
    focusBox(TxtWireLeng);
    // The snapshot comes last, after every control holds its opening value.
    opened_.TakeOnce(*this, store::EditBufferBytes());
}

bool DefaultDataWindow::doneWork()
{
    const defaults::MissingCheck check = defaults::CheckMissingDefaults(store::Wk(), terms().currency);
    if (check.missing) {
        platform::Show(check.message);
        // The tab and box of the first missing item are shown so it can be filled in.
        SSTab1->setCurrentIndex(defaults::RequiredItemTab(check.firstItem));
        focusBox(&RequiredBox(check.firstItem));
        return false;
    }
    if (!checkProposal()) return false;

    // The project is cleared: unsaved work is offered a save first, and
    // Cancel (or a save that did not happen) keeps the window open with
    // its edits and the project as it was.
    auto project = defaults::OpenProject::Save;
    if (MainWindow* m = TheMainWindow(); m && store::St().ProjectChanged) {
        if (!m->SaveBeforeClearing()) return false;
        // After the offered save, a project that is still changed is discarded; otherwise it
        // counts as saved. Without a main window, or with no changes, it stays Save.
        project = store::St().ProjectChanged ? defaults::OpenProject::Discard : defaults::OpenProject::Saved;
    }
    // Paper, proposal and money are saved in this order, and any one of them failing keeps the
    // window open.
    if (!savePaper()) return false;
    if (!saveProposal()) return false;
    if (!saveMoney()) return false;
    const defaults::DoneResult r = defaults::SaveDefaultsAndClearProject(project);
    if (!r.note.isEmpty()) LabNote->setText(r.note);
    // All returned messages are shown before deciding whether the window closes.
    for (const platform::Message& m : r.messages) platform::Show(m);
    if (!r.closes) return false;
    (void)saveUnitsDefault();
    units::StartInDefaultSystem();  // the project cleared is a new one

    // With the project cleared, no file name remains in the main window's caption.
    SetMainCaptionForFile(QString());
    return true;
}

void DefaultDataWindow::onUnload(bool& cancel)
{
    if (cancelPressed_) {
        // The question is asked only when the edit buffer differs from the snapshot; answering
        // Cancel keeps the window open.
        if (opened_.Changed(*this, store::EditBufferBytes()) &&
            platform::Show(QStringLiteral("Ok to exit without saving changes?"), QStringLiteral("Exit Default Form"),
                           platform::Buttons::OkCancel) == platform::Answer::Cancel) {
            cancel = true;
            return;
        }
        // The main window is released only on the paths that let the window close.
        ReleaseMainWindow();
        return;
    }
    if (!doneWork()) {
        cancel = true;
        return;
    }
    ReleaseMainWindow();
}

} // namespace frame
