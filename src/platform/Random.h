#pragma once

#include <functional>

namespace platform {

// The one source of random numbers; tests fix the draws.
class Random {
public:
    // A uniform integer from low to high, both included.
    static int uniform(int low, int high);
    // fn(low, high) answers instead of the system generator; empty restores it.
    static void setUniformFunction(std::function<int(int low, int high)> fn);
    static void reset();
};

} // namespace platform
