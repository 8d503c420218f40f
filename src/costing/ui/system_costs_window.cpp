/*
 * Runs the System Costs window: it builds the price columns, the markup box, the list, print and
 * export buttons and the profit figures in tab order, then wires each control to a handler.
 * onActivate settles the project markup, copies the project into the edit buffer, prices it and
 * snapshots the buffer in opened_. The show and print buttons go through showList, which stores
 * the kind in the session (RunListKind) and fills the five linked columns; leaveMarkupBox reprices
 * and can reshow a customer list. onUnload picks the Silent, Cancel or Done path from
 * CancelPressed and activated_, and releases the main window that onActivate disabled.
 */
#include "costing/ui/system_costs_window.h"

#include "costing/markup_doubt.h"
#include "costing/money.h"

#include <QFileInfo>
#include <QScrollBar>

#include "costing/pricing.h"
#include "export/ui/export_button.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/pdf_file_question.h"
#include "platform/ui/printer_list.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "documents/proposal.h"
#include "documents/proposal_texts_page.h"
#include "platform/new_files.h"
#include "platform/ui/qt_printer.h"
#include "store/done_path.h"
#include "store/edit_buffer_state.h"
#include "store/session.h"
#include "store/store.h"

namespace costing {

namespace {

// The window's back colour, set in the constructor.
const QColor Grey(192, 192, 192);
// The colour passed to NewFrame for each frame's title.
const QColor FrameTitle(0, 0, 255);

ServiceWindowOpener& serviceOpener()
{
    // One opener for the whole program, made on first use; it stays empty until
    // SetServiceWindowOpener replaces it, so callers must test it before calling.
    static ServiceWindowOpener opener;
    return opener;
}

void showAll(const std::vector<platform::Message>& messages)
{
    // Shows the messages one after another in vector order; an empty vector shows nothing.
    for (const platform::Message& m : messages) platform::Show(m);
}

platform::CommandButton* button(const QString& caption, QWidget* parent, const char* name, const QString& tip,
                                int left, int top, int width, int height)
{
    // Every command button in the window goes through here, so all of them get the same bold 9.75
    // font.
    auto* b = platform::NewButton(parent, caption, {left, top, width, height}, tip, name);
    b->setFont(platform::WindowFont(9.75, true));
    // Only the frames' titles are blue, not the captions inside them.
    platform::SetForeColour(b, Qt::black);
    return b;
}

platform::Frame* frame(const QString& title, QWidget* parent, const char* name, const QString& tip, int left,
                       int top, int width, int height)
{
    // The title takes FrameTitle's colour; the name becomes the object name, read as Latin-1.
    auto* f = platform::NewFrame(parent, title, {left, top, width, height}, FrameTitle, tip);
    f->setObjectName(QString::fromLatin1(name));
    f->setFont(platform::WindowFont(9.75, true));
    return f;
}

// The side and kind of the printout of a list.
Side sideOf(ListKindCode k) { return k == ListDistShort || k == ListDistLong ? Side::Reseller : Side::Customer; }
// Kind 1 detailed (equipment lists: reseller), 2 short (customer).
int16_t kindOf(ListKindCode k)
{
    // For example, ListDistMaterials prints detailed, while ListCustMaterials falls to the default
    // and prints short.
    switch (k) {
    case ListCustLong:
    case ListDistLong:
    case ListDistMaterials: return KindDetailed;
    default: return KindShort;
    }
}

// The session's part of the window: the list last shown.
struct LastList {
    // Stays ListNone until showList stores a kind.
    int16_t kind = ListNone;
    bool operator==(const LastList&) const = default;
};

} // namespace

// Returns a reference into the session's LastList, so assigning through it, as showList does,
// changes what later calls read.
int16_t& RunListKind() { return store::Ses().Part<LastList>().kind; }

void SetServiceWindowOpener(ServiceWindowOpener opener) { serviceOpener() = std::move(opener); }

SystemCostsWindow::SystemCostsWindow()
{
    setWindowTitle(QStringLiteral("System Costs"));
    platform::SetBackColour(this, Grey);

    // made in the order Tab follows
    buildColumns();
    buildCustomerPricing();
    buildListFrames();
    buildCommands();
    buildProfit();
}

// The five list columns, scrolled as one.
void SystemCostsWindow::buildColumns()
{
    // Indexed 1 to 5 like LstProd, so element 0 is unused. Each column overlaps the next by 15
    // units: column 1 ends at 0+795=795 while column 2 starts at 780, and column 3 ends at
    // 2280+3615=5895 while column 4 starts at 5880.
    const int colLeft[6] = {0, 0, 780, 2280, 5880, 6840};
    const int colWidth[6] = {0, 795, 1515, 3615, 975, 1215};
    for (int i = 1; i <= 5; ++i) {
        // set stores the new list in slot i and returns it, so it can be set up at once.
        auto* l = LstProd.set(i, platform::NewControl<platform::ListBox>(this, {colLeft[i], 0, colWidth[i], 7665}));
        l->setObjectName(QStringLiteral("LstProd%1").arg(i));
        l->setFont(platform::WindowFont(8.25));
        // A column shows what fits its width; a name cut off there is shown
        // whole as its line's tooltip (ShowColumns).
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without eliding, an item keeps its full text, which ShowColumns measures and copies into
        // the tooltip.
        l->setTextElideMode(Qt::ElideNone);
    }
    // The five columns are one list: scrolling one scrolls them all, so a
    // line's quantity, model, name and amounts stay side by side.
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            if (i != j)
                connect(LstProd[i].verticalScrollBar(), &QScrollBar::valueChanged, LstProd[j].verticalScrollBar(),
                        &QScrollBar::setValue);
}

// Customer Pricing: the equipment markup, the service markup and the
// customer's lists.
void SystemCostsWindow::buildCustomerPricing()
{
    // Starts at 8160, just right of the last column, which ends at 6840+1215=8055.
    FramClient = frame(QStringLiteral("Customer Pricing"), this, "FramClient",
                       QStringLiteral("Show or modify customer pricing"), 8160, 45, 2955, 2115);
    Labmarkup = platform::NewLabel(FramClient, QStringLiteral("Equipment Markup"), {120, 360, 1515, 285}, "Labmarkup");
    Labmarkup->setFont(platform::WindowFont(8.25, true));
    Labmarkup->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::SetForeColour(Labmarkup, Qt::black);
    TxtMarkup = platform::NewControl<platform::TextBox>(FramClient, {1680, 315, 615, 330}, "TxtMarkup");
    TxtMarkup->setToolTip(QStringLiteral("Chenge equipment markup"));
    TxtMarkup->setFont(platform::WindowFont(8.25));
    platform::SetForeColour(TxtMarkup, Qt::black);
    // a markup is a multiplier, said beside the box
    LabMarkupUnit = platform::NewLabel(FramClient, MarkupUnitText(), {2340, 360, 555, 285}, "LabMarkupUnit");
    LabMarkupUnit->setFont(platform::WindowFont(8.25));
    platform::SetForeColour(LabMarkupUnit, Qt::black);
    LabMarkupUnit->setToolTip(MarkupUnitToolTip());
    // formReady_ is false while the code itself sets the text, so this check runs only for typed
    // changes; a key MarkupKeyAllowed rejects is taken back with Backspace.
    TxtMarkup->Change = [this] {
        if (!formReady_) return;
        if (!MarkupKeyAllowed(TxtMarkup->text())) TxtMarkup->Backspace();
    };
    // While the box has focus, the note area explains the markup.
    TxtMarkup->GotFocus = [this] { LabNote->setText(MarkupNote()); };
    TxtMarkup->KeyPress = [this](int& key) {
        // Enter moves on to "Detailed List"; leaving runs LostFocus.
        if (key == 13) CmdCustLong->setFocus(Qt::OtherFocusReason);
    };
    // Leaving the box, by Tab, a click or Enter's jump to CmdCustLong, validates the markup and
    // reprices through leaveMarkupBox.
    TxtMarkup->LostFocus = [this] { leaveMarkupBox(); };

    CmdMark = button(QStringLiteral("Change Service Markup"), FramClient, "CmdMark",
                     QStringLiteral("Change services markup"), 60, 720, 2835, 405);
    CmdMark->Click = [this] { changeServiceMarkup(); };
    CmdCustShort = button(QStringLiteral("Short List"), FramClient, "CmdCustShort",
                          QStringLiteral("Show a list without pricing"), 120, 1155, 1815, 405);
    CmdCustShortPrt = button(QStringLiteral("Print"), FramClient, "CmdCustShortPrt",
                             QStringLiteral("Print list without pricing"), 1980, 1140, 915, 405);
    CmdCustLong = button(QStringLiteral("Detailed List"), FramClient, "CmdCustLong",
                         QStringLiteral("Show a detailed price breakdown"), 120, 1560, 1815, 405);
    CmdCustLongPrt = button(QStringLiteral("Print"), FramClient, "CmdCustLongPrt",
                            QStringLiteral("Print a detailed price breakdown"), 1980, 1560, 915, 405);
}

// Reseller Costs and Equipment List, and what their buttons show and print.
void SystemCostsWindow::buildListFrames()
{
    // Reseller Costs.
    FramSeller = frame(QStringLiteral("Reseller Costs"), this, "FramSeller",
                       QStringLiteral("Show or print contractor costs"), 8160, 2220, 2955, 1230);
    CmdDistShort = button(QStringLiteral("Short List"), FramSeller, "CmdDistShort",
                          QStringLiteral("Show a list without pricing"), 120, 300, 1815, 405);
    CmdDistShortPrt = button(QStringLiteral("Print"), FramSeller, "CmdDistShortPrt",
                             QStringLiteral("Print a list without pricing"), 1980, 300, 915, 405);
    CmdDistLong = button(QStringLiteral("Detailed List"), FramSeller, "CmdDistLong",
                         QStringLiteral("Show a detailed cost breakdown"), 120, 720, 1815, 405);
    CmdDistLongPrt = button(QStringLiteral("Print"), FramSeller, "CmdDistLongPrt",
                            QStringLiteral("Print a detailed cost breakdown"), 1980, 720, 915, 405);

    // Equipment List.
    FramCorvane = frame(QStringLiteral("Equipment List"), this, "FramCorvane",
                        QStringLiteral("Show or print equipment lists"), 8160, 3540, 2955, 1230);
    CmdCustMatList = button(QStringLiteral("Customer"), FramCorvane, "CmdCustMatList",
                            QStringLiteral("Show customer equipment list"), 120, 300, 1815, 405);
    CmdCustMatListPrt = button(QStringLiteral("Print"), FramCorvane, "CmdCustMatListPrt",
                               QStringLiteral("Print customer equipment list"), 1980, 300, 852, 405);
    CmdDistmatList = button(QStringLiteral("Reseller"), FramCorvane, "CmdDistmatList",
                            QStringLiteral("Show contractor equipment list"), 120, 720, 1815, 405);
    CmdDistMatListPrt = button(QStringLiteral("Print"), FramCorvane, "CmdDistMatListPrt",
                               QStringLiteral("Print contractor equipment list"), 1980, 720, 855, 405);

    // Each show button is paired with its print button under one list kind, so a print first shows
    // the same list it prints.
    const struct {
        platform::CommandButton* show;
        platform::CommandButton* print;
        ListKindCode kind;
    } lists[] = {{CmdCustShort, CmdCustShortPrt, ListCustShort},     {CmdCustLong, CmdCustLongPrt, ListCustLong},
                 {CmdDistShort, CmdDistShortPrt, ListDistShort},     {CmdDistLong, CmdDistLongPrt, ListDistLong},
                 {CmdCustMatList, CmdCustMatListPrt, ListCustMaterials},
                 {CmdDistmatList, CmdDistMatListPrt, ListDistMaterials}};
    for (const auto& l : lists) {
        const ListKindCode k = l.kind;
        // k is captured by value: each lambda keeps its own kind after the loop variable is gone.
        l.show->Click = [this, k] { showList(k); };
        l.print->Click = [this, k] { printList(k); };
    }
}

// Save Lists to Spreadsheet, Print Proposal, the note, Cancel and Done.
void SystemCostsWindow::buildCommands()
{
    CmdExcel = button(QStringLiteral("Save Lists to Spreadsheet"), this, "CmdExcel",
                      QStringLiteral("Copy all lists to a spreadsheet file"), 8160, 4860, 2955, 405);
    CmdExcel->Click = [this] { exportLists(); };

    CmdProposal = button(QStringLiteral("Print Proposal"), this, "CmdProposal",
                         QStringLiteral("Print the whole proposal as one document"), 8160, 7740, 2955, 405);
    CmdProposal->Click = [this] { printProposal(); };
    SetPrintButton(CmdProposal);  // Ctrl+P

    // The note area shared by the markup box, the list buttons, the prints and the export.
    LabNote = platform::NewControl<platform::NoteLabel>(this, {8160, 5340, 2955, 735}, "LabNote");
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);
    LabNote->setText(QStringLiteral(" "));

