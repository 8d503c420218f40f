/*
 * Turns rooms taken from a plan into the project's zones. MakeZonesFromPlan chooses zone numbers,
 * then works on a copy of the record. For each room it sets the outline, name and design
 * conditions (copied from the designer's zone), lays out the array, and assigns a channel from
 * ChannelsByRule over MaskingChannels. The copy and the updated plan replace the record only after
 * every room has succeeded. ZonesMadeMessage summarises the result from the record and the notes
 * gathered along the way.
 */
#include "floorplan/zones_from_plan.h"

#include <algorithm>
#include <cmath>

#include "arrays/array_layout.h"
#include "arrays/outline_array.h"
#include "arrays/spacing_rules.h"
#include "arrays/zone_start.h"
#include "config/zoning_rules.h"
#include "floorplan/plan_record.h"
#include "store/codes.h"
#include "store/room_outline.h"
#include "units/quantities.h"
#include "units/units.h"

namespace floorplan {

namespace {

// 0.3048², the exact square-foot to square-metre factor.
constexpr double SquareMetresPerSquareFoot = 0.09290304;
using units::MetresPerFoot;
constexpr int MaxNameLength = 60;
// The ceiling-height class boundary, expressed in metres to match room.ceilingHeightM.
constexpr double TwelveFeetM = 12 * MetresPerFoot;

// The conditions a zone is designed under.
struct Conditions {
    // These defaults apply when the designer's zone gives no spacing.
    int16_t location = store::LocAboveCeiling;
    int16_t plenum = store::PlenumOneToThree;
    int16_t material = store::MaterialMineralTile;
    int16_t ceilHeight = store::CeilBelow12;
    int16_t batts = 0, structHeight = 0, structIndex = 0, cavity = 0, hangHeight = 0;
    bool lowProfile = false;
};

Conditions conditionsOf(const store::ProjectRecord& wk, int z)
{
    Conditions c;
    // A zone outside 1..MaxZones, or one whose conditions give a base spacing below 1, yields the
    // defaults untouched.
    if (z < 1 || z > store::MaxZones || arrays::BaseSpacingFor(wk, z, 0) < 1) return c;
    c.location = wk.ZoneSpkrLocation[z];
    c.plenum = wk.ZonePlenumDepth[z];
    c.material = wk.ZoneCeilMaterial[z];
    c.ceilHeight = wk.ZoneCeilHeight[z];
    c.batts = wk.ZoneBatts[z];
    c.structHeight = wk.ZoneStructHeight[z];
    c.structIndex = wk.ZoneStructHtIndex[z];
    c.cavity = wk.ZoneCavity[z];
    c.hangHeight = wk.ZoneHangHeight[z];
    c.lowProfile = wk.ZoneLowProfile[z];
    return c;
}

void putConditions(store::ProjectRecord& wk, int z, const Conditions& c, double ceilingM)
{
    wk.ZoneSpkrLocation[z] = c.location;
    wk.ZonePlenumDepth[z] = c.plenum;
    wk.ZoneCeilMaterial[z] = c.material;
    wk.ZoneCeilHeight[z] = c.ceilHeight;
    // A stated ceiling height overrides the copied class only for speakers above or in the
    // ceiling. The 1e-6 margin lets exactly 12 ft (3.6576 m) count as 12 or higher.
    if (ceilingM > 0 && (c.location == store::LocAboveCeiling || c.location == store::LocInCeiling))
        wk.ZoneCeilHeight[z] = ceilingM >= TwelveFeetM - 1e-6 ? store::Ceil12OrHigher : store::CeilBelow12;
    wk.ZoneBatts[z] = c.batts;
    wk.ZoneStructHeight[z] = c.structHeight;
    wk.ZoneStructHtIndex[z] = c.structIndex;
    wk.ZoneCavity[z] = c.cavity;
    wk.ZoneHangHeight[z] = c.hangHeight;
    wk.ZoneLowProfile[z] = c.lowProfile;
}

bool zoneEmpty(const store::ProjectRecord& wk, int z)
{
    // A zone outside 1..MaxZones is never empty. An empty zone has no size, no speaker counts and
    // no outline.
    return z >= 1 && z <= store::MaxZones && wk.RoomLeng[z] == 0 && wk.RoomWidth[z] == 0 &&
           wk.ZoneArraySpkrs[z] == 0 && wk.ZoneSpkrCount[z] == 0 && !store::ZoneOutline(wk, z);
}

// The bounds are inclusive: 25 m² gives class 0, 25.1 gives 1, 100 gives 1, 100.1 gives 2.
int sizeClass(double m2) { return m2 <= SmallRoomM2 ? 0 : m2 <= LargeRoomM2 ? 1 : 2; }

// AreaShown takes square feet, so metres are converted back first.
QString areaText(const store::ProjectRecord& wk, double m2) { return AreaShown(wk, m2 / SquareMetresPerSquareFoot); }

}  // namespace

std::vector<int16_t> MaskingChannels(const store::ProjectRecord& wk)
{
    std::vector<int16_t> out;
    // Channels are numbered from 1, and the loop is capped at MaxGenChans even when GenChanCt
    // claims more.
    for (int c = 1; c <= std::min<int>(wk.GenChanCt, store::MaxGenChans); ++c) {
        const int16_t f = wk.ChanFunction[c];
        if (f == store::FuncMaskingOnly || f == store::FuncMaskingPage || f == store::FuncPlenumPage)
            out.push_back(int16_t(c));
    }
    return out;
}

std::vector<int16_t> ChannelsByRule(const std::vector<double>& areasM2, const std::vector<int16_t>& channels,
                                    const ZonesFromPlanChoice& c, QStringList* notes)
{
    // By hand, or with no masking channel, every room keeps channel 0.
    std::vector<int16_t> out(areasM2.size(), 0);
    if (c.rule == ChannelRule::ByHand || channels.empty()) return out;
    if (c.rule == ChannelRule::BySize) {
        // the sizes present, smallest first, each on the next channel
        bool present[3] = {false, false, false};
        for (double a : areasM2) present[sizeClass(a)] = true;
        int channelOf[3] = {0, 0, 0};
        std::size_t next = 0;
        for (int k = 0; k < 3; ++k) {
            if (!present[k]) continue;
            // Only sizes present take channels, and the min clamps to the last channel when they
            // run out. With all three sizes and channels {3,5}, small rooms get 3 and medium and
            // large both get 5. With only medium and large present, they get 3 and 5.
            channelOf[k] = channels[std::min(next, channels.size() - 1)];
            ++next;
        }
        for (std::size_t i = 0; i < areasM2.size(); ++i) out[i] = int16_t(channelOf[sizeClass(areasM2[i])]);
        return out;
    }
    // by floor area: fill each channel up to the area given
    const double most = c.areaPerChannelM2 > 0 ? c.areaPerChannelM2 : 0;
    std::size_t at = 0;
    double held = 0;
    bool over = false;
    for (std::size_t i = 0; i < areasM2.size(); ++i) {
        // The held > 0 test lets a room larger than the limit open a channel by itself. With a
        // limit of 400 and areas 300, 200, 500: 300 goes on the first channel, 200 starts the
        // second, and 500 starts the third. Once no channel is left, rooms stay on the last one
        // and over is set.
        if (held > 0 && held + areasM2[i] > most + 1e-9) {
            if (at + 1 < channels.size()) {
                ++at;
                held = 0;
            } else {
                over = true;
            }
        }
        out[i] = channels[at];
        held += areasM2[i];
    }
    // at still indexes the last channel used, which is the one overfilled.
    if (over && notes)
        notes->append(QStringLiteral("Channel %1 holds more than the area per channel: there are no more masking "
                                     "channels.")
                          .arg(channels[at]));
    return out;
}

platform::Outcome<double> ReadAreaPerChannel(const QString& text, bool metric)
{
    const std::optional<double> v = units::ReadNumber(text.trimmed());
    // Rejects text that is not a number, as well as non-finite, non-positive and very large
    // values. The result is always in square metres: 4000 sq ft becomes about 371.6 m².
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > 1e7)
        return platform::Outcome<double>::Failed(
            metric ? QStringLiteral("Type the floor area per channel in square metres, e.g. 400.")
                   : QStringLiteral("Type the floor area per channel in square feet, e.g. 4000."));
    return metric ? *v : *v * SquareMetresPerSquareFoot;
}

