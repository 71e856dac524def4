/*
 * Turns drags, pinches and wheel turns into one content offset and shows it by placing the content
 * view at minus that offset. Changes of offset pass through placeAt(), which also moves the
 * indicators and tells the delegate; moveTo() clamps first, while drags and settling may go past
 * an edge. When a drag ends, dragEnded() picks one of settling, gliding or resting. Settling and
 * gliding are repeating Scheduler calls that share m_deceleration, where 0 means that neither
 * runs. Delegate calls may destroy the view, hence the QPointer checks after them.
 */
#include "platform/ScrollView.h"

#include "platform/PanRecognizer.h"
#include "platform/PinchRecognizer.h"
#include "platform/ScrollIndicator.h"

#include <QWheelEvent>
#include <QtMath>
#include <cmath>

namespace platform {

namespace {
// The glide: 60 steps a second, each keeping this share of the speed, until
// the content is slower than the stop speed (points per second).
constexpr double glideStep = 1.0 / 60;
constexpr qreal glideKeep = 0.92;
constexpr qreal glideStop = 20;
// One notch of a wheel without pixel deltas (120 units).
constexpr qreal wheelNotch = 60;
// A drag counts as along one axis when it goes at least this many times as
// far along it as across it.
constexpr qreal lockRatio = 2;

// Past an edge the content follows the finger half way.
qreal pulled(qreal offset, qreal most) {
    // With most at 300, an offset of 340 shows as 320 and one of -40 as -20.
    if (offset < 0)
        return offset / 2;
    if (offset > most)
        return most + (offset - most) / 2;
    return offset;
}

// The page a paging drag settles on along one axis, as an offset: the page
// nearest to the offset, or the next one in the direction of a flick, at most
// one page from where the drag began and never beyond the content.
qreal pageAlong(qreal offset, qreal start, qreal speed, qreal size, qreal most) {
    if (size <= 0 || most <= 0)
        return 0;
    // With pages of 300 and a drag from 300 to 420, the offset is at page 1.4: a slow release
    // rounds back to page 1, a forward flick gives 2 and a backward flick 1.
    const qreal from = std::round(start / size);
    qreal to = speed > ScrollView::glideThreshold    ? std::floor(offset / size) + 1
               : speed < -ScrollView::glideThreshold ? std::ceil(offset / size) - 1
                                                     : std::round(offset / size);
    to = qBound(from - 1, to, from + 1);
    // The last page may be a partial one: with most at 700 and pages of 300 the last index is 3,
    // and the final qMin turns 900 into 700. The small subtraction keeps a rounding error in the
    // division from adding a page.
    to = qBound<qreal>(0, to, std::ceil(most / size - 1e-6));
    return qMin(to * size, most);
}
} // namespace

ScrollView::ScrollView(QWidget* parent) : ScrollView(QRectF(), parent) {}

ScrollView::ScrollView(const QRectF& frame, QWidget* parent)
    : View(frame, parent), m_content(new View(this)),
      m_horizontalIndicator(new ScrollIndicator(Qt::Horizontal, this)),
      m_verticalIndicator(new ScrollIndicator(Qt::Vertical, this)), m_pan(new PanRecognizer(this)),
      m_pinch(new PinchRecognizer(this)) {
    setClipsToBounds(true);
    connect(m_pan, &PanRecognizer::panned, this, &ScrollView::panned);
    connect(m_pinch, &PinchRecognizer::pinched, this, &ScrollView::pinched);
    // A view that does not zoom leaves two fingers to others.
    m_pinch->setShouldBegin([this] {
        return m_maximumZoom > m_minimumZoom && m_delegate && m_delegate->viewForZoomingInScrollView(this);
    });
    // Needs the content view, both indicators and the pan recognizer, so it comes after they are
    // made.
    layoutContent();
}

ScrollView::~ScrollView() = default;

// The size is taken as that at the current zoom scale, since zoomAbout() divides by the scale to
// find the unzoomed size. The closing moveTo() pulls the offset back when the content shrank: in a
// view 400 high at offset 500, new content of 500 leaves 100.
void ScrollView::setContentSize(const QSizeF& size) {
    m_contentSize = size;
    layoutContent();
    moveTo(m_offset);
}

QPointF ScrollView::maximumContentOffset() const {
    const QRectF bounds = View::bounds(this);
    return {qMax<qreal>(0, m_contentSize.width() - bounds.width()),
            qMax<qreal>(0, m_contentSize.height() - bounds.height())};
}

QPointF ScrollView::clamped(const QPointF& offset) const {
    const QPointF most = maximumContentOffset();
    return {qBound<qreal>(0, offset.x(), most.x()), qBound<qreal>(0, offset.y(), most.y())};
}

bool ScrollView::canScroll(Qt::Orientation orientation) const {
    const QPointF most = maximumContentOffset();
    return (orientation == Qt::Horizontal ? most.x() : most.y()) > 0;
}

void ScrollView::setContentOffset(const QPointF& offset) {
    moveTo(offset);
}

bool ScrollView::moveTo(const QPointF& offset) {
    return placeAt(clamped(offset));
}

bool ScrollView::placeAt(const QPointF& target) {
    // An unchanged offset is not reported. The false result also tells a glide that it has hit the
    // edge, and the wheel that the event was not used.
    if (target == m_offset)
        return false;
    // Stored before the delegate is told, so contentOffset() is already right inside the callback.
    // Nothing of the view is read after that callback.
    m_offset = target;
    setFrame(m_content, QRectF(-m_offset, View::frame(m_content).size()));
    layoutIndicators();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
    return true;
}

void ScrollView::layoutContent() {
    const QRectF bounds = View::bounds(this);
    // The content view fills at least the whole view, even when the content is smaller. The
    // indicators and the scroll range go by m_contentSize instead, so this padding can't be
    // scrolled.
    const QSizeF size(qMax(m_contentSize.width(), bounds.width()),
                      qMax(m_contentSize.height(), bounds.height()));
    setFrame(m_content, QRectF(-m_offset, size));
    m_pan->setEnabled(m_scrollEnabled && (canScroll(Qt::Horizontal) || canScroll(Qt::Vertical)));
    layoutIndicators();
}

void ScrollView::layoutIndicators() {
    const QRectF bounds = View::bounds(this);
    m_verticalIndicator->place(bounds, m_contentSize.height(), m_offset.y());
    m_horizontalIndicator->place(bounds, m_contentSize.width(), m_offset.x());
}

void ScrollView::setIndicatorsShown(bool shown) {
    m_verticalIndicator->setMoving(shown);
    m_horizontalIndicator->setMoving(shown);
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
    m_showsHorizontal = shows;
    m_horizontalIndicator->setAllowed(shows);
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
    m_showsVertical = shows;
    m_verticalIndicator->setAllowed(shows);
}

bool ScrollView::isHorizontalIndicatorVisible() const {
    // isHidden() looks at the indicator's own flag, so the answer doesn't depend on the window
    // being on screen.
    return !m_horizontalIndicator->isHidden();
}

bool ScrollView::isVerticalIndicatorVisible() const {
    return !m_verticalIndicator->isHidden();
}

void ScrollView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
    if (!enabled)
        stopGlide();
    layoutContent();
}

