#pragma once

#include <QColor>
#include <QGraphicsWidget>
#include <QImage>

// A page picture as the content of a page-grid cell: the picture drawn over
// the item's whole bounds on a background colour, with an optional shadow
// that a lifted cell shows.
class PageThumbnailItem : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit PageThumbnailItem(const QImage& image, QGraphicsItem* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const { return m_background; }
    // 0 shows no shadow.
    void setShadowOpacity(qreal opacity);
    qreal shadowOpacity() const { return m_shadowOpacity; }
    // Rounds the corners of the background and the picture; 0 keeps them square.
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    // Animates the background to `colour` and the shadow to `shadow`.
    void animateLook(const QColor& colour, qreal shadow, qreal seconds);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QImage m_image;
    QColor m_background = Qt::transparent;
    qreal m_shadowOpacity = 0;
    qreal m_cornerRadius = 0;
};
