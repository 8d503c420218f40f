#pragma once
// The predicted levels file of a project (the --predict-levels command):
//   zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,within_1dB_pct,target_dBA
// one line per zone with an array, in zone order (levels to 0.01 dB, the
// share to 0.1 %, the target empty while the zone has none; the figures
// empty for a zone that cannot be predicted); or, for the
// grid, zone,x_ft,y_ft,dBA for every point of every such zone inside its
// room (the 1 ft grid of zone_model.h). Lines end with LF.
#include "store/store.h"

#include <QByteArray>
#include <QString>

namespace acoustics {

// Empty with the reason in *why when the project has no zone with an array.
QByteArray PredictedLevelsCsv(const store::ProjectRecord& wk, bool grid, QString* why);

} // namespace acoustics
