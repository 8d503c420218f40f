// The rules of Edit Zone and Duplicate Zone, and the designer's undo history.
#include <gtest/gtest.h>

#include "../store/project_fill.h"
#include "arrays/design_history.h"
#include "arrays/zone_edit.h"
#include "store/codes.h"
#include "store/project_layout.h"
#include "store/zone_fields.h"

namespace {

using namespace store::layout;

// A filled project whose zones 1 to 6 are in the zoning, channel 1 masking
// and channel 2 ceiling paging.
void ZonedProject()
{
    store::ResetStore();
    testfill::FillProject(store::St(), false);
    auto& p = store::Prj();
    p.ZoneCount = 6;
    p.ChanFunction[1] = 1;
    p.ChanFunction[2] = store::FuncCeilingPage;
    for (int z = 1; z <= 6; ++z) p.ZoneChan[z] = 1;
    p.ZoneChan[6] = 2;
    p.ZoneChan[5] = 0;
    p.ZoneSpkrLocation[4] = 0;
    p.ZoneSpkrLocation[3] = store::LocUnderFloor;
}

// Zone 2 copied onto zone 4: every stored field of the zone, walked from the
// field table, equals zone 2's but the target's place in the zoning and its
// count (array speakers plus the added ones); nothing else changes.
TEST(DuplicateZone, EveryStoredFieldOfTheZoneIsCopied)
{
    ZonedProject();
    auto& st = store::St();
    store::ProjectRecord old = store::Prj();
    arrays::DuplicateZone(store::Prj(), 2, 4, 3);
    int copied = 0;
    for (const Field& f : Fields()) {
        ForEachEntry(f, st, st.Prj, [&](const Ctx& c) {
            Value expected = GetEntry(f.ref, Ctx{st, old, c.i, c.k});
            if (store::IsZoneField(f) && c.i == 4 && !store::IsZonePlaceField(f)) {
                expected = GetEntry(f.ref, Ctx{st, old, 2, c.k});
                ++copied;
            }
            if (std::strcmp(f.name, "ZoneSpkrCount") == 0 && c.i == 4) expected = int16_t(old.ZoneArraySpkrs[2] + 3);
            EXPECT_EQ(GetEntry(f.ref, c), expected) << f.name << "(" << c.i << ", " << c.k << ")";
        });
    }
    EXPECT_GT(copied, 280);  // the deleted positions among them
    EXPECT_EQ(store::Prj().ZoneChan[4], old.ZoneChan[4]);
    EXPECT_EQ(store::Prj().ZoneDescriptor[4], old.ZoneDescriptor[4]);
}

TEST(DuplicateZone, TargetsRefusalsAndTheReplaceQuestion)
{
    ZonedProject();
    const auto& p = store::Prj();
    EXPECT_EQ(arrays::DuplicateTargets(p, 2, store::CallerZoning), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_TRUE(arrays::DuplicateTargets(p, 1, store::CallerSystemSize).empty());
    EXPECT_TRUE(arrays::DuplicateTargets(p, 0, store::CallerSingleArray).empty());
    const struct {
        int from, to;
        int16_t caller;
        bool refused;
    } cases[] = {
        {2, 4, store::CallerZoning, false},      {2, 5, store::CallerZoning, false},  // no channel yet
        {2, 2, store::CallerZoning, true},       {2, 7, store::CallerZoning, true},   // beyond ZoneCount
        {2, 0, store::CallerZoning, true},       {2, 31, store::CallerZoning, true},
        {2, 6, store::CallerZoning, true},       {6, 2, store::CallerZoning, true},   // paging and masking
        {2, 3, store::CallerSystemSize, true},   {0, 3, store::CallerZoning, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(arrays::DuplicateRefusal(p, c.from, c.to, c.caller).has_value(), c.refused);
    }
    const auto q = arrays::ReplaceQuestion(p, 2, 3);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->buttons, platform::Buttons::YesNo);
    EXPECT_EQ(q->text, "Zone 3 is designed already. Replace its design with a copy of zone 2?");
    EXPECT_FALSE(arrays::ReplaceQuestion(p, 2, 4).has_value());
}

TEST(EditZone, EntryTextsAndTheDroppedNote)
{
    store::ResetStore();
    auto& p = store::Prj();
    p.RoomLeng[2] = 120;
    p.RoomWidth[2] = 45;
    p.ExclLeng[2] = 12.5f;
    EXPECT_EQ(arrays::EditEntryText(p, 2, 1), "120");
    EXPECT_EQ(arrays::EditEntryText(p, 2, 2), "45");
    EXPECT_EQ(arrays::EditEntryText(p, 2, 3), "12.5");
    EXPECT_EQ(arrays::EditEntryText(p, 2, 4), "");
    EXPECT_EQ(arrays::EditEntryText(p, 2, 7), "");
    EXPECT_EQ(arrays::EditEntryText(p, 31, 1), "");
    EXPECT_FALSE(arrays::DroppedDeletionsNote(4, 4).has_value());
    EXPECT_FALSE(arrays::DroppedDeletionsNote(0, 0).has_value());
    EXPECT_EQ(arrays::DroppedDeletionsNote(4, 3)->text,
              "1 deleted speaker no longer falls on a speaker of the new array; its deletion was dropped. 3 deletions are kept.");
    EXPECT_TRUE(arrays::DroppedDeletionsNote(3, 1)->text.endsWith("were dropped. 1 deletion is kept."));
    EXPECT_EQ(arrays::DroppedDeletionsNote(5, 0)->text,
              "5 deleted speakers no longer fall on a speaker of the new array; their deletions were dropped. 0 deletions are kept.");
}

arrays::ZoneSnapshot Snap(int16_t added)
{
    arrays::ZoneSnapshot s;
    s.addedSpkrCount = added;
    return s;
}

TEST(DesignHistory, UndoRedoAndANewStepDropsTheRedo)
{
    arrays::DesignHistory h;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Undo(), nullptr);
    h.Start(Snap(0));
    EXPECT_FALSE(h.Record(Snap(0)));  // nothing changed: no step
    EXPECT_TRUE(h.Record(Snap(1)));
    EXPECT_TRUE(h.Record(Snap(2)));
    ASSERT_TRUE(h.CanUndo());
    EXPECT_EQ(h.Undo()->addedSpkrCount, 1);
    EXPECT_EQ(h.Undo()->addedSpkrCount, 0);
    EXPECT_EQ(h.Undo(), nullptr);  // the opened zone is the first state
    EXPECT_EQ(h.Redo()->addedSpkrCount, 1);
    EXPECT_TRUE(h.CanRedo());
    EXPECT_TRUE(h.Record(Snap(5)));  // the step undone is gone
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Size(), 3u);
    EXPECT_EQ(h.Undo()->addedSpkrCount, 1);
}

