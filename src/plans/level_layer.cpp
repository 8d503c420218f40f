/*
 * Makes the level map layers for zone z: the predicted level map, or the deviation map from the
 * target when the zone is tuned, drawn under the plan's items, and on paper a layer over them that
 * crosses out deleted speakers. The LevelMapMade behind the map is stored in layers.made, where
 * MadeLevelMap later finds it by its type.
 */
#include "plans/level_layer.h"

#include "acoustics/prediction_cache.h"
#include "plans/deleted_mark.h"

namespace plans {

arrays::PlanLayers LevelMapLayers(const store::ProjectRecord& wk, int z, const arrays::PlanLayerRequest& request)
{
    using Request = arrays::PlanLayerRequest;
    arrays::PlanLayers layers;
    // An empty set comes back when no levels are asked for, when the surface is unnamed, or when z
    // lies outside 1 to MaxZones.
    if (request.levels == Request::Levels::None || request.surface == Request::Surface::Unnamed) return layers;
    if (z < 1 || z > store::MaxZones) return layers;
    auto made = std::make_shared<LevelMapMade>();
    // The deviation map is chosen only when a catalogue is given and the request asks for levels
    // from the target.
    if (request.levels == Request::Levels::FromTargetWhenTuned && request.catalogue)
        made->tuned = acoustics::TunedZoneOf(wk, *request.catalogue, z);
    // the zone's kept prediction (predicted once per design state)
    const std::shared_ptr<const acoustics::ZoneLevels> levels = acoustics::SharedZoneLevels(wk, z);
    made->view = made->tuned ? acoustics::DeviationMapOf(*levels, *made->tuned) : acoustics::LevelMapOf(*levels);
    layers.under.push_back(acoustics::LevelMapLayer(made->view, request.surface == Request::Surface::Paper));
    // a deleted speaker crossed out (the screen's plan marks its own)
    if (request.surface == Request::Surface::Paper) layers.over.push_back(DeletedSpeakersLayer(wk, int16_t(z)));
    layers.made.emplace_back(std::move(made));
    return layers;
}

std::shared_ptr<LevelMapMade> MadeLevelMap(const arrays::PlanLayers& layers)
{
    // The first entry holding a shared_ptr<LevelMapMade> is returned; entries of any other type
    // are skipped.
    for (const std::any& m : layers.made)
        if (const auto* made = std::any_cast<std::shared_ptr<LevelMapMade>>(&m)) return *made;
    return nullptr;
}

} // namespace plans