platform::Outcome<ZonesMade> MakeZonesFromPlan(store::ProjectRecord& wk, int designerZone,
                                               const std::vector<TakenRoom>& rooms, const ZonesFromPlanChoice& c)
{
    using Result = platform::Outcome<ZonesMade>;
    // Every refusal before the copy is made leaves wk as it was.
    if (rooms.empty()) return Result::Failed(QStringLiteral("No rooms are taken: take the floor's rooms first."));
    std::optional<PlanRecord> plan = PlanOf(wk);
    if (!plan) return Result::Failed(QStringLiteral("The project has no plan."));
    const std::vector<int16_t> channels = MaskingChannels(wk);
    if (c.rule != ChannelRule::ByHand && channels.empty())
        return Result::Failed(QStringLiteral("The generator has no masking channel yet. Set its channel count and "
                                             "the channels' audio functions in the zoning first, or choose the "
                                             "channels by hand."));
    if (c.rule == ChannelRule::ByArea && !(c.areaPerChannelM2 > 0))
        return Result::Failed(QStringLiteral("Type the floor area per channel."));

    // the zones: the designer's own when it is empty, then after the last one
    ZonesMade made;
    // ZoneCount is clamped to 0..MaxZones before it is used as the last zone.
    const int last = std::clamp<int>(wk.ZoneCount, 0, store::MaxZones);
    int next = last + 1;
    // The designer's zone takes the first room only when it is empty and no further than the next
    // free zone, and next moves past it. With last = 4: designer 5 gives 5,6,7…; designer 2 gives
    // 2,5,6…; designer 6 (not eligible) gives 5,7,8…, skipping 6.
    if (designerZone <= last + 1 && zoneEmpty(wk, designerZone)) {
        made.zones.push_back(designerZone);
        next = std::max(next, designerZone + 1);
    }
    // (the designer's zone in the making is not one to fill)
    for (; made.zones.size() < rooms.size() && next <= store::MaxZones; ++next)
        if (next != designerZone) made.zones.push_back(next);
    // Refused when the zone numbers up to MaxZones cannot hold every room.
    if (made.zones.size() < rooms.size())
        return Result::Failed(QStringLiteral("The zoning holds %1 zones: the %2 rooms taken do not fit after its %3 "
                                             "zones. Take fewer rooms.")
                                  .arg(store::MaxZones)
                                  .arg(rooms.size())
                                  .arg(last));

    std::vector<double> areas;
    // Converted to m² because ChannelsByRule and its size classes work in square metres.
    for (const TakenRoom& r : rooms) areas.push_back(TakenArea(r) * SquareMetresPerSquareFoot);
    const std::vector<int16_t> chans = ChannelsByRule(areas, channels, c, &made.notes);
    // Read from wk, not trial, so the conditions come from the designer's zone as it was before
    // any room was applied.
    const Conditions cond = conditionsOf(wk, designerZone);

    // All changes go to trial. An outline failure returns before wk is replaced, so nothing is
    // changed on refusal.
    store::ProjectRecord trial = wk;
    // memory and module persist across the loop's rooms.
    config::zoning::ZoneMemory memory;
    arrays::ModuleState module;
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        const int z = made.zones[k];
        const TakenRoom& room = rooms[k];
        const QString label = room.name.isEmpty() ? QStringLiteral("Zone %1").arg(z) : room.name;
        // The failure reason is prefixed with the room's name, or "Zone N" when it has none.
        const platform::Outcome<store::RoomOutline> set = arrays::SetZoneOutline(trial, z, room.outline);
        if (!set) return Result::Failed(QStringLiteral("%1: %2").arg(label, set.Why()));
        trial.ZoneDescriptor[z] = room.name.left(MaxNameLength);
        putConditions(trial, z, cond, room.ceilingHeightM);
        trial.ZoneAddedSpkrs[z] = 0;
        // Recorded in the plan copy, which SetPlan writes into trial after the loop.
        plan->zones[z] = room.place;
        // the default spacing for the ceiling, or closer where the room's
        // narrow parts have no speaker at it (the layout's own rule, so the
        // designer lays the zone out again as it is made here); else the
        // zone waits for the designer
        arrays::DesignState s;
        s.module = &module;
        // Reset for each room so a spacing offset from the previous layout does not carry over.
        module.SpacingOffset = 0;
        const int16_t S = arrays::BaseSpacingFor(trial, z, 0);
        const arrays::LayoutOutcome laid = arrays::LayOutZone(trial, z, s, wk.WiringStyle);
        // used is compared with the base spacing S to tell whether the layout had to close up.
        const int16_t used = laid.spacing;
        const units::Formatter say = units::Formatter::Of(wk);
        if (laid.laidOut) {
            arrays::CommitSpeakerCount(trial, z, 0);
            if (used != S)
                made.notes.append(QStringLiteral("Zone %1 (%2) is laid out at %3, closer than the %4 its ceiling "
                                                 "gives: at that spacing its narrow part has no speaker.")
                                      .arg(z)
                                      .arg(label)
                                      .arg(say.length(units::Length::Feet(used), units::form::ShortFt).trimmed())
                                      .arg(say.length(units::Length::Feet(S), units::form::ShortFt).trimmed()));
        } else {
            // Without a layout both speaker counts are zeroed, and the note carries the layout's
            // refusal text when there is one.
            trial.ZoneSpkrCount[z] = trial.ZoneArraySpkrs[z] = 0;
            made.notes.append(QStringLiteral("Zone %1 (%2) has no array: %3 Design it in the designer.")
                                  .arg(z)
                                  .arg(label)
                                  .arg(laid.refusal ? laid.refusal->text : QString()));
        }
        // Channel 0 (by hand) gets no channel, the default tap and the masking speaker model.
        if (chans[k] > 0) {
            config::zoning::AssignZoneChannel(trial, memory, z, chans[k]);
        } else {
            trial.ZoneChan[z] = 0;
            trial.ZoneFunctionName[z].clear();
            trial.ZoneTap[z] = config::zoning::DefaultTap();
            trial.ZoneSpkrModel[z] = store::ModelMasking;
        }
        // Checked after the channel is assigned, because the tap it sets decides the limit.
        const int16_t most = config::zoning::ZoneMaxSpkrs(trial, z);
        if (trial.ZoneSpkrCount[z] > most)
            made.notes.append(QStringLiteral("Zone %1 (%2) has %3 speakers, more than its tap allows (%4).")
                                  .arg(z)
                                  .arg(label)
                                  .arg(trial.ZoneSpkrCount[z])
                                  .arg(most));
        // ZoneCount rises to the highest zone filled, so zones added after the last one become
        // part of the zoning.
        trial.ZoneCount = int16_t(std::max<int>(trial.ZoneCount, z));
    }
    // The plan is stored in trial before the move, so the zones and their places land together.
    SetPlan(trial, *plan);
    wk = std::move(trial);
    return made;
}

