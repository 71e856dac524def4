#pragma once

// What a dish tile tells the page that holds it. The tile has written the
// selected dish into the settings rows before either call.
class FeesItemDelegate {
public:
    virtual ~FeesItemDelegate() = default;
    // The dish picture was tapped.
    virtual void selectFeesFromFeesItem() = 0;
    // The order button was tapped on a dish that is not sold out.
    virtual void clickfeesAddOrAlertFromFeesItem() = 0;
};
