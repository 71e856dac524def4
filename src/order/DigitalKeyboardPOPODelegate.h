#pragma once

#include <QString>

// Who hears the quantity keypad's answer; it also dismisses the keypad.
class DigitalKeyboardPOPODelegate {
public:
    virtual ~DigitalKeyboardPOPODelegate() = default;
    // The amount as displayed, or "" when the keypad was closed without one.
    virtual void returnDigitalKeyboardPOPO(const QString& text) = 0;
};
