#pragma once
// Where a window goes beside another on the screen, both measured with their
// frames (title bar and borders), in the screen's coordinates:
//
//   const platform::BesidePlaces p = platform::PlaceBeside(designerFrame, levelFrameSize, screenArea, 8);
//   designer->move(p.owner);  level->move(p.other);
//
// On the owner's right when it fits there whole, else on its left when it
// fits there whole; the owner stays where it is. When neither side has room
// but the screen is wide enough for both, the owner moves over the least it
// must (to the left to make room on its right, or the other way) and the
// window goes beside it. Only on a screen too narrow for both does the window
// cover part of the owner: on the side with more room, as close to the
// screen's edge as it goes, so that it covers the least.
// An owner that shows what the window is about on one side (the designer's
// plan on its right) says so with `keep`: on a screen too narrow for both the
// owner then goes to that edge of the screen and the window to the other, so
// that it covers the owner's other side only.
// Its top is the owner's top, moved up as far as needed to keep its bottom on
// the screen, never above the screen's top; the owner keeps its height.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

struct BesidePlaces {
    QPoint owner;  // the owner's frame's top left (where it was, or moved)
    QPoint other;  // the window's frame's top left
    bool operator==(const BesidePlaces&) const = default;
};

enum class KeepInView { Either, OwnerRight };

BesidePlaces PlaceBeside(const QRect& owner, const QSize& size, const QRect& area, int gap,
                         KeepInView keep = KeepInView::Either);

// The frame size of a window of client size `client` that is not yet shown
// (and so has no frame yet), taking the frame of a shown window of the same
// program: `shownFrame` around its client area `shownClient`.
QSize FramedSize(const QSize& client, const QRect& shownFrame, const QRect& shownClient);

} // namespace platform
