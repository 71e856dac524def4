/*
 * Draws a button from per-state tables of titles, colours and pictures, and turns Qt's mouse
 * handling into touch signals. The setters fill the tables and ask for a repaint; paintEvent()
 * works out the current state and looks each table up through forState(). The mouse handlers wrap
 * the base class and add two flags: m_tracking, for a press whose release is still to come, and
 * m_cancelled, for a press that cancelPress() has ended while the finger is still down.
 */
#include "platform/Button.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/View.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Button::Button(QWidget* parent, Style style) : QAbstractButton(parent), m_style(style) {
    setFont(style == Style::RoundedRect ? Fonts::boldSystem(15) : Fonts::system(15));
    setFocusPolicy(Qt::NoFocus);
    if (style == Style::RoundedRect) {
        m_backgroundColor = Qt::white;
        m_titleColors.insert(State::Normal, QColor(50, 79, 133));
    } else {
        m_titleColors.insert(State::Normal, Qt::white);
    }
    // Two of the touch signals are Qt's own under another name; the third, touchUpOutside, is sent
    // by mouseReleaseEvent().
    connect(this, &QAbstractButton::pressed, this, &Button::touchDown);
    connect(this, &QAbstractButton::clicked, this, &Button::touchUpInside);
    // Made inside a disabled view.
    if (!isEnabled())
        View::setDimmed(this, true);
}

void Button::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // Qt also sends this event when an ancestor is enabled or disabled, so the dimming follows
    // isEnabled() in that case too.
    if (event->type() == QEvent::EnabledChange)
        View::setDimmed(this, !isEnabled());
}

template <typename T> T Button::forState(const QHash<State, T>& values, State state) const {
    auto it = values.constFind(state);
    if (it != values.constEnd())
        return *it;
    // With no normal value either, the result is a default one: an empty title, a null picture or
    // an invalid colour.
    return values.value(State::Normal);
}

void Button::setTitle(const QString& title, State state) {
    m_titles.insert(state, title);
    // The base class knows only the normal title; painting and sizeHint() read m_titles instead.
    if (state == State::Normal)
        setText(title);
    update();
}

QString Button::title(State state) const {
    return forState(m_titles, state);
}

void Button::setTitleColor(const QColor& color, State state) {
    m_titleColors.insert(state, color);
    update();
}

QColor Button::titleColor(State state) const {
    return forState(m_titleColors, state);
}

void Button::setTitleFont(const QFont& font) {
    setFont(font);
    update();
}

void Button::setTitleInsets(const QMarginsF& insets) {
    m_titleInsets = insets;
    update();
}

void Button::setImage(const QString& pictureName, State state) {
    setImage(Picture::named(pictureName), state);
}

void Button::setImage(const QPixmap& picture, State state) {
    m_images.insert(state, picture);
    update();
}

QPixmap Button::image(State state) const {
    return forState(m_images, state);
}

void Button::setBackgroundImage(const QString& pictureName, State state) {
    setBackgroundImage(Picture::named(pictureName), state);
}

void Button::setBackgroundImage(const QPixmap& picture, State state) {
    m_backgrounds.insert(state, picture);
    update();
}

QPixmap Button::backgroundImage(State state) const {
    return forState(m_backgrounds, state);
}

void Button::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void Button::setSelected(bool selected) {
    m_selected = selected;
    update();
}

Button::State Button::currentState() const {
    // The order is the rule: disabled beats pressed, and pressed beats selected, so a selected
    // button looks highlighted while it is held.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (m_selected)
        return State::Selected;
    return State::Normal;
}

QSize Button::sizeHint() const {
    // Takes the larger of text and pictures in each direction: a text of 60 by 18 asks for 76 by
    // 26, and with a picture of 100 by 20 the hint is 100 by 26.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, currentTitle()) + QSize(16, 8);
    // Pictures measure in points, whatever their pixel ratio.
    return text.expandedTo(image(currentState()).deviceIndependentSize().toSize())
        .expandedTo(backgroundImage(currentState()).deviceIndependentSize().toSize());
}

