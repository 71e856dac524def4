/*
 * Draws from the system generator unless a replacement function is set.
 */
#include "platform/Random.h"

#include <QRandomGenerator>

namespace platform {

namespace {
std::function<int(int, int)>& uniformFunction() {
    static std::function<int(int, int)> fn;
    return fn;
}
} // namespace

int Random::uniform(int low, int high) {
    const auto& fn = uniformFunction();
    if (fn)
        return fn(low, high);
    // bounded() leaves its upper end out, hence the 1 added: uniform(1, 6) asks for bounded(1, 7).
    return QRandomGenerator::global()->bounded(low, high + 1);
}

void Random::setUniformFunction(std::function<int(int, int)> fn) {
    uniformFunction() = std::move(fn);
}

void Random::reset() {
    uniformFunction() = nullptr;
}

} // namespace platform
