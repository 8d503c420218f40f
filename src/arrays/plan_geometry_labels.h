#pragma once
// Where a printed plan's dimension label stands beside its run of ticks.
//
// The ticks of a wall's dimensions stand at the wall, at the first grid line
// and at the second; the end distance is labelled between the first two and
// the spacing between the last two. When the spacing is small against the
// label (a single row or column has none: its two last ticks coincide), the
// label would stand across a tick; it goes just past the run's last tick
// instead, away from the wall, so no tick passes through it.
//
//   const double top = arrays::LabelClearOfTicks(wanted, p.TextHeight(t), {wall, first, second}, +1);
#include <cstddef>
#include <initializer_list>

namespace arrays {

// The gap between a tick and a label moved clear of it, twips.
constexpr double TickLabelGap = 50;

// The start of a label along the run (its top for a run down the page, its
// left for one across): `start` when no tick passes through the label of
// extent `size` (a tick on its edge does not), else the first place past the
// ticks that do, by TickLabelGap, on the side `outward` (+1: larger
// positions, -1: smaller) - the side the run leaves its wall by.
double LabelClearOfTicks(double start, double size, std::initializer_list<double> ticks, int outward);

}  // namespace arrays
