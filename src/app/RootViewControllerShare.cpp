// The two sharing channels of the dish in the viewer: a picture message
// through the messaging service, and the dish sharing screen. The viewer's own
// share button shows its notices and starts neither.
#include "app/RootViewController.h"
#include "app/RootViewControllerSource.h"
#include "app/ScreenFrameRule.h"
#include "platform/View.h"
#include "weibo/WeiboViewController.h"

WeiboViewController* RootViewController::weiboViewController() const {
    return m_screens.get<WeiboViewController>(Screen::weiboViewcController);
}

void RootViewController::sendWeiXinWithMessage(const QString& message, int sendMode) {
    if (m_rootViewControllerSource)
        m_rootViewControllerSource->sendWeiXinWithMessage(message, sendMode);
}

void RootViewController::clickweiboFromFullImage() {
    const int orientation = ScreenFrameRule::current(true).orientation;
    m_screens.remove(Screen::weiboViewcController);
    auto* weibo = new WeiboViewController(this);
    // Large enough for either orientation.
    platform::View::setFrame(weibo, QRectF(0, 0, 1024, 1024));
    weibo->setRotationRule(
        [](int target) { return ScreenFrameRule::allows(ScreenFrameRule::lock(), target); });
    m_screens.put(Screen::weiboViewcController, weibo);
    weibo->initalizeViewsWithInterfaceOrientation(orientation);
    weibo->setWeiboSource(this);
    weibo->show();
    weibo->raise();
}

void RootViewController::closeWeibo() {
    m_screens.remove(Screen::weiboViewcController);
}
