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
    r.note = CreateArrayNote();
    // a room of any outline laid out closer than its ceiling's spacing says so
    const QString closer = CloserSpacingNote(wk, r.layout.spacing, s.module->BaseSpacing);
    if (!closer.isEmpty()) r.note = closer + QStringLiteral(" ") + r.note;
    r.legend = SymbolLegend(wk, z);
    r.addEnabled = AddSpeakersEnabled(wk);
    return r;
}

} // namespace arrays
