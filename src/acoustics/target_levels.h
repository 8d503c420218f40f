#pragma once
// The predicted levels against the zones' targets: the generator level each
// channel needs and the zones that cannot be even enough.
//
// Generator level: a channel's generator output moves every zone of the
// channel by the same amount, so the change it needs is the mean, over its
// zones that have both a target and a prediction, of (target - predicted
// mean), in dB; each zone is then left (target - mean - change) from its
// target. Zones are of the channel the zoning window gives them
// (ZoneChan; the single array of the small systems is channel 1).
//
// The drive that reaches the targets (the amplifier's output, the power a
// speaker, the tap, the equaliser and each zone's trim) is
// channel_drive.h's; the zone's figures below feed it.
//
// Evenness: a zone can be tuned to within +-1 dBA everywhere only when its
// predicted spread (maximum less minimum over the room, to 0.01 dB) is at
// most 2 dB; the generator level moves all of it alike and cannot help.
#include "acoustics/channel_drive.h"
#include "acoustics/sound_field.h"
#include "acoustics/zone_targets.h"
#include "store/store.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace acoustics {

constexpr double EvenSpreadDb = 2.0;

// One zone's figures for the rules below.
struct ZoneFigure {
    int zone = 0;
    QString name;
    int channel = 1;
    bool predicted = false;
    double mean = 0, spread = 0;
    double min = 0, max = 0;  // dBA over the room, for the spread as the level window shows it
    Spectrum bands{};   // mean band levels (energy mean over the room), at the reference drive
    bool hasTarget = false;
    double target = 0;  // dBA
    Spectrum targetBands{};
    int speakers = 0;   // the zone's speakers, and the amplifier channel they are on
    int ampChannel = 0;
    QString error;      // why there is no prediction
};

// The figures' targets (level and band levels) from `targets`.
void PutTargets(std::vector<ZoneFigure>& zones, const ZoneTargets& targets);
// The drive of each channel from the zones with a prediction and a target.
std::vector<ChannelDrive> DrivesOf(const std::vector<ZoneFigure>& zones, const DriveEquipment& equipment,
                                   double eqStepDb = 0.5);

struct ChannelLevel {
    int channel = 1;
    double changeDb = 0;     // generator level change for the channel's zones
    std::vector<int> zones;  // the zones it was worked from
};

// Channels in order, each with at least one zone that has a target and a
// prediction.
std::vector<ChannelLevel> GeneratorLevels(const std::vector<ZoneFigure>& zones);
bool MeetsEvenness(double spreadDb);
// The predicted zones that cannot meet +-1 dBA, in zone order.
std::vector<int> UnevenZones(const std::vector<ZoneFigure>& zones);

// The figures of every zone of the project with an array (of generator
// channel `onlyChannel` alone when it is above 0), with the leakage of its
// neighbours (zone_leakage.h), as the level window, the proposal, the
// workbook and --predict-levels give them.
std::vector<ZoneFigure> ZoneFigures(const store::ProjectRecord& wk, const ZoneTargets& targets,
                                    field::TableCache* cache = nullptr, int onlyChannel = 0);

// The lines the zoning window shows: the reference drive the predictions
// hold at, each channel's drive (ChannelDriveLines: the amplifier's output,
// the power a speaker, the tap, the load, the equaliser and the zones'
// trims), the zones without a prediction with the reason, and the zones
// that cannot meet +-1 dBA (uneven, or beyond what their channel's setting
// and trims reach); "Every predicted zone can meet +-1 dBA." only when none.
QStringList TargetSummaryLines(const std::vector<ZoneFigure>& zones, const DriveEquipment& equipment = {});

// One zone's row of the zoning window's targets grid: the texts of its
// cells (the target's band levels at the target level, to 0.1 dB; empty
// cells for a zone without a target or a prediction). The predicted mean
// and spread are the level window's and the printed page's texts
// (LevelText, ShownSpread in level_map.h), so one zone reads alike in each.
struct TargetRowView {
    QString zone, name, level, spectrum, mean, spread;
    std::array<QString, BandCount> bands;
};
TargetRowView TargetRow(int zone, const QString& name, const ZoneTargets& targets, const ZoneFigure* figure);

} // namespace acoustics