platform::Message ZonesMadeMessage(const store::ProjectRecord& wk, const ZonesMade& made)
{
    int speakers = 0;
    double area = 0;
    for (int z : made.zones) {
        speakers += wk.ZoneSpkrCount[z];
        if (const store::RoomOutline* o = store::ZoneOutline(wk, z))
            area += store::OutlineArea(*o) * SquareMetresPerSquareFoot;
    }
    // The range is the smallest to largest zone number, even when the zones are not consecutive,
    // for example 2 and 5 to 7.
    QString text = QStringLiteral("%1 zones are made from the plan (zones %2 to %3): %4 speakers over %5.")
                       .arg(made.zones.size())
                       .arg(*std::min_element(made.zones.begin(), made.zones.end()))
                       .arg(*std::max_element(made.zones.begin(), made.zones.end()))
                       .arg(speakers)
                       .arg(areaText(wk, area));
    // One zone gets its own singular wording in place of the range.
    if (made.zones.size() == 1) text = QStringLiteral("Zone %1 is made from the plan: %2 speakers over %3.")
                                          .arg(made.zones.front())
                                          .arg(speakers)
                                          .arg(areaText(wk, area));
    for (const QString& n : made.notes) text += "\n" + n;
    // Any note raises the icon to an exclamation.
    return {text, QStringLiteral("Zones from Plan"), platform::Buttons::Ok,
            made.notes.isEmpty() ? platform::Icon::Information : platform::Icon::Exclamation};
}

}  // namespace floorplan
