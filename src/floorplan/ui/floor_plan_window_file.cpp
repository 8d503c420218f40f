// The Floor Plan window: the plan file chosen, found again when it is
// missing, its page chosen, and the plan removed.
#include "floorplan/ui/floor_plan_window.h"

#include <QFileInfo>
#include <QPointer>

#include "floorplan/open_plan.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_view.h"
#include "floorplan/plan_window_rules.h"
#include "floorplan/vector_rooms.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"
#include "units/units.h"

namespace floorplan {

namespace {
// True when the working store's project uses metric units; page names of a model file are built in
// those units.
bool metricPlanProject() { return units::ProjectSystem(store::Wk()) == units::System::Metric; }
}  // namespace

// Refills the page list from file_. The blocker keeps Clear, AddItem and SetListIndex from sending
// the list's signals while it is rebuilt. With no file the list stays empty, and the layers are
// not shown again.
void FloorPlanWindow::showFile()
{
    const QSignalBlocker block(ComboPage);
    ComboPage->Clear();
    if (!file_) return;
    // Each item carries its zero-based page index. Model files list their pages by name; other
    // files list them by number from 1, so index 0 shows "1".
    for (int k = 0; k < file_->PageCount(); ++k)
        ComboPage->AddItem(file_->Kind() == PlanKind::Model ? VectorPageName(*file_, k, metricPlanProject())
                                                            : QString::number(k + 1),
                           k);
    ComboPage->SetListIndex(page_);
    showLayers();
}

// Returns nullptr when the dialog is cancelled or the file won't open; on a failed open the reason
// is shown first. The reading callback runs before the open, so the caller can say what is being
// read during a slow read. A file that opens but leaves something out is still returned after its
// message.
std::shared_ptr<const PlanFile> ChoosePlanFile(const QString& startFolder,
                                               const std::function<void(const QString& path)>& reading)
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Choose the Floor Plan");
    req.startFolder = startFolder;
    req.filter = PlanFileFilter();
    const QString path = platform::Dlg().openFile(req);
    if (path.isEmpty()) return nullptr;
    if (reading) reading(path);
    QString why;
    std::shared_ptr<const PlanFile> f = OpenPlanFile(path, &why);
    if (!f) platform::Show(why, QStringLiteral("Floor Plan"), platform::Buttons::Ok, platform::Icon::Exclamation);
    else if (const std::optional<platform::Message> leftOut = LeftOutOfPlanMessage(*f)) platform::Show(*leftOut);
    return f;
}

void FloorPlanWindow::chooseClick()
{
    const std::optional<PlanRecord> old = PlanOf(store::Wk());
    // The dialog starts in the current plan's folder, or in the project's folder when there is no
    // plan.
    const QString start = old ? QFileInfo(old->path).absolutePath() : QFileInfo(store::Run().ProjectPath).absolutePath();
    const QString note = LabNote->text();
    // The read can take long enough for the window to close. The QPointer lets the callback and
    // the code after it find out.
    const QPointer<FloorPlanWindow> self(this);
    std::shared_ptr<const PlanFile> f = ChoosePlanFile(start, [self](const QString& path) {
        if (self) self->LabNote->setText(ReadingPlanNote(path));
    });
    if (!self) return;  // closed while the file was read
    LabNote->setText(note);  // read: the question below, or what was said before
    if (!f) return;
    // For the same plan, the record is left as it is. The file is only loaded when the window has
    // none yet, and a recorded page the file lacks falls back to page 0.
    if (old && IsTheProjectsPlan(*old, *f)) {
        // nothing to replace: the plan stays as it is set up
        LabNote->setText(SamePlanNote(*f));
        if (file_) return;
        file_ = f;
        if (!file_->HasPage(page_)) page_ = 0;
        showFile();
        fit();
        refresh();
        redraw();
        return;
    }
    if (old) {
        // Only a Yes goes on. No question at all also goes on; any other answer keeps the old
        // plan.
        if (const auto q = ReplacePlanQuestion(*old, *f); q && platform::Show(*q) != platform::Answer::Yes) return;
    }
    // The rooms taken on the plan before lie on a file no longer shown.
    if (old && (old->path != QFileInfo(f->Path()).absoluteFilePath() || old->sha256Hex != HexOf(f->Sha256())))
        RoomsTaken().rooms.clear();
    // A new plan starts on page 0 in Look mode, with no clicks or scale points. Its record is kept
    // before showFile and the later PlanOf read.
    file_ = f;
    page_ = 0;
    mode_ = Mode::Look;
    clicks_.clear();
    scalePoints_.clear();
    keep(NewPlanRecord(*file_, 0));
    showFile();
    fit();
    refresh();
    redraw();
    if (file_->Vector()) {
        const bool model = file_->Kind() == PlanKind::Model;
        // !(x > 0) also treats a NaN scale as unknown, so the drawing's units are asked for.
        if (!(PlanOf(store::Wk())->feetPerUnit > 0)) {
            LabNote->setText(DrawingUnitsQuestion().text);
            platform::Show(DrawingUnitsQuestion());
            ComboUnits->setFocus();
        } else {
            LabNote->setText(model ? QStringLiteral("The model is to scale. Choose the storey in the list; Click "
                                                    "Inside or Take Rooms takes its spaces.")
                                   : QStringLiteral("The drawing is to scale from its units. Check the layers of "
                                                    "rooms; Click Inside or Take Rooms takes their outlines."));
        }
    } else if (file_->PageCount() > 1) {
        // A raster file with several pages opens the page chooser at its first thumbnail.
        LabNote->setText(QStringLiteral("Choose the page of this zone's room."));
        showThumbs(0);
    } else {
        LabNote->setText(QStringLiteral("Set the plan's scale: click Two Points on a known dimension, or type the "
                                        "scale printed on the sheet."));
    }
}

