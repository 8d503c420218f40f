// The array designer's Predicted Level view: the colour map under the plan,
// redrawn with the plan (a deletion, a new spacing, an undo), and the level
// window beside the designer.
#include "arrays/ui/designer_window.h"

#include <QScreen>
#include <algorithm>

#include "acoustics/level_map.h"
#include "acoustics/ui/level_window.h"
#include "store/store.h"

namespace arrays {

namespace {
store::ProjectRecord& wk() { return store::Wk(); }
} // namespace

void SpkrArrayWindow::buildLevelControls()
{
    CmdLevels = new platform::CommandButton(QStringLiteral("Predicted Level"), this);
    // below the results panel, right of the duplicate list
    platform::PlaceTw(CmdLevels, 4080, 8100, 1815, 365);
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
        // beside the designer: on its right, or on its left when the
        // screen has no room there, and never off the screen
        const QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
        const int w = Levels->frameGeometry().width();
        int x = frameGeometry().right() + 8;
        if (x + w > avail.right()) x = frameGeometry().left() - w - 8;
        x = std::clamp(x, avail.left(), std::max(avail.left(), avail.right() - w));
        Levels->move(x, std::max(avail.top(), geometry().top()));
        Levels->show();
        Levels->raise();
    } else if (Levels && !Levels->isHidden()) {
        Levels->hide();
    }
    drawPlan();
}

PlanLayers SpkrArrayWindow::planLayers(std::optional<acoustics::LevelMapView>& view)
{
    PlanLayers layers = ZonePlanLayers(wk(), Zone());
    if (!levelsShown_ || !Levels) return layers;
    view = acoustics::LevelMapOf(acoustics::PredictMapLevels(wk(), Zone()));
    layers.under.push_back(acoustics::LevelMapLayer(*view));
    return layers;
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
    Levels->ShowLevelHere(acoustics::LevelHereText(Levels->View(), cx, cy));
}

} // namespace arrays
