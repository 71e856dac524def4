/*
 * Works out the bar's place from the content's length and offset, and decides whether it is in
 * sight. Each setter stores one condition and ends in showOrHide(), which alone combines them, so
 * they may be called in any order.
 */
#include "platform/ScrollIndicator.h"

namespace platform {

ScrollIndicator::ScrollIndicator(Qt::Orientation orientation, QWidget* parent)
    : View(parent), m_orientation(orientation) {
    setBackgroundColor(QColor(0, 0, 0, 128));
    setCornerRadius(thickness / 2);
    setTouchable(this, false);
    hide();
}

void ScrollIndicator::place(const QRectF& bounds, qreal contentLength, qreal offset) {
    const bool vertical = m_orientation == Qt::Vertical;
    const qreal visible = vertical ? bounds.height() : bounds.width();
    const qreal most = contentLength - visible;
    m_scrolls = most > 0 && visible > 0;
    if (m_scrolls) {
        const qreal track = visible - 2 * inset;
        const qreal length = qMax(minimumLength, track * visible / contentLength);
        // The bar travels over what its length leaves of the track, and an offset past an edge is
        // held at the end. For a view of 200, content of 800 and offset 300: track 196, length 49,
        // along 2 + 147 / 2 = 75.5.
        const qreal along = inset + (track - length) * qBound<qreal>(0, offset / most, 1);
        setFrame(this,
                 vertical
                     ? QRectF(bounds.right() - inset - thickness, bounds.top() + along, thickness, length)
                     : QRectF(bounds.left() + along, bounds.bottom() - inset - thickness, length, thickness));
    }
    showOrHide();
}

void ScrollIndicator::setAllowed(bool allowed) {
    m_allowed = allowed;
    showOrHide();
}

void ScrollIndicator::setMoving(bool moving) {
    m_moving = moving;
    showOrHide();
}

void ScrollIndicator::flash() {
    // A further wheel turn restarts the full time.
    Scheduler::cancel(m_flash);
    m_flash = Scheduler::callAfter(this, flashSeconds, [this] {
        // A nonzero id counts as a running flash, so it is cleared before showOrHide() looks.
        m_flash = 0;
        showOrHide();
    });
    showOrHide();
}

void ScrollIndicator::showOrHide() {
    const bool shown = m_allowed && m_scrolls && (m_moving || m_flash != 0);
    setVisible(shown);
    if (shown)
        raise();
}

} // namespace platform
