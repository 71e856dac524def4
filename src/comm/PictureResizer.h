#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

// The pixel work of the picture resizing: a downloaded picture is decoded
// once, stretched to each size asked for (scale to fill, the aspect ratio is
// not kept) and written as JPEG at the highest quality, each file replaced
// atomically (ImageHelper::writeJpeg). Sizes in points give as many pixels (scale 1).
class PictureResizer {
public:
    // Decoding is bounded: a picture whose header claims more pixels than
    // this is not decoded at all.
    static constexpr qint64 maxSourcePixels = 50'000'000;

    struct Target {
        QString path;
        QSizeF size;
    };

    // Pixels of a size in points: a fractional side takes the pixel it touches.
    static QSize pixelsOf(const QSizeF& size);
    // The picture of the file, decoded no smaller than atLeast needs (a JPEG
    // may be decoded at 1/2, 1/4 or 1/8 of its size when that still covers
    // it); a null image when the file is missing, no picture, or too large.
    static QImage load(const QString& path, const QSize& atLeast = QSize());
    // The picture stretched over exactly that many pixels.
    static QImage stretched(const QImage& image, const QSize& pixels);
    // The source decoded once and written to every target. Returns how many
    // targets were written: none when the source cannot be decoded (the old
    // targets stay as they were).
    static int resize(const QString& sourcePath, const QList<Target>& targets);
};
