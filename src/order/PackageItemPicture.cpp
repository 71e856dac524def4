/*
 * Finds the picture for a dish code, and gives the stock picture both when the file is missing and
 * when it does not load.
 */
#include "order/PackageItemPicture.h"

#include "platform/Picture.h"
#include "store/BaseHelper.h"

#include <QtMath>

QPixmap PackageItemPicture::forFeesCode(const QString& feesCode, const QSizeF& size, qreal ratio) {
    const QString name = QStringLiteral("fa") + feesCode + QStringLiteral(".jpg");
    if (BaseHelper::existsImageWithName(name)) {
        // The file is loaded in device pixels, rounded up: a width of 143.16 at ratio 2 asks for
        // 287.
        const QSizeF pixels = size * ratio;
        QImage image =
            BaseHelper::loadImageWithName(name, QSize(qCeil(pixels.width()), qCeil(pixels.height())));
        if (!image.isNull()) {
            QPixmap picture = QPixmap::fromImage(std::move(image));
            picture.setDevicePixelRatio(ratio);
            return picture;
        }
    }
    return platform::Picture::named(QString::fromLatin1(fallback));
}
