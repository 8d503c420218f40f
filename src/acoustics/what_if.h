#pragma once
// "What if": the same zone with another speaker location or another
// ceiling, side by side with the design. The layout (the speakers'
// positions, deletions and taps) stays; only the location or the ceiling
// material of a copy of the record changes, and both are predicted by the
// same model (leakage from neighbours included).
//
// Choices: the two suspended-ceiling locations (speakers facing up above
// it, or facing down in it) other than the zone's own; and, when the
// speakers are above or in a suspended ceiling, the three ceiling
// materials the model has presets for other than the zone's own.
#include "acoustics/level_map.h"
#include "store/store.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace acoustics {

struct WhatIfChoice {
    enum Kind { Location, Ceiling } kind = Location;
    int16_t code = 0;  // store::LocAboveCeiling ... or store::Material...
    QString text;      // "Speakers above the suspended ceiling", "Ceiling: gypsum board"
};

std::vector<WhatIfChoice> WhatIfChoices(const store::ProjectRecord& wk, int z);

// The record with the choice applied to zone z.
store::ProjectRecord WithChoice(const store::ProjectRecord& wk, int z, const WhatIfChoice& c);

struct WhatIfView {
    QString designTitle;   // "This design: above the suspended ceiling, mineral-fibre tile"
    QString otherTitle;    // "What if: ..." (the choice)
    QStringList designFigures, otherFigures;  // five lines each, or the note alone
    QString difference;    // "Mean +2.3 dB, spread -0.4 dB", or empty
};

WhatIfView CompareWhatIf(const store::ProjectRecord& wk, int z, const WhatIfChoice& c);
// The same with the design's levels already predicted (PredictZoneLevelsWithLeakage;
// the band energies are not needed): the designer's map has them.
WhatIfView CompareWhatIf(const store::ProjectRecord& wk, int z, const WhatIfChoice& c, const ZoneLevels& design);

} // namespace acoustics
