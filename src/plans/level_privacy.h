#pragma once
// The zone's predicted speech privacy on its predicted-level page
// (acoustics/zone_privacy.h): its lines under the zone's level figures and
// the note on the model.
#include <QRectF>
#include <cstdint>

#include "acoustics/level_map.h"
#include "plans/plan_page.h"
#include "platform/printer.h"

namespace plans {

// Draws the privacy lines of zone z, whose masking `view` shows, in `band`
// from its top, the first in bold; one line of 300 twips each (a longer
// line wraps).
void DrawLevelPrivacy(platform::Printer& p, const PlanData& d, int16_t z, const acoustics::LevelMapView& view,
                      const QRectF& band);

} // namespace plans
