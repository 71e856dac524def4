/*
 * Looks up province and city names in a table built from a bundled JSON file. The first lookup
 * reads and parses it through provinces(), and later ones share the same unchanging map.
 */
#include "weibo/Resources.h"

#include "weibo/JsonAdditions.h"

#include <QFile>
#include <QJsonDocument>

QByteArray Resources::provincesJson() {
    QFile file(QStringLiteral(":/weibo/provinces.json"));
    // A failure here leaves an empty table for the whole run, since the map is built only once.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Text that is not valid JSON gives an empty map. When two entries have the same id, the later one
// wins.
QHash<QString, Province> Resources::readProvinces(const QByteArray& json) {
    QHash<QString, Province> map;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonArray list = JsonAdditions::arrayObjectForKey(document.object(), QStringLiteral("provinces"));
    for (const QJsonValue& entry : list) {
        if (!entry.isObject())
            continue;
        Province province = Province::fromJson(entry.toObject());
        map.insert(province.provinceId, std::move(province));
    }
    return map;
}

const QHash<QString, Province>& Resources::provinces() {
    // A function-local static is built exactly once, also when two threads ask first.
    static const QHash<QString, Province> map = readProvinces(provincesJson());
    return map;
}

QString Resources::getProvinceName(const QString& provinceId) {
    const auto it = provinces().constFind(provinceId);
    return it == provinces().constEnd() ? QString(QLatin1String("")) : it->name;
}

// City codes are looked up within their province only, so the same code may stand for different
// cities. An unknown province or city gives an empty text.
QString Resources::getCityName(const QString& provinceId, const QString& cityId) {
    const auto it = provinces().constFind(provinceId);
    if (it == provinces().constEnd())
        return QLatin1String("");
    return it->cities.value(cityId, QLatin1String(""));
}