void ScrollView::panned() {
    // A handler may take this view away: nothing of it is touched after that.
    QPointer<ScrollView> alive(this);
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began: {
        stopGlide();
        m_dragging = true;
        // Each move is worked out from this point and the whole translation, not from the previous
        // offset; otherwise the halving past an edge would be applied again at every move.
        m_dragStart = m_offset;
        m_lockedAxis.reset();
        if (m_directionalLock) {
            const QPointF t = m_pan->translation();
            // Decided once, from the translation at the start: (30, 10) locks to horizontal, while
            // (30, 20) reaches the ratio on neither axis and stays free.
            if (qAbs(t.x()) >= lockRatio * qAbs(t.y()))
                m_lockedAxis = Qt::Horizontal;
            else if (qAbs(t.y()) >= lockRatio * qAbs(t.x()))
                m_lockedAxis = Qt::Vertical;
        }
        setIndicatorsShown(true);
        if (m_delegate)
            m_delegate->scrollViewWillBeginDragging(this);
        if (alive)
            placeAt(dragged(m_dragStart - lockedTranslation()));
        break;
    }
    case GestureRecognizer::State::Changed:
        placeAt(dragged(m_dragStart - lockedTranslation()));
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        // The content offset runs against the finger, hence the minus. A cancelled drag counts as
        // having no speed, so it never glides or flicks, but still settles on a page or back from
        // an edge.
        dragEnded(m_pan->state() == GestureRecognizer::State::Ended ? -m_pan->velocity() : QPointF());
        break;
    default:
        break;
    }
}

QPointF ScrollView::lockedTranslation() {
    QPointF t = m_pan->translation();
    if (m_lockedAxis == Qt::Horizontal)
        t.setY(0);
    else if (m_lockedAxis == Qt::Vertical)
        t.setX(0);
    return t;
}

