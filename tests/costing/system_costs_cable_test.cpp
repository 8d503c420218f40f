// The System Costs window's equipment lists end with the cable of the runs
// from the layout by type, as the printed lists do; a zone marked as in a
// plenum shows its cable as plenum-rated there.
#include <gtest/gtest.h>

#include "cable_fixture.h"
#include "costing/cable_layout.h"
#include "costing/cable_runs.h"
#include "costing/cost_lists.h"
#include "costing/costing_fixture.h"
#include "costing/ui/system_costs_window.h"
#include "platform/ui/user_input.h"
#include "store/session.h"
#include "store/store.h"
#include "support/window_test.h"

namespace user = platform::user;

namespace {

class SystemCostsCable : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(costing_test::SmallDesignForTheCostsWindows(tmp.path()));
        // zone 1 with an array of 12 speakers, it and the rack on the plan
        testsupport::DesignRectZone(store::Prj(), 1, 40, 30, store::LocAboveCeiling);
        cable_test::Place(store::Prj(), 0.5, {{1, {0, QPointF(100, 100), 0}}}, QPointF(20, 300));
        store::St().ProjectStage = 6;
        store::St().ServCostsDone = true;
        store::ResetSession();
        mainWin.Load();
        platform::SetMainWindow(&mainWin);
        mainWin.show();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        store::ResetStore();
    }
    costing::SystemCostsWindow* open()
    {
        costing::EnableSystemCostsFrames(store::St().ServCostsDone);
        costing::OpenSystemCostsWindow();
        user::ProcessEvents();
        auto* w = platform::ExistingFormInstance<costing::SystemCostsWindow>();
        if (w) user::ActivateWindow(w);
        return w;
    }

    // Done: the window asks the user to save the data
    void done(costing::SystemCostsWindow* w)
    {
        dlg.answer(platform::Answer::Ok, "You may save these data to a file with File/Save As.");
        user::Click(w->CmdDone);
        user::ProcessEvents();
    }

    QTemporaryDir tmp;
    platform::Form mainWin;
};

TEST_F(SystemCostsCable, TheEquipmentListsEndWithTheCableByType)
{
    std::vector<costing::CableLine> lines = costing::CableLines(store::Prj());
    ASSERT_EQ(lines.size(), 1u);
    costing::SystemCostsWindow* w = open();
    ASSERT_TRUE(w);
    for (platform::CommandButton* b : {w->CmdCustMatList, w->CmdDistmatList}) {
        SCOPED_TRACE(b->text().toStdString());
        user::Click(b);
        const costing::ListColumns shown = w->Shown();
        const qsizetype at = shown.col[3].indexOf(lines[0].text);
        ASSERT_GE(at, 0) << shown.col[3].join('|').toStdString();
        EXPECT_EQ(shown.col[2].value(at), "CL2");
        EXPECT_TRUE(lines[0].text.startsWith("Cable, standard: ")) << lines[0].text.toStdString();
        // the other lists have no cable line
    }
    user::Click(w->CmdCustShort);
    EXPECT_LT(w->Shown().col[3].indexOf(lines[0].text), 0);
    done(w);

    // zone 1 in a plenum: its cable plenum-rated on the list
    costing::CableSettings s;
    s.plenumZones = {1};
    costing::SetCableSettings(store::Prj(), s);
    lines = costing::CableLines(store::Prj());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cable, "CL2P");
    w = open();
    ASSERT_TRUE(w);
    user::Click(w->CmdDistmatList);
    const costing::ListColumns shown = w->Shown();
    const qsizetype at = shown.col[3].indexOf(lines[0].text);
    ASSERT_GE(at, 0) << shown.col[3].join('|').toStdString();
    EXPECT_EQ(shown.col[2].value(at), "CL2P");
    EXPECT_TRUE(lines[0].text.startsWith("Cable, plenum-rated: ")) << lines[0].text.toStdString();
    done(w);
}

} // namespace
