#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The monthly usage report: a small JSON object posted to the statistics
// endpoint (a Settings-app value without default) once a month.
class UsageReport {
public:
    static constexpr const char* path = "/dunmore/ipad/insertmachineid";
    static constexpr const char* monthFormat = "yyyy-MM";
    static constexpr int timeoutMs = 5000;

    // The report's address on the endpoint ("host:port" or "http://host:port");
    // an invalid URL when no usable endpoint is set.
    static QUrl url(const QString& endpoint);
    // {"machineId":"<identifier>+<month>","canal":…,"shop":…,"version":"3.0"},
    // the members in this order and without blanks.
    static QByteArray body(const QString& identifier, const QString& month);
    // True when the answer's "errorCode" reads as the integer 200.
    static bool accepted(const QByteArray& answer);
    // A JSON string literal of the text, quotes included.
    static QByteArray jsonString(const QString& text);
};
