/*
 * Places and paints a single line of text as a scene item; changes to its size or text make the
 * scene draw it again.
 */
#include "editor/QvGridViewCellLabel.h"

#include <QPainter>

QvGridViewCellLabel::QvGridViewCellLabel(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void QvGridViewCellLabel::setFrame(const QRectF& frame) {
    if (frame.size() != m_size) {
        // Must come before the size changes, as boundingRect() is built from m_size and the scene
        // still needs the old area.
        prepareGeometryChange();
        m_size = frame.size();
    }
    setPos(frame.topLeft());
}

void QvGridViewCellLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void QvGridViewCellLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_text.isEmpty() || m_size.isEmpty())
        return;
    painter->setFont(m_font);
    painter->setPen(m_color);
    painter->drawText(boundingRect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
