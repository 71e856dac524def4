#pragma once

// Hears a dish page of the full-screen viewer.
class FeesFullItemSource {
public:
    virtual ~FeesFullItemSource() = default;
    // The picture was tapped.
    virtual void selectFeesFromFeesFullItem() = 0;
    // The order button was tapped; the dish is in "当前选择菜品编号".
    virtual void clickfeesAddOrAlertFromFeesItem() = 0;
};
