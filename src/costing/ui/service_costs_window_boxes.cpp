// The Service Costs window: the entry boxes, the labour source options, the
// labour rows, Revert and the markup file buttons.
#include "costing/ui/service_costs_window.h"
#include "costing/money.h"

#include "costing/markup_file.h"
#include "costing/service_pricing.h"
#include "platform/ui/dialogs.h"
#include "platform/key_codes.h"
#include "store/store.h"
#include "units/units.h"

namespace costing {

// A LaborCost index may run to 8, LaborMark to 7, Overall and WireCost to 2 and OtherCost and
// OtherMark to 9; WireLeng ignores the index and returns the single length box.
platform::TextBox& ServiceCostsWindow::Box(const BoxRef& b) const
{
    switch (b.family) {
    case BoxFamily::LaborCost: return TxtLCost[b.index];
    case BoxFamily::LaborMark: return TxtLMark[b.index];
    case BoxFamily::Overall: return TxtMarkup[b.index];
    case BoxFamily::OtherCost: return TxtSCost[b.index];
    case BoxFamily::OtherMark: return TxtSMark[b.index];
    case BoxFamily::WireCost: return TxtWireCost[b.index];
    case BoxFamily::WireLeng: break;
    }
    return *TxtWireLeng;
}

void ServiceCostsWindow::wireBox(const BoxRef& b)
{
    platform::TextBox& box = Box(b);
    // Each handler captures the BoxRef by value, so every shared handler knows which box raised
    // it.
    box.Change = [this, b] { boxChange(b); };
    box.GotFocus = [this, b] { boxGotFocus(b); };
    box.LostFocus = [this, b] { boxLostFocus(b); };
    box.KeyPress = [this, b](int& key) { boxKeyPress(b, key); };
    box.KeyDown = [this, b](int& key, int) { boxKeyDown(b, key); };
}

void ServiceCostsWindow::setBoxText(platform::TextBox& box, const QString& text)
{
    // Writes only when the text differs, so a box already showing the value is left untouched.
    if (box.text() != text) box.setText(text);
}

// ---------------------------------------------------------------------------
// Box events

void ServiceCostsWindow::boxChange(const BoxRef& b)
{
    platform::TextBox& box = Box(b);
    // The whole new text is judged after each change; a rejected keystroke is taken back out with
    // Backspace, and the rules are told whether activation has finished and which unit system the
    // project uses.
    if (RejectsKeystroke(b, box.text(), WindowReady, units::ProjectSystem(store::Wk()))) box.Backspace();
}

void ServiceCostsWindow::boxGotFocus(const BoxRef& b)
{
    // With no prompt for this box, the note keeps what it showed.
    if (const auto prompt = FocusPrompt(b, store::Wk(), costing::CurrencySymbol())) LabNote->setText(*prompt);
}

void ServiceCostsWindow::boxLostFocus(const BoxRef& b)
{
    platform::TextBox& box = Box(b);
    QString typed = box.text();
    // a markup typed as a percentage, read as one when the user says so
    if (const auto q = MarkupQuestionOnLeave(RunServiceState(), store::Wk(), b, typed))
        if (platform::Show(q->question) == platform::Answer::Yes) typed = q->percentText;
    // AcceptEntry decides everything from the final text: what the box shows, any message, markup
    // pushed down to the lines, prices, missing data and whether the focus must come back.
    const EntryResult r = AcceptEntry(RunServiceState(), store::Wk(), b, typed, costing::CurrencySymbol());
    if (r.message) platform::Show(*r.message);
    setBoxText(box, r.shownText);
    for (int i = 1; i <= r.lineMarkCount; ++i)
        setBoxText(b.index == GroupLabor ? TxtLMark[i] : TxtSMark[i], r.lineMarkTexts[i]);
    if (r.enableRevert) CmdRevert[b.index].setEnabled(true);
    if (r.prices) applyPrices(*r.prices);
    if (r.missing) applyMissing(*r.missing);
    if (r.warning) LabNote->setText(*r.warning);
    // Returning the focus makes the user correct the box before moving on.
    if (r.takeFocusBack) box.setFocus();
}

void ServiceCostsWindow::boxKeyPress(const BoxRef& b, int& key)
{
    if (key != platform::KeyEnter) return;
    // Enter is swallowed so the box does not act on it; where the focus goes depends on whether
    // Done is enabled and whether the wire and other-cost frames are.
    key = platform::KeyNone;
    moveTo(EnterTarget(b, RunServiceState(), CmdDone->isEnabled(), FramWire->isEnabled(), FramOCost->isEnabled()));
}

void ServiceCostsWindow::boxKeyDown(const BoxRef& b, int& key)
{
    // Treats every code from KeyLeft to KeyDown as an arrow.
    if (key < platform::KeyLeft || key > platform::KeyDown) return;
    const FocusTarget t = ArrowTarget(b, key, RunServiceState());
    if (t.kind != FocusTarget::Box) return;
    platform::TextBox& target = Box(t.box);
    // The key is consumed only when the target can take the focus; otherwise it reaches the box as
    // usual.
    if (!target.isVisible() || !target.isEnabled()) return;
    key = platform::KeyNone;
    target.setFocus();
}

// Moves the focus where Enter leads; a box that is hidden or disabled keeps it where it is.
void ServiceCostsWindow::moveTo(const FocusTarget& t)
{
    switch (t.kind) {
    case FocusTarget::Stay: return;
    case FocusTarget::Box: {
        platform::TextBox& target = Box(t.box);
        if (target.isVisible() && target.isEnabled()) target.setFocus();
        return;
    }
    case FocusTarget::Done:
        // The target may enable Done first; if Done is still disabled, the focus stays where it
        // was.
        if (t.enableDone) CmdDone->setEnabled(true);
        if (CmdDone->isEnabled()) CmdDone->setFocus();
        return;
    case FocusTarget::Cancel: CmdCancel->setFocus(); return;
    }
}

// ---------------------------------------------------------------------------
// Labour source and rows

void ServiceCostsWindow::sourceClick(int index)
{
    // Ignored during activation, when setting the option may fire this.
    if (!WindowReady) return;
    const SourceChange c = ChangeLaborSource(RunServiceState(), store::Wk(), store::Prj(), int16_t(index),
                                             store::St().ProjectGeneration, costing::CurrencySymbol());
    applyRows(c.Rows);
    // The subcontractor row's box is found by its store index; with no text it keeps its current
    // content.
    if (c.SubcontractText) setBoxText(TxtLCost[store::LaborSubcontract], *c.SubcontractText);
    setBoxText(TxtLCost[7], c.InstallRateText);
    if (c.Rows.HoursShown) {
        LabLabor[8].setText(HoursRowCaption());
        setBoxText(TxtLCost[8], c.HoursText);
    }
    applyPrices(c.Prices);
    // The three frames are enabled again once the labour source is set.
    FramLCost->setEnabled(true);
    FramOCost->setEnabled(true);
    FramMarkup->setEnabled(true);
    applyMissing(c.Missing);
    applyUnits();
}

// ---------------------------------------------------------------------------
// Installation labour by today's method or from the labour units

void ServiceCostsWindow::unitsClick(bool fromUnits)
{
    // A click on the option already in force changes and reprices nothing.
    if (!WindowReady || LabourFromUnits(store::Wk()) == fromUnits) return;
    ChooseLabourFromUnits(store::Wk(), fromUnits);
    reprice();
}

void ServiceCostsWindow::percentLostFocus(int which)
{
    if (!WindowReady) return;
    // A refused percentage is reported, but reprice still runs so the boxes show what the project
    // now holds.
    const auto refusal = EnterLabourPercent(store::Wk(), store::Cat(), LabourPercent(which), TxtPct[which].text());
    if (refusal) platform::Show(*refusal);
    reprice();
}

void ServiceCostsWindow::reprice()
{
    ServiceState& st = RunServiceState();
    store::ProjectRecord& wk = store::Wk();
    const QString& currency = costing::CurrencySymbol();
    // Rows, prices and the missing-data check are recomputed from the edit buffer;
    // FindMissingItems has to run before ShowMissingItems reads its result, and applyUnits runs
    // last so it can hide what applyRows showed.
    applyRows(LaborRowsFor(wk.LaborSource, wk.LaborMethod));
    applyPrices(ComputeServicePrices(st, wk, EffectiveLaborSource(wk.LaborSource), currency));
    FindMissingItems(st, wk);
    applyMissing(ShowMissingItems(st, currency));
    applyUnits();
}

void ServiceCostsWindow::applyUnits()
{
    const store::ProjectRecord& wk = store::Wk();
    const LaborRows rows = LaborRowsFor(wk.LaborSource, wk.LaborMethod);
    const LabourMethodView v = LabourMethodViewOf(wk, store::Cat(), rows);
    OptUnits[v.fromUnits ? 2 : 1].setValue(true);
    for (int i = 1; i <= 2; ++i) {
        setBoxText(TxtPct[i], i == 1 ? v.managementText : v.engineeringText);
        TxtPct[i].setEnabled(v.percentsEnabled);
        LabPct[i].setEnabled(v.percentsEnabled);
    }
    // The view's own installation caption wins when it has one; otherwise the usual caption is
    // used.
    LabLabor[7].setText(v.installCaption ? *v.installCaption : InstallRowCaption(wk, costing::CurrencySymbol()));
    // The installation rate box shows only when both the row layout and the labour method allow
    // it.
    TxtLCost[7].setVisible(rows.InstallShown && v.rateShown);
    // This can only hide the hours row, never show it.
    if (rows.HoursShown && !v.hoursShown) showHoursRow(false);
    // An empty note leaves the one set by applyMissing.
    if (!v.note.isEmpty()) LabNote->setText(v.note);
}

void ServiceCostsWindow::applyRows(const LaborRows& rows)
{
    markSubcontractRow(rows.SubcontractRequired);
    showInstallRow(rows.InstallShown);
    showHoursRow(rows.HoursShown);
}

void ServiceCostsWindow::showInstallRow(bool on)
{
    // The whole installation row, including LabLCost7, is shown and hidden together; it is painted
    // yellow only when shown, and hiding keeps its colour.
    QWidget* row[] = {&LabLabor[7], &TxtLCost[7], &TxtLMark[7], &LabLPrice[7], LabLCost7};
    for (QWidget* w : row) {
        if (on) platform::SetBackColour(w, Yellow());
        w->setVisible(on);
    }
}

void ServiceCostsWindow::showHoursRow(bool on)
{
    if (on) {
        platform::SetBackColour(&LabLabor[8], Yellow());
        platform::SetForeColour(&LabLabor[8], Qt::black);
        platform::SetBackColour(&TxtLCost[8], Yellow());
    }
    LabLabor[8].setVisible(on);
    TxtLCost[8].setVisible(on);
}

void ServiceCostsWindow::markSubcontractRow(bool on)
{
    // A required subcontractor row turns yellow; otherwise its caption goes back to the form grey
    // and its box and price to white.
    const int r = store::LaborSubcontract;
    platform::SetBackColour(&LabLabor[r], on ? Yellow() : Grey());
    for (QWidget* w : {static_cast<QWidget*>(&TxtLCost[r]), static_cast<QWidget*>(&TxtLMark[r]),
                       static_cast<QWidget*>(&LabLPrice[r])})
        platform::SetBackColour(w, on ? Yellow() : QColor(255, 255, 255));
}

void ServiceCostsWindow::applyPrices(const ServicePriceTexts& t)
{
    for (int i = 1; i <= 6; ++i) LabLPrice[i].setText(t.LaborPrice[i]);
    // The installation cost and price change only when given, so a hidden row keeps its old
    // figures.
    if (t.InstCost) LabLCost7->setText(*t.InstCost);
    if (t.InstPrice) LabLPrice[7].setText(*t.InstPrice);
    for (int i = 1; i <= 9; ++i) LabSPrice[i].setText(t.OtherPrice[i]);
    LabSubLCost->setText(t.SubLaborCost);
    LabSubLPrice->setText(t.SubLaborPrice);
    LabSubSCost->setText(t.SubOtherCost);
    LabSubSPrice->setText(t.SubOtherPrice);
}

void ServiceCostsWindow::applyMissing(const MissingView& m)
{
    // The missing-data check alone decides whether Done is enabled, and its note replaces whatever
    // was shown.
    CmdDone->setEnabled(m.DoneEnabled);
    LabNote->setText(m.Note);
}

// ---------------------------------------------------------------------------
// Revert and the markup file

void ServiceCostsWindow::revertClick(int group)
{
    store::ProjectRecord& wk = store::Wk();
    ServiceState& st = RunServiceState();
    // Puts back the group's earlier line and overall markups, reprices, and then disables Revert
    // until that group is changed again.
    const RevertTexts r = RevertMarkup(st, wk, group);
    for (int i = 1; i <= r.LineCount; ++i)
        setBoxText(group == GroupLabor ? TxtLMark[i] : TxtSMark[i], r.Lines[i]);
    setBoxText(TxtMarkup[group], r.Overall);
    applyPrices(ComputeServicePrices(st, wk, wk.LaborSource, costing::CurrencySymbol()));
    CmdRevert[group].setEnabled(false);
}

void ServiceCostsWindow::saveMarkupsClick()
{
    // Writes the edit buffer's markups to the markup file under the data path; only a failure is
    // reported.
    if (const auto failure = WriteMarkupFile(store::Run().DataPath, store::Wk())) platform::Show(*failure);
}

void ServiceCostsWindow::getMarkupsClick()
{
    const GetMarkupsResult g =
        GetMarkups(RunServiceState(), store::Wk(), store::Run().DataPath, costing::CurrencySymbol());
    // A message means nothing was loaded and the boxes are left unchanged.
    if (g.message) {
        platform::Show(*g.message);
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        setBoxText(TxtMarkup[i], g.OverallText[i]);
        // Both Reverts are enabled so the loaded markups can be undone.
        CmdRevert[i].setEnabled(true);
    }
    for (int i = 1; i <= 7; ++i) setBoxText(TxtLMark[i], g.LaborMarkText[i]);
    for (int i = 1; i <= 9; ++i) setBoxText(TxtSMark[i], g.OtherMarkText[i]);
    applyPrices(g.Prices);
    applyMissing(g.Missing);
}

} // namespace costing
