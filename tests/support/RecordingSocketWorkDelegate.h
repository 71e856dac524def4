/*
 * Appends each callback of the POS link to one list in order of arrival, which tests read whole or
 * filtered by kind; nothing here clears it, so a second link given the same delegate adds to the
 * same list.
 */
#pragma once

#include "comm/SocketWorkDelegate.h"

#include <QList>
#include <QString>

// Records every event of the POS link in order.
class RecordingSocketWorkDelegate : public SocketWorkDelegate {
public:
    struct Event {
        QString kind; // "begin", "runing", "end", "again"
        QString sender;
        bool succes = false;
        QString message;
    };

    // This callback has no success flag, so true is stored and says nothing about the outcome.
    void beginWorkWithSender(const QString& sender, const QString& message) override {
        events.append({"begin", sender, true, message});
    }
    void runingWorkWithSender(const QString& sender, bool succes, const QString& message) override {
        events.append({"runing", sender, succes, message});
    }
    void endWorkWithSender(const QString& sender, bool succes, const QString& message) override {
        events.append({"end", sender, succes, message});
    }
    // The other fields keep their defaults: empty texts and succes false.
    void againConnWorkWithMessage() override { events.append({"again"}); }

    QList<Event> ofKind(const QString& kind) const {
        QList<Event> found;
        for (const Event& e : events) {
            if (e.kind == kind)
                found.append(e);
        }
        return found;
    }
    QList<Event> ends() const { return ofKind("end"); }

    QList<Event> events;
};
