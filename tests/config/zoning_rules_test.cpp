// Rules of the zoning window: entries, taps, counts, deleting zones, the
// incomplete-zone list and the change test.
#include <gtest/gtest.h>

#include "config/speaker_models.h"
#include "support/test_catalogue.h"
#include "config/zoning_rules.h"
#include "store/done_path.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace zoning_rules_test {

using namespace config::zoning;
using config::zoning::CountEntry;  // not config::size's, which size_rules_test brings in
using store::ProjectRecord;
using zoning_test::PutZone;
using zoning_test::ResetZoningStore;

namespace {

// Two channels: 1 masking, 2 horn paging, 3 not used (a count of 3).
void ThreeChannels(ProjectRecord& wk)
{
    // Channel 3 sits inside the count of 3 but has no use, so a test can reach the NotActivated
    // refusal instead of OutOfRange.
    wk.GenChanCt = 3;
    wk.ChanFunction[1] = store::FuncMaskingOnly;
    wk.ChanFunction[2] = store::FuncHornPage;
    wk.ChanFunction[3] = store::FuncNotUsed;
}

} // namespace

TEST(ZoningEntries, ChannelCountIsRoundedHalfToEven)
{
    struct Case { double typed; ChanCountEntry entry; int16_t n; } cases[] = {
        {0, ChanCountEntry::Missing, 0},   {0.4, ChanCountEntry::Missing, 0}, {2.5, ChanCountEntry::Accepted, 2},
        {3.5, ChanCountEntry::Accepted, 4}, {8.5, ChanCountEntry::Accepted, 8}, {8.6, ChanCountEntry::TooMany, 0},
        {9, ChanCountEntry::TooMany, 0},   {1e12, ChanCountEntry::TooMany, 0},
    };
    for (const auto& c : cases) {
        // n starts at -1, so the expected 0 on Missing and TooMany shows that the out value is
        // written on every outcome, not just on acceptance.
        int16_t n = -1;
        EXPECT_EQ(CheckChanCount(c.typed, n), c.entry) << c.typed;
        EXPECT_EQ(n, c.n) << c.typed;
    }
    EXPECT_EQ(ChanCountNote(ChanCountEntry::Missing), " Enter the number of generator channels needed.");
    EXPECT_EQ(ChanCountNote(ChanCountEntry::TooMany), "The maximum number of generator channels is 8.");
}

// Over four channels takes two generators: count 3 gives 1 and count 5 gives 2. Option 2 adds one
// scheduler per generator, option 1 adds none, and option 3 moves the generator to row 3.
TEST(ZoningEntries, GeneratorAndSchedulerQuantitiesFollowTheOptionAtTheCount)
{
    struct Case { int16_t option, count, genRow, genQty, schedQty; } cases[] = {
        {2, 3, 2, 1, 1}, {2, 5, 2, 2, 2}, {3, 8, 3, 2, 0}, {1, 4, 2, 1, 0}, {1, 5, 2, 2, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh store, so quantities from the previous case cannot carry
        // over.
        ResetZoningStore();
        ProjectRecord& wk = store::Wk();
        ChooseGenOption(wk, c.option);
        AcceptChanCount(wk, c.count);
        EXPECT_EQ(wk.GenRow, c.genRow);
        EXPECT_EQ(wk.GenQty, c.genQty);
        EXPECT_EQ(wk.SchedulerQty, c.schedQty);
        EXPECT_TRUE(store::St().ExportAllowed);
    }
    // Another option after the count changes the row at once, not the quantities.
    ProjectRecord& wk = store::Wk();
    ChooseGenOption(wk, 2);
    AcceptChanCount(wk, 5);
    ChooseGenOption(wk, 3);
    EXPECT_EQ(wk.GenRow, 3);
    EXPECT_EQ(wk.SchedulerQty, 2);
}

TEST(ZoningEntries, ChannelEntryIsJudgedAfterRounding)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    ThreeChannels(wk);
    // With a count of 2, typed 2.6 rounds to 3 and is OutOfRange. 1.6 and 2.5 both round to 2 and
    // are accepted. The very large entry is refused as well.
    wk.GenChanCt = 2;  // channel 3 lies beyond the count
    struct Case { double typed; ChannelEntry entry; int16_t a; } cases[] = {
        {0, ChannelEntry::Empty, 0},        {0.4, ChannelEntry::Empty, 0},         {1, ChannelEntry::Accepted, 1},
        {1.6, ChannelEntry::Accepted, 2},   {2.5, ChannelEntry::Accepted, 2},      {2.6, ChannelEntry::OutOfRange, 0},
        {3, ChannelEntry::OutOfRange, 0},   {99999999, ChannelEntry::OutOfRange, 0},
    };
    for (const auto& c : cases) {
        int16_t a = -1;
        EXPECT_EQ(CheckChannelEntry(wk, c.typed, a), c.entry) << c.typed;
        EXPECT_EQ(a, c.a) << c.typed;
    }
    // Once the count is 3, channel 3 is in range, but its function is FuncNotUsed, so it is judged
    // NotActivated. The note names the channel.
    wk.GenChanCt = 3;
    int16_t a = 0;
    EXPECT_EQ(CheckChannelEntry(wk, 3, a), ChannelEntry::NotActivated);
    EXPECT_EQ(ChannelRefusedNote(wk, ChannelEntry::NotActivated, a), "Generator channel 3 is not activated.");
    // FuncNone, a channel with no function chosen yet, is refused the same way as FuncNotUsed.
    wk.ChanFunction[3] = store::FuncNone;  // a channel still without a function is refused too
    EXPECT_EQ(CheckChannelEntry(wk, 3, a), ChannelEntry::NotActivated);
}

