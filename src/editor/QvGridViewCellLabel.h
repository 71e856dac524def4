/*
 * Keeps the text, font, colour and size of a label, while its position is the one held by the
 * graphics item itself. frame() joins the two, and the setters ask for a repaint.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>

// One line of text centred in its frame, drawn with no background.
class QvGridViewCellLabel : public QGraphicsObject {
    Q_OBJECT
public:
    explicit QvGridViewCellLabel(QGraphicsItem* parent = nullptr);

    QRectF frame() const { return {pos(), m_size}; }
    void setFrame(const QRectF& frame);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setFont(const QFont& font) {
        m_font = font;
        update();
    }
    QFont font() const { return m_font; }
    void setTextColor(const QColor& color) {
        m_color = color;
        update();
    }

    // In the item's own coordinates, so it starts at (0, 0) wherever the label stands.
    QRectF boundingRect() const override { return {QPointF(), m_size}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF m_size;
    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
};
