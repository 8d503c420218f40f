#include "acoustics/predicted_levels_csv.h"

#include "acoustics/privacy_figures.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"

#include <cmath>

namespace acoustics {

namespace {

QByteArray Num(double v, int decimals) { return QByteArray::number(v, 'f', decimals); }

// A level as written: to 0.01 dB, so that the written spread is exactly the
// written maximum less the written minimum.
double Hundredths(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

QByteArray PredictedLevelsCsv(const store::ProjectRecord& wk, bool grid, QString* why)
{
    QByteArray out = grid ? QByteArray("zone,x_ft,y_ft,dBA\n")
                          : QByteArray("zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,within_1dB_pct,target_dBA\n");
    int zones = 0;
    field::TableCache cache;
    const ZoneTargets targets = ProjectTargets(wk);
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z))
            continue;
        const ZoneLevels r = PredictZoneLevelsWithLeakage(wk, z, &cache);
        if (!r.ok()) {
            *why = QStringLiteral("zone %1 cannot be predicted (%2)").arg(z).arg(r.error);
            return {};
        }
        ++zones;
        const QByteArray zone = QByteArray::number(z);
        if (grid) {
            const field::Grid& g = r.map.grid;
            for (int iy = 0; iy < g.ny; ++iy)
                for (int ix = 0; ix < g.nx; ++ix) {
                    const std::size_t k = std::size_t(iy) * std::size_t(g.nx) + std::size_t(ix);
                    if (!r.inside[k])
                        continue;
                    out += zone + ',' + Num(g.x0Ft + ix * g.stepFt, 1) + ',' + Num(g.y0Ft + iy * g.stepFt, 1) + ','
                           + Num(Hundredths(r.map.dBA[k]), 2) + '\n';
                }
            continue;
        }
        const field::MapStats& s = r.stats;
        const double lo = Hundredths(s.min), hi = Hundredths(s.max);
        out += zone + ',' + CsvField(r.name.simplified()) + ',' + Num(Hundredths(s.mean), 2) + ',' + Num(lo, 2) + ',' + Num(hi, 2)
               + ',' + Num(hi - lo, 2) + ',' + Num(s.withinOneDbPct, 1) + ','
               + (targets.find(z) ? Num(Hundredths(targets.find(z)->dba), 2) : QByteArray()) + '\n';
    }
    if (zones == 0) {
        *why = QStringLiteral("the project has no zone with a speaker array");
        return {};
    }
    return out;
}

} // namespace acoustics
