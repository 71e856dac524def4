#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// Loads the pictures of the program: interface pictures among the resources
// (kept once loaded, they never change) and picture-folder files (read fresh).
//
// An interface picture may come with a copy drawn at twice its size, named
// with "@2x" before the extension ("home@2x.jpg", "button1@2x"). On a screen
// with more than one pixel per point that copy is loaded, with a device pixel
// ratio of 2: it measures the same in points and stays sharp. Sizes for
// layout are its deviceIndependentSize(). Picture-folder files always count
// one pixel per point.
class Picture {
public:
    // The resource picture of that name at the screens' pixel ratio; a null
    // pixmap when there is none.
    static QPixmap named(const QString& name);
    // The same for a given pixel ratio.
    static QPixmap named(const QString& name, qreal devicePixelRatio);
    // A picture file; a null pixmap when it is missing or unreadable.
    static QPixmap fromFile(const QString& path);
    static void clearCache();

    // The name of a copy drawn at `scale` times the size ("a.png", 2 → "a@2x.png").
    static QString scaledName(const QString& name, int scale) {
        if (scale <= 1)
            return name;
        const QString mark = QStringLiteral("@%1x").arg(scale);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot <= 0)
            return name + mark;
        return name.left(dot) + mark + name.mid(dot);
    }
};

} // namespace platform
