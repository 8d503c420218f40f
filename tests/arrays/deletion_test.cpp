// Deleting speakers: already deleted, the last speaker, the 121st deletion,
// line 5, stored deletions on a new layout and the readout.
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/deletion_rules.h"

using namespace arrays;
using array_test::Fixture;

namespace {

// A laid-out 30 x 20 room (6 speakers at x 4, 15, 26 and y 5, 15).
void SixSpeakers(Fixture& f)
{
    f.Spacing12(1);
    f.wk().SystemType = store::SysLarge;
    f.Room(1, store::ShapeRect, 30, 20);
    ASSERT_TRUE(f.LayOut(1).laidOut);
    f.state.ArraySpkrCount = f.wk().ZoneArraySpkrs[1];
}

} // namespace

TEST(Deletion, AppendsRefusesAlreadyDeletedAndTheLastSpeaker)
{
    Fixture f;
    SixSpeakers(f);
    auto& wk = f.wk();
    DeleteResult r = DeleteSpeakerAt(wk, f.cat, 1, 4.5f, 5.2f, f.state);
    EXPECT_EQ(r.outcome, DeleteOutcome::Deleted);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(wk.DelSpkrCount[1], 1);
    EXPECT_EQ(wk.DelSpkrX[1][1], 4.5f);
    EXPECT_EQ(wk.DelSpkrY[1][1], 5.2f);
    EXPECT_EQ(wk.ZoneArraySpkrs[1], 5);
    EXPECT_EQ(f.state.ArraySpkrCount, 5);
    EXPECT_EQ(f.state.DelSpkrNr, 1);
    EXPECT_EQ(r.line5, "The SP5 has been chosen. There are 5 masking speakers. Place them facing up, 6 to 8 inches "
                       "above the suspended ceiling.");

    // Within 2 ft along both axes: already deleted; 2 ft away along one axis: a new one.
    r = DeleteSpeakerAt(wk, f.cat, 1, 3.0f, 6.0f, f.state);
    EXPECT_EQ(r.outcome, DeleteOutcome::AlreadyDeleted);
    ASSERT_TRUE(r.message);
    EXPECT_EQ(r.message->text, "This speaker has already been deleted.");
    EXPECT_EQ(r.message->title, "Deletion Error");
    EXPECT_EQ(r.message->icon, platform::Icon::Information);
    EXPECT_EQ(wk.ZoneArraySpkrs[1], 5);
    EXPECT_FALSE(IsDeletedSpkr(wk, 1, 6.5f, 5.2f, 1));
    EXPECT_TRUE(IsDeletedSpkr(wk, 1, 6.49f, 5.2f, 1));

    wk.ZoneArraySpkrs[1] = 1;
    const store::ProjectRecord before = wk;
    r = DeleteSpeakerAt(wk, f.cat, 1, 26, 15, f.state);
    EXPECT_EQ(r.outcome, DeleteOutcome::LastSpeaker);
    EXPECT_EQ(r.message->text, "All speakers cannot be deleted from this array.");
    EXPECT_EQ(r.message->icon, platform::Icon::Critical);
    EXPECT_TRUE(before == wk);
    wk.ZoneArraySpkrs[1] = 2;
    EXPECT_EQ(DeleteSpeakerAt(wk, f.cat, 1, 26, 15, f.state).outcome, DeleteOutcome::Deleted);
}

TEST(Deletion, The121stIsRefusedAndNothingChanges)
{
    Fixture f;
    auto& wk = f.wk();
    wk.ZoneSpkrLocation[2] = store::LocUnderFloor;
    wk.ZoneArraySpkrs[2] = 500;
    f.state.ArraySpkrCount = 500;
    for (int k = 1; k <= 120; ++k)
        ASSERT_EQ(DeleteSpeakerAt(wk, f.cat, 2, float(k * 10), 5, f.state).outcome, DeleteOutcome::Deleted) << k;
    const store::ProjectRecord before = wk;
    const DeleteResult r = DeleteSpeakerAt(wk, f.cat, 2, 5000, 5, f.state);
    EXPECT_EQ(r.outcome, DeleteOutcome::ListFull);
    ASSERT_TRUE(r.message);
    EXPECT_EQ(r.message->title, "Deletion Error");
    EXPECT_TRUE(before == wk);
    EXPECT_EQ(f.state.ArraySpkrCount, 380);
}

TEST(Deletion, LineFiveTextsByLocationAndSystem)
{
    Fixture f;
    auto& wk = f.wk();
    wk.ZoneSpkrModel[1] = 9;
    struct Case { int16_t type, loc; const char* want; } cases[] = {
        {2, 1, "The RZ3465-28FW has been chosen. There are 23 masking speakers. Place them facing up, 6 to 8 inches above the suspended ceiling."},
        {6, 2, "The SP9 has been chosen. There are 23 masking speakers.  Place them facing up, at least 10 feet high and painted to match the ceiling. "},
        {3, 3, "The SP9 has been chosen. There are 23 masking speakers. Place them on the structural floor facing up. "},
        {6, 4, "The SP9 has been chosen. There are 23 paging speakers in the suspended ceiling."},
    };
    for (const auto& c : cases) {
        wk.SystemType = c.type;
        wk.ZoneSpkrLocation[1] = c.loc;
        EXPECT_EQ(DeletionLine5(wk, f.cat, 1, 23), c.want);
    }
    // one speaker left: the words of one
    wk.SystemType = 6;
    wk.ZoneSpkrLocation[1] = 1;
    EXPECT_EQ(DeletionLine5(wk, f.cat, 1, 1),
              "The SP9 has been chosen. There is 1 masking speaker. Place it facing up, 6 to 8 inches above the "
              "suspended ceiling.");
    wk.ZoneSpkrLocation[1] = 4;
    EXPECT_EQ(DeletionLine5(wk, f.cat, 1, 1), "The SP9 has been chosen. There is 1 paging speaker in the suspended ceiling.");
}

