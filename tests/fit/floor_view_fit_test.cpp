// The Floor View window over the large design with a floor plan: every text
// whole at the scale of the run (1, 1.5 and 2), after each page and with
// the note of a missing plan.
#include <QFile>
#include <QMenu>

#include "fit/fit_fixture.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_fixture.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/ui/floor_view_window.h"
#include "store/project_extension.h"
#include "store/session.h"
#include "store/store.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

namespace {

TEST_F(WindowsFit, FloorViewWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    const QString pdf = app + "/Level 2.pdf";
    ASSERT_TRUE(plan_test::WritePdf(pdf, 2));
    floorplan::RegisterPlanSection();
    floorplan::PlanRecord p;
    p.path = pdf;
    p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(pdf));
    p.sheetFeetPerInch = 8;
    p.feetPerUnit = floorplan::FeetPerUnit(8, 72);
    for (int z = 1; z <= store::MaxZones; ++z)
        if (store::Prj().RoomLeng[z] >= 1) p.zones[z] = floorplan::Placement{(z - 1) % 2, QPointF(72 * z, 144), 0};
    p.rack = floorplan::Placement{0, QPointF(900, 1000), 0};
    floorplan::SetPlan(store::Prj(), p);
    // the menus follow the project
    main()->ProgramStatus();
    ASSERT_TRUE(main()->Item("GoFloorView")->isEnabled());
    auto* w = openAnswering<floorplan::FloorViewWindow>("GoFloorView");
    ASSERT_TRUE(w);
    w->FinishTiles();
    ExpectTextsFit(w, "floor view, first page");
    ExpectOnScreen(w, w->CmdDone, "floor view");
    w->resize(w->minimumSize());
    user::ProcessEvents();
    ExpectOnScreen(w, w->CmdDone, "floor view at its least size");
    ExpectTextsFit(w, "floor view at its least size");
    w->CboPage->SetListIndex(1);
    user::ProcessEvents();
    ExpectTextsFit(w, "floor view, second page");
    user::Click(w->CmdRack);
    ExpectTextsFit(w, "floor view, placing the rack");
    user::Click(w->CmdDone);
    platform::ResetForms();

    // the plan file gone: the window says which
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    ASSERT_TRUE(QFile::remove(pdf));
    store::ResetSession();
    floorplan::SetPlan(store::Prj(), p);
    main()->ProgramStatus();
    auto* missing = openAnswering<floorplan::FloorViewWindow>("GoFloorView");
    ASSERT_TRUE(missing);
    ExpectTextsFit(missing, "floor view, plan missing");
    store::ext::UnregisterSection("PLAN");
}

}  // namespace