TEST(DesignHistory, TheOpenedZoneOutlastsTheLimit)
{
    arrays::DesignHistory h;
    h.Start(Snap(-1));
    for (int i = 0; i < int(arrays::DesignHistory::MaxSteps) + 50; ++i) h.Record(Snap(int16_t(i)));
    EXPECT_EQ(h.Size(), arrays::DesignHistory::MaxSteps + 1);
    const arrays::ZoneSnapshot* s = nullptr;
    while (h.CanUndo()) s = h.Undo();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->addedSpkrCount, -1);
}

TEST(DesignHistory, SnapshotsRestoreTheZoneTheRecordedChoiceAndTheDensity)
{
    store::ResetStore();
    testfill::FillProject(store::St(), false);
    auto& wk = store::Wk();
    wk = store::Prj();
    arrays::ModuleState module;
    arrays::DesignState s;
    s.module = &module;
    module.SpacingOffset = 1;
    s.AddedSpkrCount = 4;
    const store::ProjectRecord opened = wk;
    const arrays::ZoneSnapshot snap = arrays::TakeSnapshot(wk, store::Prj(), 3, s);
    wk.RoomLeng[3] += 10;
    wk.DelSpkrCount[3] = 2;
    wk.DelSpkrX[3][120] = 1;
    store::Prj().ZoneAddedSpkrs[3] = 9;
    module.SpacingOffset = -1;
    s.AddedSpkrCount = 0;
    arrays::RestoreSnapshot(wk, store::Prj(), 3, s, snap);
    EXPECT_TRUE(store::ZoneDifferences(wk, 3, opened, 3).empty());
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[3], opened.ZoneAddedSpkrs[3]);
    EXPECT_EQ(module.SpacingOffset, 1);
    EXPECT_EQ(s.AddedSpkrCount, 4);
    EXPECT_EQ(arrays::TakeSnapshot(wk, store::Prj(), 3, s), snap);
}

} // namespace
