#pragma once

#include <QJsonObject>
#include <optional>

// Where a status was posted.
struct GeoInfo {
    double latitude = 0;
    double longitude = 0;

    // "coordinates" as [latitude, longitude]; anything else leaves both 0.
    static GeoInfo fromJson(const QJsonObject& json);
    QJsonObject toArchive() const;
    static std::optional<GeoInfo> fromArchive(const QJsonObject& archive);
};
