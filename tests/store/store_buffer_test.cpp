#include <gtest/gtest.h>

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
