#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>

// The small picture of a set-meal item: "fa<dish code>.jpg" from the picture
// folder, or the interface picture "feesdefault.jpg" when that is missing.
class PackageItemPicture {
public:
    static QPixmap forFeesCode(const QString& feesCode, const QSizeF& size, qreal ratio);
    static constexpr auto fallback = "feesdefault.jpg";
};
