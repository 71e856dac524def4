#pragma once

#include <QString>

// What the table board asks of the controller that owns it.
class DeskStatusSource {
public:
    virtual ~DeskStatusSource() = default;
    // Takes the board off the screen and drops it.
    virtual void closeWithDeskStatus() = 0;
    // Reloads every table's status; the open board then hears refreshDeskViewForNet.
    virtual void refreshWithDeskStatus() = 0;
    // Runs a table operation on the POS server with up to five values.
    virtual void returnOperationWithOper(const QString& oper, const QString& p1, const QString& p2,
                                         const QString& p3, const QString& p4, const QString& p5) = 0;
    // Dishes ordered next go to this table's order.
    virtual void theDeskAddFees(const QString& deskCode) = 0;
};
