#pragma once
// Zones from Plan: the rooms taken on a floor (room_taking.h) become the
// zoning's zones, each with its room's outline and name, its place on the
// plan, a generator channel by the rule the user picks, and its array
// designed at the default spacing for its ceiling, so the zoning opens with
// every speaker count filled.
//
//   ZonesFromPlanChoice c; c.rule = ChannelRule::ByArea; c.areaPerChannelM2 = 400;
//   const platform::Outcome<ZonesMade> r = MakeZonesFromPlan(store::Wk(), zone, RoomsTaken().rooms, c);
//
// - The zones: the designer's zone takes the first room when it holds no
//   room or array yet (and is at most the zoning's next zone); the others
//   are added after the zoning's last zone (passing over the designer's
//   zone when it is one being designed).
//   More rooms than the zoning's 30 zones hold are refused.
// - The conditions (location, plenum, ceiling material and height, ...)
//   are the designer's zone's when they give a spacing, otherwise above a
//   suspended ceiling of mineral tile with a plenum of 1 to 3 ft; a room
//   whose ceiling height the drawing states takes the height class of it.
// - The array: the outline's grid at the default spacing for the ceiling;
//   a room whose grid places no speaker at it (a grid row falling outside
//   the narrow legs of an L) at the closest spacing down to 60 % of it that
//   does, and a note says so (arrays' OutlineSpacing: the designer lays the
//   zone out again by the same rule, so it reopens with the same array); a
//   room that holds no speaker even so is made a zone without an array, and
//   a note says that.
// - The channels are the generator's masking channels (audio functions
//   masking only, masking and paging, plenum paging), in their order:
//   * by room size: rooms up to SmallRoomM2 (cellular offices, stores),
//     up to LargeRoomM2 (meeting rooms, kitchens) and larger (open plan),
//     each size on a channel of its own as far as there are channels (the
//     larger sizes share the last one when there are fewer);
//   * by floor area per channel: the rooms in the order taken fill a
//     channel up to the area given (a room larger than it has a channel of
//     its own), then the next; the last channel takes what is left (said);
//   * by hand: no channel; the user types each in the zoning.
//   A zone on a channel takes that channel's tap and speaker model, as one
//   typed in the zoning does; by hand, the default tap and the masking
//   speaker.
// Nothing is changed when refused.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "floorplan/room_taking.h"
#include "platform/message.h"
#include "platform/outcome.h"
#include "store/store.h"

namespace floorplan {

constexpr double SmallRoomM2 = 25;
constexpr double LargeRoomM2 = 100;

enum class ChannelRule { BySize, ByArea, ByHand };

struct ZonesFromPlanChoice {
    ChannelRule rule = ChannelRule::BySize;
    double areaPerChannelM2 = 0;  // ByArea
};

struct ZonesMade {
    std::vector<int> zones;  // the zone of each room, in the rooms' order
    QStringList notes;       // what to look at in the zoning
};

// The generator's channels that carry masking, in order.
std::vector<int16_t> MaskingChannels(const store::ProjectRecord& wk);

// The channel of each room (areas in m²) by the rule over `channels` (0 for
// every room by hand); a note when the last channel takes more than its area.
std::vector<int16_t> ChannelsByRule(const std::vector<double>& areasM2, const std::vector<int16_t>& channels,
                                    const ZonesFromPlanChoice& c, QStringList* notes = nullptr);

// The area per channel typed (m² in a metric project, square feet
// otherwise); the message when refused.
platform::Outcome<double> ReadAreaPerChannel(const QString& text, bool metric);

platform::Outcome<ZonesMade> MakeZonesFromPlan(store::ProjectRecord& wk, int designerZone,
                                               const std::vector<TakenRoom>& rooms, const ZonesFromPlanChoice& c);

// What was made, as the message after it.
platform::Message ZonesMadeMessage(const store::ProjectRecord& wk, const ZonesMade& made);

}  // namespace floorplan
