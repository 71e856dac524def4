#pragma once

#include "platform/View.h"

class FlipperScrollDelegate;

// The page scroller: three page items side by side in a paging scroll view
// (previous, current, next), moved to the new neighbourhood after every
// settled swipe so a book of any length needs only three pages built.
class FlipperScrollView : public platform::View {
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

private:
    FlipperScrollDelegate* m_flipperScrollDelegate = nullptr;
    int m_interfaceOrientation = 1;
};