TEST(Deletion, StoredDeletionsCountOnlyOnSpeakersOfTheNewLayout)
{
    Fixture f;
    SixSpeakers(f);
    auto& wk = f.wk();
    wk.DelSpkrCount[1] = 4;
    wk.DelSpkrX[1][1] = 4.5f;  wk.DelSpkrY[1][1] = 5.5f;   // on the speaker at (4, 5)
    wk.DelSpkrX[1][2] = 4.2f;  wk.DelSpkrY[1][2] = 4.6f;   // the same speaker again: counts once
    wk.DelSpkrX[1][3] = 10;    wk.DelSpkrY[1][3] = 10;     // between speakers: counts nothing
    wk.DelSpkrX[1][4] = 27.4f; wk.DelSpkrY[1][4] = 13.6f;  // at the edge of (26, 15) on a coarse picture
    LayoutOutcome o = f.LayOut(1);
    f.state.ArraySpkrCount = wk.ZoneArraySpkrs[1];
    EXPECT_EQ(ApplyStoredDeletions(wk, 1, o.plan, f.state), 2);
    EXPECT_EQ(wk.ZoneArraySpkrs[1], 4);
    EXPECT_EQ(f.state.ArraySpkrCount, 4);
    // Only the two points that took a speaker off stay stored, in their order.
    EXPECT_EQ(f.state.DelSpkrNr, 2);
    EXPECT_EQ(wk.DelSpkrCount[1], 2);
    EXPECT_EQ(wk.DelSpkrX[1][1], 4.5f);
    EXPECT_EQ(wk.DelSpkrY[1][1], 5.5f);
    EXPECT_EQ(wk.DelSpkrX[1][2], 27.4f);
    EXPECT_EQ(wk.DelSpkrY[1][2], 13.6f);
    for (int k = 3; k <= 4; ++k) {
        EXPECT_EQ(wk.DelSpkrX[1][k], 0) << k;
        EXPECT_EQ(wk.DelSpkrY[1][k], 0) << k;
    }
    int marks = 0;
    for (const PlanItem& it : o.plan.items) marks += it.kind == PlanItemKind::DeletionMark;
    EXPECT_EQ(marks, 2);

    // After More Spkrs moved the speakers, the old points may miss them all,
    // and however many there are the array keeps one speaker.
    wk.DelSpkrCount[1] = 6;
    const float xs[] = {4, 15, 26}, ys[] = {5, 15};
    for (int k = 0; k < 6; ++k) {
        wk.DelSpkrX[1][k + 1] = xs[k % 3];
        wk.DelSpkrY[1][k + 1] = ys[k / 3];
    }
    o = f.LayOut(1);
    f.state.ArraySpkrCount = wk.ZoneArraySpkrs[1];
    EXPECT_EQ(ApplyStoredDeletions(wk, 1, o.plan, f.state), 5);
    EXPECT_EQ(wk.ZoneArraySpkrs[1], 1);
    EXPECT_EQ(wk.DelSpkrCount[1], 5);  // the point that would take the last speaker is dropped
    EXPECT_EQ(wk.DelSpkrX[1][6], 0);
}

// A stored point that misses every speaker of the new layout is dropped: it
// no longer refuses a click on the live speaker beside it, and it leaves its
// place in the list of 120 free.
TEST(Deletion, AStoredPointOnNoSpeakerNoLongerCounts)
{
    Fixture f;
    SixSpeakers(f);
    auto& wk = f.wk();
    wk.DelSpkrCount[1] = 1;
    wk.DelSpkrX[1][1] = 5.8f;  // 1.8 ft right of the speaker at (4, 5): not on it
    wk.DelSpkrY[1][1] = 5.0f;
    LayoutOutcome o = f.LayOut(1);
    f.state.ArraySpkrCount = wk.ZoneArraySpkrs[1];
    EXPECT_EQ(ApplyStoredDeletions(wk, 1, o.plan, f.state), 0);
    EXPECT_EQ(wk.ZoneArraySpkrs[1], 6);
    EXPECT_EQ(wk.DelSpkrCount[1], 0);
    EXPECT_EQ(f.state.DelSpkrNr, 0);
    EXPECT_FALSE(IsDeletedSpkr(wk, 1, 4.9f, 5.0f, f.state.SymbolScale));

    const DeleteResult r = DeleteSpeakerAt(wk, f.cat, 1, 4.9f, 5.0f, f.state);
    EXPECT_EQ(r.outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(wk.DelSpkrCount[1], 1);
    EXPECT_EQ(wk.DelSpkrX[1][1], 4.9f);
    EXPECT_EQ(wk.ZoneArraySpkrs[1], 5);
}

TEST(Deletion, ClearAndReadout)
{
    Fixture f;
    SixSpeakers(f);
    auto& wk = f.wk();
    DeleteSpeakerAt(wk, f.cat, 1, 4, 5, f.state);
    DeleteSpeakerAt(wk, f.cat, 1, 15, 5, f.state);
    ClearDeletions(wk, 1, f.state);
    EXPECT_EQ(wk.DelSpkrCount[1], 0);
    EXPECT_EQ(wk.DelSpkrX[1][1], 0);
    EXPECT_EQ(wk.DelSpkrY[1][2], 0);
    EXPECT_EQ(f.state.DelSpkrNr, 0);
    struct Case { float v; const char* want; } cases[] = {{12.4f, " 12"}, {12.5f, " 12"}, {13.5f, " 14"}, {0.4f, " 0"}, {0.5f, " 0"}};
    for (const auto& c : cases) EXPECT_EQ(PositionText(c.v), c.want) << c.v;
}
