// The chart of a test location: the target with its tolerance band, the
// reading before (an earlier round, dashed) and the reading of the round in
// view, over the twenty bands. Drawn on any drawing surface (the window's
// picture, the printed report) in the surface's current units.
#pragma once

#include "commissioning/commissioning.h"
#include "platform/drawing.h"

#include <optional>

namespace commissioning {

struct ChartInput {
    std::optional<Spectrum> target;
    double toleranceDb = 2.0;
    std::optional<Spectrum> before;  // an earlier round
    int beforeRound = 0;
    std::optional<Spectrum> measured;  // the round in view
    int round = 0;
};

// The earlier round shown as "before": the latest round below `round` that
// the location has (nullopt when none).
std::optional<int> RoundBefore(const Location& l, int round);

ChartInput ChartOf(const Commissioning& c, const Location& l, int round);

// The level range shown: from 10 dB below the lowest to 10 dB above the
// highest level of the chart, in whole tens (20 to 70 dB when empty).
std::pair<double, double> ChartRange(const ChartInput& in);

void DrawChart(platform::Drawing& d, double left, double top, double width, double height, const ChartInput& in);

} // namespace commissioning
