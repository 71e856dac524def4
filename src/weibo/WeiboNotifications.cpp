#include "weibo/WeiboNotifications.h"

#include <QCoreApplication>

WeiboNotifications& WeiboNotifications::instance() {
    // Lives as long as the application object, whose thread it belongs to.
    static WeiboNotifications* notifications = [] {
        auto* made = new WeiboNotifications;
        if (QCoreApplication::instance())
            made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *notifications;
}
