#include "acoustics/target_levels.h"
#include "units/quantities.h"

#include "acoustics/level_map.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/masking_zones.h"
#include "acoustics/zone_model.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace acoustics {

namespace {

double TargetHundredths(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

std::vector<ChannelLevel> GeneratorLevels(const std::vector<ZoneFigure>& zones)
{
    std::map<int, std::pair<double, std::vector<int>>> sums;
    for (const ZoneFigure& f : zones) {
        if (!f.predicted || !f.hasTarget) continue;
        auto& s = sums[f.channel];
        s.first += f.target - f.mean;
        s.second.push_back(f.zone);
    }
    std::vector<ChannelLevel> out;
    for (const auto& [channel, s] : sums)
        out.push_back({channel, s.first / double(s.second.size()), s.second});
    return out;
}

bool MeetsEvenness(double spreadDb) { return TargetHundredths(spreadDb) <= EvenSpreadDb; }

std::vector<int> UnevenZones(const std::vector<ZoneFigure>& zones)
{
    std::vector<int> out;
    for (const ZoneFigure& f : zones)
        if (f.predicted && !MeetsEvenness(f.spread)) out.push_back(f.zone);
    return out;
}

std::vector<ZoneFigure> ZoneFigures(const store::ProjectRecord& wk, const ZoneTargets& targets,
                                    field::TableCache* cache, int onlyChannel)
{
    std::vector<ZoneFigure> out;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z)) continue;
        if (onlyChannel > 0 && std::max<int>(1, wk.ZoneChan[z]) != onlyChannel) continue;
        const std::shared_ptr<const ZoneLevels> kept = SharedZoneLevels(wk, z, cache);
        const ZoneLevels& r = *kept;
        ZoneFigure f;
        f.zone = z;
        f.name = r.name;
        f.channel = wk.ZoneChan[z] >= 1 ? wk.ZoneChan[z] : 1;
        f.predicted = r.ok();
        f.error = r.error;
        f.speakers = std::max<int>(0, wk.ZoneSpkrCount[z]);
        f.ampChannel = std::max<int>(0, wk.ZoneAmpChan[z]);
        if (r.ok()) {
            f.mean = r.stats.mean;
            f.spread = r.stats.spread;
            f.min = r.stats.min;
            f.max = r.stats.max;
            f.bands = r.meanBands;
        }
        out.push_back(f);
    }
    PutTargets(out, targets);
    return out;
}

void PutTargets(std::vector<ZoneFigure>& zones, const ZoneTargets& targets)
{
    for (ZoneFigure& f : zones) {
        const ZoneTargetSpec* t = targets.find(f.zone);
        f.hasTarget = t != nullptr;
        f.target = t ? t->dba : 0.0;
        f.targetBands = t ? TargetBands(*t) : Spectrum{};
    }
}

std::vector<ChannelDrive> DrivesOf(const std::vector<ZoneFigure>& zones, const DriveEquipment& equipment,
                                   double eqStepDb)
{
    std::vector<ZoneDriveInput> in;
    for (const ZoneFigure& f : zones) {
        if (!f.predicted || !f.hasTarget) continue;
        in.push_back({f.zone, f.name, f.channel, f.mean, f.bands, f.target, f.targetBands, f.speakers, f.ampChannel});
    }
    return ChannelDrives(in, equipment, eqStepDb);
}

QStringList TargetSummaryLines(const std::vector<ZoneFigure>& zones, const DriveEquipment& equipment)
{
    QStringList lines;
    const std::vector<ChannelDrive> drives = DrivesOf(zones, equipment);
    if (!drives.empty())
        lines << QStringLiteral("Predicted levels hold with %1; to reach the targets:").arg(ReferenceDriveText());
    for (const ChannelDrive& d : drives) lines << ChannelDriveLines(d);
    // the zones without a prediction, one line for each reason
    std::vector<std::pair<QString, QStringList>> reasons;
    for (const ZoneFigure& f : zones) {
        if (f.predicted) continue;
        auto it = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == f.error; });
        if (it == reasons.end()) reasons.push_back({f.error, {QString::number(f.zone)}});
        else it->second << QString::number(f.zone);
    }
    for (const auto& [why, list] : reasons)
        lines << QStringLiteral("Zone%1 %2: no prediction, %3.")
                     .arg(list.size() == 1 ? QString() : QStringLiteral("s"))
                     .arg(list.join(QStringLiteral(", ")))
                     .arg(why);
    const std::vector<int> uneven = UnevenZones(zones);
    if (!uneven.empty()) {
        QStringList named;
        for (const ZoneFigure& f : zones)
            for (int z : uneven)
                if (f.zone == z)
                    named << QStringLiteral("%1%2 (spread %3 dB)")
                                 .arg(z)
                                 .arg(f.name.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + f.name.trimmed())
                                 .arg(TargetHundredths(f.spread), 0, 'f', 2);
        lines << QStringLiteral("Cannot meet ±1 dBA with their layout: zone%1 %2.")
                     .arg(uneven.size() == 1 ? QString() : QStringLiteral("s"))
                     .arg(named.join(QStringLiteral(", ")));
    } else if (!zones.empty() && ZonesThatCannotMeet(drives).empty()) {
        lines << QStringLiteral("Every predicted zone can meet ±1 dBA.");
    }
    return lines;
}

TargetRowView TargetRow(int zone, const QString& name, const ZoneTargets& targets, const ZoneFigure* figure)
{
    TargetRowView v;
    v.zone = QString::number(zone);
    v.name = name;
    if (const ZoneTargetSpec* t = targets.find(zone)) {
        const units::Formatter say = units::Formatter::Levels();
        v.level = say.level(units::Level::Decibels(t->dba), 1, QString());
        v.spectrum = PresetText(t->preset);
        const Spectrum b = TargetBands(*t);
        for (int k = 0; k < BandCount; ++k) v.bands[std::size_t(k)] = say.level(units::Level::Decibels(b[k]), 1, QString());
    }
    if (figure && figure->predicted) {
        field::MapStats shown;
        shown.min = figure->min;
        shown.max = figure->max;
        v.mean = LevelText(figure->mean);
        v.spread = LevelText(ShownSpread(shown));
    } else if (figure) {
        v.mean = QStringLiteral("none");
    }
    return v;
}

} // namespace acoustics
