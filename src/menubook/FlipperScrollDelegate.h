#pragma once

// What the page scroller tells the menu book screen that owns it.
class FlipperScrollDelegate {
public:
    virtual ~FlipperScrollDelegate() = default;
    // A dish picture was tapped on a page.
    virtual void selectFeesWithFlipperScroll() = 0;
    // The sidebar is to show the current big category (not sent by the scroller).
    virtual void refreshlLoopScrollSidebar() = 0;
    // The small-category bar is to follow the current category.
    virtual void refreshSmallType() = 0;
    // The page changed: mirror it to a paired device when asked to.
    virtual void gotoPageBWithFlipperScroll() = 0;
    // The page number label is to show "当前选择页编号".
    virtual void refreshlPageCodeWithFlipperScroll() = 0;
    // A dish's order button or list row was tapped on a page.
    virtual void clickfeesAddOrAlertWithFlipperScroll() = 0;
    // A video control code for the pages (1 page changed, 2 leaving the book,
    // 3 an overlay opened, 4 back on the book).
    virtual void closeMov(int code) = 0;
    // A video started on a page.
    virtual void stopMusicIfMoving() = 0;
};
