// The one point-in-ring test every outline, hole and drawn polygon uses.
#include <gtest/gtest.h>

#include "platform/rings.h"

namespace {

using Ring = std::vector<QPointF>;

TEST(PointInRing, EvenOddOverConvexConcaveAndClosedRings)
{
    const Ring square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Ring closedSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};  // the first corner again
    // an L: the upper right quarter cut away
    const Ring ell{{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 10}, {0, 10}};
    // clockwise on screen (y down) and the other way round give the same answer
    const Ring reversed{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    // a ring that crosses itself (a bow tie): even-odd
    const Ring bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const struct {
        const char* what;
        const Ring& ring;
        QPointF p;
        bool in;
    } cases[] = {
        {"centre", square, {5, 5}, true},
        {"right of it", square, {11, 5}, false},
        {"left of it", square, {-1, 5}, false},
        {"above it", square, {5, -0.001}, false},
        {"in a corner", square, {0.001, 9.999}, true},
        {"closed ring", closedSquare, {5, 5}, true},
        {"closed ring, outside", closedSquare, {15, 5}, false},
        {"reversed", reversed, {5, 5}, true},
        {"L, its body", ell, {2, 8}, true},
        {"L, its arm", ell, {8, 8}, true},
        {"L, the cut corner", ell, {8, 2}, false},
        {"L, just above the cut", ell, {8, 5.5}, true},
        {"bow tie, a lobe", bowTie, {1, 5}, true},
        {"bow tie, between the lobes", bowTie, {5, 1}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::PointInRing(c.ring, c.p), c.in) << c.what;
}

TEST(PointInRing, TooFewCornersHoldNothing)
{
    EXPECT_FALSE(platform::PointInRing({}, {0, 0}));
    EXPECT_FALSE(platform::PointInRing({{1, 1}}, {1, 1}));
    EXPECT_FALSE(platform::PointInRing({{0, 0}, {10, 10}}, {2, 5}));
    // a flat ring (every corner on one line) holds nothing either
    EXPECT_FALSE(platform::PointInRing({{0, 0}, {5, 0}, {10, 0}}, {5, 0}));
}

}  // namespace
