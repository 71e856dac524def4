// The dish finder: opening it from the book, a dish chosen in it, its close
// and its refresh after bill changes.
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperPage.h"
#include "menubook/FloatingView.h"
#include "store/BaseHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace {
QString setting(const char* item) {
    return DBSetting::find(QString::fromUtf8(item)).value_or(QString());
}
} // namespace

FloatingView* RootViewController::floatingView() const {
    return m_screens.get<FloatingView>(Screen::floatingView);
}

void RootViewController::lookupFromePage() {
    lookup();
}

void RootViewController::lookup() {
    if (m_screens.isOpen(Screen::floatingView))
        return;
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* finder = new FloatingView(place.frame, this);
    m_screens.put(Screen::floatingView, finder);
    finder->initalizeViewsWithInterfaceOrientation(place.orientation);
    finder->setFloatingSource(this);
    finder->show();
    finder->raise();
}

void RootViewController::removeFloating() {
    // A finder on its way out (its deletion waits for the event loop) still
    // has a close step pending: it must not reach this controller any more.
    if (FloatingView* finder = floatingView())
        finder->setFloatingSource(nullptr);
    m_screens.remove(Screen::floatingView);
}

void RootViewController::selectFeesFromFloating() {
    const int page = DBPage::findPageSortnoWithFeesCode(setting("当前选择菜品编号"));
    if (page < 0)
        return;
    const std::optional<EPage> found = DBPage::findCode(QString::number(page));
    const int style = found ? BaseHelper::intValue(found->mode) : 0;
    if (style != 6 && style != 7) {
        // The viewer opens over the finder, which stays.
        selectFees();
        return;
    }
    DBSetting::updateWithItem(QStringLiteral("当前选择页编号"), QString::number(page));
    removeFloating();
    if (!flipperPage()) {
        // The book is built without its fade, music or mirroring.
        const ScreenFrame place = ScreenFrameRule::current(false);
        auto* book = new FlipperPage(place.frame, this);
        m_screens.put(Screen::flipperPage, book);
        book->setFlipperPageDelegate(this);
        book->initalizeViewsWithInterfaceOrientation(place.orientation);
        book->show();
        book->raise();
        book->refreshlLoopScrollSidebar();
    }
    refreshlViewWithFlipperPage();
}

void RootViewController::closeFloating() {
    if (FlipperPage* book = flipperPage())
        book->gotoMov();
    removeFloating();
}

void RootViewController::floatingRefreshView() {
    if (!m_screens.isOpen(Screen::floatingView))
        return;
    qCDebug(lcApp) << "floatingRefreshView";
    if (FloatingView* finder = floatingView())
        finder->refreshView();
}
