#pragma once
// The predicted levels file of a project (the --predict-levels command):
//   zone,name,mean_dBA,min_dBA,max_dBA,spread_dB,within_1dB_pct,target_dBA,drive_W,note
// one line per zone with an array, in zone order (levels to 0.01 dB, the
// share to 0.1 %, the target empty while the zone has none). drive_W is the
// power a speaker (a circle at its lower tap) the levels hold at: the
// reference drive of channel_drive.h, the amplifier at its rated output. A
// zone without figures (a paging zone, or one the model cannot predict)
// keeps its line with the figures and drive_W empty and the reason in
// `note`. For the grid, zone,x_ft,y_ft,dBA for every point of every
// predicted zone inside its room (the 1 ft grid of zone_model.h). Lines end
// with LF.
#include "store/store.h"

#include <QByteArray>
#include <QString>

namespace acoustics {

// Empty with the reason in *why when no zone has figures: the project has
// no zone with an array, or none of them can be predicted (the reason
// names the first zone that cannot) or carries masking.
QByteArray PredictedLevelsCsv(const store::ProjectRecord& wk, bool grid, QString* why);

} // namespace acoustics
