// What the cover asks of the root controller.
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "comm/SocketWork.h"
#include "menubook/FlipperPage.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBBigType.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

void RootViewController::setPassWordFlipperSlide(const QString& password) {
    // Show mode has no server to ask; the settings open at once.
    if (BaseHelper::getShowMode()) {
        refreshData();
        return;
    }
    socketWork()->setWithPassword(password);
}

void RootViewController::nextPageFromFlipperSlide() {
    if (DBType::count() == 0)
        return;
    // Categories without any big category: "0" stands for none, as elsewhere in the book.
    const QList<EBigType> bigTypes = DBBigType::findAll();
    DBSetting::updateWithItem(QStringLiteral("当前选择大类类别编号"),
                              bigTypes.isEmpty() ? QStringLiteral("0") : bigTypes.first().code);
    nextPageFormFlipperType();
}

void RootViewController::openBookWithType(const QString& typeCode, bool mirror) {
    DBSetting::updateWithItem(QStringLiteral("当前选择类别编号"), typeCode);
    const int firstPage = DBPage::findPageSortnoWithFeesTypeCode(typeCode, 1);
    if (firstPage < 0)
        return;
    DBSetting::updateWithItem(QStringLiteral("当前选择页编号"), QString::number(firstPage));
    if (mirror)
        DBSetting::updateWithItem(QStringLiteral("是否发送蓝牙指令"), QStringLiteral("1"));

    // The new book replaces only an earlier book; the cover stays beneath it.
    m_screens.remove(Screen::flipperPage);
    const ScreenFrame place = ScreenFrameRule::current(false);
    auto* book = new FlipperPage(place.frame, this);
    m_screens.put(Screen::flipperPage, book);
    book->setFlipperPageDelegate(this);
    book->initalizeViewsWithInterfaceOrientation(place.orientation);
    // On top, and shown by the fade so that it fades in over the cover.
    book->raise();
    book->refreshlLoopScrollSidebar();

    inputPageView();
    gotoPageWithFoldSource();

    jiandandonghuaWithView(m_screens.view(Screen::flipperType), book, 2);
    // Bound to the book: a book replaced meanwhile (it lingers until its
    // deletion) hears nothing.
    QPointer<FlipperPage> opened = book;
    platform::Scheduler::callAfter(book, 0.5, [this, opened] {
        if (opened && flipperPage() == opened)
            jiandandonghuaend2();
    });
}

void RootViewController::logginginFormFlipperType() {
    loggingin();
}

void RootViewController::waiterLonginFlipperSlideDelegate() {
    refreshWithDeskStatus();
}

bool RootViewController::peerConnectedFlipperSlide() {
    return GameKitHelper::sharedInstance().isConnected();
}