TEST(ZoningEntries, ChannelGivesTheFunctionDefaults)
{
    ResetZoningStore();
    // The masking and paging functions give tap 1 with model 5, except ceiling paging, which gives
    // model 7. Horn paging gives tap 10 with model 2.
    struct Case { int16_t function; int16_t tap, model; const char* name; } cases[] = {
        {store::FuncMaskingOnly, 1, 5, "Masking Only"}, {store::FuncMaskingPage, 1, 5, "Masking + Page"},
        {store::FuncPlenumPage, 1, 5, "Plenum Page"},   {store::FuncCeilingPage, 1, 7, "Ceiling Page"},
        {store::FuncHornPage, 10, 2, "Horn Page"},
    };
    for (const auto& c : cases) {
        ProjectRecord& wk = store::Wk();
        ZoneMemory memory;
        wk.GenChanCt = 1;
        wk.ChanFunction[1] = c.function;
        // Zone 4 is pre-set to tap 2 and model 9, so the expectations prove that the defaults
        // overwrite it. The model is also recorded in memory.PrevSpkrModel.
        wk.ZoneTap[4] = 2;
        wk.ZoneSpkrModel[4] = 9;
        const auto d = AssignZoneChannel(wk, memory, 4, 1);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(wk.ZoneChan[4], 1);
        EXPECT_EQ(wk.ZoneTap[4], c.tap);
        EXPECT_EQ(wk.ZoneSpkrModel[4], c.model);
        EXPECT_EQ(memory.PrevSpkrModel[4], c.model);
        EXPECT_EQ(wk.ZoneFunctionName[4], c.name);
    }
    // Functions with nothing to play on a zone have no defaults at all.
    EXPECT_FALSE(ChannelDefaults(store::FuncNotUsed).has_value());
    EXPECT_FALSE(ChannelDefaults(store::FuncNone).has_value());
}

TEST(ZoningEntries, TapEntryAllowsOneAndTwoWattsOnly)
{
    // The typed tap is rounded half to even. 1.5 and 2.5 both become 2, while 2.6 becomes 3 and is
    // refused like 10.
    struct Case { double typed; TapEntry entry; int16_t a; } cases[] = {
        {0, TapEntry::Empty, 0},     {0.4, TapEntry::Empty, 0},   {1, TapEntry::Accepted, 1}, {1.5, TapEntry::Accepted, 2},
        {2.5, TapEntry::Accepted, 2}, {2.6, TapEntry::Refused, 0}, {10, TapEntry::Refused, 0},
    };
    for (const auto& c : cases) {
        int16_t a = -1;
        // The second argument is the zone's current tap. With 1 there, only 1 and 2 pass.
        EXPECT_EQ(CheckTapEntry(c.typed, 1, a), c.entry) << c.typed;
        EXPECT_EQ(a, c.a) << c.typed;
    }
    // A horn zone's 10 W stays when its box is left as it is.
    int16_t a = 0;
    // 10 is accepted only while the zone already stands at 10; any other value outside 1 and 2,
    // such as 3, is still refused.
    EXPECT_EQ(CheckTapEntry(10, 10, a), TapEntry::Accepted);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(CheckTapEntry(3, 10, a), TapEntry::Refused);
}

TEST(ZoningEntries, RaisingTheTapCutsTheCountAndLoweringItGivesItBack)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    // The zone has 100 speakers at 1 W. memory.EnteredSpkrs keeps the 100 the user typed, which is
    // the value a later lowering of the tap restores.
    PutZone(wk, 1, 1, 1, 100);
    memory.EnteredSpkrs[1] = 100;
    memory.PrevZoneTap[1] = 1;

    // At 2 W the limit is 120 / 2 = 60, so 100 is cut to 60 and a message reports the cut.
    // PrevZoneTap follows the new tap.
    TapResult up = ApplyZoneTap(wk, memory, 1, 2);
    EXPECT_EQ(wk.ZoneTap[1], 2);
    EXPECT_EQ(wk.ZoneSpkrCount[1], 60);
    ASSERT_TRUE(up.message.has_value());
    EXPECT_EQ(up.message->text, "The number of speakers in Zone 1 were reduced due to a tap setting increase.");
    EXPECT_EQ(up.message->title, "Speaker Count Change");
    EXPECT_EQ(memory.PrevZoneTap[1], 2);

    // Lowering back to 1 W restores the 100 held in memory, with a message asking the user to
    // verify it.
    TapResult down = ApplyZoneTap(wk, memory, 1, 1);
    EXPECT_EQ(wk.ZoneSpkrCount[1], 100);
    ASSERT_TRUE(down.message.has_value());
    EXPECT_EQ(down.message->text, "The number of speakers in Zone 1 have reverted to previous values, verify correctness.");

    // A tap equal to the remembered one produces no message.
    TapResult same = ApplyZoneTap(wk, memory, 1, 1);
    EXPECT_FALSE(same.message.has_value());
}

