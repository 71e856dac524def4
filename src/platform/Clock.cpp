/*
 * Answers the time from a replaceable function, and from the system clock while none is set.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
// Built on first use, so static initialisers elsewhere can call it.
std::function<QDateTime()>& nowFunction() {
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime Clock::now() {
    const auto& fn = nowFunction();
    return fn ? fn() : QDateTime::currentDateTime();
}

void Clock::setNowFunction(std::function<QDateTime()> fn) { nowFunction() = std::move(fn); }

void Clock::reset() { nowFunction() = nullptr; }

} // namespace platform
