#pragma once

#include "platform/Scheduler.h"
#include "platform/View.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>

namespace platform {

class PanRecognizer;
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
};

// A window onto a content view larger than itself. Children go into
// contentView(); the content is moved by a drag (mouse or finger, also one
// that begins on a button inside, which is then cancelled), by the wheel, or
// by setContentOffset. After a quick drag the content glides to rest on
// platform::Scheduler's clock. The offset always stays within the content.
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
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_deceleration != 0; }

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* delegate() const { return m_delegate; }

    // For tests: stops any motion and brings the content to rest at the
    // offset, reporting did-scroll and did-end-decelerating as a glide that
    // ended there would.
    void settleAt(const QPointF& offset);

    // Below this speed (points per second) a lifted finger leaves the content where it is.
    static constexpr qreal glideThreshold = 50;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void panned();
    void glide(QPointF velocity);
    void stopGlide();
    // Moves the content; false when it did not move.
    bool moveTo(const QPointF& offset);
    QPointF clamped(const QPointF& offset) const;
    bool canScroll(Qt::Orientation orientation) const;
    void layoutContent();
    void layoutIndicators();
    void setIndicatorsShown(bool shown);

    View* m_content;
    View* m_horizontalIndicator;
    View* m_verticalIndicator;
    PanRecognizer* m_pan;
    ScrollViewDelegate* m_delegate = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    QPointF m_dragStart;
    QPointF m_glideVelocity;
    Scheduler::Id m_deceleration = 0;
    bool m_showsHorizontal = true;
    bool m_showsVertical = true;
    bool m_scrollEnabled = true;
    bool m_dragging = false;
    bool m_indicatorsShown = false;
};

} // namespace platform
