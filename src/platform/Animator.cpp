/*
 * Runs animations as QVariantAnimation children of the object they work on, found again by a name
 * made of a prefix and their kind. Every animating call ends up in run(), which stops a running
 * one of the same kind and then jumps to the end or starts a new one that feeds its values to an
 * apply function. crossFade(), pulse() and keyFrameScale() animate a snapshot label instead of the
 * view itself. finish() and finishAll() force the end, and completions then run inside the call,
 * so objects are held by QPointer wherever a completion could delete them.
 */
#include "platform/Animator.h"

#include "platform/View.h"

#include <QLabel>
#include <QPointer>
#include <QVariantAnimation>

namespace platform {

namespace {
bool instant = false;
// Marks an animation that was stopped to make room for a newer one, so that its stop counts as a
// completion.
constexpr const char* replacedProperty = "platformReplaced";

QEasingCurve easing(Animator::Curve curve) {
    switch (curve) {
    case Animator::Curve::EaseInOut:
        return QEasingCurve::InOutQuad;
    case Animator::Curve::EaseIn:
        return QEasingCurve::InQuad;
    case Animator::Curve::EaseOut:
        return QEasingCurve::OutQuad;
    case Animator::Curve::Linear:
        break;
    }
    return QEasingCurve::Linear;
}

// Completions run while these are walked may delete any of them.
QList<QPointer<QVariantAnimation>> guarded(const QList<QVariantAnimation*>& animations) {
    return {animations.cbegin(), animations.cend()};
}

// One running animation of a kind ("move", "fade") per view; the animation is
// a child of the view, so it dies with it. A completion may delete the view
// (or an ancestor): the view is looked at again after each one.
void run(QObject* view, const char* kind, const QVariant& from, const QVariant& to, qreal seconds,
         Animator::Curve curve, const std::function<void(const QVariant&)>& apply,
         Animator::Completion done) {
    const QPointer<QObject> guard(view);
    const QString name = QStringLiteral("platformAnimation.") + QLatin1String(kind);
    for (const QPointer<QVariantAnimation>& older :
         guarded(view->findChildren<QVariantAnimation*>(name, Qt::FindDirectChildrenOnly))) {
        if (older && older->state() != QAbstractAnimation::Stopped) {
            // Must be set before stop(), which sends stateChanged at once; the handler below reads
            // the mark to decide whether to run the completion.
            older->setProperty(replacedProperty, true);
            older->stop();
        }
        // The replaced animation's completion took the view away: so goes this one.
        if (!guard)
            return;
    }
    // Older animations of the kind are stopped by now, so none can overwrite the end value. The
    // completion comes last because it may delete the view.
    if (instant || seconds <= 0) {
        apply(to);
        if (done)
            done();
        return;
    }
    auto* animation = new QVariantAnimation(view);
    animation->setObjectName(name);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(qRound(seconds * 1000));
    animation->setEasingCurve(easing(curve));
    // With the view as context the connection ends when the view does, so apply functions may hold
    // a plain pointer to it.
    QObject::connect(animation, &QVariantAnimation::valueChanged, view, apply);
    // The completion runs at the natural end and on a replacement by a newer
    // animation, not when the animation dies with its view.
    QObject::connect(animation, &QAbstractAnimation::finished, view, [animation, done] {
        // Deleted later, not now, as the animation is still sending this signal.
        animation->deleteLater();
        if (done)
            done();
    });
    QObject::connect(animation, &QAbstractAnimation::stateChanged, view,
                     [animation, done](QAbstractAnimation::State state) {
                         // A natural end also passes through Stopped, but without the mark: it
                         // returns here and leaves the completion to the finished handler, so that
                         // it runs once.
                         if (state != QAbstractAnimation::Stopped ||
                             !animation->property(replacedProperty).toBool())
                             return;
                         animation->deleteLater();
                         if (done)
                             done();
                     });
    animation->start();
}

// Jumps each animation to its end; their completions may delete anything.
// Answers how many were running.
int jumpToEnd(const QList<QVariantAnimation*>& animations) {
    int finished = 0;
    for (const QPointer<QVariantAnimation>& animation : guarded(animations)) {
        // The name prefix leaves alone animations that others have put on the widget. The state is
        // tested for each one in turn, since an earlier completion may have stopped it.
        if (animation && animation->objectName().startsWith(QStringLiteral("platformAnimation.")) &&
            animation->state() != QAbstractAnimation::Stopped) {
            ++finished;
            // Reaching the full duration applies the end value, stops the animation and sends
            // finished, so the completion has run when this returns and the animation's view may
            // be gone.
            animation->setCurrentTime(animation->duration());
        }
    }
    return finished;
}
} // namespace

void Animator::setInstant(bool on) {
    instant = on;
}

bool Animator::isInstant() {
    return instant;
}

void Animator::animate(QObject* target, const char* kind, const QVariant& from, const QVariant& to,
                       qreal seconds, Curve curve, const std::function<void(const QVariant&)>& apply,
                       Completion done) {
    run(target, kind, from, to, seconds, curve, apply, std::move(done));
}

void Animator::move(QWidget* view, const QRectF& to, qreal seconds, Curve curve, Completion done) {
    // The start is the frame of this moment, so a move that replaces another goes on from where
    // the view stands instead of jumping back.
    run(
        view, "move", View::frame(view), to, seconds, curve,
        [view](const QVariant& value) { View::setFrame(view, value.toRectF()); }, std::move(done));
}

void Animator::fade(QWidget* view, qreal to, qreal seconds, Curve curve, Completion done) {
    run(
        view, "fade", View::alpha(view), to, seconds, curve,
        [view](const QVariant& value) { View::setAlpha(view, value.toReal()); }, std::move(done));
}

void Animator::push(QWidget* view, Side from, qreal seconds, Completion done) {
    // Where the view stands now becomes the goal, so its final frame must be set before the call.
    // A view at x 100 and 300 wide, pushed from the left, starts at x -200.
    const QRectF target = View::frame(view);
    QRectF start = target;
    switch (from) {
    case Side::Left:
        start.translate(-target.width(), 0);
        break;
    case Side::Right:
        start.translate(target.width(), 0);
        break;
    case Side::Top:
        start.translate(0, -target.height());
        break;
    case Side::Bottom:
        start.translate(0, target.height());
        break;
    }
    // Has to come before move(), which reads its start from the view. When the move would jump
    // straight to the end, the view isn't displaced at all.
    if (!instant && seconds > 0)
        View::setFrame(view, start);
    move(view, target, seconds, Curve::Linear, std::move(done));
}

void Animator::crossFade(QWidget* container, qreal seconds, const std::function<void()>& change,
                         Completion done, Curve curve) {
    // A container that isn't visible has no picture worth fading, so the change is made at once.
    if (instant || seconds <= 0 || !container->isVisible()) {
        change();
        if (done)
            done();
        return;
    }
    auto* snapshot = new QLabel(container);
    snapshot->setObjectName(QStringLiteral("platformSnapshot"));
    // Taken before the change, to keep the old look, and while the label is still hidden, so that
    // it isn't part of its own picture.
    snapshot->setPixmap(container->grab());
    snapshot->setGeometry(container->rect());
    View::setTouchable(snapshot, false);
    QPointer<QLabel> guard(snapshot);
    change();
    // The change took the container away, and the snapshot with it.
    if (!guard)
        return;
    snapshot->show();
    snapshot->raise();
    // The fade belongs to the snapshot, not the container: a second cross-fade adds its own
    // snapshot and doesn't replace this one.
    fade(snapshot, 0, seconds, curve, [guard, done] {
        if (guard)
            guard->deleteLater();
        if (done)
            done();
    });
}

void Animator::pulse(QWidget* view, qreal scale, qreal seconds, Completion done) {
    if (instant || seconds <= 0 || view->width() <= 0 || view->height() <= 0) {
        if (done)
            done();
        return;
    }
    auto* copy = new QLabel(view);
    copy->setObjectName(QStringLiteral("platformPulse"));
    copy->setPixmap(view->grab());
    copy->setScaledContents(true);
    View::setTouchable(copy, false);
    const QRectF start = QRectF(view->rect());
    View::setFrame(copy, start);
    copy->show();
    copy->raise();
    const QPointer<QLabel> guard(copy);
    run(
        copy, "pulse", 0.0, 1.0, seconds, Curve::EaseInOut,
        [copy, start, scale](const QVariant& value) {
            const qreal t = value.toReal();
            // With scale 1.5, halfway through (t 0.5) the copy is 1.25 times the size at alpha
            // 0.5.
            const qreal factor = 1 + (scale - 1) * t;
            QRectF grown(0, 0, start.width() * factor, start.height() * factor);
            grown.moveCenter(start.center());
            View::setFrame(copy, grown);
            View::setAlpha(copy, 1 - t);
        },
        [guard, done] {
            if (guard)
                guard->deleteLater();
            if (done)
                done();
        });
}

void Animator::keyFrameScale(QWidget* view, const QList<qreal>& scales, qreal seconds, Completion done) {
    QWidget* parent = view->parentWidget();
    // Fewer than two factors leave no step to run through. The view is then left as it is and the
    // completion still runs.
    if (instant || seconds <= 0 || scales.size() < 2 || !parent || view->width() <= 0 ||
        view->height() <= 0) {
        if (done)
            done();
        return;
    }
    // A child of the parent, not of the view: it must stay visible while the view is hidden and
    // may grow past the view's edges.
    auto* copy = new QLabel(parent);
    copy->setObjectName(QStringLiteral("platformKeyFrameScale"));
    copy->setPixmap(view->grab());
    copy->setScaledContents(true);
    View::setTouchable(copy, false);
    const QRectF start = View::frame(view);
    const QPointer<QWidget> shown(view);
    // The copy goes with the view, wherever the view is at.
    QObject::connect(view, &QObject::destroyed, copy, &QObject::deleteLater);
    view->hide();
    const auto apply = [copy, start, scales](const QVariant& value) {
        // Turns progress into a place on the list. With the factors 0.1, 1.2, 0.9, 1 and a value
        // of 0.5, at is 1.5 and i is 1, so the scale lies halfway between 1.2 and 0.9, at 1.05.
        const qreal at = qBound(0.0, value.toReal(), 1.0) * (scales.size() - 1);
        // At the very end at equals the last index; the limit keeps i + 1 inside the list, and the
        // remainder of 1 then gives the last factor.
        const int i = qMin(int(at), int(scales.size()) - 2);
        const qreal scale = scales[i] + (scales[i + 1] - scales[i]) * (at - i);
        QRectF frame(0, 0, start.width() * scale, start.height() * scale);
        frame.moveCenter(start.center());
        View::setFrame(copy, frame);
    };
    // Sizes the copy before it is shown, so it first appears at the first factor.
    apply(0.0);
    copy->show();
    copy->raise();
    run(copy, "keyFrameScale", 0.0, 1.0, seconds, Curve::Linear, apply, [copy, shown, done] {
        if (shown)
            shown->show();
        copy->deleteLater();
        if (done)
            done();
    });
}

void Animator::finish(QWidget* view) {
    // Looks at direct children only, so animations that run on a snapshot or a pulse copy inside
    // the view are not ended; finishAll() reaches those.
    jumpToEnd(view->findChildren<QVariantAnimation*>(Qt::FindDirectChildrenOnly));
}

void Animator::finishAll(QWidget* root) {
    const QPointer<QWidget> guard(root);
    // Completions may start further animations; a chain that never ends is cut off.
    for (int pass = 0; pass < 8 && guard; ++pass) {
        // Searches afresh in each pass, because completions of the last one may have started
        // animations or removed views. A pass that finds nothing running ends the loop.
        if (jumpToEnd(root->findChildren<QVariantAnimation*>()) == 0)
            break;
    }
}

} // namespace platform
