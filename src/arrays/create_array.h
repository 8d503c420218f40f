#pragma once
// Create Array as one step for the designer window: the density buttons,
// the layout of the zone's shape with its plan, the design results with the
// maximum check, the legend, the note and the "Add Speakers" button.
//
// The window then: places and shows the result frame and hides the help
// panel and the condition frame of the zone's location; draws `layout.plan`
// on the room picture (DrawPlan); shows the results and, when
// `results.maximum` is set, asks it (Yes enables Done, No disables it; with
// no box Done is enabled); sets the note to `note`, the cross-hair pointer,
// the "Add Speakers" button and the legend.
#include <QString>

#include "arrays/array_layout.h"
#include "arrays/design_results.h"
#include "arrays/spacing_rules.h"

namespace arrays {

struct CreateArrayResult {
    DensityButtons density;
    LayoutOutcome layout;    // when not laid out, `layout.refusal` is the box to show and nothing else applies
    DesignResults results;
    QString note;            // the note Create Array leaves (led by the closer spacing of an outline's)
    QString legend;          // LabWatt
    bool addEnabled = false;
};

CreateArrayResult CreateArray(store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z,
                              const store::ArrayHandoff& handoff, DesignState& s, int16_t wiringStyle);

} // namespace arrays
