#include "acoustics/tuned_levels.h"

#include "acoustics/privacy_figures.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_targets.h"

#include <algorithm>
#include <cmath>

namespace acoustics {

namespace {

QString Signed(double v)
{
    const long r = std::lround(v);
    return r > 0 ? QStringLiteral("+%1").arg(r) : r < 0 ? QStringLiteral("\u2212%1").arg(-r) : QStringLiteral("0");
}

} // namespace

std::optional<TunedZone> TunedZoneOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z)
{
    if (z < 1 || z > store::MaxZones) return std::nullopt;
    const ZoneTargets targets = ProjectTargets(wk);
    const ZoneTargetSpec* zoneTarget = targets.find(z);
    if (!zoneTarget) return std::nullopt;
    field::TableCache cache;
    const std::vector<ZoneFigure> figures = ZoneFigures(wk, targets, &cache, std::max<int>(1, wk.ZoneChan[z]));
    for (const ChannelDrive& d : DrivesOf(figures, EquipmentOf(wk, cat)))
        for (const ZoneTrim& t : d.zones)
            if (t.zone == z) return TunedZone{d, t, zoneTarget->dba};
    return std::nullopt;
}

LevelMapView DeviationMapOf(const ZoneLevels& levels, const TunedZone& t)
{
    if (!levels.ok()) return LevelMapOf(levels);
    const double shift = t.trim.driveDb - t.targetDba;
    ZoneLevels shifted;  // without the band energies: the masking is the reference drive's
    shifted.zone = levels.zone;
    shifted.name = levels.name;
    shifted.map.grid = levels.map.grid;
    shifted.map.dBA = levels.map.dBA;
    shifted.inside = levels.inside;
    shifted.stats = levels.stats;
    for (float& v : shifted.map.dBA) v = float(v + shift);
    shifted.stats.mean += shift;
    shifted.stats.min += shift;
    shifted.stats.max += shift;
    LevelMapView view = LevelMapOf(shifted);
    if (!view.shown) return view;
    view.masking = MaskingMeanOf(levels);
    for (LegendStep& s : view.legend)
        s.text = s.fromDb < -1e8 ? QStringLiteral("below %1 dB").arg(Signed(s.toDb))
                                 : QStringLiteral("%1 to %2 dB").arg(Signed(s.fromDb)).arg(Signed(s.toDb));
    view.figures = TunedFigureLines(view.stats, t);
    return view;
}

QStringList TunedFigureLines(const field::MapStats& deviation, const TunedZone& t)
{
    QStringList lines;
    const double off = t.trim.residualDb;
    if (std::fabs(off) < 0.05)
        lines << QStringLiteral("Tuned to the target of %1 dBA (mean = target).").arg(LevelText(t.targetDba));
    else
        lines << QStringLiteral("Target %1 dBA; the tuned mean stays %2 from it.").arg(LevelText(t.targetDba)).arg(DbChangeText(off));
    QString setting = QStringLiteral("Setting: ") + ChannelSettingText(t.drive);
    if (t.trim.by == TrimBy::LevelControl) setting += QStringLiteral("; zone level control %1").arg(DbChangeText(t.trim.trimDb));
    else if (t.trim.by == TrimBy::OwnAmplifier) setting += QStringLiteral("; its amplifier %1").arg(DbChangeText(t.trim.trimDb));
    else if (t.trim.by == TrimBy::Tap) setting += QStringLiteral("; this zone on the %1 tap").arg(PowerText(t.trim.tapW));
    lines << setting + QStringLiteral(".");
    lines << QStringLiteral("Deviation from the target: %1 to %2 dB (spread %3 dB).")
                 .arg(DbChangeText(deviation.min).chopped(3))
                 .arg(DbChangeText(deviation.max).chopped(3))
                 .arg(LevelText(ShownSpread(deviation)));
    lines << QStringLiteral("Within \u00b11 dB of the mean: %1 %").arg(QString::number(std::lround(deviation.withinOneDbPct)));
    return lines;
}

} // namespace acoustics
