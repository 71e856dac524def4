#pragma once

#include <QString>

// Hears the call text chosen in the waiter-call list.
class CallWaiterDelegate {
public:
    virtual ~CallWaiterDelegate() = default;
    // The chosen text; empty when the list was cancelled.
    virtual void selectCallWaiter(const QString& text) = 0;
};
