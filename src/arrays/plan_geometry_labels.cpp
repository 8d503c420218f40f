#include "arrays/plan_geometry_labels.h"

namespace arrays {

double LabelClearOfTicks(double start, double size, std::initializer_list<double> ticks, int outward)
{
    // Each move goes past a tick that crossed the label, outward, so a tick
    // once passed never crosses it again: at most one move a tick.
    for (std::size_t moves = 0; moves <= ticks.size(); ++moves) {
        bool crossed = false;
        double past = start;
        for (double t : ticks) {
            if (!(t > start && t < start + size)) continue;
            const double after = outward > 0 ? t + TickLabelGap : t - TickLabelGap - size;
            if (!crossed || (outward > 0 ? after > past : after < past)) past = after;
            crossed = true;
        }
        if (!crossed) return start;
        start = past;
    }
    return start;
}

}  // namespace arrays
