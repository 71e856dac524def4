#pragma once

#include <QString>

// What the cover asks of its owner, the root controller.
class FlipperSlideSource {
public:
    virtual ~FlipperSlideSource() = default;
    // A password was entered in the administrator popover.
    virtual void setPassWordFlipperSlide(const QString& password) = 0;
    // The logo was tapped or a leftward swipe accepted: open the menu book.
    virtual void nextPageFromFlipperSlide() = 0;
    // 登录 while nobody is logged in: open the waiter login panel.
    virtual void logginginFormFlipperType() = 0;
    // 互动/断开: pair with another terminal, or offer to leave the pairing.
    virtual void connectionFormFlipperType() = 0;
    // 桌台: open the table board.
    virtual void waiterLonginFlipperSlideDelegate() = 0;
    // Whether a paired terminal is connected; the 互动/断开 button follows it.
    virtual bool peerConnectedFlipperSlide() { return false; }
};