TEST(ZoningEntries, CountsThatLeaveTheSixteenBitRangeAreRefused)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    // Counts are summed over all zones and must stay within a signed 16-bit total. 30000 + 2768 =
    // 32768 is too large, while 30000 + 2767 = 32767 is accepted.
    PutZone(wk, 1, 1, 1, 30000);
    int16_t b = 0;
    EXPECT_EQ(CheckCountEntry(wk, 2, 40000, b), CountEntry::TooLarge);
    EXPECT_EQ(CheckCountEntry(wk, 2, 2768, b), CountEntry::TooLarge);  // total 32768
    EXPECT_EQ(CheckCountEntry(wk, 2, 2767, b), CountEntry::Accepted);
    EXPECT_EQ(b, 2767);
    // This is accepted because zone 1's own 30000 is replaced, not added to.
    EXPECT_EQ(CheckCountEntry(wk, 1, 32767, b), CountEntry::Accepted);  // the zone's own count is replaced
    // 0.4 rounds to 0 and is refused as Zero. 150.5 rounds half to even to 150.
    EXPECT_EQ(CheckCountEntry(wk, 2, 0.4, b), CountEntry::Zero);
    EXPECT_EQ(CheckCountEntry(wk, 2, 150.5, b), CountEntry::Accepted);
    EXPECT_EQ(b, 150);
}

