#include "config/amp_allocation.h"

#include <algorithm>

#include "platform/numbers.h"
#include "store/shared.h"

namespace config::zoning {

using platform::Buttons;
using platform::Icon;
using platform::NumText;
using store::ProjectRecord;

namespace {

int ZonesInUse(const ProjectRecord& wk) { return std::clamp<int>(wk.ZoneCount, 0, store::MaxZones); }
int GenChannels(const ProjectRecord& wk) { return std::clamp<int>(wk.GenChanCt, 0, store::MaxGenChans); }

// n / d rounded up in 32 bits; 0 when either is 0.
int32_t CeilDiv32(int32_t n, int32_t d)
{
    if (n == 0 || d == 0) return 0;
    if (n < d) return 1;
    return n / d + (n % d != 0 ? 1 : 0);
}

Message TooManySpeakersMessage()
{
    return Message{QStringLiteral("The total number of speakers in the system is above") + NumText(MaxCount16) +
                       ".  Reduce the number of speakers.",
                   QStringLiteral("Speaker Count Error"), Buttons::Ok, Icon::Critical};
}

Message AmpLimitMessage()
{
    return Message{QStringLiteral("The number of amplifier channels exceeds the program limit of") +
                       NumText(store::MaxAmpChans) + ".  The system will have to be redesigned. ",
                   QStringLiteral("Smpliifier Errpr"), Buttons::Ok, Icon::Critical};
}

// Speaker totals of the zones in use: per model row 1 to 9, and overall.
struct SpeakerSums {
    platform::VArr<int32_t, 1, 9> perModel;
    int32_t total = 0;
};

SpeakerSums SumSpeakers(const ProjectRecord& wk)
{
    SpeakerSums s;
    for (int z = 1; z <= ZonesInUse(wk); ++z) {
        const int16_t model = wk.ZoneSpkrModel[z];
        if (model >= 1 && model <= 9) s.perModel[model] += wk.ZoneSpkrCount[z];
        s.total += wk.ZoneSpkrCount[z];
    }
    return s;
}

// The allocation results every allocation writes over: channels, amplifier
// channels and zones cleared, per-model totals recomputed.
void WriteSpeakerSums(ProjectRecord& wk, const SpeakerSums& s)
{
    for (int m = 1; m <= 9; ++m) wk.SpkrModelTotals[m] = static_cast<int16_t>(s.perModel[m]);
    wk.TotalSpkrs = static_cast<int16_t>(s.total);
}

void ClearChannelTables(ProjectRecord& wk)
{
    for (int i = 1; i <= store::MaxZones; ++i) {
        wk.ChanSpkrCount[i] = 0;
        wk.AmpChanSpkrCount[i] = 0;
        wk.ZoneAmpChan[i] = 0;
        wk.AmpChanGenChan[i] = 0;
    }
}

} // namespace

int16_t LargeAmpPower(const store::ProductCatalogue& cat)
{
    return cat.AmpTable[store::AmpRowLarge].Power;
}

int16_t ChannelCapacity(int16_t ampPower)
{
    const float watts = static_cast<float>(ampPower) * 1.2f;
    const int32_t rounded = platform::CLng(watts);
    return static_cast<int16_t>(rounded / 2);
}

ChannelTotals ComputeChannelTotals(const ProjectRecord& wk)
{
    ChannelTotals t;
    for (int c = 1; c <= GenChannels(wk); ++c) {
        for (int z = 1; z <= ZonesInUse(wk); ++z) {
            if (wk.ZoneChan[z] != c) continue;
            t.spkrs[c] += wk.ZoneSpkrCount[z];
            t.watts[c] += ZoneLoad(wk, z);
        }
        t.total += t.spkrs[c];
    }
    return t;
}

AmpEstimate EstimateAmpChannels(const ProjectRecord& wk, const ChannelTotals& totals, int16_t capacity)
{
    AmpEstimate e;
    e.channels = GenChannels(wk);
    for (int c = 1; c <= GenChannels(wk); ++c) {
        const int32_t n = CeilDiv32(totals.watts[c], capacity);
        if (n > 1) e.channels += n - 1;
        if (n > e.worstCount) {
            e.worstCount = n;
            e.worstChannel = static_cast<int16_t>(c);
        }
    }
    e.insufficient = e.channels > store::MaxAmpChans;
    return e;
}

QString InsufficientAmpTitle() { return QStringLiteral("Insufficient Amplifier Channels"); }

QString InsufficientAmpText(int16_t genChanCt, const AmpEstimate& e)
{
    return QStringLiteral("The") + NumText(genChanCt) +
           " generator channels and the number of speakers assigned to each require more" + " than" +
           NumText(store::MaxAmpChans) + " amplifier channels.  The program is limited to" + NumText(store::MaxAmpChans) + "." +
           " Generator channel" + NumText(e.worstChannel) + " uses" + NumText(e.worstCount) +
           " amplifier channels. Reduce the" +
           " number of speakers in this channel, or delete this channel and design a second system with it.";
}

bool SmallAmpsAllowed(const ProjectRecord& wk)
{
    if (wk.GenChanCt > SmallAmpMaxGenChans || wk.ZoneCount > SmallAmpMaxZones) return false;
    for (int z = 1; z <= ZonesInUse(wk); ++z)
        if (ZoneLoad(wk, z) > SmallAmpMaxZoneWatts) return false;
    return true;
}

Message SmallAmpQuestion(bool alreadyInUse)
{
    const QString text = alreadyInUse
        ? QStringLiteral("Do you wish to continue using the small amplifiers?.")
        : QStringLiteral("The low number of channels and speakers permits use of small amplifiers to reduce cost.") +
              "\n" + "  Do you wish to use small amplifiers?";
    return Message{text, QStringLiteral("Low Power System"), Buttons::YesNo, Icon::None};
}

QString UnusedGenChannels(const ProjectRecord& wk)
{
    QStringList list;
    for (int c = 1; c <= GenChannels(wk); ++c) {
        bool used = false;
        for (int z = 1; z <= ZonesInUse(wk) && !used; ++z) used = wk.ZoneChan[z] == c;
        if (!used) list.append(NumText(c));
    }
    return list.join(',');
}

std::optional<Message> UnusedChannelQuestion(const ProjectRecord& wk, bool smallAmps)
{
    const QString list = UnusedGenChannels(wk);
    if (list.isEmpty()) return std::nullopt;
    const QString head = smallAmps ? QStringLiteral("The following generator channel is active but unused: ")
                                   : QStringLiteral("The following generator channels are active but unused: ");
    return Message{head + list + ".  Do you wish to correct?", QStringLiteral("Unused Choice"), Buttons::YesNo,
                   Icon::None};
}

// A design whose speakers no longer fit the 16-bit totals is not allocated.
static bool StopOnTooManySpeakers(const SpeakerSums& sums, AllocResult& r)
{
    if (sums.total <= MaxCount16) return false;
    r.outcome = AllocOutcome::StoppedForCorrection;
    r.message = TooManySpeakersMessage();
    return true;
}

AllocResult AllocateSmallAmps(ProjectRecord& wk)
{
    AllocResult r;
    const SpeakerSums sums = SumSpeakers(wk);
    if (StopOnTooManySpeakers(sums, r)) return r;

    platform::VArr<int16_t, 0, 30> zoneAmpChan;
    platform::VArr<int16_t, 0, 30> ampChanGen;
    int16_t amps = 0;
    int32_t largest = 0;
    for (int z = 1; z <= ZonesInUse(wk); ++z) {
        if (wk.ZoneSpkrCount[z] <= 0) continue;
        if (amps == store::MaxAmpChans) {
            r.outcome = AllocOutcome::StoppedAtLimit;
            r.message = AmpLimitMessage();
            return r;
        }
        ++amps;
        zoneAmpChan[z] = amps;
        ampChanGen[amps] = wk.ZoneChan[z];
        largest = std::max(largest, ZoneLoad(wk, z));
    }

    ClearChannelTables(wk);
    for (int i = 1; i <= store::MaxZones; ++i) {
        wk.ZoneAmpChan[i] = zoneAmpChan[i];
        wk.AmpChanGenChan[i] = ampChanGen[i];
    }
    wk.AmpRow = largest <= 42 ? 1 : largest <= SmallAmpMaxZoneWatts ? 7 : 4;
    wk.AmpQty = amps;
    WriteSpeakerSums(wk, sums);
    wk.ZonePanelQty = 0;
    wk.ZoneCtrlCount = 0;
    // Small amplifiers need no zone controls and no rear supports: nothing of
    // an earlier standard allocation stays in the equipment.
    wk.ZoneCtrlQty[1] = 0;
    wk.ZoneCtrlUsed = 0;
    wk.RearSupportQty = 0;
    wk.SmallAmps = true;
    r.channels = amps;
    return r;
}

AllocResult AllocateAmpChannels(ProjectRecord& wk, int16_t capacity)
{
    AllocResult r;
    const SpeakerSums sums = SumSpeakers(wk);
    if (StopOnTooManySpeakers(sums, r)) return r;

    platform::VArr<int32_t, 0, 30> chanSpkrs;
    platform::VArr<int32_t, 0, 30> ampChanSpkrs;
    platform::VArr<int16_t, 0, 30> ampChanGen;
    platform::VArr<int16_t, 0, 30> zoneAmpChan;
    int16_t channels = 0;

    // Every new amplifier channel is checked against the limit.
    auto openChannel = [&]() {
        if (channels == store::MaxAmpChans) return false;
        ++channels;
        return true;
    };

    for (int c = 1; c <= GenChannels(wk); ++c) {
        // Every generator channel opens an amplifier channel, also one without zones.
        if (!openChannel()) {
            r.outcome = AllocOutcome::StoppedAtLimit;
            r.message = AmpLimitMessage();
            return r;
        }
        int32_t load = 0;
        for (int z = 1; z <= ZonesInUse(wk); ++z) {
            if (wk.ZoneSpkrCount[z] <= 0 || wk.ZoneChan[z] != c) continue;
            const int32_t zoneLoad = ZoneLoad(wk, z);
            chanSpkrs[c] += wk.ZoneSpkrCount[z];
            load += zoneLoad;
            if (load > capacity) {
                load = zoneLoad;
                if (!openChannel()) {
                    r.outcome = AllocOutcome::StoppedAtLimit;
                    r.message = AmpLimitMessage();
                    return r;
                }
            }
            zoneAmpChan[z] = channels;
            ampChanGen[channels] = static_cast<int16_t>(c);
            ampChanSpkrs[channels] += wk.ZoneSpkrCount[z];
        }
    }

    ClearChannelTables(wk);
    for (int i = 1; i <= store::MaxZones; ++i) {
        wk.ChanSpkrCount[i] = static_cast<int16_t>(chanSpkrs[i]);
        wk.AmpChanSpkrCount[i] = static_cast<int16_t>(ampChanSpkrs[i]);
        wk.AmpChanGenChan[i] = ampChanGen[i];
        wk.ZoneAmpChan[i] = zoneAmpChan[i];
    }
    wk.AmpRow = store::AmpRowLarge;
    wk.AmpQty = store::CeilDiv(channels, ChansPerAmp);
    wk.ZoneCtrlCount = static_cast<int16_t>(ZonesInUse(wk));
    WriteSpeakerSums(wk, sums);
    wk.ZonePanelQty = store::CeilDiv(wk.ZoneCtrlCount, CtrlsPerPanel);
    wk.ZoneCtrlUsed = 1;
    wk.ZoneCtrlQty[1] = wk.ZoneCtrlCount;
    wk.SmallAmps = false;
    r.channels = channels;
    return r;
}

Message ChannelLimitQuestion()
{
    return Message{QStringLiteral("Then number of amplifier channels has exceeded the program limit of") +
                       NumText(store::MaxAmpChans) + ".  The system must be re-designed. Do wish to start over?",
                   QStringLiteral("Amplifier Channel Error"), Buttons::YesNo, Icon::None};
}

Message RearSupportQuestion(const ProjectRecord& wk)
{
    if (wk.RearSupportQty != 0)
        return Message{QStringLiteral("Rear rack supports for the NV258 amplifiers have been included. Do you wish to "
                                      "keep them?"),
                       QStringLiteral("Rear Rack Supports"), Buttons::YesNo, Icon::None};
    return Message{QStringLiteral("NV258 supports are recommended if the completed rack is to be transported. Do you "
                                  "wish to include them?"),
                   QStringLiteral("Rear Rack Supports"), Buttons::YesNo, Icon::None};
}

void ApplyRearSupportAnswer(ProjectRecord& wk, bool keep) { wk.RearSupportQty = keep ? wk.AmpQty : int16_t(0); }

} // namespace config::zoning
