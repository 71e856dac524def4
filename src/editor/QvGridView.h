#pragma once

#include "editor/QvGridViewLayoutStrategy.h"
#include "platform/GestureRecognizer.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>

class QGraphicsView;
class QvGridScrollArea;
class QvGridViewActionDelegate;
class QvGridViewCell;
class QvGridViewDataSource;
class QvGridViewSortingDelegate;
class QvGridViewTransformationDelegate;

namespace platform {
class LongPressRecognizer;
class PanRecognizer;
class PinchRecognizer;
class RotationRecognizer;
class TapRecognizer;
} // namespace platform

// Equal cells in a vertically scrolling grid. Only the cells of the rows in
// view and one row either side are loaded; the others wait in a reuse set.
// A long press lifts an action cell, which the finger then drags to swap
// places with (style 1) or push along (style 0) the cells it passes,
// scrolling by itself near an edge. Edit mode shows the delete buttons.
//
// A cell's position is its tag minus 50; a cell on its way out has tag 49
// and the dragged one tag 0. Cells live in a graphics scene so that they
// keep fractional frames, turn while they wobble, and show their labels and
// delete buttons outside their frames; a dragged cell floats in a
// transparent layer over mainSuperView.
//
// With isEnableFullSize and a transformation delegate, two fingers on an
// action cell scale, turn and move its content over the whole of
// mainSuperView; a pinch that ends beyond twice the size opens the cell's
// full-size view there, and any other end flies the cell back into its
// slot. Two fingers on the opened view take it up again.
class QvGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTagOffset = 50;
    static constexpr int kGoingTag = 49;
    static constexpr qreal kAnimationSeconds = 0.3;
    static constexpr qreal kRotationFadeSeconds = 0.25;
    static constexpr qreal kEdgeRecheckSeconds = 0.5;

    explicit QvGridView(QWidget* parent = nullptr);
    QvGridView(const QRectF& frame, QWidget* parent);
    ~QvGridView() override;

    // Setting the data source loads the grid.
    void setDataSource(QvGridViewDataSource* dataSource);
    QvGridViewDataSource* dataSource() const { return m_dataSource; }
    void setSortingDelegate(QvGridViewSortingDelegate* delegate) { m_sortingDelegate = delegate; }
    QvGridViewSortingDelegate* sortingDelegate() const { return m_sortingDelegate; }
    void setTransformDelegate(QvGridViewTransformationDelegate* delegate) { m_transformDelegate = delegate; }
    QvGridViewTransformationDelegate* transformDelegate() const { return m_transformDelegate; }
    void setActionDelegate(QvGridViewActionDelegate* delegate) { m_actionDelegate = delegate; }
    QvGridViewActionDelegate* actionDelegate() const { return m_actionDelegate; }
    // Where a dragged cell floats; none means the grid itself.
    void setMainSuperView(QWidget* view);
    QWidget* mainSuperView() const;

    void setLayoutStrategy(std::unique_ptr<QvGridViewLayoutStrategy> strategy);
    QvGridViewLayoutStrategy* layoutStrategy() const { return m_layoutStrategy.get(); }
    void setItemSpacing(int spacing);
    int itemSpacing() const { return m_itemSpacing; }
    void setItemHSpacing(int spacing);
    int itemHSpacing() const { return m_itemHSpacing; }
    // 0 push, anything else swap.
    void setStyle(int style) { m_style = style; }
    int style() const { return m_style; }
    void setCenterGrid(bool centre);
    bool centerGrid() const { return m_centerGrid; }
    // Left, top, right, bottom.
    void setMinEdgeInsets(const QMarginsF& insets);
    QMarginsF minEdgeInsets() const { return m_minEdgeInsets; }
    void setMinimumPressDuration(double seconds);
    double minimumPressDuration() const;
    void setShowFullSizeViewWithAlphaWhenTransforming(bool show) { m_showFullSizeViewWithAlpha = show; }
    bool showFullSizeViewWithAlphaWhenTransforming() const { return m_showFullSizeViewWithAlpha; }
    void setEnableFullSize(bool enable) { m_enableFullSize = enable; }
    bool isEnableFullSize() const { return m_enableFullSize; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const;
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const;

    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }

    QvGridScrollArea* scrollView() const { return m_scrollView; }
    // The cells of the scroll area in stacking order (cached until a change).
    QList<QvGridViewCell*> itemSubviews();
    bool itemsSubviewsCacheIsValid() const { return m_itemsSubviewsCacheIsValid; }
    int firstPositionLoaded() const { return m_firstPositionLoaded; }
    int lastPositionLoaded() const { return m_lastPositionLoaded; }
    int numberOfItems() const { return m_numberTotalItems; }
    int reusableCellCount() const { return int(m_reusableCells.size()); }
    QvGridViewCell* sortMovingItem() const { return m_sortMovingItem; }
    int sortFuturePosition() const { return m_sortFuturePosition; }
    QPointF minPossibleContentOffset() const { return m_minPossibleContentOffset; }
    QPointF maxPossibleContentOffset() const { return m_maxPossibleContentOffset; }

    void reloadData();
    void reloadObjectAtIndex(int index);
    void insertObjectAtIndex(int index);
    void removeObjectAtIndex(int index);
    void swapObjectAtIndex(int index, int withObjectAtIndex);
    void scrollToObjectAtIndex(int index, bool animated);
    QvGridViewCell* cellForItemAtIndex(int index);
    // Any one cell of the reuse set, or none. It stays the grid's until the
    // data source hands it back.
    QvGridViewCell* dequeueReusableCell();

    // Runs a requested layout pass now.
    void layoutIfNeeded();
    // The platform's low-memory notice (none exists on Linux: owners and tests call it).
    void receivedMemoryWarningNotification();

    // A cell is lifted out of the scroll area by two fingers.
    bool isInTransformingState() const { return m_transformingItem; }
    QvGridViewCell* transformingItem() const { return m_transformingItem; }
    bool isInFullSizeMode() const { return m_inFullSizeMode; }
    qreal lastScale() const { return m_lastScale; }
    qreal lastRotation() const { return m_lastRotation; }
    static constexpr qreal kFinishDelaySeconds = 0.1;
    static constexpr qreal kOpenScale = 2;
    static constexpr qreal kRegripScale = 2.5;
    static constexpr qreal kFullSizeBackgroundAlpha = 0.9;

    platform::TapRecognizer* tapGesture() const { return m_tapGesture; }
    platform::PinchRecognizer* pinchGesture() const { return m_pinchGesture; }
    platform::RotationRecognizer* rotationGesture() const { return m_rotationGesture; }
    platform::PanRecognizer* panGesture() const { return m_panGesture; }
    platform::LongPressRecognizer* sortingLongPressGesture() const { return m_sortingLongPressGesture; }
    platform::PanRecognizer* sortingPanGesture() const { return m_sortingPanGesture; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setNeedsLayout();
    void layoutSubviews();
    void layoutStep();
    void recomputeSize();
    void relayoutItemsAnimated(bool animated);
    void loadRequiredItems();
    void cleanupUnseenItems();
    void recycleUnseenItems();
    QvGridViewCell* newItemSubViewForPosition(int position);
    void addToScrollArea(QvGridViewCell* cell);
    void removeFromScrollArea(QvGridViewCell* cell);
    void queueReusableCell(QvGridViewCell* cell);
    int positionForItemSubview(const QvGridViewCell* cell) const;
    void setSubviewsCacheAsInvalid() { m_itemsSubviewsCacheIsValid = false; }
    QRectF frameForPosition(int position) const;
    void moveCell(QvGridViewCell* cell, const QRectF& frame, qreal seconds, std::function<void()> done = {});
    bool isScrolling() const;
    // In the scroll area's coordinates, from a recogniser's location.
    QPointF inScrollArea(const platform::GestureRecognizer* recognizer) const;
    bool isOnActionCell(const QPointF& inScrollArea);

    bool shouldBegin(const platform::GestureRecognizer* recognizer);
    void tapGestureDown();
    void tapGestureUpdated();
    void sortingLongPressGestureUpdated(platform::GestureRecognizer::State state);
    void sortingPanGestureUpdated();
    void sortingMoveDidStartAtPoint(const QPointF& point);
    void sortingMoveDidContinueToPoint(const QPointF& point);
    void sortingMoveDidStopAtPoint(const QPointF& point);
    void sortingAutoScrollMovementCheck();
    QGraphicsView* liftLayer();
    void willRotate();

    bool transformShouldBegin(const platform::GestureRecognizer* recognizer);
    // A point of a recogniser's view in the scroll area's coordinates.
    QPointF inScrollArea(const QWidget* view, const QPointF& at) const;
    QRectF scrollAreaToMainSuperView(const QRectF& rect) const;
    void pinchGestureUpdated();
    void rotationGestureUpdated();
    void panGestureUpdated();
    void transformingGestureDidBeginWithGesture(platform::GestureRecognizer* recognizer);
    void transformingGestureDidFinish();
    void scheduleTransformingFinish();
    void scalingStep();
    void openFullSize();
    void closeTransformation();
    // The pinch, rotation and two-finger pan watch this view (the grid, or
    // the layer that shows an opened full-size view).
    void moveTransformRecognizersTo(QWidget* view);

    QPointer<QvGridScrollArea> m_scrollView;
    QvGridViewDataSource* m_dataSource = nullptr;
    QvGridViewSortingDelegate* m_sortingDelegate = nullptr;
    QvGridViewTransformationDelegate* m_transformDelegate = nullptr;
    QvGridViewActionDelegate* m_actionDelegate = nullptr;
    QPointer<QWidget> m_mainSuperView;
    // The transparent layer over mainSuperView that holds a dragged cell.
    QPointer<QGraphicsView> m_liftLayer;
    std::unique_ptr<QvGridViewLayoutStrategy> m_layoutStrategy;
    int m_itemSpacing = 10;
    int m_itemHSpacing = 20;
    int m_style = 1;
    bool m_centerGrid = false;
    QMarginsF m_minEdgeInsets{5, 5, 5, 5};
    bool m_showFullSizeViewWithAlpha = true;
    bool m_editing = false;
    bool m_enableFullSize = false;

    platform::TapRecognizer* m_tapGesture = nullptr;
    platform::LongPressRecognizer* m_sortingLongPressGesture = nullptr;
    platform::PanRecognizer* m_sortingPanGesture = nullptr;
    platform::PinchRecognizer* m_pinchGesture = nullptr;
    platform::RotationRecognizer* m_rotationGesture = nullptr;
    // Exactly two fingers.
    platform::PanRecognizer* m_panGesture = nullptr;
    platform::Scheduler::Id m_transformFinish = 0;
    // The cell a finger went down on. The tap counts only on that cell, at
    // the place it ends on, and only while no reload or recycling has taken
    // it away: a cell filled anew may stand for another item.
    QPointer<QvGridViewCell> m_pressedCell;
    bool m_pressHeld = false;

    int m_numberTotalItems = 0;
    QSizeF m_itemSize;
    QSet<QvGridViewCell*> m_reusableCells;
    QList<QvGridViewCell*> m_itemSubviewsCache;
    bool m_itemsSubviewsCacheIsValid = false;
    int m_firstPositionLoaded = -1;
    int m_lastPositionLoaded = -1;
    QPointer<QvGridViewCell> m_sortMovingItem;
    int m_sortFuturePosition = -1;
    bool m_autoScrollActive = false;
    platform::Scheduler::Id m_edgeCheck = 0;
    QPointF m_minPossibleContentOffset;
    QPointF m_maxPossibleContentOffset;
    QPointer<QvGridViewCell> m_transformingItem;
    qreal m_lastScale = 1;
    qreal m_lastRotation = 0;
    bool m_inFullSizeMode = false;
    bool m_rotationActive = false;
    bool m_layoutPending = false;
    bool m_cleanupQueued = false;
};
