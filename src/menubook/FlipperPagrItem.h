#pragma once

#include "menubook/PageDelegate.h"
#include "menubook/PageSuper.h"
#include "platform/View.h"

#include <QPointer>
#include <optional>

class FlipperPagrItemDelegate;

// One page position of the book inside the page scroller: it shows the page
// at its index (1-based in Sortno order; below 1 the first page, above the
// last a page of style 0 without a row) and passes the page's events up.
class FlipperPagrItem : public platform::View, public PageDelegate {
    Q_OBJECT
public:
    explicit FlipperPagrItem(QWidget* parent = nullptr);
    ~FlipperPagrItem() override;

    FlipperPagrItemDelegate* flipperPagrItemDelegate() const { return m_flipperPagrItemDelegate; }
    void setFlipperPagrItemDelegate(FlipperPagrItemDelegate* delegate) {
        m_flipperPagrItemDelegate = delegate;
    }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The page shown; null when the factory gave none or nothing was built.
    PageSuper* pagesuper() const { return m_pagesuper; }
    // The index the page was last built for; nothing before the first build
    // and after dropPage.
    std::optional<int> builtIndex() const { return m_builtIndex; }

    // Drops the page and builds the page of the current index anew.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Lays the page out over the item's bounds; the page itself stays.
    void reSetFrameWithInterfaceOrientation(int orientation);
    void refreshlLoopMov(int code);
    // Takes the page away and leaves the item empty.
    void dropPage();

    void selectFees() override;
    void clickfeesAddOrAlertFromPage() override;
    void stopMusicIfMoving() override;

private:
    FlipperPagrItemDelegate* m_flipperPagrItemDelegate = nullptr;
    int m_index = 0;
    QPointer<PageSuper> m_pagesuper;
    std::optional<int> m_builtIndex;
};
