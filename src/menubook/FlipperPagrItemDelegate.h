#pragma once

// What a page item tells the page scroller that holds it.
class FlipperPagrItemDelegate {
public:
    virtual ~FlipperPagrItemDelegate() = default;
    // A dish picture was tapped on the item's page.
    virtual void selectFeesWithFlipperPagrItem() = 0;
    // A dish's order button or list row was tapped on the item's page.
    virtual void clickfeesAddOrAlertFromFlipperPagrItem() = 0;
    // A video started on the item's page.
    virtual void stopMusicIfMoving() = 0;
};
