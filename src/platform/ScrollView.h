#pragma once

#include "platform/Scheduler.h"
#include "platform/View.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <optional>

namespace platform {

class PanRecognizer;
class PinchRecognizer;
class ScrollIndicator;
class ScrollView;

// What a scroll view tells about its motion. All optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed, by a drag, a wheel, a glide or a call.
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    // The finger lifted; willDecelerate when the content glides on.
    virtual void scrollViewDidEndDragging(ScrollView*, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    // The view that zooms: it fills the content at every scale. Nothing: no zoom.
    virtual QWidget* viewForZoomingInScrollView(ScrollView*) { return nullptr; }
    // A pinch ended, or a Ctrl-wheel step was taken, at the scale.
    virtual void scrollViewDidEndZooming(ScrollView*, QWidget* /*view*/, qreal /*scale*/) {}
};

// A window onto a content view larger than itself. Children go into
// contentView(); the content is moved by a drag (mouse or finger, also one
// that begins on a button inside, which is then cancelled), by the wheel, or
// by setContentOffset. After a quick drag the content glides to rest on
// platform::Scheduler's clock. The offset stays within the content, except
// while a bouncing view is pulled past an edge; it springs back when the
// finger lifts.
//
// With paging on, a drag ends by settling on a whole page (the view's own
// size), at most one page on from where the drag began: the next one when
// the drag went further than half a page or ended in a flick that way. Such
// a drag always reports did-end-dragging with willDecelerate and then
// did-end-decelerating once the page is at rest, also when it was already
// on a page boundary, so a delegate never misses the end of a swipe.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ScrollView(const QRectF& frame, QWidget* parent);
    ~ScrollView() override;

    QWidget* contentView() const { return m_content; }

    void setContentSize(const QSizeF& size);
    QSizeF contentSize() const { return m_contentSize; }
    // Clamped to the content; reports did-scroll when it moved.
    void setContentOffset(const QPointF& offset);
    QPointF contentOffset() const { return m_offset; }
    // The largest offset the content allows, per axis.
    QPointF maximumContentOffset() const;

    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    // The indicators are on screen (they show while the content moves).
    bool isHorizontalIndicatorVisible() const;
    bool isVerticalIndicatorVisible() const;

    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    // A drag may pull the content past an edge (by half the finger's way);
    // off by default.
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool bounces() const { return m_bounces; }
    // A drag that begins clearly along one axis moves the content along that
    // axis only; a diagonal one moves it freely.
    void setDirectionalLockEnabled(bool enabled) { m_directionalLock = enabled; }
    bool isDirectionalLockEnabled() const { return m_directionalLock; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_deceleration != 0; }

    // Zoom: the delegate's zooming view is scaled within the range by a pinch
    // (touch) or by the wheel with Ctrl held (desktop); the point between the
    // fingers, or under the wheel, stays where it is. The content size
    // follows the scale. No zoom while the range is empty (1 to 1).
    void setMinimumZoomScale(qreal scale) { m_minimumZoom = scale; }
    qreal minimumZoomScale() const { return m_minimumZoom; }
    void setMaximumZoomScale(qreal scale) { m_maximumZoom = scale; }
    qreal maximumZoomScale() const { return m_maximumZoom; }
    qreal zoomScale() const { return m_zoomScale; }
    // Clamped to the range; about the centre of the view.
    void setZoomScale(qreal scale);
    // Clamped to the range; `centre` in the view's coordinates.
    void zoomAbout(qreal scale, const QPointF& centre);

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* delegate() const { return m_delegate; }

    // Stops any motion and brings the content to rest at the offset (also
    // for tests), reporting did-scroll and did-end-decelerating as a glide that
    // ended there would.
    void settleAt(const QPointF& offset);
    // For tests: a reader's swipe that ends at rest at the offset, reported
    // as one: will-begin-dragging, did-scroll, did-end-dragging (decelerating)
    // and did-end-decelerating.
    void swipeAndSettleAt(const QPointF& offset);

    // Below this speed (points per second) a lifted finger leaves the content where it is.
    static constexpr qreal glideThreshold = 50;
    // How long a page, or a pulled edge, takes to come to rest.
    static constexpr double settleSeconds = 0.25;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void panned();
    void pinched();
    void reportZoomEnd();
    void glide(QPointF velocity);
    // Brings the content to `target` along an easing curve, then reports rest.
    void settleTo(const QPointF& target);
    void stopGlide();
    void dragEnded(QPointF velocity);
    // The translation of the finger, along the locked axis only where one is.
    QPointF lockedTranslation();
    // Where a drag's finger puts the content: within it, or pulled past an
    // edge where the view bounces.
    QPointF dragged(const QPointF& offset) const;
    // The page boundary a paging drag settles on.
    QPointF pageTarget(const QPointF& velocity) const;
    // Moves the content within it; false when it did not move.
    bool moveTo(const QPointF& offset);
    // Moves the content to the offset as it is, also past an edge.
    bool placeAt(const QPointF& offset);
    QPointF clamped(const QPointF& offset) const;
    bool canScroll(Qt::Orientation orientation) const;
    void layoutContent();
    void layoutIndicators();
    void setIndicatorsShown(bool shown);

    View* m_content;
    ScrollIndicator* m_horizontalIndicator;
    ScrollIndicator* m_verticalIndicator;
    PanRecognizer* m_pan;
    PinchRecognizer* m_pinch;
    qreal m_minimumZoom = 1;
    qreal m_maximumZoom = 1;
    qreal m_zoomScale = 1;
    qreal m_pinchStartScale = 1;
    ScrollViewDelegate* m_delegate = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    QPointF m_dragStart;
    QPointF m_glideVelocity;
    QPointF m_settleFrom;
    QPointF m_settleTo;
    double m_settleElapsed = 0;
    Scheduler::Id m_deceleration = 0;
    // The axis a locked drag keeps to; nothing while the drag is free.
    std::optional<Qt::Orientation> m_lockedAxis;
    bool m_pagingEnabled = false;
    bool m_bounces = false;
    bool m_directionalLock = false;
    bool m_showsHorizontal = true;
    bool m_showsVertical = true;
    bool m_scrollEnabled = true;
    bool m_dragging = false;
};

} // namespace platform
