#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPixmap>

// The delete button of a grid cell: a picture, or a title on a coloured
// square; shows a highlight while pressed and reports a release inside it.
// Like a view, it takes no touches while it is as good as transparent.
class QvGridViewCellButton : public QGraphicsObject {
    Q_OBJECT
public:
    explicit QvGridViewCellButton(QGraphicsItem* parent = nullptr);

    QRectF frame() const { return {pos(), m_size}; }
    void setFrame(const QRectF& frame);
    void setIcon(const QPixmap& icon) {
        m_icon = icon;
        update();
    }
    QPixmap icon() const { return m_icon; }
    void setTitle(const QString& title) {
        m_title = title;
        update();
    }
    QString title() const { return m_title; }
    void setBackgroundColor(const QColor& color) {
        m_background = color;
        update();
    }
    QColor backgroundColor() const { return m_background; }
    void setTitleColor(const QColor& color) {
        m_titleColor = color;
        update();
    }
    bool isDown() const { return m_down; }

    QRectF boundingRect() const override { return {QPointF(), m_size}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    void releasedInside();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QSizeF m_size;
    QPixmap m_icon;
    QString m_title;
    QColor m_background = Qt::transparent;
    QColor m_titleColor = Qt::black;
    bool m_down = false;
};