// Returns true only after the located file opens and the record is stored. The name offered is the
// recorded path's file name, or the stored file's name when the path is empty.
bool LocateMissingPlan()
{
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan) return false;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Locate the Floor Plan");
    req.startFolder = QFileInfo(store::Run().ProjectPath).absolutePath();
    req.fileName = QFileInfo(plan->path.isEmpty() ? plan->storedFile : plan->path).fileName();
    req.filter = PlanFileFilter();
    const QString path = platform::Dlg().openFile(req);
    if (path.isEmpty()) return false;
    // The first try passes false. If it comes back with a question and the answer is Yes, it is
    // tried again with true.
    LocateResult r = LocatePlan(*plan, path, false);
    if (r.question) {
        if (platform::Show(*r.question) != platform::Answer::Yes) return false;
        r = LocatePlan(*plan, path, true);
    }
    if (r.error) {
        platform::Show(*r.error);
        return false;
    }
    QString why;
    // The file must open before SetPlan, so a failed open leaves the stored record as it was.
    if (!OpenedPlan(*plan, &why)) {
        platform::Show(why, QStringLiteral("Locate Floor Plan"), platform::Buttons::Ok, platform::Icon::Exclamation);
        return false;
    }
    SetPlan(store::Wk(), *plan);
    return true;
}

void FloorPlanWindow::locateClick()
{
    if (!LocateMissingPlan()) return;
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    // The file is reopened from the stored record. The current page is kept when the file has it.
    file_ = plan ? OpenedPlan(*plan) : nullptr;
    if (!file_) return;
    if (!file_->HasPage(page_)) page_ = 0;
    if (caller_.planChanged) caller_.planChanged();
    LabNote->setText(QStringLiteral("The plan is found again."));
    showFile();
    fit();
    refresh();
    redraw();
}

// Pages the file doesn't have are ignored. The page is saved in the record. Scale points are
// dropped because they were clicked on the page shown before.
void FloorPlanWindow::pageChosen(int page)
{
    if (!file_ || !file_->HasPage(page)) return;
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan) return;
    page_ = page;
    plan->page = page;
    scalePoints_.clear();
    keep(*plan);
    {
        const QSignalBlocker block(ComboPage);
        // Blocked so setting the index doesn't send the list's change signal again.
        ComboPage->SetListIndex(page);
    }
    mode_ = Mode::Look;
    clicks_.clear();
    fit();
    refresh();
    redraw();
    prepareRooms();
}

void FloorPlanWindow::removeClick()
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan) return;
    // Anything but Yes keeps the plan. Otherwise the record, file, clicks and scale points all go.
    if (platform::Show(RemovePlanQuestion(*plan)) != platform::Answer::Yes) return;
    SetPlan(store::Wk(), std::nullopt);
    if (caller_.planChanged) caller_.planChanged();
    file_.reset();
    clicks_.clear();
    scalePoints_.clear();
    mode_ = Mode::Look;
    showFile();
    refresh();
    redraw();
}

}  // namespace floorplan
