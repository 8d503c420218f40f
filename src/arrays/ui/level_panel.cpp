#include "arrays/ui/level_panel.h"

#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "acoustics/level_map.h"
#include "acoustics/ui/level_window.h"
#include "plans/level_layer.h"
#include "platform/window_place.h"
#include "store/store.h"

namespace arrays {

LevelPanel::LevelPanel(platform::Form* designer, Host host)
    : QObject(designer), designer_(designer), host_(std::move(host))
{
    // below the results panel and the room picture, on the Floor Plan button's row
    CmdLevels = platform::NewButton(designer, QStringLiteral("Predicted Level"), {4080, 8460, 1815, 365},
                                    QStringLiteral("Show the predicted masking level over the plan"));
    CmdLevels->setCheckable(true);
    CmdLevels->Click = [this] { showLevels(CmdLevels->isChecked()); };
    // the designer hidden (Done, Cancel) takes the level window with it
    connect(designer, &platform::Form::hidden, this, [this] {
        if (Levels) Levels->hide();
    });
}

void LevelPanel::showLevels(bool on)
{
    shown_ = on;
    CmdLevels->setChecked(on);
    if (on && !Levels) {
        // a window of its own, which goes with the designer
        Levels = new acoustics::LevelWindow(designer_);
        Levels->Closed = [this] {
            if (shown_) showLevels(false);
        };
    }
    if (on) {
        place();
        Levels->show();
        Levels->raise();
        // again once shown: the window manager puts a window shown before
        // back where it was (the designer may have moved since, or be
        // another zone's)
        place();
    } else if (Levels && !Levels->isHidden()) {
        Levels->hide();
    }
    host_.redraw();
}

void LevelPanel::place()
{
    // beside the designer, never over it while the screen is wide enough for
    // both (the designer moves over when neither side has room), and never
    // over its plan
    QWidget* d = designer_;
    const QRect avail = d->screen() ? d->screen()->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QRect frame = d->frameGeometry();
    // framed as the designer is (the window manager may not have framed it yet)
    const QSize size = platform::FramedSize(Levels->size(), frame, d->geometry());
    // the plan it asks to point at is on the designer's right
    const platform::BesidePlaces p = platform::PlaceBeside(frame, size, avail, 8, platform::KeepInView::OwnerRight);
    if (p.owner != frame.topLeft()) d->move(p.owner);
    // Its client area is put where the designer's frame puts its own: the
    // frame then falls in place whether or not the window manager has
    // framed the window yet, and the position is passed on even when the
    // window believes it is there already.
    Levels->winId();
    if (QWindow* handle = Levels->windowHandle())
        handle->setPosition(p.other + (d->geometry().topLeft() - frame.topLeft()));
    else
        Levels->move(p.other);
}

PlanLayers LevelPanel::layers()
{
    PlanLayerRequest request;
    request.surface = PlanLayerRequest::Surface::Screen;
    request.pixels = host_.picture()->Image().size();
    const QPointer<platform::PictureBox> picture(host_.picture());
    request.ready = [picture, redraw = host_.redraw] {
        if (picture && picture->isVisible()) redraw();
    };
    if (shown_ && Levels) request.levels = PlanLayerRequest::Levels::Predicted;
    PlanLayers layers = ZonePlanLayers(store::Wk(), host_.zone(), request);
    made_ = layers.made;
    return layers;
}

void LevelPanel::apply()
{
    PlanLayers drawn;
    drawn.made = std::exchange(made_, {});
    if (!Levels) return;
    if (const std::shared_ptr<plans::LevelMapMade> made = plans::MadeLevelMap(drawn))
        Levels->ShowView(std::move(made->view), store::Wk(), host_.zone());
}

void LevelPanel::pointAt(double x, double y)
{
    if (!shown_ || !Levels) return;
    // the centre of the pixel under the pointer
    platform::PictureBox& pic = *host_.picture();
    const QPoint px = pic.PixelAt(x, y);
    const double cx = (x + pic.UserXOfPixel(px.x() + 1)) / 2, cy = (y + pic.UserYOfPixel(px.y() + 1)) / 2;
    Levels->ShowLevelAt(cx, cy);
}

} // namespace arrays