TEST(ZoningEntries, LimitsUseTheEffectiveTap)
{
    // The zone limit is 120 divided by the tap: 120 at 1 W, 60 at 2 W and 12 at 10 W.
    ResetZoningStore(/*defTap*/ 2);
    ProjectRecord& wk = store::Wk();
    PutZone(wk, 1, 1, 1, 150);
    PutZone(wk, 2, 1, 2, 61);
    PutZone(wk, 3, 2, 10, 13);
    // With tap 0, the default tap of 2 applies, so 61 is over that zone's limit of 60.
    PutZone(wk, 4, 1, 0, 61);   // tap 0 is judged by DefTap 2
    PutZone(wk, 5, 1, 1, 120);
    // The returned list names each zone that was cut. Zone 5's 120 equals its limit, so it is left
    // out.
    EXPECT_EQ(LimitZoneCounts(wk), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(wk.ZoneSpkrCount[1], 120);
    EXPECT_EQ(wk.ZoneSpkrCount[2], 60);
    EXPECT_EQ(wk.ZoneSpkrCount[3], 12);
    EXPECT_EQ(wk.ZoneSpkrCount[4], 60);
    EXPECT_EQ(wk.ZoneTap[4], 0);  // the tap itself is left alone
    EXPECT_EQ(wk.ZoneSpkrCount[5], 120);

    // The default tap is read from store::Prj(), not from the record under test. At 0, tap 1 is
    // used, so zone 4 allows 120 speakers, and its 60 speakers at 1 W load 60.
    store::Prj().DefTap = 0;  // no defaults at all: tap 1, never a division by zero
    EXPECT_EQ(ZoneMaxSpkrs(wk, 4), 120);
    EXPECT_EQ(ZoneLoad(wk, 4), 60);
}

TEST(ZoningEntries, OpeningKeepsSavedTapsAndGivesTapZeroTheDefault)
{
    ResetZoningStore(2);
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    PutZone(wk, 1, 1, 1, 100);
    PutZone(wk, 2, 2, 10, 12);  // horn zone
    PutZone(wk, 3, 1, 0, 50);
    // SettleZoneTaps keeps the saved taps of 1 and 10 and gives tap 0 the default. That includes
    // zone 30, which PutZone never filled.
    SettleZoneTaps(wk, memory);
    EXPECT_EQ(wk.ZoneTap[1], 1);
    EXPECT_EQ(wk.ZoneTap[2], 10);
    EXPECT_EQ(wk.ZoneTap[3], 2);
    EXPECT_EQ(wk.ZoneTap[30], 2);
    // Every remembered tap matches the settled one, so a later ApplyZoneTap on an unchanged zone
    // reports nothing.
    for (int z = 1; z <= 30; ++z) EXPECT_EQ(memory.PrevZoneTap[z], wk.ZoneTap[z]) << z;
    EXPECT_TRUE(LimitZoneCounts(wk).isEmpty());  // the horn zone keeps its 12 at 10 W

    // With no default tap at all, a zone ends at 1 W.
    ResetZoningStore(0);
    SettleZoneTaps(store::Wk(), memory);
    EXPECT_EQ(store::Wk().ZoneTap[1], 1);
}

namespace {

// Gives zone z of the record distinct values in every per-zone item.
void FillZoneItems(ProjectRecord& r, int z)
{
    // The values are derived from z, so a row that moved can be told apart. For example, zone 2
    // gets channel 3, tap 2, 20 speakers, model 3, SubCLengCount 25 and low profile on.
    const int v = z * 10;
    PutZone(r, z, static_cast<int16_t>(z % 3 + 1), z % 2 ? 1 : 2, static_cast<int16_t>(v), static_cast<int16_t>(z % 9 + 1));
    r.RoomShape[z] = static_cast<int16_t>(z % 8 + 1);
    r.RoomLeng[z] = v + 1;
    r.RoomWidth[z] = v + 2;
    r.ExclLeng[z] = v + 0.5f;
    r.CoreWidthPos[z] = v + 0.25f;
    r.ZoneArea[z] = v * 100;
    r.ZoneLowProfile[z] = z % 2 == 0;
    r.ZoneAmpChan[z] = static_cast<int16_t>(z);
    r.ZoneFunctionName[z] = QString("Function %1").arg(z);
    r.ZoneDescriptor[z] = QString(" Room %1 ").arg(z);
    r.ZoneHangHeight[z] = static_cast<int16_t>(v + 3);
    r.ZoneSpkrLocation[z] = static_cast<int16_t>(z % 4 + 1);
    r.SubALengCount[z] = v + 4;
    r.SubBWidthEnd[z] = v + 0.75f;
    r.SubCLengCount[z] = v + 5;
    r.SubDWidthSpacing[z] = v + 6;
    r.ZonePlenumDepth[z] = static_cast<int16_t>(z % 4 + 1);
    r.ZoneCeilMaterial[z] = static_cast<int16_t>(z % 5 + 1);
    r.ZoneBatts[z] = 1;
    r.ZoneAddedSpkrs[z] = static_cast<int16_t>(z);
    r.DelSpkrCount[z] = 2;
    r.DelSpkrX[z][1] = v + 0.1f;
    r.DelSpkrY[z][2] = v + 0.2f;
}

} // namespace

TEST(ZoningDelete, EveryItemOfTheZonesBelowMovesUpAndTheLastRowIsCleared)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    for (int z = 1; z <= 4; ++z) {
        FillZoneItems(wk, z);
        memory.EnteredSpkrs[z] = static_cast<int16_t>(z * 10);
        memory.PrevSpkrModel[z] = static_cast<int16_t>(z);
        memory.PrevZoneTap[z] = wk.ZoneTap[z];
    }
    // This copy is taken before the delete, so the expectations can compare each shifted row with
    // the row it came from.
    ProjectRecord expected = wk;
    // Deleting zone 2 of 4 moves zones 3 and 4 up to 2 and 3, in both the record and the memory.
    DeleteZone(wk, memory, 2);

    EXPECT_EQ(wk.ZoneCount, 3);
    for (int z : {2, 3}) {
        const int from = z + 1;
        EXPECT_EQ(wk.ZoneSpkrCount[z], expected.ZoneSpkrCount[from]);
        EXPECT_EQ(wk.ZoneChan[z], expected.ZoneChan[from]);
        EXPECT_EQ(wk.ZoneTap[z], expected.ZoneTap[from]);
        EXPECT_EQ(wk.ZoneSpkrModel[z], expected.ZoneSpkrModel[from]);
        EXPECT_EQ(wk.ZoneDescriptor[z], expected.ZoneDescriptor[from]);
        EXPECT_EQ(wk.ZoneLowProfile[z], expected.ZoneLowProfile[from]);
        EXPECT_EQ(wk.RoomShape[z], expected.RoomShape[from]);
        EXPECT_EQ(wk.RoomLeng[z], expected.RoomLeng[from]);
        EXPECT_EQ(wk.ExclLeng[z], expected.ExclLeng[from]);
        EXPECT_EQ(wk.SubALengCount[z], expected.SubALengCount[from]);
        EXPECT_EQ(wk.SubCLengCount[z], expected.SubCLengCount[from]);
        EXPECT_EQ(wk.SubDWidthSpacing[z], expected.SubDWidthSpacing[from]);
        EXPECT_EQ(wk.ZonePlenumDepth[z], expected.ZonePlenumDepth[from]);
        EXPECT_EQ(wk.ZoneCeilMaterial[z], expected.ZoneCeilMaterial[from]);
        EXPECT_EQ(wk.DelSpkrCount[z], expected.DelSpkrCount[from]);
        EXPECT_EQ(wk.DelSpkrX[z], expected.DelSpkrX[from]);
        EXPECT_EQ(wk.DelSpkrY[z], expected.DelSpkrY[from]);
        EXPECT_EQ(wk.ZoneSpkrLocation[z], expected.ZoneSpkrLocation[from]);
        // The memory moves with its zone: the new zone 2 holds zone 3's 30 entered speakers.
        EXPECT_EQ(memory.EnteredSpkrs[z], from * 10);
        EXPECT_EQ(memory.PrevSpkrModel[z], from);
        EXPECT_EQ(memory.PrevZoneTap[z], expected.ZoneTap[from]);
    }
    // Zone 1 untouched.
    EXPECT_EQ(wk.ZoneDescriptor[1], expected.ZoneDescriptor[1]);
    EXPECT_EQ(wk.SubCLengCount[1], expected.SubCLengCount[1]);

    // Row 4 holds nothing of any zone: only the default tap.
    EXPECT_EQ(wk.ZoneSpkrCount[4], 0);
    EXPECT_EQ(wk.ZoneChan[4], 0);
    // The emptied last row keeps only a tap, the default of 1 used by ResetZoningStore().
    EXPECT_EQ(wk.ZoneTap[4], 1);
    EXPECT_EQ(wk.ZoneSpkrModel[4], 0);
    EXPECT_EQ(wk.ZoneDescriptor[4], "");
    EXPECT_EQ(wk.ZoneFunctionName[4], "");
    EXPECT_FALSE(wk.ZoneLowProfile[4]);
    EXPECT_EQ(wk.RoomShape[4], 0);
    EXPECT_EQ(wk.RoomLeng[4], 0);
    EXPECT_EQ(wk.SubCLengCount[4], 0);
    EXPECT_EQ(wk.SubDWidthSpacing[4], 0);
    EXPECT_EQ(wk.ZonePlenumDepth[4], 0);
    EXPECT_EQ(wk.DelSpkrCount[4], 0);
    EXPECT_EQ(wk.DelSpkrX[4][1], 0.0f);
    EXPECT_EQ(wk.ZoneHangHeight[4], 0);
    EXPECT_EQ(memory.EnteredSpkrs[4], 0);
    EXPECT_EQ(memory.PrevSpkrModel[4], 0);
}

