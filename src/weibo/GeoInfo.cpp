/*
 * Converts a position between the service's JSON, the struct and the app's archive form, in which
 * the two numbers are stored under names instead of by place.
 */
#include "weibo/GeoInfo.h"

#include "weibo/JsonAdditions.h"

GeoInfo GeoInfo::fromJson(const QJsonObject& json) {
    GeoInfo geo;
    const std::optional<QJsonArray> coordinates = JsonAdditions::arrayValueForKey(json, QStringLiteral("coordinates"));
    // A pair of any other size counts as no position, and an element that is not a number reads as
    // 0.
    if (coordinates && coordinates->size() == 2) {
        geo.latitude = coordinates->at(0).toDouble();
        geo.longitude = coordinates->at(1).toDouble();
    }
    return geo;
}

QJsonObject GeoInfo::toArchive() const {
    return {{QStringLiteral("latitude"), latitude}, {QStringLiteral("longitude"), longitude}};
}

std::optional<GeoInfo> GeoInfo::fromArchive(const QJsonObject& archive) {
    // Both must be numbers, so a damaged archive gives nothing instead of a position at 0, 0.
    if (!archive.value(QStringLiteral("latitude")).isDouble() ||
        !archive.value(QStringLiteral("longitude")).isDouble())
        return std::nullopt;
    return GeoInfo{archive.value(QStringLiteral("latitude")).toDouble(),
                   archive.value(QStringLiteral("longitude")).toDouble()};
}
