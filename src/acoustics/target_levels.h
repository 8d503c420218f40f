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
// Evenness: a zone can be tuned to within +-1 dBA everywhere only when its
// predicted spread (maximum less minimum over the room, to 0.01 dB) is at
// most 2 dB; the generator level moves all of it alike and cannot help.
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
    bool hasTarget = false;
    double target = 0;  // dBA
    QString error;      // why there is no prediction
};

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

// The figures of every zone of the project with an array, with the leakage
// of its neighbours (zone_leakage.h), as the level window, the proposal,
// the workbook and --predict-levels give them.
std::vector<ZoneFigure> ZoneFigures(const store::ProjectRecord& wk, const ZoneTargets& targets,
                                    field::TableCache* cache = nullptr);

// The lines the zoning window shows: one a channel ("Channel 2: raise the
// generator by 1.8 dB (zones 3, 4)"), the zones without a prediction with
// the reason, and the zones that cannot meet +-1 dBA.
QStringList TargetSummaryLines(const std::vector<ZoneFigure>& zones);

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
