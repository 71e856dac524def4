#pragma once

#include "menubook/FlipperPagrItemDelegate.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <optional>

class FlipperPagrItem;
class FlipperScrollDelegate;

// The page scroller: three page items side by side in a paging scroll view
// (previous, current, next), moved to the new neighbourhood after every
// settled swipe so a book of any length needs only three pages built.
class FlipperScrollView : public platform::View,
                          public platform::ScrollViewDelegate,
                          public FlipperPagrItemDelegate {
    Q_OBJECT
public:
    explicit FlipperScrollView(QWidget* parent = nullptr);
    ~FlipperScrollView() override;

    FlipperScrollDelegate* flipperScrollDelegate() const { return m_flipperScrollDelegate; }
    void setFlipperScrollDelegate(FlipperScrollDelegate* delegate) { m_flipperScrollDelegate = delegate; }

    // Creates the scroll view and the three page items; called once.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Places the items for the current page number and builds or re-lays their pages.
    void reSetFrameWithInterfaceOrientation(int orientation);
    // A fade over the pages, then a re-layout with the stored orientation.
    void refreshlView(int fadeMode);
    // Passes a video control code to the left, middle and right page.
    void refreshlLoopMov(int code);

    // Where the three items stand for a page number in a book of `count`
    // pages: the page number as the book can show it (within 1..count), the
    // items' indexes, which item is in view (0 left, 1 middle, 2 right) and
    // whether the scroll view bounces. Nothing for an empty book or a page
    // number of 0.
    struct Placement {
        int page = 0;
        int left = 0;
        int middle = 0;
        int right = 0;
        int visibleItem = 0;
        bool bounces = false;
        bool operator==(const Placement&) const = default;
    };
    static std::optional<Placement> placement(int page, int count);
    // The page number once a swipe has come to rest on item 0, 1 or 2 (left,
    // middle, right), within 1..count; 0 for an empty book.
    static int pageAfterSwipe(int restingItem, int page, int count);

    platform::ScrollView* scrollView() const { return m_scrollView; }
    FlipperPagrItem* pageItemLeft() const { return m_pageItemLeft; }
    FlipperPagrItem* pageItemMiddle() const { return m_pageItemMiddle; }
    FlipperPagrItem* pageItemRight() const { return m_pageItemRight; }
    int interfaceOrientation() const { return m_interfaceOrientation; }

    // The scroll view's motion.
    void scrollViewWillBeginDragging(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    // The page items' events, passed on to the book.
    void selectFeesWithFlipperPagrItem() override;
    void clickfeesAddOrAlertFromFlipperPagrItem() override;
    void stopMusicIfMoving() override;

private:
    void dorefreshlLoopSidebar();
    void refreshlLoopSidebar();
    void myrefreshlLoopScrollSidebar();

    FlipperScrollDelegate* m_flipperScrollDelegate = nullptr;
    int m_interfaceOrientation = 1;
    platform::ScrollView* m_scrollView = nullptr;
    FlipperPagrItem* m_pageItemLeft = nullptr;
    FlipperPagrItem* m_pageItemMiddle = nullptr;
    FlipperPagrItem* m_pageItemRight = nullptr;
    // A reader's drag has begun since the category was last checked.
    bool m_isRefreshlFees = false;
};
