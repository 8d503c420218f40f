#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The designer's floor plan panel: "Floor Plan…" opens the Floor Plan window
// for the zone the designer shows, whose room taken by clicking its corners
// goes back to the designer's dimension boxes (Host::roomTaken); the note
// and "Locate…" when the project's plan file is missing or changed (show,
// on the designer's panel contract, designer_panel.h).
// While the Floor Plan window is open the designer is disabled; when it
// closes, the designer's next activation keeps the zone as it is
// (returning).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "arrays/plan_geometry.h"
#include "arrays/ui/designer_panel.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace floorplan {
struct TakenRoom;
struct ZonesFromPlanChoice;
}

namespace arrays {

// The panel belongs to the designer (its QObject parent).
class FloorPlanPanel : public QObject, public DesignerPanel {
public:
    // What the panel asks of the designer.
    struct Host {
        std::function<int()> zone;
        std::function<PlanGeometry()> geometry;  // the plan the designer shows
        std::function<double()> symbolFeet;
        std::function<bool()> canTakeRoom;  // the dimension boxes take a room now
        std::function<bool(int16_t shape, const QStringList& boxTexts)> roomTaken;
        // a room found by a click inside it; the floor's rooms made zones
        // (offered while zonesAllowed says so)
        std::function<bool(const floorplan::TakenRoom&)> outlineTaken;
        std::function<bool()> zonesAllowed;
        std::function<bool(const floorplan::ZonesFromPlanChoice&)> zonesFromPlan;
        std::function<void()> planChanged;  // the plan's scale or the zone's place changed
        std::function<void()> redraw;       // the plan drawn again when it is shown
        // The note line: `fitted` shortens a long text to the line.
        std::function<void(const QString& text, bool fitted)> note;
        std::function<void()> hideHelp;
    };

    FloorPlanPanel(platform::Form* designer, Host host);

    platform::CommandButton* CmdPlan;
    platform::CommandButton* CmdLocate;

    // Show: the link to the plan file as it stands (Locate… and the note
    // when the file is missing or changed), then the plan drawn again.
    void show(const ShownZone& zone) override;
    // What the panel changes (the plan's scale, the room taken) goes to the
    // designer as the Floor Plan window does it: nothing is left to apply.
    void apply() override {}
    // The plan belongs to the project, not to the zone opened.
    void reset() override {}
    // Whether this activation of the designer is the Floor Plan window
    // closing (the mark is taken: asked once).
    bool returning();

private:
    void planClick();
    void locateClick();

    platform::Form* designer_;
    Host host_;
    bool returning_ = false;
};

} // namespace arrays