void Button::cancelPress() {
    // Both are tested because a finger that has slid off leaves the button up but still tracked.
    // Without a press nothing is marked, or the next release would be swallowed.
    if (!m_tracking && !isDown())
        return;
    m_tracking = false;
    m_cancelled = true;
    setDown(false);
}

void Button::mousePressEvent(QMouseEvent* event) {
    m_cancelled = false;
    QAbstractButton::mousePressEvent(event);
    // Read after the base call, when touchDown listeners have run: if one of them cancelled the
    // press, the button is up and isn't tracked.
    m_tracking = isDown();
}

void Button::mouseMoveEvent(QMouseEvent* event) {
    // Qt would press the button again as the finger comes back inside.
    if (m_cancelled && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    if (m_cancelled && event->button() == Qt::LeftButton) {
        // Up already: Qt ends the press without a click.
        m_cancelled = false;
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    const bool tracking = m_tracking && event->button() == Qt::LeftButton;
    if (tracking)
        m_tracking = false;
    // Worked out before the base call, whose click listeners may move, resize or delete the
    // button. After a click inside, only local values are looked at.
    const bool inside = hitButton(event->position().toPoint());
    QAbstractButton::mouseReleaseEvent(event);
    if (tracking && !inside)
        Q_EMIT touchUpOutside();
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const State state = currentState();
    const QRectF r = rect();

    if (m_style == Style::RoundedRect) {
        // Half a unit inwards, so that the outline, 1 wide, falls wholly inside the widget: at a
        // width of 100 its centre runs from 0.5 to 99.5.
        const QRectF outline = r.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.setBrush(state == State::Highlighted ? QColor(70, 130, 230) : m_backgroundColor);
        p.drawRoundedRect(outline, 8, 8);
    } else if (m_backgroundColor.alpha() > 0) {
        p.fillRect(r, m_backgroundColor);
    }

    const QPixmap background = backgroundImage(state);
    if (!background.isNull())
        p.drawPixmap(r, background, QRectF(background.rect()));

    const QPixmap picture = image(state);
    const QString text = title(state);
    QRectF titleRect = r.marginsRemoved(m_titleInsets);
    if (!picture.isNull()) {
        // Picture and title side by side, centred together, as the tablet lays them out.
        const QSizeF own = picture.deviceIndependentSize();
        // Shrinks a picture to fit but doesn't enlarge it: 40 by 40 becomes 20 by 20 in a button
        // of 100 by 20, and stays 40 by 40 in one of 100 by 100.
        const QSizeF size = own.scaled(r.size(), Qt::KeepAspectRatio).boundedTo(own);
        const qreal textWidth = text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text);
        // In a width of 100, a picture of 20 and a text of 40 leave 40 over, so the picture starts
        // at 20 and the title area at 40.
        const qreal left = r.left() + (r.width() - size.width() - textWidth) / 2;
        p.drawPixmap(QRectF(QPointF(left, r.top() + (r.height() - size.height()) / 2), size), picture,
                     QRectF(picture.rect()));
        // Replaces the left title inset, which has no effect beside a picture; the other three
        // still count.
        titleRect.setLeft(left + size.width());
    }
    // A state without its own picture is darkened while pressed.
    if (state == State::Highlighted && m_style == Style::Custom &&
        !m_backgrounds.contains(State::Highlighted) && !m_images.contains(State::Highlighted) &&
        (!background.isNull() || !picture.isNull())) {
        // Laid down before the title, which therefore keeps its full colour.
        p.fillRect(r, QColor(0, 0, 0, 70));
    }
    if (!text.isEmpty()) {
        // A disabled title is dimmed with the whole button.
        QColor color = titleColor(state);
        // The normal colour is meant for the plain background; on the pressed blue the title turns
        // white unless a highlighted colour was set.
        if (state == State::Highlighted && m_style == Style::RoundedRect &&
            !m_titleColors.contains(State::Highlighted))
            color = Qt::white;
        p.setPen(color);
        p.setFont(font());
        p.drawText(titleRect, m_titleAlignment | Qt::AlignVCenter | Qt::TextWordWrap, text);
    }
}

} // namespace platform
