/*
 * Scrolls by moving one parent item: the scene rectangle stays as large as the widget, and the
 * content item sits at minus the offset. Pans, glides and callers' requests end in
 * setContentOffset(), which shifts that item and emits scrolled() so that a listener can load what
 * came into view. Animations share the key "scroll", so a new one takes over from a running one.
 * Pans, glides and scrollRectToVisible() are clamped by the content size, which must be up to date
 * before them.
 */
#include "editor/QvGridScrollArea.h"

#include "platform/Animator.h"
#include "platform/PanRecognizer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLineF>

namespace {
// Slower than this a lifted finger leaves the content where it is.
constexpr qreal glideSpeed = 200; // points per second
} // namespace

QvGridScrollArea::QvGridScrollArea(QWidget* parent) : QGraphicsView(parent) {
    auto* scene = new QGraphicsScene(this);
    // Items come and go as the content scrolls: no index to keep up to date.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent"));
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    m_content = new QGraphicsRectItem;
    m_content->setPen(Qt::NoPen);
    m_content->setFlag(QGraphicsItem::ItemHasNoContents);
    scene->addItem(m_content);
    // Hiding a parent hides its children, so a cell moved here vanishes without leaving the scene.
    m_shelf = new QGraphicsRectItem;
    m_shelf->setVisible(false);
    scene->addItem(m_shelf);

    m_pan = new platform::PanRecognizer(viewport());
    connect(m_pan, &platform::PanRecognizer::panned, this, &QvGridScrollArea::panned);
}

QGraphicsItem* QvGridScrollArea::content() const {
    return m_content;
}

QGraphicsItem* QvGridScrollArea::shelf() const {
    return m_shelf;
}

void QvGridScrollArea::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    setSceneRect(QRectF(QPointF(), boundsSize()));
}

// Takes the offset as given, without clamping. An unchanged offset emits nothing.
void QvGridScrollArea::setContentOffset(const QPointF& offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    m_content->setPos(-offset);
    Q_EMIT scrolled();
}

void QvGridScrollArea::setContentOffsetAnimated(const QPointF& offset, qreal seconds,
                                                std::function<void()> done) {
    platform::Animator::animate(
        this, "scroll", m_offset, offset, seconds, platform::Animator::Curve::EaseInOut,
        [this](const QVariant& value) { setContentOffset(value.toPointF()); }, std::move(done));
}

QPointF QvGridScrollArea::clamped(const QPointF& offset) const {
    const QSizeF room = boundsSize();
    // Content 900 high in a view 600 high scrolls from 0 to 300. Smaller content gets the range 0
    // to 0, which also keeps the bounds in the order qBound needs.
    const qreal maxX = qMax<qreal>(0, m_contentSize.width() - room.width());
    const qreal maxY = qMax<qreal>(0, m_contentSize.height() - room.height());
    return {qBound<qreal>(0, offset.x(), maxX), qBound<qreal>(0, offset.y(), maxY)};
}

void QvGridScrollArea::scrollRectToVisible(const QRectF& rect, qreal seconds) {
    const QSizeF room = boundsSize();
    QPointF target = m_offset;
    // Each axis is settled by itself. In a view 600 high at offset 0, a rectangle ending at 700
    // moves the offset to 100; one larger than the view is aligned at its left or top edge.
    if (rect.left() < target.x() || rect.width() > room.width())
        target.setX(rect.left());
    else if (rect.right() > target.x() + room.width())
        target.setX(rect.right() - room.width());
    if (rect.top() < target.y() || rect.height() > room.height())
        target.setY(rect.top());
    else if (rect.bottom() > target.y() + room.height())
        target.setY(rect.bottom() - room.height());
    setContentOffsetAnimated(clamped(target), seconds);
}

void QvGridScrollArea::setScrollEnabled(bool enabled) {
    m_pan->setEnabled(enabled);
}

bool QvGridScrollArea::isScrollEnabled() const {
    return m_pan->isEnabled();
}

void QvGridScrollArea::bringToFront(QGraphicsItem* item) {
    item->setZValue(++m_front);
}

void QvGridScrollArea::sendToBack(QGraphicsItem* item) {
    item->setZValue(--m_back);
}

void QvGridScrollArea::panned() {
    switch (m_pan->state()) {
    case platform::GestureRecognizer::State::Began:
        // A finger on a gliding content stops it.
        platform::Animator::animate(this, "scroll", m_offset, m_offset, 0, platform::Animator::Curve::Linear,
                                    [](const QVariant&) {});
        m_decelerating = false;
        m_dragging = true;
        // The finger has already travelled a little when the pan begins; adding that back avoids a
        // jump. At offset 100 with a translation of -12 the start is 88, so a later translation of
        // -50 gives 138.
        m_dragStart = m_offset + m_pan->translation();
        setContentOffset(clamped(m_dragStart - m_pan->translation()));
        break;
    case platform::GestureRecognizer::State::Changed:
        setContentOffset(clamped(m_dragStart - m_pan->translation()));
        break;
    case platform::GestureRecognizer::State::Ended: {
        m_dragging = false;
        const QPointF velocity = m_pan->velocity();
        if (QLineF(QPointF(), velocity).length() < glideSpeed)
            break;
        // The way covered when slowing evenly to a stop is speed times half the time: 1000 points
        // per second upwards adds 1000 * 0.2 = 200 to the offset, before clamping.
        const QPointF target = clamped(m_offset - velocity * (kGlideSeconds / 2));
        if (target == m_offset)
            break;
        m_decelerating = true;
        platform::Animator::animate(
            this, "scroll", m_offset, target, kGlideSeconds, platform::Animator::Curve::EaseOut,
            [this](const QVariant& value) { setContentOffset(value.toPointF()); },
            [this] { m_decelerating = false; });
        break;
    }
    default:
        m_dragging = false;
        break;
    }
}
