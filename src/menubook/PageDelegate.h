#pragma once

// What a menu page tells the page item that holds it.
class PageDelegate {
public:
    virtual ~PageDelegate() = default;
    // A dish picture was tapped; the dish is in "当前选择菜品编号".
    virtual void selectFees() = 0;
    // An order button or a list row was tapped; the dish is in
    // "当前选择菜品编号" and no bill line is selected.
    virtual void clickfeesAddOrAlertFromPage() = 0;
    // A video started on the page: background music is to pause.
    virtual void stopMusicIfMoving() = 0;
};
