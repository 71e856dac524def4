#pragma once

// What the dish finder asks of its owner, the root controller.
class FloatingSource {
public:
    virtual ~FloatingSource() = default;
    // A dish's order button in the finder was tapped.
    virtual void clickfeesAddOrAlertFromFloating() = 0;
};
