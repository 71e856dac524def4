// The layout editor as the root controller opens, closes and answers it.
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "comm/SocketWork.h"
#include "editor/OtherSetView.h"
#include "editor/PageSettingsView.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

// Builds the layout editor and the further settings page afresh on each opening and keeps them in
// m_screens. An upload first reopens the editor hidden, then sends; a download may clear the
// stored pictures and puts up the lock view before the request goes out. Closing the settings page
// stops the timer that runs loopTypeChange and starts it again if the setting asks for it.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

PageSettingsView* RootViewController::pageSettingsView() const {
    return m_screens.get<PageSettingsView>(Screen::pageSettingsView);
}

void RootViewController::refreshData() {
    qCDebug(lcApp) << "refreshData";
    m_screens.remove(Screen::pageSettingsView);
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* editor = new PageSettingsView(QRectF(QPointF(0, 0), place.frame.size()), this);
    editor->setPageSettingsSource(this);
    editor->initalizeViewsWithInterfaceOrientation(place.orientation);
    editor->show();
    editor->raise();
    // Registered after it has loaded, so pageSettingsView() does not find this editor during its
    // own set-up.
    m_screens.put(Screen::pageSettingsView, editor);
    // With no dishes stored there is nothing to lay out, so the editor is hidden and its download
    // help shown.
    if (DBFees::count() <= 0) {
        editor->hiddenView();
        editor->showHelpDownLoad();
    }
}

// -1 closes the editor, or rebuilds the views when none is open; a positive value uploads; 0 and
// other negatives do nothing.
void RootViewController::closeWithPageSettings(int value) {
    if (value == -1) {
        if (m_screens.isOpen(Screen::pageSettingsView))
            m_screens.remove(Screen::pageSettingsView);
        else
            initalizeViews();
        return;
    }
    if (value > 0)
        uploadPageSettings();
}

void RootViewController::pageSettingsRefreshPage() {
    qCDebug(lcApp) << "pageSettingsRefreshPage";
    if (PageSettingsView* editor = pageSettingsView())
        editor->refreshPage();
}

void RootViewController::uploadPageSettings() {
    qCDebug(lcApp) << "uploadPageSettings";
    // The editor stays open underneath, hidden, for the download that follows.
    refreshData();
    if (PageSettingsView* editor = pageSettingsView())
        editor->hiddenView();
    upFeesSettings();
}

void RootViewController::downloadWithMode(int mode) {
    qCDebug(lcApp) << "downloadWithMode" << mode;
    SocketWork* work = socketWork();
    // Data and pictures: every picture comes again.
    if (mode > 1)
        BaseHelper::clearSystemImage();
    openLockView(QString(), true, true);
    work->downLoadWithMode(mode);
}

OtherSetView* RootViewController::otherSetView() const {
    return m_screens.get<OtherSetView>(Screen::otherSetView);
}

void RootViewController::otherSetWithPageSettings() {
    qCDebug(lcApp) << "otherSetWithPageSettings";
    m_screens.remove(Screen::otherSetView);
    const ScreenFrame place = ScreenFrameRule::current(true);
    auto* page = new OtherSetView(QRectF(QPointF(0, 0), place.frame.size()), this);
    page->setOtherSetDelegate(this);
    page->initalizeViewsWithInterfaceOrientation(place.orientation);
    page->reSetFrameWithInterfaceOrientation(place.orientation);
    page->show();
    page->raise();
    m_screens.put(Screen::otherSetView, page);
}

void RootViewController::closeOtherSetView() {
    // The old timer is cancelled first, so closing the page twice does not leave two running; 0 in
    // the field means no timer. A setting of 0 starts the loop every 5 s.
    platform::Scheduler::cancel(m_typeChangeTimer);
    m_typeChangeTimer = 0;
    if (DBSetting::findInt(QStringLiteral("目录动画")) == 0)
        m_typeChangeTimer = platform::Scheduler::repeatEvery(this, 5.0, [this] { loopTypeChange(); });
    m_screens.remove(Screen::otherSetView);
}
