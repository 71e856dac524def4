// The bill screen: where it opens and closes, and what it asks of the
// controller.
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "comm/SocketWork.h"
#include "menubook/FlipperPage.h"
#include "order/ChooseFeesView.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

// Keeps the bill view in m_screens, where opening replaces an earlier one and closing removes it.
// The other requests look it up there and do nothing when it is closed, except the waiter call,
// which goes straight on to the controller. Opening and closing both reset the selected bill line
// in the settings, which clickFeesAddOrAlert reads later.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

ChooseFeesView* RootViewController::chooseFeesView() const {
    return m_screens.get<ChooseFeesView>(Screen::chooseFeesView);
}

void RootViewController::inquireChooseFees() {
    // A line code other than "0" makes clickFeesAddOrAlert take its dish from that bill line, so a
    // leftover code would override the dish selected in the book.
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    m_screens.remove(Screen::chooseFeesView);
    // A missing row reads as an empty string and sets the flag too; a stored "0" leaves it as it
    // was.
    if (DBSetting::find(QStringLiteral("音乐原来状态")).value_or(QString()) != QLatin1String("0"))
        DBSetting::updateWithItem(QStringLiteral("旋转状态"), QStringLiteral("1"));
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* bill = new ChooseFeesView(place.frame, this);
    m_screens.put(Screen::chooseFeesView, bill);
    bill->initalizeViewsWithInterfaceOrientation(place.orientation);
    bill->setChooseFeesSource(this);
    bill->show();
    bill->raise();
}

void RootViewController::closeChooseFees() {
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    refreshOpenScreens({Screen::flipperPage, Screen::fullImageView});
    if (FlipperPage* book = flipperPage())
        book->gotoMov();
    m_screens.remove(Screen::chooseFeesView);
}

void RootViewController::chooseFeesViewCallWaiterDelegate() {
    hujiaoFWY();
}

void RootViewController::chooseFeesRefreshlView() {
    qCDebug(lcApp) << "chooseFeesRefreshlView";
    if (ChooseFeesView* bill = chooseFeesView())
        bill->refreshlView();
}

void RootViewController::chooseFeesShowTempView() {
    qCDebug(lcApp) << "chooseFeesShowTempView";
    if (ChooseFeesView* bill = chooseFeesView())
        bill->showTempView();
}

void RootViewController::chooseFeesLockWithNet(bool locked) {
    qCDebug(lcApp) << "chooseFeesLockWithNet" << locked;
    if (ChooseFeesView* bill = chooseFeesView())
        bill->lockWithNet(locked);
}
