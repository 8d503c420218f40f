#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The designer's Predicted Level panel: the "Predicted Level" button and the
// level window beside the designer, given the zone the designer shows and
// its room picture. While the view is shown the plan's screen layers ask for
// the level map (layers); once the plan is drawn, the map they made goes to
// the level window (apply, on the designer's panel contract,
// designer_panel.h); the window goes with the designer when it hides and
// comes back beside it when the button shows it again.
#include <QObject>
#include <functional>

#include <any>
#include <vector>

#include "arrays/plan_drawing.h"
#include "arrays/ui/designer_panel.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

namespace acoustics {
class LevelWindow;
}

namespace arrays {

// The panel belongs to the designer (its QObject parent).
class LevelPanel : public QObject, public DesignerPanel {
public:
    // What the panel asks of the designer.
    struct Host {
        std::function<int()> zone;
        std::function<void()> redraw;             // the plan drawn again
        std::function<platform::PictureBox*()> picture;  // the room picture
    };

    LevelPanel(platform::Form* designer, Host host);

    platform::CommandButton* CmdLevels;
    acoustics::LevelWindow* Levels = nullptr;  // made the first time the view is shown

    bool shown() const { return shown_; }
    // The zone's map comes with its plan drawn (apply): nothing to show
    // before.
    void show(const ShownZone&) override {}
    // The screen's layers of the zone: the architect's plan under everything
    // (drawn off the window's thread the first time, the plan drawn again
    // when it lands), and the level map while the view is shown.
    PlanLayers layers();
    // Apply: after the plan is drawn with the last layers, what they made
    // (the level map's view) goes to the level window, whose figures are
    // painted with it.
    void apply() override;
    // The view stays on or off from zone to zone as the user leaves it.
    void reset() override {}
    // The pointer over the picture at (x, y): the level of the pixel under it.
    void pointAt(double x, double y);

private:
    // The view on (the level window beside the designer) or off; the plan
    // is drawn again either way.
    void showLevels(bool on);
    void place();

    platform::Form* designer_;
    Host host_;
    bool shown_ = false;
    std::vector<std::any> made_;  // what the last layers made, for the level window
};

} // namespace arrays
