#pragma once

#include <QString>

// The plain text of one request: time id | outTime (three digits) directly
// followed by the device index | code [| parameters]. Record lists inside the
// parameters are joined by "^".
class PosRequest {
public:
    // "%@|%0.3d%@|%@"
    static QString plain(const QString& timeId, int outTime, const QString& deviceIndex, const QString& code);
    // "%@|%0.3d%@|%@|%@"; an empty parameter text leaves a closing "|".
    static QString withParameters(const QString& timeId, int outTime, const QString& deviceIndex,
                                  const QString& code, const QString& parameters);
    // The request with every password and authorisation code replaced by "***",
    // for log lines. Only the header (the text before the first "^") carries them.
    static QString maskedForLog(const QString& request);
};
