#pragma once
// The predicted level map as a plan layer source ("level map", registered at
// start-up): asked for it (PlanLayerRequest::levels), it predicts zone z and
// gives the colour map under the plan's items, and the view it drew for the
// caller's legend, figures and level window (MadeLevelMap). On paper a
// deleted speaker is crossed out over the map, so it never looks like a live
// one. The floor plan, registered before it, lies under the map.
//
//   arrays::PlanLayerRequest r;
//   r.surface = arrays::PlanLayerRequest::Surface::Paper;
//   r.levels = arrays::PlanLayerRequest::Levels::FromTargetWhenTuned;
//   r.catalogue = &cat;
//   const arrays::PlanLayers layers = arrays::ZonePlanLayers(wk, z, r);
//   if (auto made = plans::MadeLevelMap(layers)) ... made->view.legend ...
#include <memory>
#include <optional>

#include "acoustics/level_map.h"
#include "acoustics/tuned_levels.h"
#include "arrays/plan_drawing.h"
#include "store/store.h"

namespace plans {

struct LevelMapMade {
    acoustics::LevelMapView view;               // not shown: its note says why
    std::optional<acoustics::TunedZone> tuned;  // the deviation from the target was drawn
};

arrays::PlanLayers LevelMapLayers(const store::ProjectRecord& wk, int z, const arrays::PlanLayerRequest& request);

// The level map the layers drew, or nullptr when none was asked for (or its
// source is not registered).
std::shared_ptr<LevelMapMade> MadeLevelMap(const arrays::PlanLayers& layers);

} // namespace plans
