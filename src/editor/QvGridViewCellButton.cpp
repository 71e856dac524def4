/*
 * Draws a small push button in a graphics scene and turns a press and release on it into
 * releasedInside. m_down ties the handlers together: the press sets it, moves keep it equal to
 * whether the pointer is inside, and paint darkens the button while it holds.
 */
#include "editor/QvGridViewCellButton.h"

#include "platform/Fonts.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
// Below this a view is as good as hidden and takes no touches.
constexpr qreal touchableOpacity = 0.01;
} // namespace

QvGridViewCellButton::QvGridViewCellButton(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void QvGridViewCellButton::setFrame(const QRectF& frame) {
    if (frame.size() != m_size) {
        // Must come before m_size changes, because the scene still has to find the item by its old
        // bounds.
        prepareGeometryChange();
        m_size = frame.size();
    }
    setPos(frame.topLeft());
}

void QvGridViewCellButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF area = boundingRect();
    if (m_background.alpha() > 0)
        painter->fillRect(area, m_background);
    if (!m_icon.isNull())
        painter->drawPixmap(area, m_icon, QRectF(m_icon.rect()));
    if (!m_title.isEmpty()) {
        painter->setPen(m_titleColor);
        painter->setFont(platform::Fonts::boldSystem(18));
        painter->drawText(area, Qt::AlignCenter, m_title);
    }
    if (m_down)
        painter->fillRect(area, QColor(0, 0, 0, 90));
}

void QvGridViewCellButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // An ignored press goes on to the item beneath, so a button faded out but still visible
    // doesn't swallow it.
    if (!isVisible() || effectiveOpacity() < touchableOpacity) {
        event->ignore();
        return;
    }
    m_down = true;
    update();
}

void QvGridViewCellButton::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const bool inside = boundingRect().contains(event->pos());
    // Repaints only on crossing the edge; sliding back in arms the button again.
    if (inside != m_down) {
        m_down = inside;
        update();
    }
}

void QvGridViewCellButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Saved because the flag is cleared before the signal goes out, so handlers find the button
    // already up.
    const bool wasDown = m_down;
    m_down = false;
    update();
    if (wasDown && boundingRect().contains(event->pos()))
        Q_EMIT releasedInside();
}
