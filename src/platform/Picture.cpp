#include "platform/Picture.h"

#include "platform/Paths.h"

#include <QHash>
#include <QImageReader>

namespace platform {

namespace {
QHash<QString, QPixmap>& cache() {
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

QPixmap load(const QString& path) {
    // Let the reader look at the content: some resource names have no extension.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
} // namespace

QPixmap Picture::named(const QString& name) {
    if (name.isEmpty())
        return {};
    const QString path = Paths::resourcePath(name);
    auto it = cache().constFind(path);
    if (it != cache().constEnd())
        return *it;
    const QPixmap picture = load(path);
    if (!picture.isNull())
        cache().insert(path, picture);
    return picture;
}

QPixmap Picture::fromFile(const QString& path) {
    return path.isEmpty() ? QPixmap() : load(path);
}

void Picture::clearCache() {
    cache().clear();
}

} // namespace platform
