// The deleted-speaker crosses worked out once per plan: the same crosses as
// scanning every deletion for every symbol, and the same errors at the same
// symbols.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "plans/deleted_mark.h"
#include "platform/numbers.h"
#include "platform/recording_printer.h"
#include "platform/vbarray.h"
#include "store/store.h"

namespace {

using platform::RecordingPrinter;

// The plain reading of the rule: the first deletion in stored order whose
// printed place lies within 100 twips of the symbol in x and y.
bool ScanMatches(const store::ProjectRecord& wk, int z, int32_t left, int32_t top, int32_t drawLeng,
                 int32_t drawWidth, int32_t x, int32_t y)
{
    for (int k = 1; k <= wk.DelSpkrCount[z]; ++k) {
        const int64_t px = platform::CLng(double(wk.DelSpkrX[z][k]) * drawLeng) / wk.RoomLeng[z] + left;
        const int64_t py = platform::CLng(double(wk.DelSpkrY[z][k]) * drawWidth) / wk.RoomWidth[z] + top;
        if (std::abs(px - x) <= 100 && std::abs(py - y) <= 100) return true;
    }
    return false;
}

// A zone of 120 x 80 ft with every deletion a zone holds scattered over it
// (some on one another, some on the walls), printed 9000 x 6000 twips from
// (1260, 5800); symbols on a 25-twip grid over the whole plan and past its
// edges.
TEST(DeletedMarks, CrossTheSameSymbolsAsScanningEveryDeletion)
{
    store::ProjectRecord wk;
    const int z = 7;
    wk.RoomLeng[z] = 120;
    wk.RoomWidth[z] = 80;
    wk.DelSpkrCount[z] = store::MaxDelSpkrs;
    std::mt19937 rng(24);
    std::uniform_real_distribution<float> fx(0.0f, 120.0f), fy(0.0f, 80.0f);
    for (int k = 1; k <= store::MaxDelSpkrs; ++k) {
        wk.DelSpkrX[z][k] = k % 10 == 0 ? wk.DelSpkrX[z][k - 1] : fx(rng);
        wk.DelSpkrY[z][k] = k % 10 == 0 ? wk.DelSpkrY[z][k - 1] : fy(rng);
    }
    wk.DelSpkrX[z][1] = 0;
    wk.DelSpkrY[z][2] = 80;

    const plans::DeletedMarks marks(wk, z, 1260, 5800, 9000, 6000);
    RecordingPrinter prn;
    int crossed = 0, checked = 0;
    for (int32_t x = 1000; x <= 10500; x += 25) {
        for (int32_t y = 5600; y <= 12000; y += 25) {
            prn.ClearRecord();
            marks.Mark(prn, x, y);
            const bool expected = ScanMatches(wk, z, 1260, 5800, 9000, 6000, x, y);
            ASSERT_EQ(prn.OpenPage().size(), expected ? 2u : 0u) << x << "," << y;
            crossed += expected;
            ++checked;
        }
    }
    EXPECT_GT(crossed, 1000);  // the grid reaches many deletions, not a few
    EXPECT_LT(crossed, checked / 2);
}

// A deletion that cannot be placed stops the positions there: a symbol on
// an earlier deletion is still crossed, any other reports the error, as
// every call does while no earlier deletion matches.
TEST(DeletedMarks, AnErrorIsThrownOnlyWhereNoEarlierDeletionMatches)
{
    store::ProjectRecord wk;
    const int z = 1;
    wk.RoomLeng[z] = 100;
    wk.RoomWidth[z] = 50;
    wk.DelSpkrCount[z] = 3;
    wk.DelSpkrX[z][1] = 10;  // printed at (1900, 6700)
    wk.DelSpkrY[z][1] = 10;
    wk.DelSpkrX[z][2] = 3.0e9f;  // beyond 32 bits once scaled
    wk.DelSpkrY[z][2] = 10;
    wk.DelSpkrX[z][3] = 20;  // after the failing one: never placed
    wk.DelSpkrY[z][3] = 20;
    const plans::DeletedMarks marks(wk, z, 1000, 5800, 9000, 4500);
    RecordingPrinter prn;
    marks.Mark(prn, 1900, 6700);
    EXPECT_EQ(prn.OpenPage().size(), 2u);
    for (int round = 0; round < 2; ++round) {
        prn.ClearRecord();
        EXPECT_THROW(marks.Mark(prn, 2800, 7600), platform::OverflowError);
        EXPECT_TRUE(prn.OpenPage().empty());
    }

    // A zone outside the project's: every symbol reports it.
    const plans::DeletedMarks outside(wk, 31, 1000, 5800, 9000, 4500);
    EXPECT_THROW(outside.Mark(prn, 1900, 6700), platform::SubscriptError);

    // No deletions: nothing to place, so a room of 0 feet is no error here.
    wk.DelSpkrCount[z] = 0;
    wk.RoomLeng[z] = 0;
    prn.ClearRecord();
    EXPECT_NO_THROW(plans::DeletedMarks(wk, z, 1000, 5800, 9000, 4500).Mark(prn, 1900, 6700));
    EXPECT_TRUE(prn.OpenPage().empty());
}

} // namespace
