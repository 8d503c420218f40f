#include "arrays/create_array.h"

#include "arrays/outline_array.h"

namespace arrays {

CreateArrayResult CreateArray(store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z,
                              const store::ArrayHandoff& handoff, DesignState& s, int16_t wiringStyle)
{
    CreateArrayResult r;
    r.density = DensityButtonsFor(wk, z, s.module->SpacingOffset);
    r.layout = LayOutZone(wk, z, s, wiringStyle);
    if (!r.layout.laidOut) return r;
    r.results = ShowDesignResults(wk, cat, z, handoff, s);
    // a room of any outline laid out closer than its ceiling's spacing says
    // so (in the note's three lines: the added speakers left unsaid)
    const QString closer = CloserSpacingNote(wk, r.layout.spacing, s.module->BaseSpacing);
    r.note = closer.isEmpty() ? CreateArrayNote()
                              : closer + QStringLiteral(" You may remove speakers by clicking on them.");
    r.legend = SymbolLegend(wk, z);
    r.addEnabled = AddSpeakersEnabled(wk);
    return r;
}

} // namespace arrays
