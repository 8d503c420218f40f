// Amplifier channels of the large system: capacity, estimate, standard and
// small-amplifier allocation.
#include <gtest/gtest.h>

#include <vector>

#include "config/amp_allocation.h"
#include "support/test_catalogue.h"

using namespace config::zoning;
using store::ProjectRecord;
using zoning_test::PutZone;
using zoning_test::ResetZoningStore;

namespace {

struct Zone {
    int16_t chan, tap, count, model;
};

// A buffer with genChans channels (all masking) and the zones in order.
ProjectRecord& Design(int16_t genChans, const std::vector<Zone>& zones, int16_t defTap = 1)
{
    ResetZoningStore(defTap);
    ProjectRecord& wk = store::Wk();
    wk.GenChanCt = genChans;
    for (int c = 1; c <= genChans; ++c) wk.ChanFunction[c] = store::FuncMaskingOnly;
    int z = 0;
    for (const Zone& zone : zones) PutZone(wk, ++z, zone.chan, zone.tap, zone.count, zone.model);
    return wk;
}

} // namespace

TEST(AmpCapacity, PowerTimesOnePointTwoHalved)
{
    struct Case { int16_t power, capacity; } cases[] = {{200, 120}, {100, 60}, {125, 75}, {0, 0}, {32767, 19660}};
    for (const auto& c : cases) EXPECT_EQ(ChannelCapacity(c.power), c.capacity) << c.power;
    ResetZoningStore(1, 250);
    EXPECT_EQ(LargeAmpPower(store::Cat()), 250);
}

