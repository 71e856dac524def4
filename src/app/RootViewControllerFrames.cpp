// Frames of the screens, rotation and the transitions between cover and book.
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperSlide.h"
#include "menubook/FlipperType.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "store/DBSetting.h"

using platform::Animator;
using platform::Device;

bool RootViewController::shouldAutorotateToInterfaceOrientation(int target) const {
    return ScreenFrameRule::allows(ScreenFrameRule::lock(), target);
}

int RootViewController::supportedInterfaceOrientations() const {
    return ScreenFrameRule::supportedOrientations(ScreenFrameRule::lock());
}

// Lock 2 keeps the frames from going portrait and lock 1 from going landscape: with target 3 and
// lock 0 the screens take screenSize(3), with lock 1 they keep their frames. The layout pass at
// the end runs either way.
void RootViewController::willRotateToInterfaceOrientation(int target) {
    const int lock = ScreenFrameRule::lock();
    const bool portrait = Device::isPortrait(target);
    const bool landscape = target == 3 || target == 4;
    if (portrait && lock != 2)
        m_screens.setFrameOfAll(QRectF(QPointF(0, 0), Device::screenSize(1)));
    else if (landscape && lock != 1)
        m_screens.setFrameOfAll(QRectF(QPointF(0, 0), Device::screenSize(3)));
    reSetFrameWithInterfaceOrientation(target);
}

void RootViewController::reSetFrameWithInterfaceOrientation(int orientation) {
    m_screens.reSetFrameOfAll(orientation, [](Screen screen) {
        if (screen == Screen::flipperPage)
            DBSetting::updateWithItem(QStringLiteral("旋转状态"), QStringLiteral("1"));
    });
}

void RootViewController::donghuaWithView(QWidget* view, int mode) {
    if (!view)
        return;
    const QRectF frame = View::frame(view);
    QRectF away = frame;
    // One and a half widths to the left is well clear of the parent's edge: a view 800 wide goes
    // to x = -1200, its right edge at -400.
    away.moveLeft(-1.5 * View::bounds(view).width());
    // Mode 2 glides in from the left to the frame the view already has; mode 1 glides out and
    // leaves the removal to a later step.
    if (mode == 2) {
        View::setFrame(view, away);
        Animator::move(view, frame, 0.6, Animator::Curve::EaseInOut);
    } else if (mode == 1) {
        Animator::move(view, away, 0.6, Animator::Curve::EaseInOut);
    } else {
        Animator::move(view, frame, 0.6, Animator::Curve::EaseInOut);
    }
}

void RootViewController::jiandandonghuaWithView(QWidget* view, QWidget* otherView, int) {
    QPointer<QWidget> one = view;
    QPointer<QWidget> other = otherView;
    Animator::crossFade(this, 0.4, [this, one, other] {
        // A view made for the transition appears with it, not before the snapshot.
        for (QWidget* view : {one.data(), other.data()}) {
            if (view)
                view->show();
        }
        // Both must still be children of this controller, or indexOf gives -1 and the swap has no
        // valid index. Without an open category screen openBookWithType passes null here, so the
        // book is just shown.
        if (!one || !other || one->parentWidget() != this || other->parentWidget() != this)
            return;
        QList<QWidget*> stack;
        for (QObject* child : children()) {
            if (auto* widget = qobject_cast<QWidget*>(child))
                stack.append(widget);
        }
        const qsizetype a = stack.indexOf(one.data());
        const qsizetype b = stack.indexOf(other.data());
        // Raising the widgets from bottom to top rebuilds the stack with the two exchanged: A, B,
        // C becomes C, B, A when A and C swap.
        stack.swapItemsAt(a, b);
        for (QWidget* widget : stack)
            widget->raise();
    });
}

void RootViewController::donghuaend1() {
    m_screens.remove(Screen::flipperSlide);
    if (FlipperType* type = flipperType())
        type->setIsPan(true);
}

void RootViewController::jiandandonghuaend() {
    m_screens.remove(Screen::flipperPage);
    if (FlipperType* type = flipperType())
        type->setIsPan(true);
}

// backTypeView calls this 0.7 s after starting the 0.6 s slide, so the swipe it turned off returns
// once the cover has arrived.
void RootViewController::donghuaend2() {
    m_screens.remove(Screen::flipperType);
    if (FlipperSlide* slide = flipperSlide())
        slide->setIsPan(true);
}

void RootViewController::jiandandonghuaend2() {
    m_screens.remove(Screen::flipperType);
}
