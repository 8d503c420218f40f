#include "acoustics/target_levels.h"

#include "acoustics/level_map.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"

#include <cmath>
#include <map>

namespace acoustics {

namespace {

double Hundredths(double v) { return std::round(v * 100.0) / 100.0; }

QString ZoneList(const std::vector<int>& zones)
{
    QStringList l;
    for (int z : zones) l << QString::number(z);
    return l.join(QStringLiteral(", "));
}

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

bool MeetsEvenness(double spreadDb) { return Hundredths(spreadDb) <= EvenSpreadDb; }

std::vector<int> UnevenZones(const std::vector<ZoneFigure>& zones)
{
    std::vector<int> out;
    for (const ZoneFigure& f : zones)
        if (f.predicted && !MeetsEvenness(f.spread)) out.push_back(f.zone);
    return out;
}

std::vector<ZoneFigure> ZoneFigures(const store::ProjectRecord& wk, const ZoneTargets& targets,
                                    field::TableCache* cache)
{
    std::vector<ZoneFigure> out;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z)) continue;
        const ZoneLevels r = PredictZoneLevelsWithLeakage(wk, z, cache);
        ZoneFigure f;
        f.zone = z;
        f.name = r.name;
        f.channel = wk.ZoneChan[z] >= 1 ? wk.ZoneChan[z] : 1;
        f.predicted = r.ok();
        f.error = r.error;
        if (r.ok()) {
            f.mean = r.stats.mean;
            f.spread = r.stats.spread;
            f.min = r.stats.min;
            f.max = r.stats.max;
        }
        if (const ZoneTargetSpec* t = targets.find(z)) {
            f.hasTarget = true;
            f.target = t->dba;
        }
        out.push_back(f);
    }
    return out;
}

QStringList TargetSummaryLines(const std::vector<ZoneFigure>& zones)
{
    QStringList lines;
    for (const ChannelLevel& c : GeneratorLevels(zones)) {
        const double d = std::round(c.changeDb * 10.0) / 10.0;
        const QString what = d > 0   ? QStringLiteral("raise the generator by %1 dB").arg(d, 0, 'f', 1)
                             : d < 0 ? QStringLiteral("lower the generator by %1 dB").arg(-d, 0, 'f', 1)
                                     : QStringLiteral("keep the generator level");
        lines << QStringLiteral("Channel %1: %2 (zone%3 %4).")
                     .arg(c.channel)
                     .arg(what)
                     .arg(c.zones.size() == 1 ? QString() : QStringLiteral("s"))
                     .arg(ZoneList(c.zones));
    }
    for (const ZoneFigure& f : zones)
        if (!f.predicted) lines << QStringLiteral("Zone %1: no prediction, %2.").arg(f.zone).arg(f.error);
    const std::vector<int> uneven = UnevenZones(zones);
    if (!uneven.empty()) {
        QStringList named;
        for (const ZoneFigure& f : zones)
            for (int z : uneven)
                if (f.zone == z)
                    named << QStringLiteral("%1%2 (spread %3 dB)")
                                 .arg(z)
                                 .arg(f.name.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + f.name.trimmed())
                                 .arg(Hundredths(f.spread), 0, 'f', 2);
        lines << QStringLiteral("Cannot meet ±1 dBA with their layout: zone%1 %2.")
                     .arg(uneven.size() == 1 ? QString() : QStringLiteral("s"))
                     .arg(named.join(QStringLiteral(", ")));
    } else if (!zones.empty()) {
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
        v.level = QString::number(t->dba, 'f', 1);
        v.spectrum = PresetText(t->preset);
        const Spectrum b = TargetBands(*t);
        for (int k = 0; k < BandCount; ++k) v.bands[std::size_t(k)] = QString::number(b[k], 'f', 1);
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
