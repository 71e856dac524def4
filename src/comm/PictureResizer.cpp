#include "comm/PictureResizer.h"

#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QtMath>

Q_DECLARE_LOGGING_CATEGORY(lcPos)

QSize PictureResizer::pixelsOf(const QSizeF& size) {
    constexpr qreal slack = 1e-4; // float noise does not add a pixel
    return QSize(qMax(0, qCeil(size.width() - slack)), qMax(0, qCeil(size.height() - slack)));
}

QImage PictureResizer::load(const QString& path, const QSize& atLeast) {
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || qint64(full.width()) * full.height() > maxSourcePixels) {
        if (full.isValid())
            qCWarning(lcPos) << "picture too large to decode:" << path << full;
        return QImage();
    }
    // libjpeg scales while decoding by 1/2, 1/4 or 1/8: the largest step
    // that still covers the size asked for saves most of the work.
    if (reader.format() == "jpeg" && atLeast.isValid() && !atLeast.isEmpty()) {
        int denominator = 8;
        while (denominator > 1 && (full.width() / denominator < atLeast.width() ||
                                   full.height() / denominator < atLeast.height()))
            denominator /= 2;
        if (denominator > 1) {
            reader.setScaledSize(QSize((full.width() + denominator - 1) / denominator,
                                       (full.height() + denominator - 1) / denominator));
            reader.setQuality(100); // any rest of the scaling smooth, not fast
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(lcPos) << "picture cannot be decoded:" << path << reader.errorString();
    return image;
}

QImage PictureResizer::stretched(const QImage& image, const QSize& pixels) {
    if (image.isNull() || pixels.isEmpty())
        return QImage();
    QImage result = image.size() == pixels
                        ? image
                        : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(1);
    return result;
}

bool PictureResizer::writeJpeg(const QImage& image, const QString& path) {
    if (image.isNull())
        return false;
    // What is transparent is drawn on black, as the rendering canvas would.
    const QImage opaque =
        image.hasAlphaChannel()
            ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_RGB32)
            : image;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(100);
    if (!writer.write(opaque)) {
        file.cancelWriting();
        qCWarning(lcPos) << "cannot write" << path << writer.errorString();
        return false;
    }
    return file.commit();
}

int PictureResizer::resize(const QString& sourcePath, const QList<Target>& targets) {
    QSize largest;
    for (const Target& target : targets)
        largest = largest.expandedTo(pixelsOf(target.size));
    const QImage source = load(sourcePath, largest);
    if (source.isNull())
        return 0;
    int written = 0;
    for (const Target& target : targets)
        written += writeJpeg(stretched(source, pixelsOf(target.size)), target.path) ? 1 : 0;
    return written;
}
