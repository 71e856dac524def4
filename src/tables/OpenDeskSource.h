#pragma once

#include <QString>

// What the open-table form of an order send reports to the controller.
class OpenDeskSource {
public:
    virtual ~OpenDeskSource() = default;
    // The form was cancelled; the source takes it away.
    virtual void closeWithOpenDesk() = 0;
    // Opens the table with the operation code and its five values.
    virtual void returnOpenDeskWithOper(const QString& oper, const QString& p1, const QString& p2,
                                        const QString& p3, const QString& p4, const QString& p5) = 0;
};
