#pragma once
// Amplifier equipment of the large system: the speakers and watts per
// generator channel, the estimate of amplifier channels shown while the user
// works, and the allocation run by the zoning window's Done (standard
// amplifier channels of a fixed capacity, or one small amplifier per zone
// for a low-power design).
//
// The allocations work on their own values and write the edit buffer only
// when they complete: a stop (the limit of 10 amplifier channels, a total
// that no longer fits a 16-bit count) leaves the buffer as it was. The
// questions asked on the way (small amplifiers, generator channels without
// zones, rear supports) are returned as messages; the window asks them and
// calls on.
#include <QString>
#include <cstdint>
#include <optional>

#include "config/zoning_rules.h"
#include "platform/message.h"
#include "platform/vbarray.h"
#include "store/store.h"

namespace config::zoning {

using platform::Message;

constexpr int16_t ChansPerAmp = 2;
constexpr int16_t CtrlsPerPanel = 6;
constexpr int32_t SmallAmpMaxZoneWatts = 72;
constexpr int16_t SmallAmpMaxGenChans = 2;
constexpr int16_t SmallAmpMaxZones = 5;

// Watts of amplifier row 6 of the catalogue (0 when the row is missing).
int16_t LargeAmpPower(const store::ProductCatalogue& cat);

// Watts one amplifier channel may carry: Power x 1.2 (single precision),
// rounded half to even, halved with integer division.
int16_t ChannelCapacity(int16_t ampPower);

// Speakers and watts per generator channel 1 to GenChanCt over the zones in
// use, and the total speakers (32-bit sums).
struct ChannelTotals {
    platform::VArr<int32_t, 1, 8> spkrs;
    platform::VArr<int32_t, 1, 8> watts;
    int32_t total = 0;
};
ChannelTotals ComputeChannelTotals(const store::ProjectRecord& wk);

// The estimate: one amplifier channel per generator channel, more where a
// channel's watts pass the capacity; the channel needing most is remembered
// (the first one on a tie).
struct AmpEstimate {
    int32_t channels = 0;
    int16_t worstChannel = 0;
    int32_t worstCount = 0;
    bool insufficient = false;  // more than 10 amplifier channels
};
AmpEstimate EstimateAmpChannels(const store::ProjectRecord& wk, const ChannelTotals& totals, int16_t capacity);
QString InsufficientAmpTitle();
QString InsufficientAmpText(int16_t genChanCt, const AmpEstimate& e);

// Small amplifiers may be used: at most 2 generator channels, at most 5
// zones, and no zone above 72 W.
bool SmallAmpsAllowed(const store::ProjectRecord& wk);
Message SmallAmpQuestion(bool alreadyInUse);

// Generator channels 1 to GenChanCt that no zone in use is on, each as
// NumText joined by ","; empty when every channel has a zone.
QString UnusedGenChannels(const store::ProjectRecord& wk);
// The "Unused Choice" question (text by allocation kind), or none.
std::optional<Message> UnusedChannelQuestion(const store::ProjectRecord& wk, bool smallAmps);

enum class AllocOutcome {
    Completed,             // the buffer holds the new allocation
    StoppedForCorrection,  // nothing written; the window stays open for a correction
    StoppedAtLimit,        // nothing written; more than 10 amplifier channels needed
};
struct AllocResult {
    AllocOutcome outcome = AllocOutcome::Completed;
    int16_t channels = 0;            // amplifier channels used
    std::optional<Message> message;  // shown when the allocation stopped
};

// One small amplifier per zone with speakers; amplifier row by the largest
// zone load (42 W row 1, 72 W row 7, else row 4). No zone controls, panels
// or rear supports.
AllocResult AllocateSmallAmps(store::ProjectRecord& wk);

// Packs the zones of each generator channel, in zone order and never split,
// into amplifier channels of the given capacity; two channels an amplifier;
// one zone control per zone, six to a panel; per-model and total speakers.
AllocResult AllocateAmpChannels(store::ProjectRecord& wk, int16_t capacity);

// "Amplifier Channel Error": asked after a stop at the limit; Yes keeps the
// window open, No cancels it.
Message ChannelLimitQuestion();

// The rear-support question after a completed standard allocation, and the
// answer: Yes gives one support per amplifier, No none.
Message RearSupportQuestion(const store::ProjectRecord& wk);
void ApplyRearSupportAnswer(store::ProjectRecord& wk, bool keep);

} // namespace config::zoning