TEST(ZoningDelete, DeletingTheLastOrOnlyZone)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    FillZoneItems(wk, 1);
    FillZoneItems(wk, 2);
    // Deleting the last zone shortens the count without moving anything, so zone 1 keeps its 10
    // speakers.
    DeleteZone(wk, memory, 2);
    EXPECT_EQ(wk.ZoneCount, 1);
    EXPECT_EQ(wk.ZoneSpkrCount[1], 10);
    EXPECT_EQ(wk.ZoneSpkrCount[2], 0);
    EXPECT_EQ(wk.ZoneHangHeight[2], 0);
    EXPECT_FALSE(wk.ZoneLowProfile[2]);

    DeleteZone(wk, memory, 1);
    EXPECT_EQ(wk.ZoneCount, 0);
    EXPECT_EQ(wk.ZoneSpkrCount[1], 0);

    // With the zone count at 0, deleting is a no-op and leaves the count at 0.
    DeleteZone(wk, memory, 1);  // nothing in use: nothing happens
    EXPECT_EQ(wk.ZoneCount, 0);
}

TEST(ZoningDone, IncompleteZonesAreListed)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    // Five complete zones are set up. Then zone 2 loses its tap and zone 5 loses its channel.
    for (int z = 1; z <= 5; ++z) PutZone(wk, z, 1, 1, 10);
    wk.ZoneTap[2] = 0;
    wk.ZoneChan[5] = 0;
    wk.ZoneSpkrModel[3] = 0;  // the model is not looked at
    const IncompleteZones r = ListIncompleteZones(wk);
    EXPECT_TRUE(r.missing);
    // Each listed zone number is preceded by a space and followed by a comma when another comes
    // after it. The list goes into the message unchanged, hence the double space.
    EXPECT_EQ(r.list, " 2, 5");
    EXPECT_EQ(MissingDataMessage(r.list).text,
              "The following zones have incomplete data:  2, 5.\nComplete data entry, delete zone(s).Start over, or Cancel.");

    wk.ZoneTap[2] = 1;
    wk.ZoneChan[5] = 1;
    EXPECT_FALSE(ListIncompleteZones(wk).missing);
}

TEST(ZoningDone, DataChangedComparesTheZoningItems)
{
    ResetZoningStore();
    ProjectRecord base;
    base.GenOption = 1;
    base.AmpRow = 6;
    base.GenChanCt = 2;
    base.ChanFunction[1] = 1;
    base.ChanFunction[2] = 5;
    PutZone(base, 1, 1, 1, 20);
    PutZone(base, 2, 2, 10, 10, 2);
    ZoneMemory memory;
    // The remembered taps are copied from base, so the unchanged record compares equal.
    for (int z = 0; z <= 30; ++z) memory.PrevZoneTap[z] = base.ZoneTap[z];

    EXPECT_FALSE(ZoningDataChanged(base, base, memory));

    using Tweak = void (*)(ProjectRecord&, ZoneMemory&);
    // The changes detected include a generator option, an amplifier row, a channel function within
    // the count, the zone count, a model, and a name or room item even on zones past the count. A
    // tap that differs from memory counts too, as do a channel speaker count and a new total of 31
    // against 30.
    const Tweak changes[] = {
        [](ProjectRecord& w, ZoneMemory&) { w.GenOption = 2; },
        [](ProjectRecord& w, ZoneMemory&) { w.AmpRow = 7; },
        [](ProjectRecord& w, ZoneMemory&) { w.ChanFunction[2] = 4; },
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneCount = 1; },
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneSpkrModel[2] = 3; },
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneFunctionName[30] = "x"; },
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneDescriptor[1] = "Lobby"; },
        [](ProjectRecord& w, ZoneMemory&) { w.RoomLeng[3] = 40; },
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneTap[1] = 2; },
        [](ProjectRecord& w, ZoneMemory&) { w.AmpChanSpkrCount[1] = 5; },
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneSpkrCount[1] = 21; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        ProjectRecord wk = base;
        ZoneMemory m = memory;
        changes[i](wk, m);
        EXPECT_TRUE(ZoningDataChanged(wk, base, m)) << "change " << i;
    }
    // These are not changes: 20 + 10 moved to 15 + 15 keeps the total of 30. Channel 3 lies beyond
    // the count of 2, and the zone channel change here is not compared. The tap is judged against
    // memory.PrevZoneTap rather than base.
    const Tweak noChanges[] = {
        // a count moved between zones with the same total
        [](ProjectRecord& w, ZoneMemory&) { w.ZoneSpkrCount[1] = 15; w.ZoneSpkrCount[2] = 15; },
        // a channel beyond the buffer's count, a zone's channel
        [](ProjectRecord& w, ZoneMemory&) { w.ChanFunction[3] = 6; w.ZoneChan[1] = 2; },
        // a tap entered and remembered
        [](ProjectRecord& w, ZoneMemory& m) { w.ZoneTap[1] = 2; m.PrevZoneTap[1] = 2; },
    };
    for (size_t i = 0; i < std::size(noChanges); ++i) {
        ProjectRecord wk = base;
        ZoneMemory m = memory;
        noChanges[i](wk, m);
        EXPECT_FALSE(ZoningDataChanged(wk, base, m)) << "no change " << i;
    }
}

