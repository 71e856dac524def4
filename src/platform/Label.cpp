/*
 * Paints text in one of three ways, picked in paintEvent from the line limit and the text format:
 * QLabel's own painting for unlimited lines or rich text, one elided line, or a block that
 * paintLines breaks up with QTextLayout. The constructors all end in setUp, which fixes the shared
 * defaults. The text colour lives in the palette's WindowText role, so QLabel's painting and
 * drawText take it from the same place. The rim belongs to drawText, so it appears on the two
 * paths that go through there.
 */
#include "platform/Label.h"

#include "platform/Fonts.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace platform {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Made once: screens make labels by the hundred.
    static const QFont font = Fonts::system(17);
    setUp(font, Qt::black);
}

Label::Label(const QFont& font, const QColor& textColor, QWidget* parent) : QLabel(parent) {
    setUp(font, textColor);
}

// Plain text is the default so that characters such as "<" show as typed. A later
// setTextFormat(Qt::RichText) still works, because paintEvent then leaves the painting to QLabel.
void Label::setUp(const QFont& font, const QColor& textColor) {
    setFont(font);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
    setTextColor(textColor);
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

void Label::setTextOutline(const QColor& color, qreal width) {
    m_outline = color;
    m_outlineWidth = width;
    update();
}

void Label::drawText(QPainter& p, const QRectF& rect, int flags, const QString& text) const {
    // Needs both a visible colour and a positive width; a new label has neither.
    if (m_outline.alpha() > 0 && m_outlineWidth > 0) {
        // The text in the rim's colour, moved a rim's width round it.
        p.setPen(m_outline);
        const qreal w = m_outlineWidth;
        // About 1/√2, which puts the diagonal copies as far out as the straight ones: a width of
        // 1.5 gives steps of 1.06 each way, again 1.5 from the centre.
        const qreal d = w * 0.7071;
        for (const QPointF step : {QPointF(w, 0), QPointF(-w, 0), QPointF(0, w), QPointF(0, -w),
                                   QPointF(d, d), QPointF(-d, d), QPointF(d, -d), QPointF(-d, -d)})
            p.drawText(rect.translated(step), flags, text);
    }
    // Drawn last, so that the letters cover the inner part of the rim's copies.
    p.setPen(textColor());
    p.drawText(rect, flags, text);
}

void Label::setNumberOfLines(int lines) {
    m_lines = lines;
    // QLabel must wrap for 0 lines, where it does the painting, and its size hint follows this
    // flag for the other counts too.
    setWordWrap(lines != 1);
    update();
}

void Label::setTextAlignment(Qt::Alignment horizontal) {
    // Vertical flags from the caller are dropped: AlignRight | AlignTop becomes AlignRight |
    // AlignVCenter.
    setAlignment((horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void Label::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    if (m_lines == 0 || textFormat() == Qt::RichText) {
        // QLabel opens its own painter on this widget, and a widget takes only one at a time. The
        // background filled above stays beneath its text.
        p.end();
        QLabel::paintEvent(event);
        return;
    }
    if (m_lines > 1) {
        paintLines(p);
        return;
    }
    p.setFont(font());
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    drawText(p, room, int(alignment()), shown);
}

void Label::paintLines(QPainter& p) {
    // At most m_lines lines, wrapped at words; the last one shown ends in
    // "…" when text is left over.
    const QRect room = contentsRect();
    const QFontMetricsF metrics(font());
    QTextLayout layout(text(), font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (int n = 0; n < m_lines; ++n) {
        QTextLine line = layout.createLine();
        // The text ran out before the limit, so fewer lines are drawn and none is cut.
        if (!line.isValid())
            break;
        // The width decides where the line breaks, so it must be set before textLength() is read
        // or the next line is created.
        line.setLineWidth(room.width());
        const bool last = n == m_lines - 1;
        const QString rest = text().mid(line.textStart());
        // The last line takes all the text that is left, not just its own wrapped part; otherwise
        // it would always fit and never get its "…". With a limit of 2 and text that wraps into
        // three lines, the second holds lines two and three joined, cut to the width.
        lines << (last ? metrics.elidedText(rest.simplified(), Qt::ElideRight, room.width())
                       : text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    const qreal height = lines.size() * metrics.lineSpacing();
    // Centres the block: two lines of 20 in a height of 60 start 10 below the top. A block taller
    // than the room gets a negative offset and runs over equally above and below.
    qreal y = room.top() + (room.height() - height) / 2;
    p.setFont(font());
    for (const QString& line : lines) {
        drawText(p, QRectF(room.left(), y, room.width(), metrics.lineSpacing()),
                 int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

} // namespace platform
