#pragma once

#include <QString>

// Who hears what the temporary-dish dialog did. The dialog never closes
// itself: the receiver dismisses it.
class TempFeesPOPODelegate {
public:
    virtual ~TempFeesPOPODelegate() = default;
    // The line has been added to the bill or rewritten.
    virtual void returnTempFeesPOPO() = 0;
    // A new temporary dish to be made on the server: name, unit price,
    // category code and unit, as the waiter left them.
    virtual void returnNewTempFeesWithName(const QString& name, const QString& price, const QString& type,
                                           const QString& unit) = 0;
};
