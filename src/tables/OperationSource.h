#pragma once

#include <QString>

// What the table-operations panel asks of its owner.
class OperationSource {
public:
    virtual ~OperationSource() = default;
    // The panel wants to close; the owner takes it away.
    virtual void closeOperation() = 0;
    // Runs a table operation: its code and five values (empty where unused).
    virtual void returnOperationWithOper(const QString& oper, const QString& p1, const QString& p2,
                                         const QString& p3, const QString& p4, const QString& p5) = 0;
};
