/*
 * Builds the Versions window: the build functions create the controls in Tab order, the wire
 * functions attach the click handlers, and Refresh refills every list from store::Prj(). Each
 * action that changes the project follows the same order: CopyToEditBuffer, a change to
 * store::Wk(), then commit(), which commits the buffer, refreshes the window and shows any message
 * from the sold-version guard. filling_ is raised while controls are refilled or set from code, so
 * the Click handlers ignore those changes. apply() then enables each button from VersionsViewOf.
 * Comparing and printing only read store::Prj() and never touch the buffer.
 */
#include "documents/ui/versions_window.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "costing/alternates.h"
#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "documents/alternate_lines.h"
#include "documents/change_order.h"
#include "documents/version_difference.h"
#include "documents/versions_rules.h"
#include "paper/page_frame.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace documents {

namespace {

// CboStatus is filled from this array, and alternateStateChanged maps a combo index back through
// it. alternateChosen sets the index from int(status), which works only while each status's value
// equals its position here.
const costing::AltStatus Statuses[] = {costing::AltStatus::Proposed, costing::AltStatus::Accepted,
                                       costing::AltStatus::Rejected};

} // namespace

VersionsWindow::VersionsWindow()
{
    setWindowTitle(QStringLiteral("Versions"));
    platform::SetBackColour(this, QColor(192, 192, 192));

    // made in the order Tab follows
    QGroupBox* versions = buildVersions();
    QGroupBox* diff = buildDifference();
    QGroupBox* alts = buildAlternates();
    CmdClose = platform::NewButton(this, QStringLiteral("Close"), platform::ByLayout, {}, "CmdClose");
    // Close is the form's cancel button. onUnload never refuses, so the window always closes.
    SetCancelButton(CmdClose);
    // Made last because its callbacks read LstAlternates and call the window's commit.
    buildLinesPanel();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdClose);
    // on a small screen the window scrolls rather than cut its controls
    auto* all = new QVBoxLayout(platform::ScrollBody(*this));
    auto* top = new QHBoxLayout;
    top->addWidget(versions, 1);
    top->addWidget(alts, 1);
    all->addLayout(top);
    all->addWidget(PanLines);
    all->addWidget(diff, 1);
    all->addLayout(buttons);

    // Wired only after every control exists, since the handlers use the member pointers.
    wireVersions();
    wireDifference();
    wireAlternates();
    CmdClose->Click = [this] { Unload(); };
}

// The versions frame: the list, its buttons, the note of the next version
// and the status under them.
QGroupBox* VersionsWindow::buildVersions()
{
    using platform::ByLayout;
    LstVersions = platform::NewControl<platform::ListBox>(this, ByLayout, "LstVersions");
    LabNote = platform::NewLabel(this, QStringLiteral("N&ote"), ByLayout);
    TxtNote = platform::NewControl<platform::TextBox>(this, ByLayout, "TxtNote");
    // The note is capped at store::MaxVersionNoteChars characters.
    TxtNote->setMaxLength(store::MaxVersionNoteChars);
    TxtNote->setToolTip(QStringLiteral("The note of the version Start Versions or New Revision makes"));
    LabNote->setBuddy(TxtNote);
    CmdStart = platform::NewButton(this, QStringLiteral("&Start Versions"), ByLayout, {}, "CmdStart");
    CmdRevise = platform::NewButton(this, QStringLiteral("&New Revision"), ByLayout, {}, "CmdRevise");
    CmdSold = platform::NewButton(this, QStringLiteral("&Mark as Sold"), ByLayout, {}, "CmdSold");
    CmdTakeUp = platform::NewButton(this, QStringLiteral("&Take Up"), ByLayout,
                                    QStringLiteral("The chosen version becomes the one the windows show and change"),
                                    "CmdTakeUp");
    CmdChangeOrder = platform::NewButton(this, QStringLiteral("&Print Change Order"), ByLayout, {}, "CmdChangeOrder");
    LabStatus = platform::NewControl<platform::NoteLabel>(this, ByLayout, "LabStatus");
    LabStatus->setWordWrap(true);

    auto* versions = platform::NewCaptioned<QGroupBox>(this, QStringLiteral("Versions"), ByLayout);
    auto* vl = new QGridLayout(versions);
    // The list takes rows 0 to 5 of column 0, beside the five buttons. The note goes on row 6 and
    // the status on row 7, both spanning the two columns.
    vl->addWidget(LstVersions, 0, 0, 6, 1);
    vl->addWidget(CmdStart, 0, 1);
    vl->addWidget(CmdRevise, 1, 1);
    vl->addWidget(CmdSold, 2, 1);
    vl->addWidget(CmdTakeUp, 3, 1);
    vl->addWidget(CmdChangeOrder, 4, 1);
    auto* note = new QHBoxLayout;
    note->addWidget(LabNote);
    note->addWidget(TxtNote, 1);
    vl->addLayout(note, 6, 0, 1, 2);
    vl->addWidget(LabStatus, 7, 0, 1, 2);
    vl->setColumnStretch(0, 1);
    return versions;
}

