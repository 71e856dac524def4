#pragma once

#include <QList>
#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace platform {

// The animations of our screens. Each runs on its view and ends with it: a
// view that goes away takes its animations and their completions along.
// A completion may delete its view or any ancestor; nothing touches them
// afterwards. setInstant(true) makes every animation jump to its end at once
// and run its completion before the call returns; the tests switch it on.
class Animator {
public:
    enum class Curve { Linear, EaseInOut, EaseIn, EaseOut };
    enum class Side { Left, Right, Top, Bottom };
    using Completion = std::function<void()>;

    static void setInstant(bool instant);
    static bool isInstant();

    // Moves (and resizes) the view to `to`. A newer move of the same view
    // replaces the older one, whose completion still runs.
    static void move(QWidget* view, const QRectF& to, qreal seconds, Curve curve = Curve::EaseInOut,
                     Completion done = {});
    // Fades the view's alpha to `to`.
    static void fade(QWidget* view, qreal to, qreal seconds, Curve curve = Curve::Linear,
                     Completion done = {});
    // The view slides into its current frame from the given side, by its own width or height.
    static void push(QWidget* view, Side from, qreal seconds, Completion done = {});
    // Runs `change` on the container and cross-fades from a snapshot of how
    // it looked before to how it looks after.
    static void crossFade(QWidget* container, qreal seconds, const std::function<void()>& change,
                          Completion done = {}, Curve curve = Curve::Linear);
    // Any value of any object (a scene item's frame, a scroll offset): runs
    // `apply` with the values from `from` to `to`. One animation of a kind
    // per object, as for views.
    static void animate(QObject* target, const char* kind, const QVariant& from, const QVariant& to,
                        qreal seconds, Curve curve, const std::function<void(const QVariant&)>& apply,
                        Completion done = {});
    // Points at the view once: a copy of how it looks grows from its own size
    // to `scale` times it about the centre while it fades out, over the view.
    static void pulse(QWidget* view, qreal scale, qreal seconds, Completion done = {});
    // Scales the view about its centre through the factors, one after the
    // other at even steps over `seconds` (a pop-in: 0.1, 1.2, 0.9, 1). A copy
    // of how the view looks is drawn scaled in its place meanwhile; the view
    // itself stands unchanged when the animation ends.
    static void keyFrameScale(QWidget* view, const QList<qreal>& scales, qreal seconds, Completion done = {});
    // Ends the view's running animations at their end values.
    static void finish(QWidget* view);
    // Ends the running animations of the view and of every view inside it,
    // and those their completions start, before a new layout is made.
    static void finishAll(QWidget* root);
};

} // namespace platform
