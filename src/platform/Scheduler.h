#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Delayed calls and repeating timers on the main thread. Every call is bound to
// a receiver: once the receiver is destroyed the call is dropped, so a screen or
// link that has gone away never hears from an old timer.
//
// The clock is switchable for tests: Real runs on QTimer; Instant runs every
// delay as zero (each call on a later turn of the event loop, never inside the
// caller); Manual runs nothing until advance() moves its clock forward.
class Scheduler {
public:
    using Id = quint64;
    enum class ClockKind { Real, Instant, Manual };

    // Runs fn once, `seconds` from now. Returns an id for cancel(); never 0.
    static Id callAfter(QObject* receiver, double seconds, std::function<void()> fn);
    // Runs fn every `seconds` until cancelled or the receiver is gone.
    static Id repeatEvery(QObject* receiver, double seconds, std::function<void()> fn);
    // Forgets a pending call; unknown or finished ids are ignored.
    static void cancel(Id id);
    static bool isPending(Id id);
    // Number of calls waiting to run.
    static int pendingCount();

    // Switching the clock drops every pending call.
    static void useClock(ClockKind kind);
    static ClockKind clock();
    // Manual clock: moves time forward by `seconds`, running every call that
    // falls due on the way in time order (calls made meanwhile included).
    static void advance(double seconds);
    // Manual clock: seconds advanced since the clock was chosen.
    static double manualNow();
    // Drops every pending call and returns to the real clock.
    static void reset();
};

} // namespace platform
