// The layout editor as the root controller opens, closes and answers it.
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "editor/PageSettingsView.h"
#include "store/DBFees.h"

#include <QLoggingCategory>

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
    m_screens.put(Screen::pageSettingsView, editor);
    if (DBFees::count() <= 0) {
        editor->hiddenView();
        editor->showHelpDownLoad();
    }
}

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
}

void RootViewController::downloadWithMode(int mode) {
    qCDebug(lcApp) << "downloadWithMode" << mode;
}

void RootViewController::otherSetWithPageSettings() {
    qCDebug(lcApp) << "otherSetWithPageSettings";
}
