// The Floor Plan window and the designer's plan buttons, every text whole:
// the window without a plan, with a PDF set's page chooser, with the scale
// set and the room taken, and the designer's note of a missing plan.
#include <QDir>
#include <QTemporaryDir>

#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "config/ui/zoning_window.h"
#include "fit/fit_fixture.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "floorplan/plan_fixture.h"
#include "store/project_extension.h"
#include "arrays/ui/floor_plan_panel.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

namespace {

TEST_F(WindowsFit, FloorPlanWindow)
{
    floorplan::RegisterPlanSection();
    struct Unregister {
        ~Unregister() { store::ext::UnregisterSection("PLAN"); }
    } unregister;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Reflected Ceiling Plan - Level 2 - Issued for Construction.pdf");
    ASSERT_TRUE(plan_test::WriteArchitecturalPdf(pdf, 12));
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* zoning = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(zoning);
    user::DoubleClick(&zoning->TxtNr[1]);
    user::ProcessEvents();
    auto* d = static_cast<arrays::SpkrArrayWindow*>(arrays::DesignerWindow());
    ASSERT_TRUE(d && d->isVisible());
    dlg.answer(platform::Answer::Yes, "Start a new design");
    user::Click(d->CmdNew);
    user::ProcessEvents();
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<floorplan::FloorPlanWindow>();
    ASSERT_TRUE(w && w->isVisible());
    ExpectTextsFit(w, "no plan");
    ExpectOnScreen(w, w->CmdClose, "floor plan");
    ExpectOnScreen(d, d->CmdDone->isVisible() ? d->CmdDone : d->CmdData, "designer");
    dlg.file(pdf);
    user::Click(w->CmdChoose);
    ASSERT_TRUE(w->FramPages->isVisible()) << w->LabNote->text().toStdString() << " | " << dlg.texts().join(" | ").toStdString();
    ExpectTextsFit(w, "page chooser");
    user::Click(w->CmdNextPages);
    ExpectTextsFit(w, "page chooser, second set");
    ASSERT_TRUE(user::ClickPictureAt(&w->PicThumb[3], 100, 100));
    testui::Replace(w->TxtSheet, "1/8 in = 1 ft");
    user::Click(w->CmdSheet);
    user::Click(w->CmdTakeRoom);
    for (QPointF p : {plan_test::RectTopLeft(), plan_test::RectBottomRight()})
        ASSERT_TRUE(user::ClickPictureAt(w->PicPlan, p.x() * 72, p.y() * 72));
    ExpectTextsFit(w, "scaled, room taken");
    // A floor's rooms taken, and the Zones from Plan panel.
    {
        floorplan::FoundRoom f;
        f.name = QStringLiteral("OPEN PLAN 2");
        f.corners = {{5, 5}, {25, 5}, {25, 15}, {5, 15}};
        const platform::Outcome<floorplan::TakenRoom> t =
            floorplan::TakeFoundRoom(f, floorplan::PlanOf(store::Wk())->feetPerUnit, w->Page());
        ASSERT_TRUE(t.ok());
        floorplan::RoomsTaken().rooms.assign(12, *t);
    }
    user::Click(w->CmdTakeRooms);
    ExpectTextsFit(w, "taking rooms");
    user::Click(w->CmdTakeRooms);
    ASSERT_TRUE(w->CmdZones->isVisible() && w->CmdZones->isEnabled());
    user::Click(w->CmdZones);
    ASSERT_TRUE(w->FramZones->isVisible());
    ExpectTextsFit(w, "zones from plan");
    user::Click(w->CmdCancelZones);
    floorplan::RoomsTaken().rooms.clear();
    // A length typed 10 % wrong: the note of the two scales.
    user::Click(w->CmdPoints);
    ASSERT_TRUE(user::ClickPictureAt(w->PicPlan, 144, 144));
    ASSERT_TRUE(user::ClickPictureAt(w->PicPlan, 1044, 144));
    testui::Replace(w->TxtLenFeet, "90");
    testui::Replace(w->TxtLenInches, "11");
    user::Click(w->CmdSetLength);
    ExpectTextsFit(w, "scales disagree");
    ExpectTextsFit(d, "designer behind the floor plan");
    user::Click(w->CmdClose);
    user::ProcessEvents();

    // The plan gone: the designer's note and Locate….
    std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(store::Wk());
    ASSERT_TRUE(plan);
    plan->path = dir.filePath("moved away/") + QFileInfo(pdf).fileName();
    user::Click(d->CmdCancel);
    user::ProcessEvents();
    floorplan::SetPlan(store::Prj(), plan);
    floorplan::SetPlan(store::Wk(), plan);  // the zoning window hands its edit buffer over
    user::DoubleClick(&zoning->TxtNr[1]);
    user::ProcessEvents();
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(d->FloorPlan->CmdLocate->isVisible());
    ExpectTextsFit(d, "plan missing");
    answerEverything();
    d->Unload();
    user::ProcessEvents();
}

}  // namespace
