#pragma once

#include <QString>

// The application delegate as the root controller sees it: the hand-over of a
// dish picture to the messaging service.
class RootViewControllerSource {
public:
    virtual ~RootViewControllerSource() = default;
    virtual void sendWeiXinWithMessage(const QString& message, int sendMode) = 0;
};
