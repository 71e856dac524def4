#include "comm/PictureResizer.h"

#include "store/ImageHelper.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QtMath>
#include <cstdio>
#include <future>
#include <vector>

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

int PictureResizer::resize(const QString& sourcePath, const QList<Target>& targets) {
    QSize largest;
    for (const Target& target : targets)
        largest = largest.expandedTo(pixelsOf(target.size));
    const QImage source = load(sourcePath, largest);
    if (source.isNull())
        return 0;
    // Larger targets first: a small one is stretched from the smallest one
    // already made that still covers it, which is cheaper than the source.
    QList<Target> order = targets;
    std::stable_sort(order.begin(), order.end(), [](const Target& a, const Target& b) {
        const QSize pa = pixelsOf(a.size), pb = pixelsOf(b.size);
        return qint64(pa.width()) * pa.height() > qint64(pb.width()) * pb.height();
    });
    QList<QImage> made;
    // Each picture is encoded and written on a thread of its own while the
    // next one is stretched; all are on disk when this returns.
    std::vector<std::future<bool>> writes;
    writes.reserve(order.size());
    for (const Target& target : order) {
        const QSize pixels = pixelsOf(target.size);
        const QImage* from = &source;
        for (const QImage& image : made) {
            if (image.width() >= 4 * pixels.width() && image.height() >= 4 * pixels.height() &&
                image.width() * image.height() < from->width() * from->height())
                from = &image;
        }
        QImage result = stretched(*from, pixels);
        writes.push_back(std::async(std::launch::async, [result, path = target.path] {
            return ImageHelper::writeJpeg(result, path);
        }));
        made.append(std::move(result));
    }
    int written = 0;
    for (std::future<bool>& write : writes)
        written += write.get() ? 1 : 0;
    return written;
}
