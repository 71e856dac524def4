#pragma once

#include <QLabel>

class QPainter;

namespace platform {

// A text label as the screens use it: clear background, vertically centred,
// one line by default, cut with "…" when the line is too long.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);
    // With its face and text colour from the start, for screens that make
    // labels by the hundred: each is set once instead of twice.
    Label(const QFont& font, const QColor& textColor, QWidget* parent);

    void setTextColor(const QColor& color);
    QColor textColor() const;
    void setBackgroundColor(const QColor& color);
    // 0 lets the text take as many lines as it needs, wrapping at words;
    // more than 1 wraps into at most that many, the last cut with "…".
    void setNumberOfLines(int lines);
    int numberOfLines() const { return m_lines; }
    // Horizontal alignment; the text always stays vertically centred.
    void setTextAlignment(Qt::Alignment horizontal);
    // A rim of that colour around each letter, `width` points wide, so that
    // the text stays readable on any ground (light text on a light tile).
    // A clear colour draws none.
    void setTextOutline(const QColor& color, qreal width = 1.5);
    QColor textOutlineColor() const { return m_outline; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp(const QFont& font, const QColor& textColor);
    void paintLines(QPainter& p);
    // The text with its rim, if it has one.
    void drawText(QPainter& p, const QRectF& rect, int flags, const QString& text) const;

    int m_lines = 1;
    QColor m_background = Qt::transparent;
    QColor m_outline = Qt::transparent;
    qreal m_outlineWidth = 0;
};

} // namespace platform
