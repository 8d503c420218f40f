#pragma once
// Which zones carry masking sound. A zone on a generator channel whose audio
// function is paging only (Plenum Page, Ceiling Page, Horn Page) plays
// announcements, not masking noise: it has no masking level to predict, it
// leaks no masking into its neighbours, and every masking figure (the level
// window and pages, the summary, the workbook, --predict-levels, the
// Targets panel) leaves it out with NoMaskingNote. Zones of the small
// systems, which have no channel functions, all carry masking.
#include "store/store.h"

#include <QString>

namespace acoustics {

bool CarriesMasking(const store::ProjectRecord& wk, int z);

// Why zone z has no masking level: "a paging zone (Ceiling Page)
// carries no masking sound"; empty for a zone that carries masking.
QString NoMaskingNote(const store::ProjectRecord& wk, int z);

} // namespace acoustics
