#include "platform/Label.h"

#include "platform/Fonts.h"
#include "platform/View.h"

#include <QPainter>

namespace platform {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFont(Fonts::system(17));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
    setTextColor(Qt::black);
    // Inside a button Qt would draw a wrapped text in the button's text
    // colour; the label's own colour holds wherever it lies.
    setForegroundRole(QPalette::WindowText);
    // A label never takes touches from what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Label::setTextColor(const QColor& color) {
    View::setPaletteColor(this, QPalette::WindowText, color);
}

QColor Label::textColor() const {
    return palette().color(QPalette::WindowText);
}

void Label::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void Label::setNumberOfLines(int lines) {
    m_lines = lines;
    setWordWrap(lines != 1);
    update();
}

void Label::setTextAlignment(Qt::Alignment horizontal) {
    setAlignment((horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void Label::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    if (m_lines != 1) {
        p.end();
        QLabel::paintEvent(event);
        return;
    }
    p.setFont(font());
    p.setPen(textColor());
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    p.drawText(room, int(alignment()), shown);
}

} // namespace platform