TEST(AmpAllocation, ZonesArePackedIntoChannelsWithoutSplitting)
{
    struct Case {
        const char* name;
        int16_t capacity;
        int16_t genChans;
        std::vector<Zone> zones;
        int16_t defTap;
        int16_t channels, ampQty;
        std::vector<int16_t> zoneAmpChan;     // per zone
        std::vector<int16_t> ampChanSpkrs;    // amplifier channels 1..channels
        std::vector<int16_t> ampChanGen;      // amplifier channels 1..channels
    } cases[] = {
        {"50+50 | 30 | 100", 120, 1, {{1, 1, 50, 5}, {1, 1, 50, 5}, {1, 1, 30, 5}, {1, 1, 100, 5}}, 1,
         3, 2, {1, 1, 2, 3}, {100, 30, 100}, {1, 1, 1}},
        {"two channels of 10 W", 120, 2, {{1, 1, 10, 5}, {2, 1, 10, 5}}, 1,
         2, 1, {1, 2}, {10, 10}, {1, 2}},
        {"horn zones at 10 W", 120, 1, {{1, 10, 12, 2}, {1, 10, 11, 2}, {1, 10, 1, 2}}, 1,
         2, 1, {1, 2, 2}, {12, 12}, {1, 1}},
        {"a zone alone above C leaves the first channel empty", 120, 1, {{1, 1, 130, 5}, {1, 1, 10, 5}}, 1,
         3, 2, {2, 3}, {0, 130, 10}, {0, 1, 1}},
        {"tap 0 loads at DefTap", 120, 1, {{1, 0, 50, 5}, {1, 0, 20, 5}}, 2,
         2, 1, {1, 2}, {50, 20}, {1, 1}},
        {"channel without zones still opens one", 60, 3, {{1, 2, 30, 5}, {3, 1, 61, 5}}, 1,
         4, 2, {1, 4}, {30, 0, 0, 61}, {1, 0, 0, 3}},
        {"capacity 75", 75, 2, {{2, 1, 40, 5}, {1, 2, 20, 5}, {2, 1, 35, 5}, {2, 1, 1, 5}}, 1,
         3, 2, {2, 1, 2, 3}, {20, 75, 1}, {1, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectRecord& wk = Design(c.genChans, c.zones, c.defTap);
        const AllocResult r = AllocateAmpChannels(wk, c.capacity);
        ASSERT_EQ(r.outcome, AllocOutcome::Completed);
        EXPECT_FALSE(r.message.has_value());
        EXPECT_EQ(r.channels, c.channels);
        EXPECT_EQ(wk.AmpQty, c.ampQty);
        for (size_t z = 0; z < c.zoneAmpChan.size(); ++z) EXPECT_EQ(wk.ZoneAmpChan[int(z) + 1], c.zoneAmpChan[z]) << z + 1;
        for (size_t a = 0; a < c.ampChanSpkrs.size(); ++a) {
            EXPECT_EQ(wk.AmpChanSpkrCount[int(a) + 1], c.ampChanSpkrs[a]) << a + 1;
            EXPECT_EQ(wk.AmpChanGenChan[int(a) + 1], c.ampChanGen[a]) << a + 1;
        }
        EXPECT_EQ(wk.AmpChanSpkrCount[c.channels + 1], 0);
    }
}

TEST(AmpAllocation, TotalsZoneControlsAndPanels)
{
    ProjectRecord& wk = Design(2, {{1, 1, 10, 5}, {1, 1, 20, 9}, {2, 1, 5, 6}, {2, 1, 7, 5},
                                   {1, 1, 1, 1}, {2, 1, 2, 4}, {1, 1, 3, 5}});
    wk.AmpRow = 7;  // left by a design with small amplifiers
    wk.SmallAmps = true;
    wk.SpkrModelTotals[2] = 99;
    wk.ChanSpkrCount[5] = 44;
    ASSERT_EQ(AllocateAmpChannels(wk, 120).outcome, AllocOutcome::Completed);
    EXPECT_EQ(wk.AmpRow, 6);
    EXPECT_FALSE(wk.SmallAmps);
    EXPECT_EQ(wk.ChanSpkrCount[1], 34);
    EXPECT_EQ(wk.ChanSpkrCount[2], 14);
    EXPECT_EQ(wk.ChanSpkrCount[5], 0);
    EXPECT_EQ(wk.TotalSpkrs, 48);
    EXPECT_EQ(wk.SpkrModelTotals[5], 20);
    EXPECT_EQ(wk.SpkrModelTotals[9], 20);
    EXPECT_EQ(wk.SpkrModelTotals[6], 5);
    EXPECT_EQ(wk.SpkrModelTotals[1], 1);
    EXPECT_EQ(wk.SpkrModelTotals[4], 2);
    EXPECT_EQ(wk.SpkrModelTotals[2], 0);
    EXPECT_EQ(wk.ZoneCtrlCount, 7);
    EXPECT_EQ(wk.ZoneCtrlQty[1], 7);
    EXPECT_EQ(wk.ZoneCtrlUsed, 1);
    EXPECT_EQ(wk.ZonePanelQty, 2);

    // Done twice gives the same totals.
    ProjectRecord first = wk;
    ASSERT_EQ(AllocateAmpChannels(wk, 120).outcome, AllocOutcome::Completed);
    EXPECT_TRUE(wk == first);
}

TEST(AmpAllocation, TheEleventhChannelStopsAndNothingIsWritten)
{
    struct Case { const char* name; int16_t genChans; std::vector<Zone> zones; } cases[] = {
        // one generator channel splitting into 11
        {"split", 1, std::vector<Zone>(11, Zone{1, 1, 100, 5})},
        // 3 channels of 3 amplifier channels each, then two more generator
        // channels: the eleventh opens with generator channel 5
        {"generator channel", 5,
         {{1, 1, 100, 5}, {1, 1, 100, 5}, {1, 1, 100, 5}, {2, 1, 100, 5}, {2, 1, 100, 5}, {2, 1, 100, 5},
          {3, 1, 100, 5}, {3, 1, 100, 5}, {3, 1, 100, 5}, {4, 1, 1, 5}, {5, 1, 1, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectRecord& wk = Design(c.genChans, c.zones);
        wk.AmpQty = 3;
        wk.ZoneAmpChan[1] = 4;
        const ProjectRecord before = wk;
        const AllocResult r = AllocateAmpChannels(wk, 120);
        EXPECT_EQ(r.outcome, AllocOutcome::StoppedAtLimit);
        ASSERT_TRUE(r.message.has_value());
        EXPECT_EQ(r.message->title, "Smpliifier Errpr");
        EXPECT_EQ(r.message->text, "The number of amplifier channels exceeds the program limit of 10.  The system will "
                                   "have to be redesigned. ");
        EXPECT_EQ(r.message->icon, platform::Icon::Critical);
        EXPECT_TRUE(wk == before);
    }
    // Ten channels exactly still fit.
    ProjectRecord& wk = Design(1, std::vector<Zone>(10, Zone{1, 1, 100, 5}));
    const AllocResult r = AllocateAmpChannels(wk, 120);
    EXPECT_EQ(r.outcome, AllocOutcome::Completed);
    EXPECT_EQ(r.channels, 10);
    EXPECT_EQ(wk.AmpQty, 5);

    const Message q = ChannelLimitQuestion();
    EXPECT_EQ(q.title, "Amplifier Channel Error");
    EXPECT_EQ(q.text, "Then number of amplifier channels has exceeded the program limit of 10.  The system must be "
                      "re-designed. Do wish to start over?");
    EXPECT_EQ(q.buttons, platform::Buttons::YesNo);
}

TEST(AmpAllocation, TotalsBeyondSixteenBitsAreRefused)
{
    ProjectRecord& wk = Design(1, {{1, 1, 30000, 5}, {1, 1, 3000, 5}});
    const ProjectRecord before = wk;
    AllocResult r = AllocateAmpChannels(wk, 32000);
    EXPECT_EQ(r.outcome, AllocOutcome::StoppedForCorrection);
    ASSERT_TRUE(r.message.has_value());
    EXPECT_TRUE(wk == before);
    r = AllocateSmallAmps(wk);
    EXPECT_EQ(r.outcome, AllocOutcome::StoppedForCorrection);
    EXPECT_TRUE(wk == before);
}

TEST(AmpEstimate, ChannelWattsAgainstCapacity)
{
    ProjectRecord& wk = Design(2, {{1, 1, 100, 5}, {1, 2, 100, 5}, {2, 1, 100, 5}});
    ChannelTotals t = ComputeChannelTotals(wk);
    EXPECT_EQ(t.spkrs[1], 200);
    EXPECT_EQ(t.watts[1], 300);
    EXPECT_EQ(t.watts[2], 100);
    EXPECT_EQ(t.total, 300);
    AmpEstimate e = EstimateAmpChannels(wk, t, 120);
    EXPECT_EQ(e.channels, 4);
    EXPECT_FALSE(e.insufficient);

    // A new zone at tap 2 adds its watts before anything is committed.
    PutZone(wk, 4, 2, 2, 30);
    EXPECT_EQ(ComputeChannelTotals(wk).watts[2], 160);

    std::vector<Zone> eight;
    for (int16_t c = 1; c <= 8; ++c) eight.push_back({c, 2, 125, 5});
    ProjectRecord& big = Design(8, eight);
    e = EstimateAmpChannels(big, ComputeChannelTotals(big), 120);
    EXPECT_EQ(e.channels, 24);
    EXPECT_TRUE(e.insufficient);
    EXPECT_EQ(e.worstChannel, 1);
    EXPECT_EQ(e.worstCount, 3);
    EXPECT_EQ(InsufficientAmpTitle(), "Insufficient Amplifier Channels");
    EXPECT_EQ(InsufficientAmpText(8, e),
              "The 8 generator channels and the number of speakers assigned to each require more than 10 amplifier "
              "channels.  The program is limited to 10. Generator channel 1 uses 3 amplifier channels. Reduce the "
              "number of speakers in this channel, or delete this channel and design a second system with it.");

    // A later channel needing more wins; a tie keeps the first.
    ProjectRecord& two = Design(3, {{1, 1, 200, 5}, {2, 1, 100, 5}, {2, 1, 150, 5}, {3, 1, 300, 5}});
    e = EstimateAmpChannels(two, ComputeChannelTotals(two), 120);
    EXPECT_EQ(e.worstChannel, 2);
    EXPECT_EQ(e.worstCount, 3);
    EXPECT_EQ(e.channels, 3 + 1 + 2 + 2);

    // No capacity: one channel per generator channel, never a division by zero.
    EXPECT_EQ(EstimateAmpChannels(two, ComputeChannelTotals(two), 0).channels, 3);
}

TEST(SmallAmps, WhenTheyAreAllowed)
{
    struct Case { const char* name; int16_t genChans; std::vector<Zone> zones; bool allowed; } cases[] = {
        {"two channels, five zones of 72 W", 2, std::vector<Zone>(5, Zone{1, 2, 36, 5}), true},
        {"six zones", 2, std::vector<Zone>(6, Zone{1, 1, 10, 5}), false},
        {"a zone of 73 W", 2, {{1, 1, 73, 5}}, false},
        {"three channels", 3, {{1, 1, 10, 5}}, false},
        {"no zones", 1, {}, true},
        {"a horn zone of 70 W", 1, {{1, 10, 7, 2}}, true},
    };
    for (const auto& c : cases) {
        ProjectRecord& wk = Design(c.genChans, c.zones);
        EXPECT_EQ(SmallAmpsAllowed(wk), c.allowed) << c.name;
    }
    EXPECT_EQ(SmallAmpQuestion(true).text, "Do you wish to continue using the small amplifiers?.");
    EXPECT_EQ(SmallAmpQuestion(false).text, "The low number of channels and speakers permits use of small amplifiers "
                                            "to reduce cost.\n  Do you wish to use small amplifiers?");
    EXPECT_EQ(SmallAmpQuestion(false).title, "Low Power System");
}

TEST(SmallAmps, RowByTheLargestLoadAndOneAmplifierPerZone)
{
    struct Case { std::vector<Zone> zones; int16_t row; } cases[] = {
        {{{1, 1, 42, 5}, {2, 1, 10, 5}}, 1},
        {{{1, 1, 43, 5}}, 7},
        {{{1, 2, 36, 5}, {1, 1, 1, 5}}, 7},
        {{{1, 1, 80, 5}}, 4},
    };
    for (const auto& c : cases) {
        ProjectRecord& wk = Design(2, c.zones);
        wk.ZoneCtrlQty[1] = 4;
        wk.ZoneCtrlUsed = 1;
        wk.RearSupportQty = 2;
        wk.ZonePanelQty = 1;
        const AllocResult r = AllocateSmallAmps(wk);
        ASSERT_EQ(r.outcome, AllocOutcome::Completed);
        EXPECT_EQ(wk.AmpRow, c.row);
        EXPECT_EQ(wk.AmpQty, static_cast<int16_t>(c.zones.size()));
        EXPECT_TRUE(wk.SmallAmps);
        EXPECT_EQ(wk.ZoneCtrlCount, 0);
        EXPECT_EQ(wk.ZonePanelQty, 0);
        EXPECT_EQ(wk.ZoneCtrlQty[1], 0);
        EXPECT_EQ(wk.ZoneCtrlUsed, 0);
        EXPECT_EQ(wk.RearSupportQty, 0);
        for (size_t z = 0; z < c.zones.size(); ++z) {
            EXPECT_EQ(wk.ZoneAmpChan[int(z) + 1], int16_t(z + 1));
            EXPECT_EQ(wk.AmpChanGenChan[int(z) + 1], c.zones[z].chan);
        }
        EXPECT_EQ(wk.ChanSpkrCount[1], 0);
        EXPECT_EQ(wk.AmpChanSpkrCount[1], 0);
    }

    // Per-model totals the same after a second Done.
    ProjectRecord& wk = Design(2, {{1, 1, 10, 5}, {2, 1, 20, 9}, {1, 1, 5, 5}});
    AllocateSmallAmps(wk);
    EXPECT_EQ(wk.SpkrModelTotals[5], 15);
    EXPECT_EQ(wk.SpkrModelTotals[9], 20);
    EXPECT_EQ(wk.TotalSpkrs, 35);
    AllocateSmallAmps(wk);
    EXPECT_EQ(wk.SpkrModelTotals[5], 15);
    EXPECT_EQ(wk.TotalSpkrs, 35);
}

TEST(AmpQuestions, UnusedChannelsAndRearSupports)
{
    ProjectRecord& wk = Design(4, {{2, 1, 10, 5}, {4, 1, 10, 5}});
    EXPECT_EQ(UnusedGenChannels(wk), " 1, 3");
    auto q = UnusedChannelQuestion(wk, false);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->text, "The following generator channels are active but unused:  1, 3.  Do you wish to correct?");
    EXPECT_EQ(q->title, "Unused Choice");
    EXPECT_EQ(UnusedChannelQuestion(wk, true)->text,
              "The following generator channel is active but unused:  1, 3.  Do you wish to correct?");
    PutZone(wk, 3, 1, 1, 1);
    PutZone(wk, 4, 3, 1, 1);
    EXPECT_FALSE(UnusedChannelQuestion(wk, false).has_value());

    wk.AmpQty = 3;
    wk.RearSupportQty = 0;
    EXPECT_EQ(RearSupportQuestion(wk).title, "Rear Rack Supports");
    EXPECT_EQ(RearSupportQuestion(wk).text,
              "NV258 supports are recommended if the completed rack is to be transported. Do you wish to include them?");
    ApplyRearSupportAnswer(wk, true);
    EXPECT_EQ(wk.RearSupportQty, 3);
    EXPECT_EQ(RearSupportQuestion(wk).title, "Rear Rack Supports");
    EXPECT_EQ(RearSupportQuestion(wk).text,
              "Rear rack supports for the NV258 amplifiers have been included. Do you wish to keep them?");
    ApplyRearSupportAnswer(wk, false);
    EXPECT_EQ(wk.RearSupportQty, 0);
}
