#include "acoustics/level_summary.h"

#include "acoustics/level_map.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/zone_model.h"

#include <cmath>

namespace acoustics {

std::vector<ZoneLevelRow> ZoneLevelRows(const store::ProjectRecord& wk)
{
    std::vector<ZoneLevelRow> out;
    for (int z = 1; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z)) continue;
        const std::shared_ptr<const ZoneLevels> kept = SharedZoneLevels(wk, z);
        const ZoneLevels& l = *kept;
        ZoneLevelRow r;
        r.zone = z;
        r.name = wk.ZoneDescriptor[z].isEmpty() ? wk.ZoneFunctionName[z] : wk.ZoneDescriptor[z];
        r.ok = l.ok();
        r.stats = l.stats;
        r.note = l.ok() ? QString() : l.error;
        out.push_back(r);
    }
    return out;
}

QStringList ZoneLevelHeadings()
{
    return {QStringLiteral("Zone"),        QStringLiteral("Name"),      QStringLiteral("Mean dBA"),
            QStringLiteral("Minimum dBA"), QStringLiteral("Maximum dBA"), QStringLiteral("Spread dB"),
            QStringLiteral("Within \u00b11 dBA %"), QStringLiteral("Note")};
}

QStringList ZoneLevelCells(const ZoneLevelRow& r)
{
    QStringList c{QString::number(r.zone), r.name.simplified()};
    if (!r.ok) return c << QString() << QString() << QString() << QString() << QString() << r.note;
    const field::MapStats& s = r.stats;
    return c << LevelText(s.mean) << LevelText(s.min) << LevelText(s.max) << LevelText(ShownSpread(s))
             << QString::number(std::lround(s.withinOneDbPct)) << QString();
}

} // namespace acoustics