QPointF ScrollView::dragged(const QPointF& offset) const {
    if (!m_bounces)
        return clamped(offset);
    const QPointF most = maximumContentOffset();
    const QPointF within = clamped(offset);
    // An axis with nothing to scroll stays clamped, so a bouncing view gives way only where it can
    // scroll.
    return {canScroll(Qt::Horizontal) ? pulled(offset.x(), most.x()) : within.x(),
            canScroll(Qt::Vertical) ? pulled(offset.y(), most.y()) : within.y()};
}

QPointF ScrollView::pageTarget(const QPointF& velocity) const {
    const QSizeF page = View::bounds(this).size();
    const QPointF most = maximumContentOffset();
    return {pageAlong(m_offset.x(), m_dragStart.x(), velocity.x(), page.width(), most.x()),
            pageAlong(m_offset.y(), m_dragStart.y(), velocity.y(), page.height(), most.y())};
}

void ScrollView::dragEnded(QPointF velocity) {
    QPointer<ScrollView> alive(this);
    m_dragging = false;
    // Speed on an axis that can't move or is locked out must not count below: a sideways flick on
    // vertical content would otherwise pass the threshold and start a glide.
    if (!canScroll(Qt::Horizontal) || m_lockedAxis == Qt::Vertical)
        velocity.setX(0);
    if (!canScroll(Qt::Vertical) || m_lockedAxis == Qt::Horizontal)
        velocity.setY(0);
    const bool pulledPastEdge = clamped(m_offset) != m_offset;
    const bool glides =
        !m_pagingEnabled && !pulledPastEdge && qHypot(velocity.x(), velocity.y()) > glideThreshold;
    // Settling is reported as deceleration too, because it ends in the same did-end-decelerating
    // call.
    const bool settles = m_pagingEnabled || pulledPastEdge;
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, glides || settles);
    if (!alive)
        return;
    // Paging goes first and covers a pulled edge as well, since pageTarget() never lies outside
    // the content.
    if (m_pagingEnabled)
        settleTo(pageTarget(velocity));
    else if (pulledPastEdge)
        settleTo(clamped(m_offset));
    else if (glides)
        glide(velocity);
    else
        setIndicatorsShown(false);
}

void ScrollView::settleTo(const QPointF& target) {
    // A motion still running would go on moving the content against this one, and its id would be
    // lost when m_deceleration is overwritten.
    stopGlide();
    m_settleFrom = m_offset;
    m_settleTo = target;
    m_settleElapsed = 0;
    m_deceleration = Scheduler::repeatEvery(this, glideStep, [this] {
        m_settleElapsed += glideStep;
        const double t = qMin(1.0, m_settleElapsed / settleSeconds);
        // Fast at first, then slowing: halfway through the time the content has gone 1 - 0.5³ =
        // 0.875 of the way. The last step uses the target itself, so no rounding error remains.
        const double eased = 1 - std::pow(1 - t, 3);
        QPointer<ScrollView> alive(this);
        placeAt(t < 1 ? m_settleFrom + (m_settleTo - m_settleFrom) * eased : m_settleTo);
        if (!alive || t < 1)
            return;
        // Cancelling from inside the call is fine, as Scheduler runs a copy of the function. It
        // precedes the delegate call so that isDecelerating() is already false there and a new
        // motion begun by the delegate isn't stopped.
        stopGlide();
        setIndicatorsShown(false);
        if (m_delegate)
            m_delegate->scrollViewDidEndDecelerating(this);
    });
}

void ScrollView::glide(QPointF velocity) {
    m_glideVelocity = velocity;
    m_deceleration = Scheduler::repeatEvery(this, glideStep, [this] {
        // A glide begun at 600 points a second drops below the stop speed at the 41st step, after
        // about 0.7 s and 111 points, if no edge comes first.
        m_glideVelocity *= glideKeep;
        QPointer<ScrollView> alive(this);
        const bool moved = moveTo(m_offset + m_glideVelocity * glideStep);
        if (!alive)
            return;
        // At the edge of one axis the glide goes on along the other; it ends early only when
        // neither moves.
        if (moved && qHypot(m_glideVelocity.x(), m_glideVelocity.y()) > glideStop)
            return;
        stopGlide();
        setIndicatorsShown(false);
        if (m_delegate)
            m_delegate->scrollViewDidEndDecelerating(this);
    });
}

void ScrollView::stopGlide() {
    // Cancelling 0 does nothing, because ids start at 1.
    Scheduler::cancel(m_deceleration);
    m_deceleration = 0;
}

