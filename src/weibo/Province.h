#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

// One province of the service's code table with its cities.
struct Province {
    QString name;
    QString provinceId;
    QHash<QString, QString> cities; // city code to name

    // {"id": 11, "name": "北京", "citys": [{"1": "东城区"}, ...]}
    static Province fromJson(const QJsonObject& json);
    QJsonObject toArchive() const;
    static std::optional<Province> fromArchive(const QJsonObject& archive);
};
