#pragma once
// A zone's field at its channel's tuned setting (channel_drive.h): the
// predicted map moved by the zone's drive, shown as its deviation from the
// zone's target (mean = target where the setting and the trims reach it),
// with the setting stated. The proposal's level pages show it for a zone
// with a target; a zone without one keeps the map at the reference drive.
#include "acoustics/channel_drive.h"
#include "acoustics/level_map.h"
#include "acoustics/zone_model.h"
#include "store/catalogue.h"
#include "store/store.h"

#include <QStringList>

#include <optional>

namespace acoustics {

struct TunedZone {
    ChannelDrive drive;  // the zone's channel
    ZoneTrim trim;       // the zone's own part
    double targetDba = 0;
};

// Zone z's tuned setting: nullopt when it has no target or no prediction.
std::optional<TunedZone> TunedZoneOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z);

// The map of the deviation from the target of `levels` (at the reference
// drive) at the tuned setting: legend steps of 1 dB ("-1 to 0 dB"), the
// figures' lines (TunedFigureLines). A failed prediction gives LevelMapOf's.
LevelMapView DeviationMapOf(const ZoneLevels& levels, const TunedZone& t);

// "Tuned to the target of 45.0 dBA (mean = target)", the setting, the zone's
// trim, the deviation's range and the share within +-1 dB of the target.
QStringList TunedFigureLines(const field::MapStats& deviation, const TunedZone& t);

} // namespace acoustics
