#pragma once

// What the menu book screen asks of its owner, the root controller.
class FlipperPageDelegate {
public:
    virtual ~FlipperPageDelegate() = default;
    // 返回: a new cover replaces the book.
    virtual void backTypeView() = 0;
    // 已点, when allowed: the bill screen opens.
    virtual void inquireChooseFeesFromPage() = 0;
    // 目录: the dish finder opens.
    virtual void lookupFromePage() = 0;
    // The music button, or a page change after a video stopped the music.
    virtual void soundFromePage() = 0;
    // A dish picture was tapped: the full-screen viewer opens.
    virtual void selectFeesFromePage() = 0;
    // A dish's order button or list row was tapped.
    virtual void clickfeesAddOrAlertFromFlipperPage() = 0;
    // The page changed: mirror it to a paired device when asked to.
    virtual void gotoPageBFromFlipperPage() = 0;
    // 刷新: sold-out and limited dishes come again from the server.
    virtual void guqingxianlingFromFlipperPage() = 0;
    // 呼叫: the waiter-call list opens.
    virtual void hujiaoFWYFromFlipperPage() = 0;
    // A video started on a page: the background music stops.
    virtual void stopMusicIfMoving() = 0;
};
