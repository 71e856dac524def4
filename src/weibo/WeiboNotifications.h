#pragma once

#include "weibo/WeiboError.h"

#include <QObject>

// The microblog client's application-wide notices. Emitted on the main thread.
class WeiboNotifications : public QObject {
    Q_OBJECT
public:
    static WeiboNotifications& instance();

Q_SIGNALS:
    // "authError": the service refused an account's token; the error is the
    // refusal. A screen that shows the account list signs the user in again.
    void authError(const WeiboError& error);

private:
    WeiboNotifications() = default;
};
