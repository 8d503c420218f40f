#include <gtest/gtest.h>

#include "project_fill.h"
#include "store/store.h"

using namespace store;

TEST(EditBuffer, CopyAndCommitKeepEntriesOutsideTheRanges)
{
    ResetStore();
    Prj().ChanFunction[0] = 7;
    Prj().ChanFunction[10] = 8;
    Prj().SpkrModelTotals[10] = 9;
    Prj().ChanFunction[3] = 2;
    Prj().DelSpkrX[0][120] = 1.5f;
    Wk().ChanFunction[0] = 1;
    Wk().ChanFunction[10] = 2;
    Wk().SpkrModelTotals[10] = 3;
    CopyToEditBuffer();
    EXPECT_EQ(Wk().ChanFunction[3], 2);
    EXPECT_EQ(Wk().DelSpkrX[0][120], 1.5f);
    EXPECT_EQ(Wk().ChanFunction[0], 1);
    EXPECT_EQ(Wk().ChanFunction[10], 2);
    EXPECT_EQ(Wk().SpkrModelTotals[10], 3);
    Wk().OwnerData[0] = "Firm";
    CommitEditBuffer();
    EXPECT_EQ(Prj().OwnerData[0], "Firm");
    EXPECT_EQ(Prj().ChanFunction[0], 7);
    EXPECT_EQ(Prj().ChanFunction[10], 8);
    EXPECT_EQ(Prj().SpkrModelTotals[10], 9);
}

TEST(EditBuffer, CancelLeavesProjectDataAndUntwinnedMembersAlone)
{
    ResetStore();
    St().ProjectStage = 3;
    St().ExportAllowed = true;
    Prj().DefTap = 2;
    CopyToEditBuffer();
    Wk().DefTap = 1;
    Wk().ZoneSpkrCount[5] = 40;
    // Cancel: the buffer is dropped, the next activation copies again.
    CopyToEditBuffer();
    EXPECT_EQ(Wk().DefTap, 2);
    EXPECT_EQ(Wk().ZoneSpkrCount[5], 0);
    EXPECT_EQ(St().ProjectStage, 3);
    EXPECT_TRUE(St().ExportAllowed);
}

TEST(EditBuffer, IndexOutsideTheBoundsThrows)
{
    ResetStore();
    EXPECT_THROW(Prj().ZoneTap[31], platform::SubscriptError);
    EXPECT_THROW(Prj().ClientData[0], platform::SubscriptError);
    EXPECT_THROW(Prj().DelSpkrX[1][0], platform::SubscriptError);
}

TEST(EditBuffer, CopyAndCommitMoveEveryTwinnedMemberAndNothingElse)
{
    ResetStore();
    testfill::FillProject(St(), false, 2);
    St().Wk = St().Prj;  // the buffer holds other values than the project data
    testfill::FillProject(St(), false, 1);
    const Store before = St();
    ASSERT_FALSE(before.Wk == before.Prj);

    CopyToEditBuffer();
    ProjectRecord expected = before.Prj;
    expected.ChanFunction[0] = before.Wk.ChanFunction[0];
    expected.ChanFunction[10] = before.Wk.ChanFunction[10];
    expected.SpkrModelTotals[10] = before.Wk.SpkrModelTotals[10];
    EXPECT_TRUE(Wk() == expected);
    EXPECT_TRUE(Prj() == before.Prj);

    // A commit with no edits changes nothing; an edit reaches the project data.
    CommitEditBuffer();
    EXPECT_TRUE(Prj() == before.Prj);
    Wk().DelSpkrY[0][1] = -7.5f;
    Wk().OwnerData[6] = "555-0199";
    Wk().DefTap = 10;
    CommitEditBuffer();
    EXPECT_EQ(Prj().DelSpkrY[0][1], -7.5f);
    EXPECT_EQ(Prj().OwnerData[6], "555-0199");
    EXPECT_EQ(Prj().DefTap, 10);

    // The members without a twin are not touched either way.
    EXPECT_EQ(St().ProjectStage, before.ProjectStage);
    EXPECT_EQ(St().ServCostsDone, before.ServCostsDone);
    EXPECT_EQ(St().ExportAllowed, before.ExportAllowed);
    EXPECT_EQ(St().NoDateWarning, before.NoDateWarning);
}
