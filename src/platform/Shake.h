#pragma once

#include <QtGlobal>

class QGraphicsObject;
class QWidget;

namespace platform {

// The endless wobble that marks things the user may move or delete: a turn
// of 0.03 rad either way about the centre, 0.13 s each way, until stopped.
// Starting it again replaces the running one, so it is never doubled. Under
// Animator's instant switch the wobble is on but holds still, so pictures
// of it come out the same every time.
class Shake {
public:
    static constexpr qreal angle = 0.03;   // rad
    static constexpr qreal seconds = 0.13; // each way

    static void setShaking(QGraphicsObject* item, bool shaking);
    static bool isShaking(const QGraphicsObject* item);
    // The same for a plain view, drawn turned by a graphics effect (which
    // keeps the view's alpha). Setting the view's alpha back to 1 ends it.
    static void setShaking(QWidget* view, bool shaking);
    static bool isShaking(const QWidget* view);
};

} // namespace platform
