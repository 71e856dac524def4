#pragma once

// Told when the in-view keypad closes; the owner reads the keypad's
// digitalString (empty: closed without a value) and removes the keypad.
class DigitalKeyboardDelegate {
public:
    virtual ~DigitalKeyboardDelegate() = default;
    virtual void digitalKeyboardClose() = 0;
};
