/*
 * Adds the Floor Plan and Locate buttons to the designer and links the designer with the Floor
 * Plan window. planClick copies the host's callbacks into the window's caller, disables the
 * designer and opens the window. The caller's closing callback enables the designer again and sets
 * a mark that returning() reads once. show checks the project's plan file each time it runs, and
 * shows Locate with a note when the file is missing, changed or not a file.
 */
#include "arrays/ui/floor_plan_panel.h"

#include <QFileInfo>
#include <QTimer>

#include "floorplan/plan_record.h"
#include "floorplan/ui/floor_plan_window.h"
#include "store/store.h"

namespace arrays {

FloorPlanPanel::FloorPlanPanel(platform::Form* designer, Host host)
    : QObject(designer), designer_(designer), host_(std::move(host))
{
    CmdPlan = platform::NewButton(designer, QStringLiteral("Floor Plan\u2026"), {60, 8460, 1755, 365},
                                  "The architect's plan under this zone: its scale, the room's corners, the array's place");
    CmdLocate = platform::NewButton(designer, QStringLiteral("Locate\u2026"), {1800, 8460, 1755, 365},
                                    "Find the plan file that is missing or changed");
    CmdLocate->hide();
    CmdPlan->Click = [this] { planClick(); };
    CmdLocate->Click = [this] { locateClick(); };
}

void FloorPlanPanel::show(const ShownZone&)
{
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(store::Wk());
    // With no plan record the link stays default and lost is false, so Locate is hidden.
    const floorplan::PlanLinkState link = plan ? floorplan::CheckPlanLink(*plan) : floorplan::PlanLinkState{};
    const bool lost = plan && link.link != floorplan::PlanLink::Found;
    CmdLocate->setVisible(lost);
    if (lost) {
        // The note names the file; the whole story (its folder) is the button's tip.
        const QString name = QFileInfo(plan->path.isEmpty() ? plan->storedFile : plan->path).fileName();
        const QString why = link.link == floorplan::PlanLink::Missing ? QStringLiteral("is missing")
                            : link.link == floorplan::PlanLink::Changed
                                ? QStringLiteral("has changed ") + floorplan::PlanChangedSince(*plan)
                                : QStringLiteral("is not a file");
        host_.note(QStringLiteral("The floor plan \"%1\" %2; use Locate\u2026 to find it.").arg(name, why), true);
        CmdLocate->setToolTip(link.note);
    }
    host_.redraw();
}

bool FloorPlanPanel::returning()
{
    // Reading clears the mark, so a second call returns false until the window closes again.
    const bool was = returning_;
    returning_ = false;
    return was;
}

void FloorPlanPanel::locateClick()
{
    // When the plan is not found, the note, the button and the drawing stay as they were.
    if (!floorplan::LocateMissingPlan()) return;
    host_.note(QStringLiteral("The floor plan is found again."), false);
    CmdLocate->hide();
    host_.redraw();
}

void FloorPlanPanel::planClick()
{
    host_.hideHelp();
    floorplan::FloorPlanCaller c;
    c.zone = host_.zone();
    c.geometry = host_.geometry;
    c.symbolFeet = host_.symbolFeet;
    c.canTakeRoom = host_.canTakeRoom;
    c.roomTaken = host_.roomTaken;
    c.outlineTaken = host_.outlineTaken;
    // Zones from Plan is offered only when zonesAllowed is set and returns true. Otherwise the
    // caller's zonesFromPlan stays empty.
    if (host_.zonesAllowed && host_.zonesAllowed()) c.zonesFromPlan = host_.zonesFromPlan;
    c.planChanged = host_.planChanged;
    c.closing = [this] {
        designer_->setEnabled(true);
        returning_ = true;
        // Should the designer not be the window activated next, the mark goes.
        QTimer::singleShot(0, this, [this] { returning_ = false; });
    };
    designer_->setEnabled(false);
    floorplan::OpenFloorPlanWindow(std::move(c));
}

} // namespace arrays
