// The Floor View's cable controls: points the runs pass, plenum regions and
// zones, undo and redo (costing/cable_edit.h decides, this applies).
#include "floorplan/ui/floor_view_window.h"

#include "costing/cable_drawing.h"
#include "costing/cable_edit.h"
#include "floorplan/plan_record.h"
#include "platform/ui/dialogs.h"
#include "store/project_write.h"
#include "store/store.h"

namespace floorplan {

namespace {

constexpr double ReachPixels = 6;       // how near a click must be to a run or a point
constexpr double PointHalfPixels = 4;   // a point's square, each side of it
const QColor RubberBand(200, 0, 160);

} // namespace

double FloorViewWindow::reach() const { return ReachPixels / (map_.scale > 0 ? map_.scale : 1.0); }

void FloorViewWindow::choose(Tool t, const QString& note)
{
    if (!file_) return;
    tool_ = t;
    LabNote->setText(note);
}

void FloorViewWindow::pictureDown(double x, double y)
{
    const QPointF at = map_.Unmap(QPointF(x, y));
    const Tool t = tool_;
    if (t != Tool::Region) tool_ = Tool::Pan;
    const store::ProjectRecord& prj = store::Prj();
    const costing::CableSettings before = costing::CableSettingsOf(prj);
    switch (t) {
    case Tool::Rack:
        placeRack(at);
        return;
    case Tool::AddPoint: {
        const costing::CableStep step = costing::AddCablePoint(prj, page_, pageRect(), at, reach());
        applyCable(step.changed, step.note, before, step.settings);
        return;
    }
    case Tool::RemovePoint: {
        const int k = costing::CablePointAt(before, page_, at, reach());
        const costing::CableStep step = costing::RemoveCablePoint(prj, k);
        applyCable(step.changed, step.note, before, step.settings);
        return;
    }
    case Tool::Zone: {
        const costing::CableStep step = costing::TogglePlenumZone(prj, ZoneAt(view_, at));
        applyCable(step.changed, step.note, before, step.settings);
        return;
    }
    case Tool::Region:
        regionFrom_ = regionTo_ = at;
        return;
    case Tool::Pan:
        break;
    }
    // a point of a run is dragged; elsewhere the plan pans
    movingPoint_ = costing::CablePointAt(before, page_, at, reach());
    if (movingPoint_ >= 0) {
        moveBefore_ = before;
        moveStored_ = costing::HasCableSection(prj);
        return;
    }
    dragFrom_ = QPointF(x, y);
}

void FloorViewWindow::pictureMove(double x, double y)
{
    const QPointF at = map_.Unmap(QPointF(x, y));
    if (regionFrom_) {
        regionTo_ = at;
        redraw();
        return;
    }
    if (movingPoint_ >= 0) {
        // the runs follow the point as it moves; the step is kept when it is let go
        const costing::CableStep step = costing::MoveCablePoint(store::Prj(), movingPoint_, pageRect(), at);
        if (!step.changed) return;
        costing::SetCableSettings(store::Prj(), step.settings, moveStored_);
        refreshView();
        LabNote->setText(step.note);
        return;
    }
    if (!dragFrom_) return;
    const QPointF to(x, y);
    map_ = PanBy(map_, to - *dragFrom_, view_.pageUnits, area());
    fitted_ = false;
    dragFrom_ = to;
    redraw();
}

void FloorViewWindow::pictureUp(double x, double y)
{
    const QPointF at = map_.Unmap(QPointF(x, y));
    dragFrom_.reset();
    if (regionFrom_) {
        const QRectF rect(*regionFrom_, at);
        regionFrom_.reset();
        regionTo_.reset();
        tool_ = Tool::Pan;
        const store::ProjectRecord& prj = store::Prj();
        const costing::CableSettings before = costing::CableSettingsOf(prj);
        costing::CableStep step = costing::MarkPlenumRect(prj, page_, pageRect(), rect, reach());
        if (!step.changed) {
            const int k = costing::PlenumRegionAt(before, page_, at);
            if (k >= 0) step = costing::UnmarkPlenumRegion(prj, k);
        }
        applyCable(step.changed, step.note, before, step.settings);
        return;
    }
    if (movingPoint_ >= 0) {
        const int k = movingPoint_;
        movingPoint_ = -1;
        // the settings as they were when the point was taken, then the whole
        // move as one step (its note against the length before the drag)
        const costing::CableSettings after = costing::CableSettingsOf(store::Prj());
        costing::SetCableSettings(store::Prj(), moveBefore_, moveStored_);
        if (after == moveBefore_ || std::size_t(k) >= after.waypoints.size()) return refreshView();
        const costing::CableStep step = costing::MoveCablePoint(store::Prj(), k, pageRect(), after.waypoints[std::size_t(k)].at);
        applyCable(step.changed, step.note, moveBefore_, step.settings);
    }
}

void FloorViewWindow::applyCable(bool changed, const QString& note, const costing::CableSettings& before,
                                 const costing::CableSettings& after)
{
    if (!note.isEmpty()) LabNote->setText(note);
    if (!changed) {
        redraw();
        return;
    }
    // through the one way into the project: a sold version starts its next revision
    (void)store::WriteProjectData([&](store::ProjectRecord& p) { costing::CommitCableStep(p, before, after); });
    refreshView();
    if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
}

void FloorViewWindow::undoCable(bool undo)
{
    const costing::CableHistory& h = costing::CableUndo();
    const bool kept = undo ? !h.undo.empty() : !h.redo.empty();
    bool done = false;
    (void)store::WriteProjectData([&](store::ProjectRecord& p) {
        done = undo ? costing::UndoCableStep(p) : costing::RedoCableStep(p);
    });
    LabNote->setText(done    ? (undo ? QStringLiteral("The last cable change is undone.")
                                     : QStringLiteral("The cable change is made again."))
                     : kept ? QStringLiteral("The cable settings were changed elsewhere since: the changes kept are "
                                             "forgotten.")
                            : QStringLiteral("There is no cable change to take back or make again."));
    refreshView();
    if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
}

void FloorViewWindow::refreshView()
{
    if (file_) {
        if (const std::optional<PlanRecord> plan = PlanOf(store::Prj()))
            view_ = BuildFloorView(store::Prj(), *plan, page_, file_->PageUnits(page_));
    }
    showCableButtons();
    redraw();
}

void FloorViewWindow::showCableButtons()
{
    CmdUndo->setEnabled(file_ && costing::CanUndoCable(store::Prj()));
    CmdRedo->setEnabled(file_ && costing::CanRedoCable(store::Prj()));
}

void FloorViewWindow::drawCableMarks()
{
    costing::DrawCableMarks(*PicFloor, costing::CableSettingsOf(store::Prj()), page_, PointHalfPixels,
                            [this](QPointF p) { return map_.Map(p); });
    if (regionFrom_ && regionTo_) {
        const QRectF r = QRectF(map_.Map(*regionFrom_), map_.Map(*regionTo_)).normalized();
        PicFloor->Box(r.left(), r.top(), r.right(), r.bottom(), RubberBand);
    }
}

void FloorViewWindow::keyPressEvent(QKeyEvent* e)
{
    const bool undo = e->matches(QKeySequence::Undo);
    const bool redo = e->matches(QKeySequence::Redo) || (e->key() == Qt::Key_Y && e->modifiers() == Qt::ControlModifier);
    if (undo || redo) {
        QPushButton* b = undo ? CmdUndo : CmdRedo;
        if (b->isEnabled()) b->click();
        e->accept();
        return;
    }
    platform::Form::keyPressEvent(e);
}

} // namespace floorplan