TEST(ZoningReset, ClearFunctionDataKeepsWhatIsNotZoning)
{
    ResetZoningStore(2);
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    for (int z = 1; z <= 3; ++z) FillZoneItems(wk, z);
    wk.GenOption = 3;
    wk.GenChanCt = 5;
    wk.ChanFunction[5] = 4;
    wk.SchedulerQty = 2;
    wk.RearSupportQty = 3;
    wk.SmallAmps = true;
    wk.SpkrModelTotals[5] = 40;
    memory.EnteredSpkrs[2] = 9;
    // ClearFunctionData resets the generator to option 1 on row 2 and the amplifier row to 6. It
    // empties the channels, zones and entered counts, and sets every tap to the default of 2.
    ClearFunctionData(wk, memory);

    EXPECT_EQ(wk.GenOption, 1);
    EXPECT_EQ(wk.GenRow, 2);
    EXPECT_EQ(wk.GenChanCt, 0);
    EXPECT_EQ(wk.ChanFunction[5], 0);
    EXPECT_EQ(wk.ZoneCount, 0);
    EXPECT_EQ(wk.AmpRow, 6);
    EXPECT_EQ(memory.EnteredSpkrs[2], 0);
    for (int z = 1; z <= 30; ++z) {
        EXPECT_EQ(wk.ZoneSpkrCount[z], 0);
        EXPECT_EQ(wk.ZoneChan[z], 0);
        EXPECT_EQ(wk.ZoneTap[z], 2);
        EXPECT_EQ(wk.RoomLeng[z], 0);
        EXPECT_EQ(wk.SubALengCount[z], 0);
        EXPECT_EQ(wk.ZoneDescriptor[z], "");
    }
    // Kept: sub-arrays C and D, low profile, conditions, equipment not named.
    EXPECT_EQ(wk.SubCLengCount[2], 25);
    EXPECT_TRUE(wk.ZoneLowProfile[2]);
    EXPECT_EQ(wk.ZonePlenumDepth[1], 2);
    EXPECT_EQ(wk.SchedulerQty, 2);
    EXPECT_EQ(wk.RearSupportQty, 3);
    EXPECT_TRUE(wk.SmallAmps);
    EXPECT_EQ(wk.SpkrModelTotals[5], 40);
}

TEST(ZoningReset, FreshDesign)
{
    ResetZoningStore();
    store::Prj().ChanSpkrCount[3] = 12;
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    // A fresh design starts with option 1, one generator on row 2, one amplifier on row 6, no
    // channels and 2 spare channels. It also clears the project's channel speaker counts and
    // allows export.
    SetUpFreshDesign(wk, store::Prj(), memory);
    EXPECT_EQ(wk.GenOption, 1);
    EXPECT_EQ(wk.GenRow, 2);
    EXPECT_EQ(wk.GenQty, 1);
    EXPECT_EQ(wk.AmpRow, 6);
    EXPECT_EQ(wk.AmpQty, 1);
    EXPECT_EQ(wk.GenChanCt, 0);
    EXPECT_EQ(wk.SpareChanCt, 2);
    EXPECT_EQ(store::Prj().ChanSpkrCount[3], 0);
    EXPECT_TRUE(store::St().ExportAllowed);
}

