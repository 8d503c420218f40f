/*
 * Runs one masking or paging array for a customer outside any saved project. The constructor
 * builds three customer boxes, numbered 1 to 3, and five buttons that share one note label.
 * onActivate either picks up this window's own hand-off when the designer comes back, or clears
 * the project and starts afresh. create stores the customer data, clears the project, sets up zone
 * 0 with any chosen plan, commits the edit buffer and hands zone 0 to the designer; print, done
 * and onUnload close the cycle without writing a file.
 */
#include "arrays/ui/single_array_window.h"

#include "arrays/ui/designer_link.h"

#include <QFileInfo>

#include "planfile/plan_file.h"
#include "floorplan/plan_view.h"
#include "floorplan/plan_window_rules.h"
#include "floorplan/ui/floor_plan_window.h"
#include "arrays/single_array_rules.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "platform/printer.h"
#include "plans/array_plans.h"
#include "store/clear_project.h"
#include "store/codes.h"
#include "store/store.h"
#include "units/units.h"

namespace arrays {


SingleArrayWindow::SingleArrayWindow(QWidget* parent) : platform::Form(parent)
{
    setWindowTitle("Simple Speaker Array");
    platform::SetBackColour(this, QColor(192, 192, 192));
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    setFont(bold);

    FramCustomer = platform::NewFrame(this, "Customer Data", {0, 0, 6435, 1515}, QColor(0, 0, 255),
                                      "These data will appear in any printout");
    const char* labels[3] = {"Customer Name", "Phone Number", "Project Description"};
    // Row k-1 of each table holds the four placement numbers of label k and box k, passed as they
    // stand to NewLabel and NewControl.
    const int labPlace[3][4] = {{360, 240, 1815, 315}, {600, 660, 1575, 315}, {60, 1020, 2115, 315}};
    const int boxPlace[3][4] = {{2280, 180, 4035, 360}, {2280, 600, 4035, 360}, {2280, 1020, 3975, 360}};
    // k runs from 1 to 3 to match the 1-based ControlArray, and each handler captures its own k.
    for (int k = 1; k <= 3; ++k) {
        const int* lp = labPlace[k - 1];
        auto* l = LabOne.set(k, platform::NewLabel(FramCustomer, labels[k - 1], {lp[0], lp[1], lp[2], lp[3]}));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int* bp = boxPlace[k - 1];
        auto* t = TxtOne.set(k, platform::NewControl<platform::TextBox>(FramCustomer, {bp[0], bp[1], bp[2], bp[3]}));
        t->setText(" ");
        t->GotFocus = [this, k] { LabNote->setText(CustomerPrompt(k)); };
        // Leaving a box writes it into the edit buffer at once, so the store holds what was typed
        // even before Create is pressed.
        t->LostFocus = [this, k] { storeBox(k); };
        t->KeyPress = [this, k](int& key) {
            // Only key 13 is handled; setting key to 0 consumes it so the box does nothing more
            // with it.
            if (key != 13) return;
            key = 0;
            // Box 1 leads to box 2 and box 2 to box 3; from box 3 the note changes and focus moves
            // to Create Masking Array.
            if (k < 3) {
                TxtOne[k + 1].setFocus();
            } else {
                LabNote->setText(CreateChoiceNote());
                CmdArray->setFocus();
            }
        };
        t->KeyDown = [this, k](int& key, int) {
            // Key 40 moves to the next box, wrapping from box 3 to box 1, and key 38 moves back,
            // wrapping from box 1 to box 3; both are consumed.
            if (key == 40) {
                key = 0;
                TxtOne[k == 3 ? 1 : k + 1].setFocus();
            } else if (key == 38) {
                key = 0;
                TxtOne[k == 1 ? 3 : k - 1].setFocus();
            }
        };
    }
    auto button = [this](const QString& text, const QString& tip, int l, int t, int w, int h) {
        auto* b = platform::NewButton(this, text, {l, t, w, h}, tip);
        return b;
    };
    CmdArray = button("Create Masking Array", "Create a masking speaker array", 60, 1560, 1815, 615);
    CmdArrayPage = button("Create Paging Array", "Create a paging speaker Array", 1920, 1560, 1755, 615);
    CmdPrt = button("Print Array", "Print the speaker array", 3720, 1680, 1575, 375);
    CmdDone = button("Done", "Exit without saving any data.", 5340, 1680, 1035, 375);
    CmdPlan = button(QStringLiteral("Floor Plan\u2026"), "The architect's plan to lay the array on", 60, 3000, 2655, 375);
    LabNote = platform::NewControl<platform::NoteLabel>(this, {60, 2220, 6555, 735});
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);
    LabNote->setWordWrap(true);
    LabNote->setFrameShape(QFrame::Box);
    LabNote->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));  // the two-line note fits

    QFont title(QStringLiteral("MS Sans Serif"), 10);
    title.setBold(true);
    FramCustomer->setFont(title);
    // The frame takes the 10-point title font for its caption, and each child is set back to the
    // 8-point bold font with black labels, so only the caption is larger.
    for (QWidget* w : FramCustomer->findChildren<QWidget*>()) {
        w->setFont(bold);
        if (qobject_cast<QLabel*>(w)) platform::SetForeColour(w, Qt::black);
    }

    CmdArray->Click = [this] { create(false); };
    CmdArrayPage->Click = [this] { create(true); };
    CmdPrt->Click = [this] { print(); };
    CmdDone->Click = [this] { done(); };
    CmdPlan->Click = [this] { planClick(); };
}

