#pragma once

// The owner of the dish customisation screen: told once the screen is done,
// it removes the screen and refreshes the screens that show the bill.
class CustomFeesSource {
public:
    virtual ~CustomFeesSource() = default;
    virtual void closeWithCustomFees() = 0;
};