// The difference frame: the two versions, Compare, Print Difference and the
// changes found.
QGroupBox* VersionsWindow::buildDifference()
{
    using platform::ByLayout;
    CboFrom = platform::NewControl<platform::ComboBox>(this, ByLayout, "CboFrom");
    CboTo = platform::NewControl<platform::ComboBox>(this, ByLayout, "CboTo");
    CmdCompare = platform::NewButton(this, QStringLiteral("&Compare"), ByLayout, {}, "CmdCompare");
    CmdPrintDifference =
        platform::NewButton(this, QStringLiteral("Print &Difference"), ByLayout, {}, "CmdPrintDifference");
    GrdChanges = platform::NewControl<platform::Grid>(this, ByLayout, "GrdChanges");
    // The column count and the headings both come from ChangeHeadings(), which keeps them in step
    // with the cells compare() writes.
    GrdChanges->setColumnCount(ChangeHeadings().size());
    GrdChanges->setHorizontalHeaderLabels(ChangeHeadings());
    GrdChanges->horizontalHeader()->setStretchLastSection(true);

    auto* diff = platform::NewCaptioned<QGroupBox>(this, QStringLiteral("Difference"), ByLayout);
    auto* dl = new QVBoxLayout(diff);
    auto* pick = new QHBoxLayout;
    pick->addWidget(platform::NewLabel(diff, QStringLiteral("From"), ByLayout));
    pick->addWidget(CboFrom);
    pick->addWidget(platform::NewLabel(diff, QStringLiteral("to"), ByLayout));
    pick->addWidget(CboTo);
    pick->addWidget(CmdCompare);
    pick->addWidget(CmdPrintDifference);
    pick->addStretch(1);
    dl->addLayout(pick);
    dl->addWidget(GrdChanges, 1);
    return diff;
}

// The alternates frame: the list across the frame (its rows are name,
// status, included and amount), the chosen one's controls below it.
QGroupBox* VersionsWindow::buildAlternates()
{
    using platform::ByLayout;
    LstAlternates = platform::NewControl<platform::ListBox>(this, ByLayout, "LstAlternates");
    CboStatus = platform::NewControl<platform::ComboBox>(this, ByLayout, "CboStatus");
    for (costing::AltStatus s : Statuses) CboStatus->AddItem(costing::StatusName(s));
    ChkInclude = platform::NewCheckBox(this, QStringLiteral("&Include in the total"), ByLayout, "ChkInclude");
    CboZone = platform::NewControl<platform::ComboBox>(this, ByLayout, "CboZone");
    CmdDeduct = platform::NewButton(this, QStringLiteral("&Deduct Zone"), ByLayout, {}, "CmdDeduct");
    LabContract = platform::NewLabel(this, QString(), ByLayout, "LabContract");

    auto* alts = platform::NewCaptioned<QGroupBox>(this, QStringLiteral("Alternates"), ByLayout);
    auto* al = new QGridLayout(alts);
    // The list spans both columns, and row 0 alone stretches, so only the list grows with the
    // frame.
    al->addWidget(LstAlternates, 0, 0, 1, 2);
    al->addWidget(CboStatus, 1, 0);
    al->addWidget(ChkInclude, 1, 1);
    auto* deduct = new QHBoxLayout;
    deduct->addWidget(CboZone);
    deduct->addWidget(CmdDeduct);
    deduct->addStretch(1);
    al->addLayout(deduct, 2, 0, 1, 2);
    al->addWidget(LabContract, 3, 0, 1, 2);
    al->setRowStretch(0, 1);
    return alts;
}