void SingleArrayWindow::onActivate()
{
    // The main window stays disabled while this window is active; onUnload releases it.
    DisableMainWindow();
    // The edit buffer is refreshed from the project before the hand-off state is read.
    store::CopyToEditBuffer();
    auto& h = store::St().Handoff;
    // Only this window's own hand-off comes back here. One that another
    // window left open (the zoning window leaves its own open after it
    // closes) is dropped, and the window starts afresh.
    if (ResumePending() && h.ArrayCaller != store::CallerSingleArray) ResumeDone();
    // On a resume, the speaker count of zone CurZone decides whether Print is allowed. ResumeDone
    // clears the pending state, so the next activation starts afresh.
    if (ResumePending()) {
        if (store::Wk().ZoneSpkrCount[h.CurZone] == 0) {
            CmdPrt->setEnabled(false);
            platform::Show("No speaker array has been created. Press CREATE ARRAY or DONE.", "Array Canceled");
        } else {
            CmdPrt->setEnabled(true);
            LabNote->setText("This array will NOT be saved.  Press PRINT ARRAY for a printout.");
        }
        ResumeDone();
        return;
    }
    // A fresh start shows each message from ClearProject, returns to the default unit system and
    // copies the cleared project into the edit buffer again, so the buffer matches it.
    for (const platform::Message& m : store::ClearProject(store::Run().DataPath)) platform::Show(m);
    units::StartInDefaultSystem();  // a new design, in the units of new projects
    store::CopyToEditBuffer();
    // The path and file name are emptied, so nothing refers back to an earlier project file.
    store::Run().ProjectPath.clear();
    store::Run().ProjectFileName.clear();
    if (platform::Form* main = platform::MainWindow()) main->setWindowTitle(SingleArrayMainCaption());
    // Print stays off until the designer returns a zone with speakers.
    CmdPrt->setEnabled(false);
    FramCustomer->setEnabled(true);
    CmdArray->setEnabled(true);
    CmdArrayPage->setEnabled(true);
    TxtOne[1].setFocus();
}

void SingleArrayWindow::storeBox(int k)
{
    // StoreCustomerItem returns the text it stored; the box is rewritten only when that differs
    // from what was typed.
    const QString v = StoreCustomerItem(store::Wk(), k, TxtOne[k].text());
    if (TxtOne[k].text() != v) TxtOne[k].setText(v);
}

void SingleArrayWindow::create(bool paging)
{
    // All three boxes are stored first, so the completeness check sees the current text; an
    // incomplete entry returns before anything is cleared.
    for (int k = 1; k <= 3; ++k) storeBox(k);
    if (!CustomerDataComplete(store::Wk())) {
        platform::Show("Complete customer data entry.", "DataEntry", platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    // After the project is cleared and the edit buffer copied from it again, the customer items
    // are stored once more, into the fresh buffer.
    for (const platform::Message& m : store::ClearProject(store::Run().DataPath)) platform::Show(m);
    units::StartInDefaultSystem();
    store::CopyToEditBuffer();
    for (int k = 1; k <= 3; ++k) StoreCustomerItem(store::Wk(), k, TxtOne[k].text());
    // Zone 0 is set up as a paging or a masking zone, according to which button was pressed.
    SetUpSingleZone(store::Wk(), paging);
    // The plan chosen goes with the array; its scale and the room are set in
    // the designer's Floor Plan window.
    if (!planPath_.isEmpty()) {
        QString why;
        // A plan file that fails to open only shows the reason; the array is still created,
        // without a plan.
        if (auto f = floorplan::OpenPlanFile(planPath_, &why)) floorplan::SetPlan(store::Wk(), floorplan::NewPlanRecord(*f, planPage_));
        else platform::Show(why, "Floor Plan", platform::Buttons::Ok, platform::Icon::Exclamation);
    }
    // The edit buffer is committed before zone 0 is handed over. The CallerSingleArray code is how
    // onActivate recognises its own resume.
    store::CommitEditBuffer();
    HandZoneOver(*this, 0, store::CallerSingleArray);
}

void SingleArrayWindow::print()
{
    // The printed legend uses a tap of 1; the zone keeps its own.
    const int mark = platform::PdfFilesWritten();
    for (const auto& m : plans::PrintSingleArray(platform::Prn())) platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

void SingleArrayWindow::planClick()
{
    // A cancelled choice returns and keeps the earlier plan. Only the path is kept, and create
    // opens the file again; a new plan starts at page 0.
    const std::shared_ptr<const floorplan::PlanFile> f = floorplan::ChoosePlanFile(QString());
    if (!f) return;
    planPath_ = f->Path();
    planPage_ = 0;
    LabNote->setText(floorplan::SingleArrayPlanNote(*f));
}

void SingleArrayWindow::done()
{
    // The designer is unloaded first, if it is loaded, so no hand-off is left open when this
    // window goes.
    if (platform::Form* designer = DesignerWindow(); designer && designer->IsLoaded()) designer->Unload();
    Unload();
}

void SingleArrayWindow::onUnload(bool&)
{
    // The single array is never saved: what it leaves in the project data
    // is nothing to offer a save for.
    store::St().ProjectChanged = false;
    // The caller slot is cleared only while it still names this window.
    if (CallerWindow(store::CallerSingleArray) == this) SetCallerWindow(store::CallerSingleArray, nullptr);
    ReleaseMainWindow();
}

void OpenSingleArrayWindow()
{
    // Shows the single shared instance of the window, centred at its fixed size.
    platform::ShowFormCentred(*platform::FormInstance<SingleArrayWindow>(), SingleArrayWindow::WidthTw,
                              SingleArrayWindow::HeightTw);
}

} // namespace arrays
