/*
 * Gives painters a font, a centred word-wrapped caption and a top-to-bottom gradient; text() gets
 * its font from font() and leaves that font and its pen set on the painter.
 */
#pragma once

// Small drawing helpers shared by the resource generators.
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace drawing {

inline QFont font(qreal pixels, bool bold = true) {
    QFont f;
    f.setFamilies({"DejaVu Sans", "WenQuanYi Micro Hei"});
    // Qt refuses a pixel size below 1, so 0.3, which rounds to 0, becomes 1.
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    return f;
}

inline void text(QPainter& p, const QRectF& r, const QString& caption, qreal pixels, const QColor& color,
                 bool bold = true) {
    p.setFont(font(pixels, bold));
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

inline QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

} // namespace drawing
