#include "acoustics/predicted_levels_csv.h"

#include "acoustics/channel_drive.h"
#include "acoustics/masking_zones.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/privacy_figures.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_model.h"
#include "acoustics/zone_targets.h"
#include "platform/csv_cell.h"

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
                          : QByteArray("zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,within_1dB_pct,target_dBA,"
                                       "drive_W,note\n");
    int arrays = 0, predicted = 0;
    QString firstFailure, paging;
    field::TableCache cache;
    const ZoneTargets targets = ProjectTargets(wk);
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z))
            continue;
        ++arrays;
        // the session's kept levels themselves, not a copy of their maps
        const std::shared_ptr<const ZoneLevels> kept = SharedZoneLevels(wk, z, &cache);
        const ZoneLevels& r = *kept;
        const QByteArray zone = QByteArray::number(z);
        const QByteArray target = targets.find(z) ? Num(Hundredths(targets.find(z)->dba), 2) : QByteArray();
        if (!r.ok()) {
            if (!CarriesMasking(wk, z)) {
                if (paging.isEmpty()) paging = QStringLiteral("zone %1 is %2").arg(z).arg(r.error);
            } else if (firstFailure.isEmpty()) {
                firstFailure = QStringLiteral("zone %1 cannot be predicted (%2)").arg(z).arg(r.error);
            }
            if (!grid) out += zone + ',' + platform::CsvTextCell(r.name.trimmed()) + ",,,,,," + target + ",," + platform::CsvTextCell(r.error) + '\n';
            continue;
        }
        ++predicted;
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
        out += zone + ',' + platform::CsvTextCell(r.name.trimmed()) + ',' + Num(Hundredths(s.mean), 2) + ',' + Num(lo, 2) + ',' + Num(hi, 2)
               + ',' + Num(hi - lo, 2) + ',' + Num(s.withinOneDbPct, 1) + ',' + target + ',' + Num(ReferenceTapW, 2)
               + ",\n";
    }
    if (predicted == 0) {
        *why = arrays == 0                ? QStringLiteral("the project has no zone with a speaker array")
               : !firstFailure.isEmpty() ? firstFailure
                                          : QStringLiteral("the project has no masking zone to predict (%1)").arg(paging);
        return {};
    }
    return out;
}

} // namespace acoustics