void ScrollView::settleAt(const QPointF& offset) {
    stopGlide();
    m_dragging = false;
    moveTo(offset);
    setIndicatorsShown(false);
    if (m_delegate)
        m_delegate->scrollViewDidEndDecelerating(this);
}

void ScrollView::swipeAndSettleAt(const QPointF& offset) {
    QPointer<ScrollView> alive(this);
    stopGlide();
    m_dragStart = m_offset;
    if (m_delegate)
        m_delegate->scrollViewWillBeginDragging(this);
    if (!alive)
        return;
    moveTo(offset);
    if (alive && m_delegate)
        m_delegate->scrollViewDidEndDragging(this, true);
    // The content is normally there already, so this adds only the end of deceleration, with no
    // second did-scroll.
    if (alive)
        settleAt(offset);
}

void ScrollView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutContent();
    moveTo(m_offset);
}

void ScrollView::setZoomScale(qreal scale) {
    zoomAbout(scale, View::bounds(this).center());
}

void ScrollView::zoomAbout(qreal scale, const QPointF& centre) {
    QWidget* zooming = m_delegate ? m_delegate->viewForZoomingInScrollView(this) : nullptr;
    if (!zooming)
        return;
    scale = qBound(m_minimumZoom, scale, m_maximumZoom);
    // Rounded to a fraction of a pixel, so that repeated zooms add no error.
    QSizeF base = m_contentSize / m_zoomScale;
    base = QSizeF(std::round(base.width() * 256) / 256, std::round(base.height() * 256) / 256);
    // Without a content size, the view's own size counts as the content at scale 1.
    if (base.isEmpty())
        base = View::bounds(this).size();
    // The content point under the centre stays under it.
    const QPointF at = (m_offset + centre) / m_zoomScale;
    // From here the order matters: clamping in moveTo() reads the new content size, and placeAt()
    // keeps the size that layoutContent() gave the content view. For scale 1 to 2 with offset 100
    // and centre 200, the point at 300 moves to 600, so the offset becomes 400, if the content
    // reaches that far.
    m_zoomScale = scale;
    stopGlide();
    m_contentSize = base * scale;
    setFrame(zooming, QRectF(QPointF(0, 0), m_contentSize));
    layoutContent();
    moveTo(at * scale - centre);
}

void ScrollView::pinched() {
    switch (m_pinch->state()) {
    case GestureRecognizer::State::Began:
        // Kept for the whole pinch, because every change multiplies this scale by the pinch's
        // total; multiplying the current scale would compound it.
        m_pinchStartScale = m_zoomScale;
        zoomAbout(m_pinchStartScale * m_pinch->scale(), m_pinch->centre());
        break;
    case GestureRecognizer::State::Changed:
        zoomAbout(m_pinchStartScale * m_pinch->scale(), m_pinch->centre());
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        reportZoomEnd();
        break;
    default:
        break;
    }
}

void ScrollView::reportZoomEnd() {
    QWidget* zooming = m_delegate ? m_delegate->viewForZoomingInScrollView(this) : nullptr;
    // Reports the scale after clamping, which may be less than the fingers asked for.
    if (zooming)
        m_delegate->scrollViewDidEndZooming(this, zooming, m_zoomScale);
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    // Ctrl with the wheel zooms, a notch by a quarter, where the view zooms.
    if ((event->modifiers() & Qt::ControlModifier) && m_maximumZoom > m_minimumZoom && m_delegate &&
        m_delegate->viewForZoomingInScrollView(this)) {
        // Parts of a notch count in proportion. One notch up gives 1.25, two give 1.5625 and one
        // down gives 0.8, so up and down cancel out.
        const qreal notches = event->angleDelta().y() / 120.0;
        zoomAbout(m_zoomScale * std::pow(1.25, notches), event->position());
        reportZoomEnd();
        event->accept();
        return;
    }
    if (!m_scrollEnabled) {
        // An ignored wheel event goes on to the parent widget, so an enclosing view can scroll
        // instead.
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta();
    // Pixel deltas are used as they are; otherwise a notch of -120 becomes -60 and moves the
    // offset forward by 60.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) * (wheelNotch / 120);
    // A plain wheel on content that only scrolls sideways moves it sideways.
    if (delta.x() == 0 && !canScroll(Qt::Vertical))
        delta = QPointF(delta.y(), 0);
    stopGlide();
    // Clamped, so the wheel never pulls past an edge, even in a bouncing view. At the edge nothing
    // moves and the event is left to the parent.
    if (moveTo(m_offset - delta)) {
        m_verticalIndicator->flash();
        m_horizontalIndicator->flash();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace platform
