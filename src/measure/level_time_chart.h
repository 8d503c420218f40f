#pragma once
// The level-time view's chart: a recording's A-weighted level against time,
// its cuts and parts (a part taken shaded green, one not steady orange, a
// refused one red, one left out plain; the selected part outlined). Drawn on any drawing surface in its
// current units; the view turns a click into a time with TimeAt.
#include "measure/level_time.h"
#include "platform/drawing.h"

#include <vector>

namespace measure {

struct LevelTimeChart {
    std::vector<TracePoint> trace;
    double seconds = 0;
    std::vector<RecordingPart> parts;
    std::vector<PartCheck> checks;  // one a part
    int selected = -1;              // a part, -1 none
};

// The plot's box inside the chart's (the axes' labels around it).
struct PlotBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
PlotBox LevelTimePlot(platform::Drawing& d, double left, double top, double width, double height);
// The time under x in the plot (clamped to the recording).
double TimeAt(const PlotBox& plot, double seconds, double x);
// The step between the time axis' labels: 1, 2, 5, 10, 20, 30, 60 s ... so
// that about `labels` of them fit.
double TimeStep(double seconds, int labels);

void DrawLevelTime(platform::Drawing& d, double left, double top, double width, double height,
                   const LevelTimeChart& in);

}  // namespace measure
