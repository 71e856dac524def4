#pragma once

#include <QGraphicsView>
#include <QPointF>
#include <QSizeF>

class QGraphicsRectItem;

namespace platform {
class PanRecognizer;
}

// The scrolling part of the sortable grid: a graphics view whose content
// item moves by a fractional offset under a one-finger pan, with a short
// glide after a flick. Items placed in content() use the scroll area's
// coordinates (the content's), which the offset shifts on screen.
class QvGridScrollArea : public QGraphicsView {
    Q_OBJECT
public:
    explicit QvGridScrollArea(QWidget* parent = nullptr);

    QGraphicsItem* content() const;
    // Items waiting out of sight: kept in the scene, never drawn or hit.
    QGraphicsItem* shelf() const;
    QPointF contentOffset() const { return m_offset; }
    // Emits scrolled() when the offset changes.
    void setContentOffset(const QPointF& offset);
    // Moves to the offset over `seconds` (0: at once), then runs `done`.
    void setContentOffsetAnimated(const QPointF& offset, qreal seconds, std::function<void()> done = {});
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size) { m_contentSize = size; }
    // The smallest move of the offset that shows the rectangle (content coordinates).
    void scrollRectToVisible(const QRectF& rect, qreal seconds);
    QSizeF boundsSize() const { return QSizeF(size()); }
    QPointF toContent(const QPointF& inViewport) const { return inViewport + m_offset; }
    QPointF fromContent(const QPointF& inContent) const { return inContent - m_offset; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    platform::PanRecognizer* panGestureRecognizer() const { return m_pan; }
    // Off: a finger no longer scrolls the content (a running drag ends).
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const;
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool isPagingEnabled() const { return m_paging; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }

    // Stacking among the content's items.
    void bringToFront(QGraphicsItem* item);
    void sendToBack(QGraphicsItem* item);

    static constexpr qreal kGlideSeconds = 0.4;

Q_SIGNALS:
    void scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointF clamped(const QPointF& offset) const;
    void panned();

    QGraphicsRectItem* m_content = nullptr;
    QGraphicsRectItem* m_shelf = nullptr;
    platform::PanRecognizer* m_pan = nullptr;
    QPointF m_offset;
    QPointF m_dragStart;
    QSizeF m_contentSize;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_paging = false;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    qreal m_front = 0;
    qreal m_back = 0;
};