    CmdCancel = button(QStringLiteral("Cancel"), this, "CmdCancel", QStringLiteral("Exit without changes"), 8280,
                       6180, 1335, 405);
    // CancelPressed must be set before Unload, because onUnload reads it to choose its path; Done
    // clears it the same way.
    CmdCancel->Click = [this] {
        CancelPressed = true;
        Unload();
    };
    CmdDone = button(QStringLiteral("Done"), this, "CmdDone", QStringLiteral("Save any changes"), 9780, 6180, 1215,
                     405);
    CmdDone->Click = [this] {
        CancelPressed = false;
        Unload();
    };
}

// The estimated gross profit.
void SystemCostsWindow::buildProfit()
{
    const QFont bold = platform::WindowFont(9.75, true);
    auto label = [&](platform::Label* l, Qt::Alignment a) {
        l->setFont(bold);
        l->setAlignment(a | Qt::AlignVCenter);
    };
    // Slots are filled 0, 2, 1: slot 2 ("Profit") sits above slot 1 ("Percent"), and showProfit
    // toggles all three by index.
    label(LabProfit.set(
              0, platform::NewLabel(this, QStringLiteral("Estimated Gross"), {8340, 6690, 2655, 255}, "LabProfit0")),
          Qt::AlignHCenter);
    label(LabProfit.set(2, platform::NewLabel(this, QStringLiteral("Profit"), {8100, 6960, 1095, 315}, "LabProfit2")),
          Qt::AlignRight);
    label(LabProfit.set(1, platform::NewLabel(this, QStringLiteral("Percent"), {8100, 7320, 1095, 315}, "LabProfit1")),
          Qt::AlignRight);
    // The figures sit on the rows of the "Profit" (6960) and "Percent" (7320) labels, from 9300,
    // to the right of their labels' 8100+1095=9195 edge.
    const platform::Tw datAt[2] = {{9300, 6960, 1695, 315}, {9300, 7320, 555, 315}};
    const char* datNames[2] = {"DatProfit0", "DatProfit1"};
    for (int i = 0; i <= 1; ++i) {
        auto* d =
            DatProfit.set(i, platform::NewLabel(this, i == 0 ? QStringLiteral(" ") : QString(), datAt[i], datNames[i]));
        d->setAutoFillBackground(true);
        platform::SetBackColour(d, Qt::white);
        d->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    label(&DatProfit[0], Qt::AlignHCenter);
    label(&DatProfit[1], Qt::AlignLeft);
}

// ---------------------------------------------------------------- columns

ListColumns SystemCostsWindow::Shown() const
{
    // Copies each column's lines in order into c.col[1..5], the same indexes ShowColumns reads.
    ListColumns c;
    for (int i = 1; i <= 5; ++i)
        for (int r = 0; r < LstProd[i].ListCount(); ++r) c.col[i] << LstProd[i].List(r);
    return c;
}

void SystemCostsWindow::ClearCostLists()
{
    for (int i = 1; i <= 5; ++i) LstProd[i].Clear();
}

void SystemCostsWindow::ShowColumns(const ListColumns& c)
{
    // Emptied first, so no line of the last list is left over when the new one is shorter.
    ClearCostLists();
    for (int i = 1; i <= 5; ++i)
        for (const QString& s : c.col[i]) LstProd[i].AddItem(s);
    // A model or name the column cuts off is shown whole as its line's
    // tooltip (the heading rule has nothing to read).
    for (int i : {2, 3}) {
        platform::ListBox& l = LstProd[i];
        const int room = l.viewport()->width() - 2 * l.spacing() - 4;
        for (int r = 0; r < l.count(); ++r) {
            QListWidgetItem* item = l.item(r);
            const QString t = item->text();
            // A rule is a non-empty line made only of '=': in "=====" the count 5 equals the size
            // 5. An empty line is no rule but measures 0, so it never gets a tooltip.
            const bool rule = !t.isEmpty() && t.count(QLatin1Char('=')) == t.size();
            if (!rule && l.fontMetrics().horizontalAdvance(t) > room) item->setToolTip(t);
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void SystemCostsWindow::onLoad()
{
    // Reset on each load, so a window loaded hidden and never activated reaches onUnload with
    // activated_ false.
    activated_ = false;
    CancelPressed = false;
}

void SystemCostsWindow::onActivate()
{
    // Paired with ReleaseMainWindow at the end of onUnload, which a refused Cancel skips.
    DisableMainWindow();
    activated_ = true;
    store::Store& st = store::St();
    setWindowTitle(CostsCaption(st.Prj.ClientData[1]));

    // The guard keeps the settled markup text from going through the typed-key check in
    // TxtMarkup->Change.
    formReady_ = false;
    TxtMarkup->setText(SettleProjectMarkup(st.Prj));
    formReady_ = true;
    // The markup is settled in the project before the project is copied into the edit buffer that
    // PriceEditBuffer then prices.
    store::CopyToEditBuffer();
    // The profit stays hidden until a list that shows profit is chosen.
    showProfit(false);
    CmdExcel->setEnabled(exporting::ExportButtonEnabled());
    const PricingResult r = PriceEditBuffer();
    ClearCostLists();
    // The snapshot is taken after pricing and after the columns are cleared; the Cancel path
    // compares against it, so Esc with nothing changed asks no question.
    opened_.Take(*this, store::EditBufferBytes());
    // The pricing message, if any, comes only after the window is fully set up.
    if (r.message) platform::Show(*r.message);
}

void SystemCostsWindow::onUnload(bool& cancel)
{
    store::Store& st = store::St();
    const bool closing = st.Run.AppClosing != 0 || platform::EndingProgram();
    switch (ChooseUnloadPath(CancelPressed, activated_)) {
    case UnloadPath::Silent:
        break;
    case UnloadPath::Cancel:
        // The question is shown only when CancelQuestion gives one and the edit buffer differs
        // from the snapshot. Answering Cancel keeps the window open and returns before
        // ReleaseMainWindow, so the main window stays disabled.
        if (const auto q = CancelQuestion(closing); q && opened_.Changed(*this, store::EditBufferBytes())) {
            if (platform::Show(*q) == platform::Answer::Cancel) {
                cancel = true;
                return;
            }
        }
        break;
    case UnloadPath::Done:
        // The one Done path: the stage rises to 7 only while the "Customer
        // Pricing" frame is enabled (a window stage of 0 raises nothing),
        // then the commit, then the save question and the save.
        store::CommitDone(FramClient->isEnabled() ? store::StageCosts : store::StageNew, store::StageRule::RaiseOnly,
                          false);
        // The save runs with the user's answer to the save question, and any failure it returns is
        // shown.
        if (const auto m = DoneSaveMessage(st.Run.ProjectFileName, closing)) {
            if (const auto failure = store::SaveAfterAnswer(*m, platform::Show(*m))) platform::Show(*failure);
        }
        break;
    }
    // Reached on every path that lets the window close.
    ReleaseMainWindow();
}

// ---------------------------------------------------------------- profit

void SystemCostsWindow::showProfit(bool visible)
{
    // The loop bounds match the arrays' index ranges, 0..2 and 0..1.
    for (int i = 0; i <= 2; ++i) LabProfit[i].setVisible(visible);
    for (int i = 0; i <= 1; ++i) DatProfit[i].setVisible(visible);
}

void SystemCostsWindow::applyProfit(const ProfitDisplay& p)
{
    showProfit(p.visible);
    if (!p.visible) return;  // the figures keep their texts
    DatProfit[0].setText(p.amount);
    DatProfit[1].setText(p.percent);
}

// ---------------------------------------------------------------- lists

void SystemCostsWindow::showList(ListKindCode k)
{
    // The order is: caption, empty note, stored kind, the columns, then the profit.
    setWindowTitle(ListCaption(k));
    LabNote->setText(QString());
    RunListKind() = k;
    const ListSource s = EditBufferSource();
    switch (k) {
    case ListCustShort:
    case ListCustLong: ShowColumns(CustomerListColumns(s, kindOf(k))); break;
    case ListDistShort:
    case ListDistLong: ShowColumns(ResellerListColumns(s, kindOf(k))); break;
    case ListCustMaterials:
    case ListDistMaterials: ShowColumns(MaterialsListColumns(s, kindOf(k))); break;
    // ListNone changes the caption and the stored kind but fills no columns and leaves the profit
    // alone.
    case ListNone: return;
    }
    // For kinds where ListShowsProfit is false, the profit figures keep whatever visibility they
    // had.
    if (ListShowsProfit(k)) {
        const ProfitDisplay p = ListProfit(Costs(), s.currency);
        if (p.visible) applyProfit(p);
        else showProfit(false);
    }
}

void SystemCostsWindow::printList(ListKindCode k)
{
    LabNote->setText(PrintNote(k));
    showList(k);
    // The count of PDFs written before this print, so PdfWrittenNote(mark) names only files
    // written by it.
    const int mark = platform::PdfFilesWritten();
    // The equipment lists need only the kind. The cost breakdowns also take a side: ListDistLong
    // prints as Side::Reseller with KindDetailed.
    if (k == ListCustMaterials || k == ListDistMaterials) {
        showAll(reports::PrintMaterialsList(kindOf(k), platform::Prn()));
    } else {
        showAll(reports::PrintCostBreakdown(sideOf(k), kindOf(k), platform::Prn()));
    }
    // A PDF written by this print replaces the note with its name.
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
    else if (k != ListDistMaterials) LabNote->setText(QString());
}

// ---------------------------------------------------------------- markup

void SystemCostsWindow::leaveMarkupBox()
{
    store::Store& st = store::St();
    QString typed = TxtMarkup->text();
    // a markup typed as a percentage, read as one when the user says so
    if (const auto q = MarkupQuestionOnLeave(typed, st.Wk.EquipmentMarkup))
        if (platform::Show(q->question) == platform::Answer::Yes) typed = q->percentText;
    // The result's optional parts are applied in order: message, box text (under the formReady_
    // guard), profit, focus back to the box, then a customer list in the short or detailed kind
    // the result gives.
    const MarkupResult r = LeaveMarkupBox(typed, st.Wk, Costs(), st.Cat, st.Prj.PriceLevel,
                                          RunListKind(), costing::CurrencySymbol());
    if (r.message) platform::Show(*r.message);
    if (r.boxText) {
        formReady_ = false;
        TxtMarkup->setText(*r.boxText);
        formReady_ = true;
    }
    if (r.profit) applyProfit(*r.profit);
    if (r.focusBack) TxtMarkup->setFocus(Qt::OtherFocusReason);
    if (r.showCustomerList) showList(r.customerListKind == KindShort ? ListCustShort : ListCustLong);
}

// ---------------------------------------------------------------- buttons

void SystemCostsWindow::changeServiceMarkup()
{
    // The edit buffer is committed before the stage changes and before the service window opens.
    store::CommitEditBuffer();
    store::St().ProjectStage = StageAfterServiceMarkup();
    // With no opener installed, the button commits and sets the stage but opens nothing.
    if (serviceOpener()) serviceOpener()(ServiceWidthTw, ServiceHeightTw);  // the service costs window
}

void SystemCostsWindow::exportLists()
{
    exporting::ExportControls c;
    // The export reaches the window only through these two callbacks: the note text, fitted to the
    // window font, and the button's enabled state.
    c.setNote = [this](const QString& t) { LabNote->SetFittedText(t, font()); };
    c.setButtonEnabled = [this](bool on) { CmdExcel->setEnabled(on); };
    exporting::ExportListsToSpreadsheet(c, exporting::ProjectListRows(), exporting::ProjectExportSettings());
}

void SystemCostsWindow::printProposal()
{
    const documents::ProposalSource source = documents::StoreProposalSource();
    // On the PDF printer the proposal is a document of its own: its name
    // and folder are asked for.
    if (!platform::AskPdfFile(QStringLiteral("Save Proposal As"),
                              documents::ProposalPdfName(source.prj, source.texts.revision)))
        return;
    LabNote->setText(QStringLiteral("Printing the proposal..."));
    // Busy is set before the print and cleared after it, before its messages are shown.
    platform::Dlg().setBusy(true);
    const int mark = platform::PdfFilesWritten();
    const auto msgs = documents::PrintProposal(platform::Prn(), source);
    platform::SetNextPdfFile(QString());
    platform::Dlg().setBusy(false);
    showAll(msgs);
    // as every print: the PDF file written is named
    LabNote->setText(platform::PdfWrittenNote(mark));
}

// ---------------------------------------------------------------- reached from the main window

void EnableSystemCostsFrames(bool on)
{
    // The window is loaded, not shown, when it is not loaded yet, so its frames exist before they
    // are enabled.
    auto* w = platform::FormInstance<SystemCostsWindow>();
    if (!w->IsLoaded()) w->Load();
    // Only these two frames and CmdProposal follow on; the Equipment List frame and CmdExcel keep
    // their state.
    w->FramClient->setEnabled(on);
    w->FramSeller->setEnabled(on);
    w->CmdProposal->setEnabled(on);
}

void OpenSystemCostsWindow()
{
    // The shared instance is shown centred at the window's own size.
    platform::ShowFormCentred(*platform::FormInstance<SystemCostsWindow>(), SystemCostsWindow::WidthTw,
                              SystemCostsWindow::HeightTw);
}

} // namespace costing