// The panel that makes a new alternate and edits the chosen one's lines.
void VersionsWindow::buildLinesPanel()
{
    PanLines = new AlternateLinesPanel(this);
    // The panel reads the chosen alternate's row and commits through the window, so Refresh runs
    // afterwards. Choosing an alternate from the panel also updates this window's status and
    // include controls.
    PanLines->chosenAlternate = [this] { return LstAlternates->ListIndex(); };
    PanLines->commit = [this] { commit(); };
    PanLines->chooseAlternate = [this](int k) {
        LstAlternates->SetListIndex(k);
        alternateChosen();
    };
}

void VersionsWindow::wireVersions()
{
    LstVersions->Click = [this] {
        // Skipped while Refresh fills the list, which calls apply itself once it is done.
        if (!filling_) apply();
    };
    CmdStart->Click = [this] {
        store::CopyToEditBuffer();
        // The new version gets today's date and the typed note. The note is then cleared because
        // it now belongs to that version.
        store::StartVersions(store::Wk(), QDate::currentDate(), TxtNote->text());
        TxtNote->clear();
        commit();
    };
    CmdRevise->Click = [this] {
        store::CopyToEditBuffer();
        // On failure the reason is shown and the note is kept for another try. The buffer was
        // copied but is not committed.
        const platform::Outcome<QString> r = store::NewRevision(store::Wk(), QDate::currentDate(), TxtNote->text());
        if (!r) {
            platform::Show(VersionsMessage(r.Why()));
            return;
        }
        TxtNote->clear();
        commit();
    };
    CmdSold->Click = [this] {
        store::CopyToEditBuffer();
        // Commits only when MarkCurrentSold reports that it marked a version.
        if (store::MarkCurrentSold(store::Wk())) commit();
    };
    CmdTakeUp->Click = [this] {
        const QStringList labels = VersionLabels(store::Prj());
        const int k = LstVersions->ListIndex();
        // Row k of the list is taken as the version labelled labels[k]. An empty list or no choice
        // (-1) does nothing.
        if (k < 0 || k >= labels.size()) return;
        store::CopyToEditBuffer();
        const platform::Outcome<QString> r = store::TakeUpVersion(store::Wk(), labels[k]);
        if (!r) {
            platform::Show(VersionsMessage(r.Why()));
            return;
        }
        // the undo steps were the other version's alternates
        ForgetAlternatesUndo();
        commit();
    };
    CmdChangeOrder->Click = [this] {
        const QStringList labels = VersionLabels(store::Prj());
        const int k = LstVersions->ListIndex();
        if (k < 0 || k >= labels.size()) return;
        // Reads store::Prj() only, so printing a change order leaves the project unchanged.
        const platform::Outcome<ChangeOrder> co = ChangeOrderOf(store::Prj(), labels[k]);
        if (!co) {
            platform::Show(VersionsMessage(co.Why()));
            return;
        }
        const paper::PageFrameSource frame = paper::StorePageFrame();
        // Every message the printout returns is shown in turn.
        for (const platform::Message& m : PrintChangeOrder(platform::Prn(), *co, store::Prj(), frame.fileName, frame.today))
            platform::Show(m);
    };
}