TEST(ZoningReset, RestartAndLoweredCount)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    wk.GenChanCt = 4;
    for (int c = 1; c <= 4; ++c) wk.ChanFunction[c] = store::FuncMaskingPage;
    PutZone(wk, 1, 1, 2, 10);
    PutZone(wk, 2, 3, 1, 10);
    PutZone(wk, 3, 4, 1, 10);
    wk.ZoneFunctionName[1] = "Masking + Page";

    // The copy keeps wk at four channels for the checks that follow.
    ProjectRecord copy = wk;
    // With the count lowered from 4 to 2, zones 2 and 3 sit on channels 3 and 4. They are returned
    // and lose their channel, while zone 1 on channel 1 stays.
    EXPECT_EQ(DropZonesAboveChannel(copy, 2, 4), (QList<int>{2, 3}));
    EXPECT_EQ(copy.ZoneChan[1], 1);
    EXPECT_EQ(copy.ZoneChan[2], 0);
    EXPECT_EQ(ZoneErrorMessage().title, "Zone Error");

    wk.ChanFunction[3] = store::FuncNone;
    wk.ChanFunction[4] = store::FuncNone;
    // Channels 3 and 4 now lack a function, so both are listed in the same spaced, comma-separated
    // form as the incomplete zones.
    EXPECT_EQ(MissingFunctionList(wk), " 3, 4");
    EXPECT_EQ(MissingFunctionMessage(MissingFunctionList(wk)).text,
              "Choose an audio function for generator channels  3, 4 or Cancel.");

    // The restart clears the count, every function, each zone's channel and function name, and
    // puts the tap back to 1.
    RestartChannels(wk, true);
    EXPECT_EQ(wk.GenChanCt, 0);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(wk.ChanFunction[c], 0);
    EXPECT_EQ(wk.ZoneChan[1], 0);
    EXPECT_EQ(wk.ZoneTap[1], 1);
    EXPECT_EQ(wk.ZoneFunctionName[1], "");
    EXPECT_EQ(wk.ZoneSpkrCount[1], 10);  // counts and models stay
    EXPECT_EQ(wk.ZoneSpkrModel[1], 5);
}

TEST(ZoningSpeakers, ListsByFunction)
{
    ResetZoningStore();
    // The masking-and-page list offers models in this catalogue order, not by model number.
    EXPECT_EQ(SpeakerRowsFor(store::FuncMaskingPage), (QList<int16_t>{5, 9, 1, 4, 6}));
    EXPECT_EQ(SpeakerListItems(store::Cat(), store::FuncCeilingPage), (QStringList{"SP7  Speaker 7", "SP8  Speaker 8"}));
    EXPECT_EQ(SpeakerListItems(store::Cat(), store::FuncHornPage), (QStringList{"SP2  Speaker 2", "SP3  Speaker 3"}));
    EXPECT_TRUE(SpeakerListItems(store::Cat(), store::FuncNotUsed).isEmpty());
    EXPECT_TRUE(SpeakerListItems(store::Cat(), store::FuncNone).isEmpty());
    // Model codes outside the catalogue give an empty code; in-range models give their code, such
    // as SP6.
    EXPECT_EQ(SpeakerModelCode(store::Cat(), 0), "");
    EXPECT_EQ(SpeakerModelCode(store::Cat(), 11), "");
    EXPECT_EQ(SpeakerModelCode(store::Cat(), 6), "SP6");

    // k is the index into the function's list. lp -1 marks a choice that carries no low-profile
    // value, as with ceiling and horn paging.
    struct Case { int16_t function; int k; int16_t model, tap; int lp; } cases[] = {
        {store::FuncMaskingOnly, 0, 5, 1, 0}, {store::FuncPlenumPage, 4, 6, 1, 1}, {store::FuncMaskingPage, 1, 9, 1, 0},
        {store::FuncCeilingPage, 1, 8, 1, -1}, {store::FuncHornPage, 1, 3, 10, -1},
    };
    for (const auto& c : cases) {
        const auto choice = ChooseSpeaker(c.function, c.k);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->model, c.model);
        EXPECT_EQ(choice->tap, c.tap);
        if (c.lp < 0) {
            EXPECT_FALSE(choice->lowProfile.has_value());
        }
        else EXPECT_EQ(*choice->lowProfile, c.lp == 1);
    }
    // Horn paging offers two models, so index 2 has no choice. FuncNotUsed has no list at all.
    EXPECT_FALSE(ChooseSpeaker(store::FuncHornPage, 2).has_value());
    EXPECT_FALSE(ChooseSpeaker(store::FuncNotUsed, 0).has_value());
}

TEST(ZoningSpeakers, HornChoiceCutsTheCount)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    PutZone(wk, 3, 1, 1, 50);
    // The first horn model sets the tap to 10. The 50 speakers are cut to the 10 W limit of 120 /
    // 10 = 12, with a message.
    const auto msg = ApplySpeakerChoice(wk, 3, *ChooseSpeaker(store::FuncHornPage, 0));
    EXPECT_EQ(wk.ZoneTap[3], 10);
    EXPECT_EQ(wk.ZoneSpkrCount[3], 12);
    ASSERT_TRUE(msg.has_value());
    EXPECT_EQ(msg->title, "Speaker Reduction");
    EXPECT_EQ(msg->text, "The number of speakers in Zone 3 has been reduced to avoid overloading the zone controls.   "
                         "Add zones if neceessary. ");
    // The count is already 12, within the limit, so choosing the second horn model gives no
    // message.
    EXPECT_FALSE(ApplySpeakerChoice(wk, 3, *ChooseSpeaker(store::FuncHornPage, 1)).has_value());
}

