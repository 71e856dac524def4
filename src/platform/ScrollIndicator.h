#pragma once

#include "platform/Scheduler.h"
#include "platform/View.h"

namespace platform {

// The thin bar at a scrolling view's edge that shows which part of the
// content is in sight. It lies over the content, takes no room and no
// touches, and shows only while the content moves (a drag or a glide) or
// for a moment after a wheel turn.
class ScrollIndicator : public View {
    Q_OBJECT
public:
    static constexpr qreal thickness = 3;
    static constexpr qreal inset = 2;
    static constexpr qreal minimumLength = 20;
    // How long a wheel turn leaves it in sight.
    static constexpr double flashSeconds = 0.6;

    ScrollIndicator(Qt::Orientation orientation, QWidget* parent);

    // Along the right (vertical) or bottom (horizontal) edge of `bounds`,
    // the scrolling view's own rectangle, for content `contentLength` long
    // seen from `offset`. Content that fits needs no bar.
    void place(const QRectF& bounds, qreal contentLength, qreal offset);
    // Not allowed: never shown.
    void setAllowed(bool allowed);
    // In sight while the content moves.
    void setMoving(bool moving);
    // In sight for flashSeconds.
    void flash();
    bool isShown() const { return !isHidden(); }

private:
    void showOrHide();

    Qt::Orientation m_orientation;
    bool m_allowed = true;
    bool m_moving = false;
    bool m_scrolls = false;
    Scheduler::Id m_flash = 0;
};

} // namespace platform
