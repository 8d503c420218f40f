#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The designer's panels (conditions, history, predicted level, floor plan)
// on the window panel contract (platform/ui/panel.h), given the zone as the
// designer shows it. The designer shows each panel the zone at the stage
// it is in, applies a step of the design through them (the history panel
// keeps it as one undo step) and resets them for a zone opened afresh.
#include <cstdint>

#include "platform/ui/panel.h"

namespace arrays {

struct StoredZoneView;

// The zone as the designer shows it.
struct ShownZone {
    enum class Stage {
        Opened,    // opened or started afresh: the captions and lists in the project's units
        Shape,     // the shape and dimensions being entered or edited: no conditions
        Location,  // the dimensions closed: the speaker location to choose
        Designed,  // designed before: laid out again from what is stored (on opening, after Edit Zone)
        AsItWas,   // back from a window opened over the designer: the zone as it stands
    };
    int zone = 0;
    Stage stage = Stage::Opened;
    int16_t function = 0;                    // the zone's channel function (Opened)
    const StoredZoneView* stored = nullptr;  // what is stored of the design (Designed)
    bool locationOffered = false;            // the location may be chosen again (Designed, after Edit Zone)
};

using DesignerPanel = platform::Panel<ShownZone>;

} // namespace arrays
