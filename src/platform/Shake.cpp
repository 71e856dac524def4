/*
 * Wobbles a graphics item by changing its rotation, or a widget by drawing it through an effect
 * that turns its picture. The running animation is a named child of the thing it shakes, and
 * finding that child is what isShaking() means; no other list is kept. Both setShaking() versions
 * first delete the old animation, then put the resting look back or start a new wobble. An item's
 * resting angle is kept in a dynamic property, a widget's alpha in its effect.
 */
#include "platform/Shake.h"

#include "platform/Animator.h"

#include <QGraphicsObject>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <QtMath>
#include <functional>

namespace platform {

namespace {
constexpr const char* animationName = "shakeAnimation";
constexpr const char* baseProperty = "shakeBaseRotation";

QVariantAnimation* running(const QObject* owner) {
    // Direct children only: otherwise a view would count as shaking because a view inside it does.
    return owner->findChild<QVariantAnimation*>(QLatin1String(animationName), Qt::FindDirectChildrenOnly);
}

// Draws the view turned about its centre, at the view's alpha.
class TurnEffect : public QGraphicsOpacityEffect {
public:
    explicit TurnEffect(QObject* parent) : QGraphicsOpacityEffect(parent) {}
    void setTurn(qreal degrees) {
        m_degrees = degrees;
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override {
        // Room for the corners as they swing out.
        const qreal margin = qMax(rect.width(), rect.height()) * Shake::angle;
        return rect.adjusted(-margin, -margin, margin, margin);
    }
    void draw(QPainter* painter) override {
        QPoint offset;
        // NoPad leaves out the margin of boundingRectFor(), so the picture is the view alone and
        // its centre is the turning point.
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QPointF centre = QRectF(offset, picture.deviceIndependentSize()).center();
        painter->save();
        // Multiplied, so an opacity already set on the painter still counts.
        painter->setOpacity(painter->opacity() * opacity());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(centre);
        painter->rotate(m_degrees);
        painter->translate(-centre);
        painter->drawPixmap(offset, picture);
        painter->restore();
    }

private:
    qreal m_degrees = 0;
};

QVariantAnimation* wobble(QObject* owner, qreal base, const std::function<void(qreal)>& turn) {
    const qreal degrees = qRadiansToDegrees(Shake::angle);
    auto* animation = new QVariantAnimation(owner);
    animation->setObjectName(QLatin1String(animationName));
    animation->setDuration(qRound(2 * Shake::seconds * 1000));
    // 0.03 rad is about 1.72 degrees, so a base of 10 swings from 8.28 to 11.72 and back in 260
    // ms. The first and last keys are equal, so the endless loop has no jump.
    animation->setKeyValueAt(0, base - degrees);
    animation->setKeyValueAt(0.5, base + degrees);
    animation->setKeyValueAt(1, base - degrees);
    animation->setLoopCount(-1);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [turn](const QVariant& value) { turn(value.toReal()); });
    // The animation is made even when it is not started, so running() finds it and the owner
    // counts as shaking.
    if (!Animator::isInstant())
        animation->start();
    return animation;
}
} // namespace

void Shake::setShaking(QGraphicsObject* item, bool shaking) {
    if (!item)
        return;
    if (QVariantAnimation* old = running(item)) {
        delete old;
        // Back to the resting angle before it is read again below; otherwise a restart in
        // mid-swing would take the swung angle as the new base and the item would drift.
        item->setRotation(item->property(baseProperty).toReal());
    }
    if (!shaking)
        return;
    const qreal base = item->rotation();
    item->setProperty(baseProperty, base);
    item->setTransformOriginPoint(item->boundingRect().center());
    wobble(item, base, [item](qreal degrees) { item->setRotation(degrees); });
}

bool Shake::isShaking(const QGraphicsObject* item) {
    return item && running(item);
}

void Shake::setShaking(QWidget* view, bool shaking) {
    if (!view)
        return;
    delete running(view);
    // TurnEffect has no Q_OBJECT, so qobject_cast could not tell it from a plain opacity effect.
    auto* effect = dynamic_cast<TurnEffect*>(view->graphicsEffect());
    if (!shaking) {
        if (effect) {
            // Read now, because setGraphicsEffect() deletes the effect it replaces.
            const qreal alpha = effect->opacity();
            // Back to a plain alpha, or to none at full alpha.
            if (alpha < 1) {
                auto* plain = new QGraphicsOpacityEffect(view);
                plain->setOpacity(alpha);
                view->setGraphicsEffect(plain);
            } else {
                view->setGraphicsEffect(nullptr);
            }
        }
        return;
    }
    if (!effect) {
        const auto* old = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
        // An effect of another kind has no alpha to carry over and is replaced at full alpha.
        const qreal alpha = old ? old->opacity() : 1.0;
        effect = new TurnEffect(view);
        effect->setOpacity(alpha);
        view->setGraphicsEffect(effect);
    }
    // The view may be given another effect while the animation runs, which deletes this one; the
    // QPointer then turns null and the ticks do nothing.
    wobble(view, 0, [effect = QPointer<TurnEffect>(effect)](qreal degrees) {
        if (effect)
            effect->setTurn(degrees);
    });
}

bool Shake::isShaking(const QWidget* view) {
    return view && running(view);
}

} // namespace platform
