/*
 * Keeps every delayed or repeating call in one table, keyed by id, and runs it from a QTimer of
 * its own or, on the manual clock, from the loop in advance(). Both ways end in fire(), which
 * looks the id up afresh, so an id cancelled in the meantime does nothing. The table has no lock
 * and belongs to a single thread.
 */
#include "platform/Scheduler.h"

#include <QPointer>
#include <QTimer>
#include <map>

namespace platform {

namespace {

struct Entry {
    QPointer<QObject> receiver;
    // Tells a call made without a receiver from one whose receiver has died; the QPointer is null
    // in both cases.
    bool bound = false;
    std::function<void()> fn;
    double interval = 0;
    bool repeating = false;
    double due = 0;          // manual clock only
    QTimer* timer = nullptr; // real and instant clocks
    QMetaObject::Connection watch;
};

struct State {
    Scheduler::ClockKind kind = Scheduler::ClockKind::Real;
    std::map<Scheduler::Id, Entry> entries;
    // Raised before use, so the first id is 1 and 0 can mean "no call". Switching the clock leaves
    // it alone, so an id from before the switch never matches a later call.
    Scheduler::Id lastId = 0;
    double manualNow = 0;
};

State& state() {
    static State s;
    return s;
}

// Stops what an entry holds; the entry itself is erased by the caller.
void release(Entry& e) {
    if (e.timer) {
        e.timer->stop();
        // fire() may be running inside this timer's own timeout signal, so the timer must outlive
        // the current call.
        e.timer->deleteLater();
        e.timer = nullptr;
    }
    QObject::disconnect(e.watch);
}

void fire(Scheduler::Id id) {
    auto& entries = state().entries;
    auto it = entries.find(id);
    if (it == entries.end())
        return;
    if (it->second.bound && !it->second.receiver) {
        release(it->second);
        entries.erase(it);
        return;
    }
    // The call may cancel itself or schedule others: settle the entry first.
    std::function<void()> fn = it->second.fn;
    // The function was copied out above because erasing the entry, here or from within the call,
    // destroys the stored one.
    if (it->second.repeating) {
        // Counted from the last due time, so repeats don't drift: every 0.25 s, advance(1) runs
        // the call at 0.25, 0.5, 0.75 and 1.
        it->second.due += it->second.interval;
    } else {
        release(it->second);
        entries.erase(it);
    }
    fn();
}

Scheduler::Id schedule(QObject* receiver, double seconds, std::function<void()> fn, bool repeating) {
    State& s = state();
    const Scheduler::Id id = ++s.lastId;
    Entry e;
    e.receiver = receiver;
    e.bound = receiver != nullptr;
    e.fn = std::move(fn);
    e.repeating = repeating;
    e.interval = qMax(0.0, seconds);
    if (s.kind == Scheduler::ClockKind::Manual) {
        // A zero-period repeat would never let the manual clock move on.
        if (repeating)
            e.interval = qMax(e.interval, 0.001);
        e.due = s.manualNow + e.interval;
    } else {
        e.timer = new QTimer;
        e.timer->setSingleShot(!repeating);
        e.timer->setTimerType(Qt::PreciseTimer);
        // Whole milliseconds: a period of 1/60 s becomes 17 ms.
        e.timer->setInterval(s.kind == Scheduler::ClockKind::Instant ? 0 : qRound(e.interval * 1000));
        QObject::connect(e.timer, &QTimer::timeout, [id] { fire(id); });
        e.timer->start();
    }
    if (receiver) {
        // Free the entry as soon as the receiver goes, not only when it would fire.
        e.watch = QObject::connect(receiver, &QObject::destroyed, [id] { Scheduler::cancel(id); });
    }
    s.entries.emplace(id, std::move(e));
    return id;
}

} // namespace

Scheduler::Id Scheduler::callAfter(QObject* receiver, double seconds, std::function<void()> fn) {
    return schedule(receiver, seconds, std::move(fn), false);
}

Scheduler::Id Scheduler::repeatEvery(QObject* receiver, double seconds, std::function<void()> fn) {
    return schedule(receiver, seconds, std::move(fn), true);
}

void Scheduler::cancel(Id id) {
    auto& entries = state().entries;
    auto it = entries.find(id);
    if (it == entries.end())
        return;
    release(it->second);
    entries.erase(it);
}

bool Scheduler::isPending(Id id) {
    return state().entries.count(id) > 0;
}

int Scheduler::pendingCount() {
    return int(state().entries.size());
}

void Scheduler::useClock(ClockKind kind) {
    State& s = state();
    for (auto& [id, e] : s.entries)
        release(e);
    s.entries.clear();
    s.kind = kind;
    s.manualNow = 0;
}

Scheduler::ClockKind Scheduler::clock() {
    return state().kind;
}

void Scheduler::advance(double seconds) {
    State& s = state();
    if (s.kind != ClockKind::Manual)
        return;
    // Small tolerance so that ten advances of 0.1 s reach a 1 s deadline.
    const double target = s.manualNow + qMax(0.0, seconds) + 1e-9;
    for (;;) {
        // Searched anew each round, since the call just run may have added or removed entries. Of
        // calls due at the same time the lowest id, the one made first, wins.
        auto next = s.entries.end();
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
            if (it->second.due <= target && (next == s.entries.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == s.entries.end())
            break;
        // Set before the call runs, so a delay started inside it counts from this moment: within
        // advance(1), a call at 0.4 that asks for 0.5 more gets its turn at 0.9.
        s.manualNow = qMax(s.manualNow, next->second.due);
        fire(next->first);
    }
    s.manualNow = target - 1e-9;
}

double Scheduler::manualNow() {
    return state().manualNow;
}

void Scheduler::reset() {
    useClock(ClockKind::Real);
}

} // namespace platform
