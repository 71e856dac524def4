/*
 * Reads a province from the service's table and converts it to and from the archive form. The two
 * forms differ: the service lists cities as an array of small objects, the archive as one object
 * from code to name.
 */
#include "weibo/Province.h"

#include "weibo/JsonAdditions.h"

Province Province::fromJson(const QJsonObject& json) {
    Province province;
    // The id may come as a number; 11 becomes "11", the form used as a key in lookups.
    province.provinceId = JsonAdditions::stringValueForKey(json, QStringLiteral("id"));
    province.name = JsonAdditions::stringValueForKey(json, QStringLiteral("name"));
    const QJsonArray cities = JsonAdditions::arrayObjectForKey(json, QStringLiteral("citys"));
    for (const QJsonValue& entry : cities) {
        const QJsonObject city = entry.toObject();
        // An entry may hold several pairs; all go into the one table, where a repeated code keeps
        // the last name.
        for (auto it = city.begin(); it != city.end(); ++it)
            province.cities.insert(it.key(), it.value().toString());
    }
    return province;
}

QJsonObject Province::toArchive() const {
    QJsonObject cityMap;
    for (auto it = cities.begin(); it != cities.end(); ++it)
        cityMap.insert(it.key(), it.value());
    return {{QStringLiteral("name"), name}, {QStringLiteral("provinceId"), provinceId},
            {QStringLiteral("cities"), cityMap}};
}

// The id and the cities are required, while a missing name is read as empty.
std::optional<Province> Province::fromArchive(const QJsonObject& archive) {
    const QJsonValue cityMap = archive.value(QStringLiteral("cities"));
    if (!archive.value(QStringLiteral("provinceId")).isString() || !cityMap.isObject())
        return std::nullopt;
    Province province;
    province.name = archive.value(QStringLiteral("name")).toString();
    province.provinceId = archive.value(QStringLiteral("provinceId")).toString();
    const QJsonObject map = cityMap.toObject();
    for (auto it = map.begin(); it != map.end(); ++it)
        province.cities.insert(it.key(), it.value().toString());
    return province;
}
