/*
 * Gives menu pages empty build, layout, refresh and video hooks for the styles to override, and
 * passes dish taps to the page delegate, dropping them while none is set.
 */
#include "menubook/PageSuper.h"

#include "menubook/PageDelegate.h"

PageSuper::PageSuper(QWidget* parent) : View(QRectF(), parent) {
    setBackgroundColor(Qt::transparent);
}

void PageSuper::initalizeViewsWithInterfaceOrientation(int) {}

void PageSuper::reSetFrameWithInterfaceOrientation(int) {}

void PageSuper::refreshlView() {}

void PageSuper::refreshlLoopMov(int) {}

void PageSuper::selectFeesFromFeesItem() {
    if (m_pageDelegate)
        m_pageDelegate->selectFees();
}

void PageSuper::clickfeesAddOrAlertFromFeesItem() {
    if (m_pageDelegate)
        m_pageDelegate->clickfeesAddOrAlertFromPage();
}

// Whatever is not 1 or 2 counts as landscape: 4 gives 2, and so does 0.
int PageSuper::rectOrientation(int interfaceOrientation) {
    return interfaceOrientation == 1 || interfaceOrientation == 2 ? 1 : 2;
}
