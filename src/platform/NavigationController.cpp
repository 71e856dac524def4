/*
 * Shows a content widget under a painted title bar, as a child widget laid over the screen it is
 * presented on. The constructor adopts the content; presentModally() stores the transition that
 * dismiss() later uses for the way out. Placing a button and resizing both call layoutBar(), which
 * works out the frames from the current bounds. Bar buttons are made hidden and appear when placed
 * in a slot; the slots are weak pointers, so a button deleted elsewhere just leaves its slot
 * empty.
 */
#include "platform/NavigationController.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace platform {

namespace {
constexpr qreal buttonWidth = 64;
constexpr qreal buttonHeight = 30;
constexpr qreal margin = 6;
} // namespace

NavigationController::NavigationController(QWidget* content, QWidget* parent)
    : View(parent), m_content(content), m_title(new Label(this)) {
    setBackgroundColor(Qt::white);
    m_title->setFont(Fonts::boldSystem(20));
    m_title->setTextColor(Qt::white);
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_content->setParent(this);
    layoutBar();
}

NavigationController* NavigationController::presentModally(QWidget* screen, QWidget* content,
                                                           Transition transition) {
    auto* controller = new NavigationController(content, screen);
    controller->m_transition = transition;
    const QRectF frame = bounds(screen);
    setFrame(controller, frame);
    // A child added to a parent that is already visible stays hidden until it is shown, and
    // raise() puts it above the screen's other children.
    const auto bringIn = [controller] {
        controller->show();
        controller->raise();
    };
    switch (transition) {
    case Transition::None:
        bringIn();
        break;
    case Transition::CoverVertical:
        bringIn();
        Animator::push(controller, Animator::Side::Bottom, coverSeconds);
        break;
    case Transition::FlipHorizontal:
        // The snapshot of the screen as it was lies over the new screen and fades.
        Animator::crossFade(screen, flipSeconds, bringIn);
        break;
    }
    return controller;
}

// The flag is set before the animation starts, so a second call during the slide neither restarts
// it nor sends dismissed() twice.
void NavigationController::dismiss() {
    if (m_dismissed)
        return;
    m_dismissed = true;
    QWidget* screen = parentWidget();
    // The controller may be deleted while the animation still runs, for instance along with its
    // screen; the weak pointer then turns the late callback into nothing.
    const QPointer<NavigationController> self(this);
    const auto gone = [self] {
        if (!self)
            return;
        self->hide();
        Q_EMIT self->dismissed();
        // Deleted later and not at once, as dismiss() may have been called from a click on one of
        // the bar's own buttons, which is still on the call stack.
        self->deleteLater();
    };
    switch (m_transition) {
    case Transition::FlipHorizontal:
        if (screen) {
            Animator::crossFade(screen, flipSeconds, gone);
            return;
        }
        // Without a parent there is no screen to fade, so the controller goes at once.
        break;
    case Transition::CoverVertical: {
        QRectF below = frame(this);
        // One height down puts the top edge where the bottom edge was: a frame from 0 to 480 moves
        // to 480 and leaves the screen entirely.
        below.moveTop(below.top() + below.height());
        Animator::move(this, below, coverSeconds, Animator::Curve::EaseIn, gone);
        return;
    }
    case Transition::None:
        break;
    }
    gone();
}

void NavigationController::setTitle(const QString& title) {
    m_title->setText(title);
}

QString NavigationController::title() const {
    return m_title->text();
}

Button* NavigationController::makeBarButton(const QString& title) {
    return barButton(title, this);
}

Button* NavigationController::barButton(const QString& title, QWidget* parent) {
    auto* button = new Button(parent, Button::Style::Custom);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(200, 210, 225), Button::State::Highlighted);
    button->setTitleFont(Fonts::boldSystem(14));
    button->setBackgroundColor(QColor(72, 98, 132));
    button->resize(int(buttonWidth), int(buttonHeight));
    button->hide();
    return button;
}

Button* NavigationController::systemBarButton(SystemItem item, QWidget* parent) {
    if (item == SystemItem::Edit) {
        Button* button = barButton(QStringLiteral("Edit"), parent);
        button->setBackgroundColor(Qt::transparent);
        button->setBackgroundImage(QStringLiteral("barItemEdit.png"));
        return button;
    }
    static const QHash<SystemItem, QString> pictures = {
        {SystemItem::Refresh, QStringLiteral("barItemRefresh.png")},
        {SystemItem::Compose, QStringLiteral("barItemCompose.png")},
        {SystemItem::Add, QStringLiteral("barItemAdd.png")},
    };
    auto* button = new Button(parent, Button::Style::Custom);
    button->setImage(pictures.value(item));
    button->resize(int(buttonWidth), int(buttonHeight));
    button->hide();
    return button;
}

// The button that leaves the slot is hidden but not deleted, so it can be placed again. A null
// button empties the slot.
void NavigationController::place(QPointer<Button>& slot, Button* button) {
    if (slot && slot != button)
        slot->hide();
    slot = button;
    // Changing the parent hides a widget, so show() has to come after this, and after the layout
    // has given the button its frame.
    if (button && button->parentWidget() != this)
        button->setParent(this);
    layoutBar();
    if (button)
        button->show();
}

void NavigationController::setLeftButton(Button* button) {
    place(m_left, button);
}

void NavigationController::setRightButton(Button* button) {
    place(m_right, button);
}

void NavigationController::layoutBar() {
    const QRectF all = bounds(this);
    const qreal top = (barHeight - buttonHeight) / 2;
    if (m_left)
        setFrame(m_left, QRectF(margin, top, buttonWidth, buttonHeight));
    if (m_right)
        setFrame(m_right, QRectF(all.width() - margin - buttonWidth, top, buttonWidth, buttonHeight));
    // The same room is left at both ends even when a slot is empty, which keeps the title centred.
    // It is 6 + 64 + 8 = 78, so a bar 320 wide leaves 164 for the title; below 156 the width stops
    // at 0 instead of turning negative.
    const qreal side = margin + buttonWidth + 8;
    setFrame(m_title, QRectF(side, 0, std::max<qreal>(0, all.width() - 2 * side), barHeight));
    setFrame(m_content, QRectF(0, barHeight, all.width(), std::max<qreal>(0, all.height() - barHeight)));
}

void NavigationController::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutBar();
}

void NavigationController::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    QPainter painter(this);
    paintBar(painter, QRectF(0, 0, width(), barHeight));
}

void NavigationController::paintBar(QPainter& painter, const QRectF& rect) {
    QLinearGradient bar(rect.topLeft(), rect.bottomLeft());
    bar.setColorAt(0, QColor(122, 146, 178));
    bar.setColorAt(1, QColor(90, 114, 150));
    painter.fillRect(rect, bar);
}

} // namespace platform
