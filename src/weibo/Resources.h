#pragma once

#include "weibo/Province.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The service's province and city codes, turned into names for a user's
// profile. The table is built once, on first use from whichever thread reads
// a user first, and only read afterwards.
class Resources {
public:
    // The built-in table as JSON: {"provinces": [{"id", "name", "citys"}, ...]}.
    static QByteArray provincesJson();
    // Province code to province; empty for good when the table cannot be read.
    static const QHash<QString, Province>& provinces();
    // "" when the code is not in the table.
    static QString getProvinceName(const QString& provinceId);
    // "" when the province or the city is not in the table.
    static QString getCityName(const QString& provinceId, const QString& cityId);

    // Reads a table text into provinces (what provinces() does once).
    static QHash<QString, Province> readProvinces(const QByteArray& json);
};
