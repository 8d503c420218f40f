#include "platform/window_place.h"

#include <algorithm>

namespace platform {

BesidePlaces PlaceBeside(const QRect& owner, const QSize& size, const QRect& area, int gap, KeepInView keep)
{
    // exclusive right and bottom edges throughout
    const int areaRight = area.x() + area.width(), areaBottom = area.y() + area.height();
    const int w = std::max(0, size.width()), h = std::max(0, size.height());
    gap = std::max(0, gap);

    int ownerX = owner.x();
    int x;
    if (owner.x() + owner.width() + gap + w <= areaRight) {
        x = owner.x() + owner.width() + gap;
    } else if (owner.x() - gap - w >= area.x()) {
        x = owner.x() - gap - w;
    } else if (owner.width() + gap + w <= area.width()) {
        // both fit side by side once the owner moves over
        const int toLeft = owner.x() + owner.width() + gap + w - areaRight;  // > 0
        const int toRight = area.x() + w + gap - owner.x();                  // > 0
        if (toLeft <= toRight) {
            ownerX = owner.x() - toLeft;
            x = ownerX + owner.width() + gap;
        } else {
            ownerX = owner.x() + toRight;
            x = area.x();
        }
    } else if (keep == KeepInView::OwnerRight && owner.width() <= area.width()) {
        ownerX = areaRight - owner.width();
        x = area.x();
    } else {
        const int ownerRight = owner.x() + owner.width();
        x = areaRight - ownerRight >= owner.x() - area.x() ? areaRight - w : area.x();
    }
    x = std::max(area.x(), std::min(x, areaRight - w));

    int y = std::min(owner.y(), areaBottom - h);
    y = std::max(area.y(), y);
    return {{ownerX, owner.y()}, {x, y}};
}

QSize FramedSize(const QSize& client, const QRect& shownFrame, const QRect& shownClient)
{
    const int dw = std::max(0, shownFrame.width() - shownClient.width());
    const int dh = std::max(0, shownFrame.height() - shownClient.height());
    return {client.width() + dw, client.height() + dh};
}

} // namespace platform
