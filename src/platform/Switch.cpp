/*
 * Paints a checkbox as a track with a knob, reading the checked state at each repaint.
 */
#include "platform/Switch.h"

#include <QPainter>

namespace platform {

Switch::Switch(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    // Unlike toggled, clicked is not emitted by setChecked, so setOn stays silent.
    connect(this, &QAbstractButton::clicked, this, &Switch::valueChanged);
}

void Switch::setOnColor(const QColor& color) {
    m_onColor = color;
    update();
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    p.setPen(QPen(QColor(180, 180, 180), 1));
    p.setBrush(isOn() ? m_onColor : QColor(235, 235, 235));
    p.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 2;
    // At 79 by 27 the track spans 1 to 78 and the knob is 23: x is 54 on, 2 off.
    const qreal x = isOn() ? track.right() - knob - 1 : track.left() + 1;
    p.setBrush(isEnabled() ? Qt::white : QColor(220, 220, 220));
    p.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
}

} // namespace platform
