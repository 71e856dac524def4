#pragma once

class QvGridView;
class QvGridViewCell;

// Told how the user reorders the grid's items by dragging.
class QvGridViewSortingDelegate {
public:
    virtual ~QvGridViewSortingDelegate() = default;
    // Push style: the item moved and those in between shifted by one place.
    virtual void moveItemAtIndex(QvGridView* gridView, int index, int toIndex) = 0;
    // Swap style: the two items exchanged places.
    virtual void exchangeItemAtIndex(QvGridView* gridView, int index, int withItemAtIndex) = 0;
    virtual void didStartMovingCell(QvGridView* gridView, QvGridViewCell* cell) {}
    // The dropped cell has settled.
    virtual void didEndMovingCell(QvGridView* gridView, QvGridViewCell* cell) {}
    virtual bool shouldAllowShakingBehaviorWhenMovingCell(QvGridView* gridView, QvGridViewCell* cell,
                                                          int atIndex) {
        return true;
    }
    // Whether the shaking question is answered; without it a dragged cell shakes.
    virtual bool answersShouldAllowShakingBehavior() const { return false; }
};
