// A window placed beside another: never over it while the screen is wide
// enough for both, never off the screen, the owner moved only when it must.
#include <gtest/gtest.h>

#include "platform/window_place.h"

namespace {

struct BesideCase {
    const char* what;
    QRect owner;
    QSize size;
    QRect area;
    QPoint ownerTo;
    QPoint expected;
};

TEST(PlaceBeside, RightThenLeftThenTheOwnerMovedThenTheRoomierSide)
{
    const QRect screen(0, 0, 1600, 900);
    const BesideCase cases[] = {
        {"room on the right", {100, 50, 700, 600}, {450, 600}, screen, {100, 50}, {808, 50}},
        {"just fits on the right", {100, 50, 1042, 600}, {450, 600}, screen, {100, 50}, {1150, 50}},
        {"no room on the right: left", {500, 50, 700, 600}, {450, 600}, screen, {500, 50}, {42, 50}},
        {"left edge exactly", {458, 50, 1000, 600}, {450, 600}, screen, {458, 50}, {0, 50}},
        // the designer at 200 % on a 3200 x 1800 screen (1600 x 900 at that
        // scale): 433 free on its left, 434 on its right, the level window
        // 442 wide; it was put at the left edge and covered the designer
        {"designer centred at 200 %", {433, 62, 734, 614}, {442, 614}, screen, {416, 62}, {1158, 62}},
        {"nearer the left: moved right", {320, 50, 1000, 600}, {450, 600}, screen, {458, 50}, {0, 50}},
        {"nearer the right: moved left", {160, 50, 1000, 600}, {450, 600}, screen, {142, 50}, {1150, 50}},
        {"too wide for both, more room right", {100, 50, 1200, 600}, {450, 600}, screen, {100, 50}, {1150, 50}},
        {"too wide for both, more room left", {400, 50, 1150, 600}, {450, 600}, screen, {400, 50}, {0, 50}},
        {"taller than the room below: moved up", {100, 500, 700, 300}, {450, 600}, screen, {100, 500}, {808, 300}},
        {"taller than the screen: at its top", {100, 500, 700, 300}, {450, 1000}, screen, {100, 500}, {808, 0}},
        {"owner above the screen's top", {100, -40, 700, 300}, {450, 600}, screen, {100, -40}, {808, 0}},
        {"screen not at the origin", {1700, 120, 700, 600}, {450, 600}, {1600, 100, 1600, 900}, {1700, 120}, {2408, 120}},
        {"wider than the screen", {100, 50, 700, 600}, {1700, 600}, screen, {100, 50}, {0, 50}},
    };
    for (const BesideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::BesidePlaces p = platform::PlaceBeside(c.owner, c.size, c.area, 8);
        EXPECT_EQ(p.owner, c.ownerTo);
        EXPECT_EQ(p.other, c.expected);
        const QRect placed(p.other, c.size), owner(p.owner, c.owner.size());
        if (c.size.width() <= c.area.width()) {
            EXPECT_GE(placed.left(), c.area.left());
            EXPECT_LE(placed.right(), c.area.right());
        }
        if (c.size.height() <= c.area.height()) {
            EXPECT_GE(placed.top(), c.area.top());
            EXPECT_LE(placed.bottom(), c.area.bottom());
        }
        // clear of the owner, with the gap, whenever the screen is wide enough for both
        if (c.owner.width() + 8 + c.size.width() <= c.area.width()) {
            EXPECT_FALSE(placed.adjusted(-8, 0, 8, 0).intersects(owner));
            // an owner on the screen stays on it
            if (c.area.contains(c.owner)) {
                EXPECT_TRUE(c.area.contains(owner));
            }
        }
    }
}

TEST(PlaceBeside, TooNarrowForBothCoversTheLeastOfTheOwner)
{
    const QRect screen(0, 0, 1600, 900);
    for (int left = 0; left <= 400; left += 25) {
        const QRect owner(left, 40, 1200, 700);
        const QSize size(450, 600);
        const platform::BesidePlaces p = platform::PlaceBeside(owner, size, screen, 8);
        EXPECT_EQ(p.owner, owner.topLeft());
        const QRect placed(p.other, size);
        ASSERT_TRUE(screen.contains(placed)) << left;
        const int covered = placed.intersected(owner).width();
        // the other end of the screen would cover at least as much
        const int otherX = placed.left() == 0 ? screen.right() + 1 - size.width() : 0;
        EXPECT_LE(covered, QRect(QPoint(otherX, placed.top()), size).intersected(owner).width()) << left;
    }
}

// The designer at 200 % on a 1920 x 1200 screen (960 x 600 at that scale):
// too narrow for both; the Predicted Level window asks to point at the plan
// on the designer's right, so it covers the designer's left side only.
TEST(PlaceBeside, KeepingTheOwnersRightInView)
{
    const QRect screen(0, 0, 960, 600);
    struct Case {
        const char* what;
        QRect owner;
        QPoint ownerTo, other;
    };
    const Case cases[] = {
        {"designer centred", {113, 20, 734, 580}, {226, 20}, {0, 20}},
        {"designer at the left edge", {0, 20, 734, 580}, {226, 20}, {0, 20}},
        {"designer at the right edge", {226, 20, 734, 580}, {226, 20}, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QSize size(441, 560);
        const platform::BesidePlaces p =
            platform::PlaceBeside(c.owner, size, screen, 8, platform::KeepInView::OwnerRight);
        EXPECT_EQ(p.owner, c.ownerTo);
        EXPECT_EQ(p.other, c.other);
        // the right part of the owner (its plan, from 376 px in) is clear
        const QRect plan(p.owner + QPoint(376, 0), QSize(734 - 376, 580));
        EXPECT_FALSE(QRect(p.other, size).intersects(plan));
    }
    // a screen wide enough for both: as before
    EXPECT_EQ(platform::PlaceBeside({100, 50, 700, 600}, {450, 600}, {0, 0, 1600, 900}, 8,
                                    platform::KeepInView::OwnerRight),
              platform::PlaceBeside({100, 50, 700, 600}, {450, 600}, {0, 0, 1600, 900}, 8));
}

TEST(FramedSize, AddsTheFrameOfAShownWindow)
{
    // a title bar of 24 and borders of 2, as the window manager drew them
    const QRect shownFrame(98, 26, 704, 626), shownClient(100, 50, 700, 600);
    EXPECT_EQ(platform::FramedSize({440, 592}, shownFrame, shownClient), QSize(444, 618));
    // no frame known yet (offscreen, no window manager): the client size
    EXPECT_EQ(platform::FramedSize({440, 592}, shownClient, shownClient), QSize(440, 592));
}

} // namespace
