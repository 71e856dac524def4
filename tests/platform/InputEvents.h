#pragma once

// The older spelling of input in some suites. Every event goes through
// InputDriver, the one input driver; new tests use it directly.
#include "support/InputDriver.h"
#include "support/TestWait.h"

namespace input {

// A tap on the middle of the widget, through its window.
inline void click(QWidget* w) {
    InputDriver(w).tap(w);
}

inline void flushDeletes() {
    ::flushDeletes();
}

} // namespace input
