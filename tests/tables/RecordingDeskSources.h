#pragma once

#include "tables/DeskStatusSource.h"
#include "tables/OpenDeskSource.h"

#include <QList>
#include <QStringList>
#include <functional>

// One hand-over to the controller: the operation code and its five values.
struct HandOver {
    QString oper;
    QStringList values;
    friend bool operator==(const HandOver&, const HandOver&) = default;
};

// Records what the table screens hand their controller; `seen` runs at each
// hand-over, so a test can look at the screen's state at that moment.
struct RecordingDeskSource : DeskStatusSource, OpenDeskSource {
    QList<HandOver> operations;
    QStringList addFees;
    int closedBoard = 0;
    int closedOpenDesk = 0;
    int refreshed = 0;
    std::function<void()> seen;

    void closeWithDeskStatus() override { ++closedBoard; }
    void refreshWithDeskStatus() override { ++refreshed; }
    void returnOperationWithOper(const QString& oper, const QString& p1, const QString& p2, const QString& p3,
                                 const QString& p4, const QString& p5) override {
        operations.append({oper, {p1, p2, p3, p4, p5}});
        if (seen)
            seen();
    }
    void theDeskAddFees(const QString& deskCode) override {
        addFees.append(deskCode);
        if (seen)
            seen();
    }
    void closeWithOpenDesk() override { ++closedOpenDesk; }
    void returnOpenDeskWithOper(const QString& oper, const QString& p1, const QString& p2, const QString& p3,
                                const QString& p4, const QString& p5) override {
        operations.append({oper, {p1, p2, p3, p4, p5}});
    }
    void clear() {
        operations.clear();
        addFees.clear();
        refreshed = 0;
    }
};

inline void PrintTo(const HandOver& h, std::ostream* os) {
    *os << h.oper.toStdString() << "(" << h.values.join(",").toStdString() << ")";
}
