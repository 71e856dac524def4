#pragma once

#include <QString>

// What the full-screen dish viewer asks of its owner. The dish concerned is
// the one in "当前选择菜品编号".
class FullImageSource {
public:
    virtual ~FullImageSource() = default;
    // Remove the viewer, the menu book turned to the dish's page.
    virtual void closeFromFullImage() = 0;
    // Open the bill screen.
    virtual void inquireChooseFromFullImage() = 0;
    // Mirror the dish to a paired terminal when "是否发送蓝牙指令" asks for it.
    virtual void jumpFeesFromFullImage() = 0;
    // Add or alter the dish.
    virtual void clickfeesAddOrAlertFromFullImage() = 0;
    virtual void clickweiboFromFullImage() = 0;
    virtual void clickCallWaiterButton() = 0;
    // Play the dish's video.
    virtual void moviewButtonClickDelgate() = 0;
    virtual void sendWeiXinWithMessage(const QString& message, int sendMode) = 0;
};
