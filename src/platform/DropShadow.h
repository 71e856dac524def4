#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace platform {

// The soft shadow a rounded panel casts, drawn by a sibling that lies just
// beneath it and follows its frame, visibility and stacking. The blurred
// shape is made once per size, so repainting the area costs one image draw;
// a graphics effect would blur again on every paint.
class DropShadow : public QWidget {
public:
    DropShadow(QWidget* target, const QColor& color, const QPointF& offset, qreal blurRadius,
               qreal cornerRadius);

    // The shadow image for a panel of the given size (for tests).
    QImage shadowImage() const { return m_image; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void makeImage(const QSize& size);

    QPointer<QWidget> m_target;
    QColor m_color;
    QPointF m_offset;
    qreal m_blurRadius;
    qreal m_cornerRadius;
    QImage m_image;
    QSize m_imageFor;
};

} // namespace platform