void VersionsWindow::wireDifference()
{
    CmdCompare->Click = [this] { compare(); };
    CmdPrintDifference->Click = [this] {
        const QString from = CboFrom->currentText(), to = CboTo->currentText();
        // Recomputed at print time from the two combos, so it prints what they show now even if
        // Compare was not pressed.
        const platform::Outcome<std::vector<Change>> d = CompareVersions(store::Prj(), from, to, true);
        if (!d) {
            platform::Show(VersionsMessage(d.Why()));
            return;
        }
        const paper::PageFrameSource frame = paper::StorePageFrame();
        for (const platform::Message& m : PrintDifference(platform::Prn(), *d, from, to, store::Prj(), frame.fileName,
                                                          frame.today))
            platform::Show(m);
    };
}

void VersionsWindow::wireAlternates()
{
    LstAlternates->Click = [this] {
        if (!filling_) alternateChosen();
    };
    CboStatus->Click = [this] {
        if (!filling_) alternateStateChanged();
    };
    ChkInclude->Click = [this] {
        if (!filling_) alternateStateChanged();
    };
    CmdDeduct->Click = [this] {
        // The item data is the zone number Refresh stored, not the combo row. Deduct is disabled
        // when the combo is empty.
        const int zone = CboZone->ItemData(CboZone->currentIndex());
        store::CopyToEditBuffer();
        costing::CostTable t;
        // The working copy is priced first, because AddZoneDeduct takes the priced table together
        // with the record it changes.
        costing::ComputeCostsAndPrices(t, store::Wk(), store::Cat(), store::Prj().PriceLevel);
        const platform::Outcome<QString> r = AddZoneDeduct(store::Wk(), t, zone);
        if (!r) {
            platform::Show(VersionsMessage(r.Why()));
            return;
        }
        commit();
    };
}

void VersionsWindow::commit()
{
    // Committing first means Refresh shows the committed project, and the guard's message is read
    // after the commit that produced it.
    store::CommitEditBuffer();
    Refresh();
    if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
}

void VersionsWindow::Refresh()
{
    filling_ = true;
    // The chosen row is kept if it is still in range after refilling, else the current version is
    // chosen. For example, with row 3 chosen and only 3 rows now, v.current is chosen.
    const int chosen = LstVersions->ListIndex();
    const VersionsView v = VersionsViewOf(store::Prj(), chosen);
    LstVersions->Clear();
    for (const QString& r : v.rows) LstVersions->AddItem(r);
    LstVersions->SetListIndex(chosen >= 0 && chosen < v.rows.size() ? chosen : v.current);
    const QStringList labels = VersionLabels(store::Prj());
    // Each combo keeps its label if that version still exists.
    for (platform::ComboBox* c : {CboFrom, CboTo}) {
        const QString was = c->currentText();
        c->clear();
        for (const QString& l : labels) c->AddItem(l);
        if (labels.contains(was)) c->setCurrentText(was);
    }
    // From falls back to the first label. To falls back to the last label when it is empty or
    // equal to From. For example, with labels base, A and B, and both combos on base, To moves to
    // B. With one label, both show it.
    if (CboFrom->currentIndex() < 0 && !labels.isEmpty()) CboFrom->setCurrentIndex(0);
    if (!labels.isEmpty() && (CboTo->currentText().isEmpty() || CboTo->currentText() == CboFrom->currentText()))
        CboTo->setCurrentIndex(int(labels.size()) - 1);

    const int alt = LstAlternates->ListIndex();
    LstAlternates->Clear();
    const costing::Alternates a = costing::AlternatesOf(store::Prj());
    for (const QString& r : AlternateRows(a)) LstAlternates->AddItem(r);
    // An index that is no longer in range becomes -1, meaning no alternate is chosen. A -1 stays
    // -1.
    LstAlternates->SetListIndex(alt < LstAlternates->ListCount() ? alt : -1);
    CboZone->clear();
    // Lists zones 1 to min(ZoneCount, MaxZones) that have speakers, each with its zone number as
    // item data.
    for (int z = 1; z <= std::min<int>(store::Prj().ZoneCount, store::MaxZones); ++z)
        if (store::Prj().ZoneSpkrCount[z] > 0) CboZone->AddItem(QStringLiteral("Zone %1").arg(z), z);
    if (CboZone->count() > 0) CboZone->setCurrentIndex(0);
    costing::CostTable t;
    // A copy is priced, so whatever pricing does to its record stays off store::Prj().
    store::ProjectRecord priced = store::Prj();
    const bool ok = costing::ComputeCostsAndPrices(t, priced, store::Cat(), store::Prj().PriceLevel).ok;
    // The contract line is left empty when the design cannot be priced.
    LabContract->setText(ok ? ContractLine(costing::BaseCents(t), a) : QString());
    // Lowered before apply and alternateChosen, which sets the flag itself around its own changes.
    filling_ = false;
    apply();
    alternateChosen();
}

