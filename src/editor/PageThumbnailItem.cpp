#include "editor/PageThumbnailItem.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

PageThumbnailItem::PageThumbnailItem(const QImage& image, QGraphicsItem* parent)
    : QGraphicsWidget(parent), m_image(image) {}

void PageThumbnailItem::setBackgroundColor(const QColor& colour) {
    m_background = colour;
    update();
}

void PageThumbnailItem::setShadowOpacity(qreal opacity) {
    m_shadowOpacity = qBound(0.0, opacity, 1.0);
    if (m_shadowOpacity <= 0) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect;
        shadow->setOffset(0, 3);
        shadow->setBlurRadius(6);
        setGraphicsEffect(shadow);
    }
    shadow->setColor(QColor::fromRgbF(0, 0, 0, float(m_shadowOpacity)));
}

void PageThumbnailItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_background.alpha() > 0)
        painter->fillRect(rect(), m_background);
    if (!m_image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect(), m_image);
    }
}
