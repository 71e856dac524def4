#include "platform/Picture.h"

#include "platform/Paths.h"

#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace platform {

namespace {
QHash<QString, QPixmap>& cache() {
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

QPixmap load(const QString& path, int scale = 1) {
    // Let the reader look at the content: some resource names have no extension.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(scale);
    return picture;
}

QPixmap resource(const QString& name, int scale) {
    const QString path = Paths::resourcePath(Picture::scaledName(name, scale));
    auto it = cache().constFind(path);
    if (it != cache().constEnd())
        return *it;
    const QPixmap picture = load(path, scale);
    if (!picture.isNull())
        cache().insert(path, picture);
    return picture;
}
} // namespace

QPixmap Picture::named(const QString& name) {
    return named(name, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QPixmap Picture::named(const QString& name, qreal devicePixelRatio) {
    if (name.isEmpty())
        return {};
    // Any ratio above 1 looks better drawn down from the double copy than up from the single one.
    if (devicePixelRatio > 1) {
        const QPixmap sharp = resource(name, 2);
        if (!sharp.isNull())
            return sharp;
    }
    return resource(name, 1);
}

QPixmap Picture::fromFile(const QString& path) {
    return path.isEmpty() ? QPixmap() : load(path);
}

void Picture::clearCache() {
    cache().clear();
}

} // namespace platform
