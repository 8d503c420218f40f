// The array designer's Predicted Level panel (level_panel.h): built with
// the designer's controls and given the zone and the room picture.
#include "arrays/ui/designer_window.h"

#include "arrays/ui/level_panel.h"

namespace arrays {

void SpkrArrayWindow::buildLevelControls()
{
    LevelPanel::Host host;
    host.zone = [this] { return Zone(); };
    host.redraw = [this] { drawPlan(); };
    host.picture = [this] { return PicRoom; };
    LevelView = new LevelPanel(this, std::move(host));
}

bool SpkrArrayWindow::LevelsShown() const { return LevelView->shown(); }

} // namespace arrays
