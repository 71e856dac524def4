#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Runs the event loop until the condition holds or the bound runs out; the
// bound only stops a broken test, nothing is timed by it, so it is generous
// enough for a sanitizer build on two busy cores.
inline bool waitUntil(const std::function<bool()>& condition, int boundMs = 60000) {
    QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

// Lets every event that is already due run (loopback traffic included).
inline void settleEvents(int turns = 50) {
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
}

// Runs the deleteLater() calls made so far.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
