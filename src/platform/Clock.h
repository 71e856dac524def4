#pragma once

#include <QDateTime>
#include <functional>

namespace platform {

// The one source of the current time; tests pin it.
class Clock {
public:
    static QDateTime now();
    static void setNowFunction(std::function<QDateTime()> fn);
    static void reset();
};

} // namespace platform
