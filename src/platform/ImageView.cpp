/*
 * Paints one picture, or a repeating series of them, into a widget according to a content mode.
 * All the setters for the still picture end in setImage(), which puts the fallback in place of a
 * null picture and remembers that in m_showsFallback. The series is kept apart from the still
 * picture: the timer only advances m_frame, and paintEvent() picks which of the two to draw.
 */
#include "platform/ImageView.h"

#include "platform/Picture.h"

#include <QPainter>

namespace platform {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    // A picture never takes touches unless a screen makes it touchable.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The series may have been emptied while the timer runs, and the remainder below would
        // then divide by zero.
        if (m_frames.isEmpty())
            return;
        m_frame = (m_frame + 1) % m_frames.size();
        update();
    });
}

void ImageView::show(const QPixmap& picture) {
    m_image = picture;
    update();
}

void ImageView::setImage(const QPixmap& picture) {
    m_showsFallback = picture.isNull() && !m_fallback.isNull();
    show(m_showsFallback ? m_fallback : picture);
}

void ImageView::setImageNamed(const QString& name) {
    setImage(Picture::named(name));
}

void ImageView::setImageFile(const QString& path) {
    setImage(Picture::fromFile(path));
}

void ImageView::setFallbackImage(const QPixmap& picture) {
    m_fallback = picture;
    // A picture of the view's own stays. An empty view, or one showing the old fallback, takes the
    // new one.
    if (m_image.isNull() || m_showsFallback)
        setImage(QPixmap());
}

void ImageView::setFallbackImageNamed(const QString& name) {
    setFallbackImage(Picture::named(name));
}

void ImageView::setContentMode(ContentMode mode) {
    m_mode = mode;
    update();
}

void ImageView::setAnimationImages(const QList<QPixmap>& pictures, qreal seconds) {
    m_frames = pictures;
    m_frame = 0;
    // The seconds cover one full round: 4 pictures in 1 second give 250 ms each. An empty list
    // counts as 1 to avoid dividing by zero.
    const int count = qMax<qsizetype>(1, pictures.size());
    m_timer.setInterval(qMax(1, qRound(seconds * 1000 / count)));
    update();
}

void ImageView::startAnimating() {
    if (!m_frames.isEmpty())
        m_timer.start();
}

void ImageView::stopAnimating() {
    m_timer.stop();
    m_frame = 0;
    update();
}

// A 100 by 50 picture in bounds of 200 by 200 becomes 200 by 100 with AspectFit, and 400 by 200
// with AspectFill, reaching 100 past the left and right edges.
QRectF ImageView::placement(const QSizeF& picture, const QRectF& bounds, ContentMode mode) {
    if (picture.isEmpty())
        return {};
    QSizeF size = picture;
    switch (mode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::AspectFit:
        size = picture.scaled(bounds.size(), Qt::KeepAspectRatio);
        break;
    case ContentMode::AspectFill:
        size = picture.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ContentMode::Center:
        break;
    }
    QRectF r(QPointF(), size);
    r.moveCenter(bounds.center());
    return r;
}

void ImageView::paintEvent(QPaintEvent*) {
    const QPixmap& picture = (isAnimating() && !m_frames.isEmpty()) ? m_frames.at(m_frame) : m_image;
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Placed by its size in points; drawn from all its pixels.
    p.drawPixmap(placement(picture.deviceIndependentSize(), rect(), m_mode), picture, QRectF(picture.rect()));
}

} // namespace platform
