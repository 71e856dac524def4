#pragma once

#include "menubook/FeesItemDelegate.h"
#include "platform/View.h"
#include "store/EPage.h"

class PageDelegate;

// The common base of the menu page styles: one page row shown on a clear
// background, its dish taps passed on to the page's delegate. The page item
// creates a page, sets its row and delegate, builds it once and lays it out
// for each frame and orientation.
class PageSuper : public platform::View, public FeesItemDelegate {
    Q_OBJECT
public:
    explicit PageSuper(QWidget* parent = nullptr);

    const EPage& epage() const { return m_epage; }
    void setEpage(const EPage& page) { m_epage = page; }
    PageDelegate* pageDelegate() const { return m_pageDelegate; }
    void setPageDelegate(PageDelegate* delegate) { m_pageDelegate = delegate; }
    int interfaceOrientation() const { return m_interfaceOrientation; }

    // Builds the subviews from the page row.
    virtual void initalizeViewsWithInterfaceOrientation(int interfaceOrientation);
    // Lays the subviews out for the page's bounds and the orientation
    // (1 and 2 portrait, 3 and 4 landscape).
    virtual void reSetFrameWithInterfaceOrientation(int interfaceOrientation);
    // Shows what changed on the current bill without rebuilding.
    virtual void refreshlView();
    // A video control code: 1 page changed, 2 leaving the book, 3 an overlay
    // opened, 4 back on the book.
    virtual void refreshlLoopMov(int code);

    void selectFeesFromFeesItem() override;
    void clickfeesAddOrAlertFromFeesItem() override;

    // 1 (portrait) or 2 (landscape), as the slot rectangles are asked for.
    static int rectOrientation(int interfaceOrientation);

protected:
    EPage m_epage;
    PageDelegate* m_pageDelegate = nullptr;
    int m_interfaceOrientation = 1;
};
