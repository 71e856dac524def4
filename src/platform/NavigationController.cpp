#include "platform/NavigationController.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"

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

NavigationController* NavigationController::presentModally(QWidget* screen, QWidget* content) {
    auto* controller = new NavigationController(content, screen);
    setFrame(controller, bounds(screen));
    controller->show();
    controller->raise();
    return controller;
}

void NavigationController::dismiss() {
    if (m_dismissed)
        return;
    m_dismissed = true;
    hide();
    Q_EMIT dismissed();
    deleteLater();
}

void NavigationController::setTitle(const QString& title) {
    m_title->setText(title);
}

QString NavigationController::title() const {
    return m_title->text();
}

Button* NavigationController::makeBarButton(const QString& title) {
    auto* button = new Button(this, Button::Style::Custom);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(200, 210, 225), Button::State::Highlighted);
    button->setTitleFont(Fonts::boldSystem(14));
    button->setBackgroundColor(QColor(72, 98, 132));
    button->resize(int(buttonWidth), int(buttonHeight));
    button->hide();
    return button;
}

void NavigationController::place(QPointer<Button>& slot, Button* button) {
    if (slot && slot != button)
        slot->hide();
    slot = button;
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
    QLinearGradient bar(0, 0, 0, barHeight);
    bar.setColorAt(0, QColor(122, 146, 178));
    bar.setColorAt(1, QColor(90, 114, 150));
    painter.fillRect(QRectF(0, 0, width(), barHeight), bar);
}

} // namespace platform
