/*
 * Joins request fields with "|" and, for log lines, splits the header again to mask the fields
 * listed for its code. The listed positions depend on the order of joining: time id 0, outTime
 * with device index 1, code 2, parameters from 3 on.
 */
#include "comm/PosRequest.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

// outTime 5 with device index "7" gives "0057"; a value above 999 is not cut and takes more
// digits.
QString outTimeField(int outTime, const QString& deviceIndex) {
    return QString::asprintf("%03d", outTime) + deviceIndex;
}

// Fields (counted from 0 in the request header) that hold a secret, by code.
const QHash<QString, QList<int>>& secretFields() {
    static const QHash<QString, QList<int>> fields = {
        {"DL", {4}},      // user | password | 1.1
        {"SET", {3}},     // password | 1.1
        {"XGMM", {3, 4}}, // new password, twice
        {"DC", {9, 12}},  // order header: user password, authorisation code
        {"TC", {6}},      // return header: authorisation code
    };
    return fields;
}

} // namespace

QString PosRequest::plain(const QString& timeId, int outTime, const QString& deviceIndex,
                          const QString& code) {
    return timeId + '|' + outTimeField(outTime, deviceIndex) + '|' + code;
}

QString PosRequest::withParameters(const QString& timeId, int outTime, const QString& deviceIndex,
                                   const QString& code, const QString& parameters) {
    return plain(timeId, outTime, deviceIndex, code) + '|' + parameters;
}

QString PosRequest::maskedForLog(const QString& request) {
    const qsizetype recordsAt = request.indexOf(QLatin1Char('^'));
    QStringList header = request.left(recordsAt < 0 ? request.size() : recordsAt).split(QLatin1Char('|'));
    // A header with fewer than three fields yields an empty code, which is not in the table, so
    // the request comes back unchanged.
    const auto secret = secretFields().constFind(header.value(2));
    if (secret == secretFields().constEnd())
        return request;
    for (const int index : *secret) {
        if (index < header.size())
            header[index] = QStringLiteral("***");
    }
    return header.join(QLatin1Char('|')) + (recordsAt < 0 ? QString() : request.mid(recordsAt));
}
