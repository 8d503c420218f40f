// Where a printed plan's dimension label stands beside its ticks: where it
// is asked for while no tick passes through it, else just past the ticks
// that do, on the side away from the wall.
#include <gtest/gtest.h>

#include "arrays/plan_geometry_labels.h"

namespace {

TEST(PlanGeometryLabels, ALabelCrossedByATickGoesJustPastItAwayFromTheWall)
{
    const struct Case {
        const char* what;
        double start, size;
        double ticks[3];
        int outward;
        double expected;
    } cases[] = {
        {"between its ticks, clear", 6200, 230, {5800, 6700, 7600}, +1, 6200},
        {"a single row: its last two ticks coincide", 6650, 230, {5800, 6700, 6700}, +1, 6750},
        {"the same from the bottom wall", 10250, 230, {11200, 10300, 10300}, -1, 10020},
        {"a single column from the right wall", 9170, 200, {10260, 9270, 9270}, -1, 9020},
        {"a tick on its top edge", 6700, 230, {5800, 6470, 6700}, +1, 6700},
        {"a tick on its bottom edge", 6470, 230, {5800, 6700, 7600}, +1, 6470},
        {"two ticks through it: past the farther", 6000, 500, {5800, 6100, 6300}, +1, 6350},
        {"moved onto the next tick: past that one too", 6000, 230, {5800, 6100, 6300}, +1, 6350},
        {"moved onto the next tick, towards smaller positions", 6300, 230, {6700, 6400, 6200}, -1, 5920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(arrays::LabelClearOfTicks(c.start, c.size, {c.ticks[0], c.ticks[1], c.ticks[2]}, c.outward),
                         c.expected);
    }
}

}  // namespace
