/*
 * Draws a page picture over a background colour, clipped to optional rounded corners, with a drop
 * shadow behind it. The setters store the look, and paint() reads the background and radius on the
 * next repaint, while the shadow lives in a graphics effect. An animated change goes through the
 * same setters step by step, so clamping and effect handling hold during it too.
 */
#include "editor/PageThumbnailItem.h"

#include "platform/Animator.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

PageThumbnailItem::PageThumbnailItem(const QImage& image, QGraphicsItem* parent)
    : QGraphicsWidget(parent), m_image(image) {}

void PageThumbnailItem::setBackgroundColor(const QColor& colour) {
    m_background = colour;
    update();
}

void PageThumbnailItem::setShadowOpacity(qreal opacity) {
    m_shadowOpacity = qBound(0.0, opacity, 1.0);
    // At zero the effect is removed instead of drawn clear; Qt deletes the old effect, so the next
    // positive opacity has to create a new one.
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

void PageThumbnailItem::setCornerRadius(qreal radius) {
    m_cornerRadius = qMax<qreal>(0, radius);
    update();
}

void PageThumbnailItem::animateLook(const QColor& colour, qreal shadow, qreal seconds) {
    // A transparent background has no useful colour to blend from, so the blend starts at the
    // target colour and only the shadow changes gradually.
    const QColor fromColour = m_background.alpha() > 0 ? m_background : colour;
    const qreal fromShadow = m_shadowOpacity;
    // The animation callback can outlive the item, so it checks this guard before touching it.
    const QPointer<PageThumbnailItem> guarded(this);
    platform::Animator::animate(this, "moving", 0.0, 1.0, seconds, platform::Animator::Curve::EaseInOut,
                                [guarded, fromColour, colour, fromShadow, shadow](const QVariant& value) {
                                    if (!guarded)
                                        return;
                                    // With a shadow going from 0.2 to 0.6, t = 0.5 gives 0.4.
                                    const qreal t = value.toReal();
                                    auto mix = [t](float a, float b) {
                                        return a + (b - a) * float(t);
                                    };
                                    guarded->setBackgroundColor(
                                        QColor::fromRgbF(mix(fromColour.redF(), colour.redF()),
                                                         mix(fromColour.greenF(), colour.greenF()),
                                                         mix(fromColour.blueF(), colour.blueF())));
                                    guarded->setShadowOpacity(fromShadow + (shadow - fromShadow) * t);
                                });
}

void PageThumbnailItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_cornerRadius > 0) {
        QPainterPath rounded;
        rounded.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
        // Intersecting keeps a clip already set on the painter in force.
        painter->setClipPath(rounded, Qt::IntersectClip);
        painter->setRenderHint(QPainter::Antialiasing);
    }
    if (m_background.alpha() > 0)
        painter->fillRect(rect(), m_background);
    if (!m_image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is stretched to the bounds, whatever its own proportions.
        painter->drawImage(rect(), m_image);
    }
}
