#pragma once
// The live window's meter: the A-weighted Fast level as a number and a bar,
// and the running Fast level of each band from 100 Hz to 8 kHz as bars,
// drawn on any drawing surface in its current units.
#include "measure/calibration.h"
#include "platform/drawing.h"

namespace measure {

struct LiveView {
    double levelDb = 0;    // dBA, -inf: silence
    BandValues bands{};    // dB, the analysed bands
    bool clipped = false;  // a sample at full scale in the last second
    double lowDb = 20, highDb = 100;  // the bars' range
};

// The text of the level: "47.3 dBA", "--.- dBA" for silence.
QString LiveLevelText(double dba);

void DrawLiveMeter(platform::Drawing& d, double left, double top, double width, double height, const LiveView& v);

}  // namespace measure