TEST(ZoningSpeakers, LowProfileBox)
{
    ResetZoningStore();
    ProjectRecord& wk = store::Wk();
    ZoneMemory memory;
    wk.GenChanCt = 2;
    wk.ChanFunction[1] = store::FuncMaskingOnly;
    wk.ChanFunction[2] = store::FuncCeilingPage;
    PutZone(wk, 1, 1, 1, 10, 9);
    memory.PrevSpkrModel[1] = 9;
    EXPECT_TRUE(LowProfileAllowed(wk, 1));
    // Ticking low profile on the masking zone turns its model 9 into model 6.
    EXPECT_EQ(ApplyLowProfile(wk, memory, 1, true), "A low profile speaker has been chosen for Zone 1.");
    EXPECT_EQ(wk.ZoneSpkrModel[1], 6);
    EXPECT_TRUE(wk.ZoneLowProfile[1]);
    EXPECT_EQ(ApplyLowProfile(wk, memory, 1, false), "A normal speaker has been chosen for Zone 1.");
    // Unticking gives model 5, not the 9 held in PrevSpkrModel.
    EXPECT_EQ(wk.ZoneSpkrModel[1], 5);  // ticking and unticking leaves the standard speaker
    EXPECT_FALSE(wk.ZoneLowProfile[1]);

    PutZone(wk, 2, 2, 1, 10, 7);
    // Only zones on a masking channel are allowed low profile here. Neither the ceiling-paging
    // zone nor a zone with no channel qualifies.
    EXPECT_FALSE(LowProfileAllowed(wk, 2));
    wk.ZoneChan[2] = 0;
    EXPECT_FALSE(LowProfileAllowed(wk, 2));

    // Moving between descriptors wraps around. Below the last of 3 is 1, and above the first is 3.
    EXPECT_EQ(DescriptorBelow(3, 3), 1);
    EXPECT_EQ(DescriptorAbove(1, 3), 3);
    EXPECT_EQ(DescriptorBelow(1, 3), 2);
}

TEST(ZoningTexts, QuestionsAndBoxes)
{
    // Zone numbers and limits are printed with a leading space, so the text reads "zone  5" and
    // "of  120".
    EXPECT_EQ(OverMaxQuestion(5, 120).text, "The number of speakers in zone  5 is over the recommended maximum of  120\n"
                                            ".  Press Yes to allow, No to set at maximum and add another zone.");
    EXPECT_EQ(OverMaxQuestion(5, 120).buttons, platform::Buttons::YesNo);
    EXPECT_EQ(RemoveZoneQuestion(7).text, "Do you wish to remove zone 7?");
    EXPECT_EQ(RemoveZoneQuestion(7).title, "Zone Reducton");
    // A blank name gives the plain note with only an Ok button. A file name turns it into a
    // question that names the file.
    EXPECT_EQ(store::SaveQuestion("").text, "You may save these data to a file with File/Save As.");
    EXPECT_EQ(store::SaveQuestion(" ").buttons, platform::Buttons::Ok);
    EXPECT_EQ(store::SaveQuestion("JOB.RCK").text, "Save results to JOB.RCK?");
    EXPECT_EQ(ExitQuestion().buttons, platform::Buttons::OkCancel);
}

// A system size change clears the generator row and quantities but keeps the
// option and channels; the next opening puts the generator back, and leaves a
// design with its generator alone.
TEST(ZoningRules, RestoreGenEquipmentAfterASizeChange)
{
    struct Case {
        int16_t option, chanCt, row, qty;
        int16_t wantRow, wantQty, wantSchedulers;
    };
    const Case cases[] = {
        {1, 3, 0, 0, 2, 1, 0},  // cleared by a size change
        {2, 6, 0, 0, 2, 2, 2},  // two generators, each with its scheduler
        {3, 8, 0, 0, 3, 2, 0},
        {1, 0, 0, 0, 2, 1, 0},  // no channel count yet: one generator, as a fresh design
        {2, 3, 2, 1, 2, 1, 7},  // generator in place: nothing touched
        {0, 3, 0, 0, 0, 0, 7},  // no large design
    };
    // SchedulerQty starts at 7 as a marker, so a case that must not be touched can be told apart.
    for (const Case& c : cases) {
        ProjectRecord wk;
        wk.GenOption = c.option;
        wk.GenChanCt = c.chanCt;
        wk.GenRow = c.row;
        wk.GenQty = c.qty;
        wk.SchedulerQty = 7;
        // Rows cleared by a size change have their schedulers at 0 as well, matching what such a
        // change leaves behind.
        if (c.row == 0 && c.option > 0) wk.SchedulerQty = 0;
        // With the generator row cleared, the quantities are rebuilt from the option and the
        // count. For example, option 2 with 6 channels gives 2 generators and 2 schedulers. A row
        // already in place, or option 0, leaves everything, the 7 schedulers included.
        RestoreGenEquipment(wk);
        EXPECT_EQ(wk.GenRow, c.wantRow) << c.option << " " << c.chanCt;
        EXPECT_EQ(wk.GenQty, c.wantQty) << c.option << " " << c.chanCt;
        EXPECT_EQ(wk.SchedulerQty, c.wantSchedulers) << c.option << " " << c.chanCt;
        EXPECT_EQ(wk.GenChanCt, c.chanCt);
    }
}

}  // namespace zoning_rules_test