void VersionsWindow::apply()
{
    const VersionsView v = VersionsViewOf(store::Prj(), LstVersions->ListIndex());
    CmdStart->setEnabled(v.start);
    CmdRevise->setEnabled(v.revise);
    CmdSold->setEnabled(v.markSold);
    CmdTakeUp->setEnabled(v.takeUp);
    CmdChangeOrder->setEnabled(v.changeOrder);
    // Compare and Print Difference are enabled exactly when Start Versions is not offered.
    CmdCompare->setEnabled(!v.start);
    CmdPrintDifference->setEnabled(!v.start);
    LabStatus->setText(v.status);
    // Deduct needs a zone in the combo.
    CmdDeduct->setEnabled(CboZone->currentIndex() >= 0);
}

void VersionsWindow::alternateChosen()
{
    const int k = LstAlternates->ListIndex();
    const costing::Alternates a = costing::AlternatesOf(store::Prj());
    // Only a row inside the alternates list counts as chosen. The panel is told the alternates and
    // k even when nothing is chosen.
    const bool chosen = k >= 0 && k < int(a.list.size());
    CboStatus->setEnabled(chosen);
    ChkInclude->setEnabled(chosen);
    PanLines->show({a, k});
    if (!chosen) return;
    // Raised so that setting the combo and the check box does not run alternateStateChanged and
    // commit.
    filling_ = true;
    CboStatus->setCurrentIndex(int(a.list[std::size_t(k)].status));
    ChkInclude->setValue(a.list[std::size_t(k)].include ? 1 : 0);
    filling_ = false;
}

void VersionsWindow::alternateStateChanged()
{
    const int k = LstAlternates->ListIndex();
    const int s = CboStatus->currentIndex();
    // An empty combo (-1) or an index outside the three statuses changes nothing.
    if (s < 0 || s > 2) return;
    store::CopyToEditBuffer();
    // Commits only when SetAlternateState reports a change.
    if (SetAlternateState(store::Wk(), k, Statuses[s], ChkInclude->value() == 1)) commit();
}

void VersionsWindow::compare()
{
    const platform::Outcome<std::vector<Change>> d =
        CompareVersions(store::Prj(), CboFrom->currentText(), CboTo->currentText(), true);
    // Cleared first so that a failed comparison leaves the grid empty.
    GrdChanges->setRowCount(0);
    if (!d) {
        platform::Show(VersionsMessage(d.Why()));
        return;
    }
    GrdChanges->setRowCount(int(d->size()));
    for (std::size_t r = 0; r < d->size(); ++r) {
        const QStringList cells = ChangeCells((*d)[r], units::Formatter::Of(store::Prj()));
        // One grid row per change, with the cells formatted in the project's units.
        for (int c = 0; c < cells.size(); ++c) GrdChanges->SetCell(int(r), c, cells[c], false, c == 1 || c == 5);
    }
    GrdChanges->FitColumns();
}

void VersionsWindow::onActivate()
{
    // Only the first activation disables the main window and fills the lists.
    if (activated_) return;
    activated_ = true;
    DisableMainWindow();
    Refresh();
}

void VersionsWindow::onUnload(bool& cancel)
{
    (void)cancel;
    // cancel is never set, so closing always succeeds and the main window is released.
    ReleaseMainWindow();
}

void OpenVersionsWindow()
{
    // Shows the window's single instance centred, sized by WidthTw and HeightTw.
    platform::ShowFormCentred(*platform::FormInstance<VersionsWindow>(), VersionsWindow::WidthTw,
                              VersionsWindow::HeightTw);
}

} // namespace documents
