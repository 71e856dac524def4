/*
 * Draws a wheel of fading spokes that a timer turns by one spoke every 80 ms, a full turn in 960
 * ms. The timer is also the state: the wheel is animating exactly while it is active. Stopping
 * keeps the step, so the next start goes on from there.
 */
#include "platform/Spinner.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int spokes = 12;
}

Spinner::Spinner(Style style, QWidget* parent)
    : QWidget(parent), m_style(style),
      m_color(style == Style::Gray ? QColor(110, 110, 110) : QColor(Qt::white)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
    // An explicit hide, so that showing the parent does not bring up a stopped wheel.
    setVisible(!m_hidesWhenStopped);
}

void Spinner::startAnimating() {
    m_timer.start();
    show();
}

void Spinner::stopAnimating() {
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

void Spinner::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // While the wheel turns the choice is only stored; stopAnimating() applies it.
    if (!isAnimating())
        setVisible(!hides);
}

void Spinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(QRectF(rect()).center());
    const qreal radius = wheelSize() / 2;
    QPen pen(m_color, radius / 4.5, Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        // At step 3, spoke 3 gets alpha 0.25, spoke 2 gets 1 and spoke 1 about 0.93.
        QColor c = m_color;
        // The spoke at the current step is brightest, the ones behind it fade.
        c.setAlphaF(0.25 + 0.75 * ((i - m_step + spokes) % spokes) / (spokes - 1.0));
        pen.setColor(c);
        p.setPen(pen);
        p.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius));
        p.rotate(360.0 / spokes);
    }
}

} // namespace platform
