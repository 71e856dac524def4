#include "store/ImageHelper.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryFile>
#include <QTransform>
#include <QWidget>
#include <QtMath>
#include <cstdio>

namespace {

// Canvas pixels for a size in points: a fractional side takes the pixel it
// touches, but noise from float arithmetic does not add one.
QSize canvasPixels(const QSizeF& size) {
    constexpr qreal slack = 1e-4;
    return QSize(qMax(0, qCeil(size.width() - slack)), qMax(0, qCeil(size.height() - slack)));
}

QImage transparentCanvas(const QSize& pixels) {
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(1);
    canvas.fill(Qt::transparent);
    return canvas;
}

// The image drawn at drawSize, centred on a transparent canvas of the given
// size. A missing or empty image, or a zero canvas, gives a null image.
QImage drawCentred(const QImage& image, const QSizeF& size, const QSizeF& drawSize) {
    const QSize pixels = canvasPixels(size);
    if (image.isNull() || pixels.isEmpty() || drawSize.isEmpty())
        return QImage();
    QImage canvas = transparentCanvas(pixels);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF origin((size.width() - drawSize.width()) / 2, (size.height() - drawSize.height()) / 2);
    painter.drawImage(QRectF(origin, drawSize), image);
    return canvas;
}

QSizeF pointSize(const QImage& image) {
    return image.deviceIndependentSize();
}

} // namespace

QImage ImageHelper::imageFromView(QWidget* view) {
    if (!view || view->width() <= 0 || view->height() <= 0)
        return QImage();
    QImage canvas = transparentCanvas(view->size());
    // Children only: the widget's own background is drawn only where it fills
    // it itself, so uncovered parts keep their transparency.
    view->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    return canvas;
}

QImage ImageHelper::imageFillSize(const QImage& image, const QSizeF& size) {
    const QSizeF own = pointSize(image);
    if (own.isEmpty())
        return QImage();
    const qreal scale = qMax(size.width() / own.width(), size.height() / own.height());
    return drawCentred(image, size, own * scale);
}

QImage ImageHelper::imageFitInSize(const QImage& image, const QSizeF& size) {
    return drawCentred(image, size, fitSize(pointSize(image), size));
}

QImage ImageHelper::imageCenterInSize(const QImage& image, const QSizeF& size) {
    return drawCentred(image, size, pointSize(image));
}

QImage ImageHelper::imageFillView(const QImage& image, const QWidget* view) {
    return imageFillSize(image, view->size());
}

QImage ImageHelper::imageFitInView(const QImage& image, const QWidget* view) {
    return imageFitInSize(image, view->size());
}

QImage ImageHelper::imageCenterInView(const QImage& image, const QWidget* view) {
    return imageCenterInSize(image, view->size());
}

QSizeF ImageHelper::fitSize(QSizeF size, const QSizeF& inSize) {
    if (size.height() != 0 && size.height() > inSize.height())
        size *= inSize.height() / size.height();
    if (size.width() != 0 && size.width() >= inSize.width())
        size *= inSize.width() / size.width();
    return size;
}

OrientedImage ImageHelper::unrotateImage(const OrientedImage& image) {
    if (image.orientation == ImageOrientation::Up)
        return image;
    return doUnrotateImage(image);
}

OrientedImage ImageHelper::doUnrotateImage(const OrientedImage& image) {
    if (image.image.isNull())
        return {QImage(), ImageOrientation::Up};
    bool mirrored = false;
    qreal turn = 0; // clockwise degrees that bring the bitmap upright
    switch (image.orientation) {
    case ImageOrientation::UpMirrored:
        mirrored = true;
        [[fallthrough]];
    case ImageOrientation::Up:
        break;
    case ImageOrientation::DownMirrored:
        mirrored = true;
        [[fallthrough]];
    case ImageOrientation::Down:
        turn = 180;
        break;
    case ImageOrientation::LeftMirrored:
        mirrored = true;
        [[fallthrough]];
    case ImageOrientation::Left:
        turn = -90;
        break;
    case ImageOrientation::RightMirrored:
        mirrored = true;
        [[fallthrough]];
    case ImageOrientation::Right:
        turn = 90;
        break;
    }
    // Mirrored forms are flipped horizontally first, then turned like their
    // plain form; the canvas swaps width and height for a quarter turn.
    const QImage source = mirrored ? image.image.mirrored(true, false) : image.image;
    QImage upright = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .transformed(QTransform().rotate(turn), Qt::FastTransformation);
    upright.setDevicePixelRatio(image.image.devicePixelRatio());
    return {upright, ImageOrientation::Up};
}

OrientedImage ImageHelper::imageWithOrientation(const QImage& image, ImageOrientation orientation) {
    return {image, orientation};
}

bool ImageHelper::writeJpeg(const QImage& image, const QString& path, int quality) {
    if (image.isNull())
        return false;
    // What is transparent shows black, as on the rendering canvas. The
    // encoder reads 32-bit RGB rows as they are (no copy: the same bytes as
    // from packed RGB rows, sooner); other formats become packed RGB rows.
    QImage premultiplied;
    QImage rows;
    if (image.hasAlphaChannel()) {
        // Premultiplied colours are the colours over black: read them as
        // opaque pixels instead of painting them.
        premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        rows = QImage(premultiplied.constBits(), premultiplied.width(), premultiplied.height(),
                      premultiplied.bytesPerLine(), QImage::Format_RGB32);
    } else if (image.format() == QImage::Format_RGB32) {
        rows = image;
    } else {
        rows = image.convertToFormat(QImage::Format_RGB888);
    }
    // Its name keeps the target's ending, so a crash leaves nothing the
    // clearing of the picture folder would not sweep.
    const QFileInfo target(path);
    QTemporaryFile file(target.path() + QStringLiteral("/tmp-XXXXXX-") + target.fileName());
    if (!file.open())
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(rows) || !file.flush()) {
        qWarning() << "cannot write" << path << writer.errorString();
        return false;
    }
    // The permissions of any other file of the folder, not those of a temporary file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    file.close();
    // rename(2) replaces the target in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}
