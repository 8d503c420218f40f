// The array designer's Predicted Level view: the colour map under the plan,
// redrawn with the plan (a deletion, a new spacing, an undo), and the level
// window beside the designer.
#include "arrays/ui/designer_window.h"

#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "acoustics/level_map.h"
#include "acoustics/ui/level_window.h"
#include "plans/level_layer.h"
#include "platform/window_place.h"
#include "store/store.h"

namespace arrays {

namespace {
store::ProjectRecord& wk() { return store::Wk(); }
} // namespace

void SpkrArrayWindow::buildLevelControls()
{
    CmdLevels = new platform::CommandButton(QStringLiteral("Predicted Level"), this);
    // below the results panel and the room picture, on the Floor Plan button's row
    platform::PlaceTw(CmdLevels, 4080, 8460, 1815, 365);
    CmdLevels->setCheckable(true);
    CmdLevels->setToolTip(QStringLiteral("Show the predicted masking level over the plan"));
    CmdLevels->Click = [this] { levelsClick(); };
    // the designer hidden (Done, Cancel) takes the level window with it
    connect(this, &platform::Form::hidden, this, [this] {
        if (Levels) Levels->hide();
    });
}

void SpkrArrayWindow::levelsClick() { showLevels(CmdLevels->isChecked()); }

void SpkrArrayWindow::showLevels(bool on)
{
    levelsShown_ = on;
    CmdLevels->setChecked(on);
    if (on && !Levels) {
        // a window of its own, which goes with the designer
        Levels = new acoustics::LevelWindow(this);
        Levels->Closed = [this] {
            if (levelsShown_) showLevels(false);
        };
    }
    if (on) {
        placeLevels();
        Levels->show();
        Levels->raise();
        // again once shown: the window manager puts a window shown before
        // back where it was (the designer may have moved since, or be
        // another zone's)
        placeLevels();
    } else if (Levels && !Levels->isHidden()) {
        Levels->hide();
    }
    drawPlan();
}

void SpkrArrayWindow::placeLevels()
{
    // beside the designer, never over it while the screen is wide enough for
    // both (the designer moves over when neither side has room)
    const QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QRect frame = frameGeometry();
    // framed as the designer is (the window manager may not have framed it yet)
    const QSize size = platform::FramedSize(Levels->size(), frame, geometry());
    const platform::BesidePlaces p = platform::PlaceBeside(frame, size, avail, 8);
    if (p.owner != frame.topLeft()) move(p.owner);
    // Its client area is put where the designer's frame puts its own: the
    // frame then falls in place whether or not the window manager has
    // framed the window yet, and the position is passed on even when the
    // window believes it is there already.
    Levels->winId();
    if (QWindow* handle = Levels->windowHandle())
        handle->setPosition(p.other + (geometry().topLeft() - frame.topLeft()));
    else
        Levels->move(p.other);
}

PlanLayers SpkrArrayWindow::planLayers()
{
    // The screen's layers: the architect's plan of the room, greyed, under
    // everything else (drawn off the window's thread the first time, the
    // plan drawn again when it lands), and the level map while it is shown.
    PlanLayerRequest request;
    request.surface = PlanLayerRequest::Surface::Screen;
    request.pixels = PicRoom->Image().size();
    const QPointer<SpkrArrayWindow> self(this);
    request.ready = [self] {
        if (self && self->PicRoom->isVisible()) self->drawPlan();
    };
    if (levelsShown_ && Levels) request.levels = PlanLayerRequest::Levels::Predicted;
    return ZonePlanLayers(wk(), Zone(), request);
}

void SpkrArrayWindow::showMadeLevels(const PlanLayers& layers)
{
    // after the plan is drawn: the level window's figures are painted with it
    if (const std::shared_ptr<plans::LevelMapMade> made = plans::MadeLevelMap(layers))
        showLevelView(std::move(made->view));
}

void SpkrArrayWindow::showLevelView(acoustics::LevelMapView view)
{
    // after the plan is drawn: the level window's figures are painted with it
    if (Levels) Levels->ShowView(std::move(view), wk(), Zone());
}

void SpkrArrayWindow::showLevelHere(double x, double y)
{
    if (!Levels) return;
    // the centre of the pixel under the pointer
    const QPoint px = PicRoom->PixelAt(x, y);
    const double cx = (x + PicRoom->UserXOfPixel(px.x() + 1)) / 2, cy = (y + PicRoom->UserYOfPixel(px.y() + 1)) / 2;
    Levels->ShowLevelAt(cx, cy);
}

} // namespace arrays
