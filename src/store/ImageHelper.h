#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

class QWidget;

// How a stored bitmap is to be turned to stand upright, as cameras record it:
// rotated left, right or half a turn, each also mirrored.
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// A bitmap with the orientation it is to be shown in.
struct OrientedImage {
    QImage image;
    ImageOrientation orientation = ImageOrientation::Up;
};

// Drawing views and pictures into offscreen bitmaps. Every result has exactly
// as many pixels as the size asked for (scale 1, whatever the screen's pixel
// ratio) and an alpha channel: what nothing covers stays transparent.
class ImageHelper {
public:
    // The widget and its children as currently laid out, at the size of its
    // frame. Null for a zero-size widget.
    static QImage imageFromView(QWidget* view);
    // JPEG (at quality 100 unless asked for less) through a temporary file
    // renamed into place, so a reader never meets half a picture.
    static bool writeJpeg(const QImage& image, const QString& path, int quality = 100);

    // Aspect fill: scaled to cover the whole size, centred, the overflow cut off.
    static QImage imageFillSize(const QImage& image, const QSizeF& size);
    // Shrunk to fit (never enlarged), centred, transparent margins.
    static QImage imageFitInSize(const QImage& image, const QSizeF& size);
    // At its own size, centred, cut off where larger.
    static QImage imageCenterInSize(const QImage& image, const QSizeF& size);
    static QImage imageFillView(const QImage& image, const QWidget* view);
    static QImage imageFitInView(const QImage& image, const QWidget* view);
    static QImage imageCenterInView(const QImage& image, const QWidget* view);

    // Shrinks size to fit inSize: first to its height, then to its width.
    static QSizeF fitSize(QSizeF size, const QSizeF& inSize);

    // The image redrawn upright; the same image when it already is.
    static OrientedImage unrotateImage(const OrientedImage& image);
    static OrientedImage doUnrotateImage(const OrientedImage& image);
    // The same bitmap under another orientation.
    static OrientedImage imageWithOrientation(const QImage& image, ImageOrientation orientation);
};
