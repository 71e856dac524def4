#pragma once

// What the dish finder asks of its owner, the root controller.
class FloatingSource {
public:
    virtual ~FloatingSource() = default;
    // A row was tapped; the dish is in "当前选择菜品编号".
    virtual void selectFeesFromFloating() = 0;
    // The finder has closed itself: remove it.
    virtual void closeFloating() = 0;
    // A dish's order button in the finder was tapped.
    virtual void clickfeesAddOrAlertFromFloating() = 0;
};
