/*
 * Shows a data source's items as a grid of recycled cells that can be tapped, deleted and dragged
 * to a new place. A layout strategy turns positions into frames and the scroll offset into a range
 * of positions; loadRequiredItems() fetches the missing cells of that range, and a queued pass
 * shelves those outside it. A cell's position lives in its tag, as position plus kTagOffset, so
 * inserting, removing and sorting come down to changing tags and then moving cells to the frames
 * of their new positions. Whatever changes the content's children must mark the cell cache as
 * invalid. Sizes must be recomputed before frames or ranges are asked for.
 */
#include "editor/QvGridView.h"

#include "editor/QvGridScrollArea.h"
#include "editor/QvGridViewActionDelegate.h"
#include "editor/QvGridViewCell.h"
#include "editor/QvGridViewDataSource.h"
#include "editor/QvGridViewLayoutStrategyFactory.h"
#include "editor/QvGridViewSortingDelegate.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/LongPressRecognizer.h"
#include "platform/PanRecognizer.h"
#include "platform/PinchRecognizer.h"
#include "platform/RotationRecognizer.h"
#include "platform/TapRecognizer.h"
#include "platform/View.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <cmath>
#include <utility>

using platform::Animator;
using platform::GestureRecognizer;

QvGridView::QvGridView(QWidget* parent) : QvGridView(QRectF(), parent) {}

// One-finger gestures listen on the scroll area's viewport, the pinch, rotation and two-finger pan
// on the grid itself. Whether one may start is decided in shouldBegin().
QvGridView::QvGridView(const QRectF& frame, QWidget* parent) : QWidget(parent) {
    platform::View::setFrame(this, frame);
    m_scrollView = new QvGridScrollArea(this);
    m_scrollView->setGeometry(rect());
    connect(m_scrollView, &QvGridScrollArea::scrolled, this, &QvGridView::loadRequiredItems);

    QWidget* area = m_scrollView->viewport();
    m_tapGesture = new platform::TapRecognizer(area);
    m_sortingLongPressGesture = new platform::LongPressRecognizer(area, 0.2);
    m_sortingPanGesture = new platform::PanRecognizer(area);
    m_pinchGesture = new platform::PinchRecognizer(this);
    m_rotationGesture = new platform::RotationRecognizer(this);
    m_panGesture = new platform::PanRecognizer(this);
    // Exactly two fingers, so that this pan stays apart from the one-finger scrolling.
    m_panGesture->setMinimumTouches(2);
    m_panGesture->setMaximumTouches(2);
    for (GestureRecognizer* r :
         {static_cast<GestureRecognizer*>(m_tapGesture),
          static_cast<GestureRecognizer*>(m_sortingLongPressGesture),
          static_cast<GestureRecognizer*>(m_sortingPanGesture),
          static_cast<GestureRecognizer*>(m_pinchGesture), static_cast<GestureRecognizer*>(m_rotationGesture),
          static_cast<GestureRecognizer*>(m_panGesture)}) {
        r->setShouldBegin([this, r] { return shouldBegin(r); });
        // The long press that lifts a cell and the pan that drags it follow the same finger, so
        // neither may shut the other out.
        r->setRecognizesSimultaneously([](const GestureRecognizer*) { return true; });
    }
    connect(m_tapGesture, &platform::TapRecognizer::touchedDown, this, &QvGridView::tapGestureDown);
    connect(m_tapGesture, &platform::TapRecognizer::tapped, this, &QvGridView::tapGestureUpdated);
    connect(m_sortingLongPressGesture, &platform::LongPressRecognizer::longPressed, this,
            [this](GestureRecognizer::State state) { sortingLongPressGestureUpdated(state); });
    connect(m_sortingPanGesture, &platform::PanRecognizer::panned, this,
            &QvGridView::sortingPanGestureUpdated);
    connect(m_pinchGesture, &platform::PinchRecognizer::pinched, this, &QvGridView::pinchGestureUpdated);
    connect(m_rotationGesture, &platform::RotationRecognizer::rotated, this,
            &QvGridView::rotationGestureUpdated);
    connect(m_panGesture, &platform::PanRecognizer::panned, this, &QvGridView::panGestureUpdated);
    // The content scrolls only with one finger, and not while a cell is dragged.
    platform::PanRecognizer* scrolling = m_scrollView->panGestureRecognizer();
    scrolling->setMaximumTouches(1);
    // The sorting pan is refused in shouldBegin() unless a cell is lifted, so scrolling waits for
    // that refusal and then takes the finger.
    scrolling->requireToFail(m_sortingPanGesture);

    setLayoutStrategy(QvGridViewLayoutStrategyFactory::strategyFromType(0));
    connect(&platform::Device::instance(), &platform::Device::willRotate, this, &QvGridView::willRotate);
}

// The layer is a child of mainSuperView(), which may be a widget other than the grid; it would
// then outlive the grid if it were not deleted here.
QvGridView::~QvGridView() {
    // A cell dragged at this moment floats outside the grid.
    delete m_liftLayer;
}

// A null source is accepted: reloadData() then counts no items and leaves the grid empty.
void QvGridView::setDataSource(QvGridViewDataSource* dataSource) {
    m_dataSource = dataSource;
    reloadData();
}

// The grid itself is stored as null, which mainSuperView() turns back into the grid.
void QvGridView::setMainSuperView(QWidget* view) {
    m_mainSuperView = view == this ? nullptr : view;
}

QWidget* QvGridView::mainSuperView() const {
    return m_mainSuperView ? m_mainSuperView.data() : const_cast<QvGridView*>(this);
}

// Takes ownership. A null strategy is accepted and stops loading and gestures, since both ask for
// a strategy first.
void QvGridView::setLayoutStrategy(std::unique_ptr<QvGridViewLayoutStrategy> strategy) {
    m_layoutStrategy = std::move(strategy);
    m_scrollView->setPagingEnabled(m_layoutStrategy && m_layoutStrategy->requiresEnablingPaging());
    setNeedsLayout();
}

void QvGridView::setItemSpacing(int spacing) {
    m_itemSpacing = spacing;
    setNeedsLayout();
}

void QvGridView::setItemHSpacing(int spacing) {
    m_itemHSpacing = spacing;
    setNeedsLayout();
}

void QvGridView::setCenterGrid(bool centre) {
    m_centerGrid = centre;
    setNeedsLayout();
}

void QvGridView::setMinEdgeInsets(const QMarginsF& insets) {
    m_minEdgeInsets = insets;
    setNeedsLayout();
}

void QvGridView::setMinimumPressDuration(double seconds) {
    m_sortingLongPressGesture->setMinimumDuration(seconds);
}

double QvGridView::minimumPressDuration() const {
    return m_sortingLongPressGesture->minimumDuration();
}

void QvGridView::setShowsVerticalScrollIndicator(bool shows) {
    m_scrollView->setShowsVerticalScrollIndicator(shows);
}

bool QvGridView::showsVerticalScrollIndicator() const {
    return m_scrollView->showsVerticalScrollIndicator();
}

void QvGridView::setShowsHorizontalScrollIndicator(bool shows) {
    m_scrollView->setShowsHorizontalScrollIndicator(shows);
}

bool QvGridView::showsHorizontalScrollIndicator() const {
    return m_scrollView->showsHorizontalScrollIndicator();
}

// --- layout ----------------------------------------------------------------

void QvGridView::setNeedsLayout() {
    // Several setters called in a row post one event and so cost one layout pass.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

// Lays out at once instead of waiting for the posted event. That event then finds nothing pending
// and goes on to QWidget.
void QvGridView::layoutIfNeeded() {
    if (m_layoutPending)
        layoutSubviews();
}

bool QvGridView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && m_layoutPending) {
        layoutSubviews();
        return true;
    }
    return QWidget::event(event);
}

void QvGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scrollView->setGeometry(rect());
    setNeedsLayout();
}

void QvGridView::layoutSubviews() {
    // Cleared before the work, so that a request made during the layout posts a new pass instead
    // of being swallowed.
    m_layoutPending = false;
    if (m_scrollView->size() != size())
        m_scrollView->setGeometry(rect());
    // The first pass after willRotate() runs inside a cross-fade, so the cells change places while
    // the old picture fades. The flag is spent here, and later passes are plain again.
    if (m_rotationActive) {
        m_rotationActive = false;
        Animator::crossFade(m_scrollView, kRotationFadeSeconds, [this] { layoutStep(); });
        return;
    }
    layoutStep();
}

// The order matters: frames and ranges come from the strategy, which must know the new size first.
// Then the loaded cells move to their frames, and last the positions that have come into view are
// filled.
void QvGridView::layoutStep() {
    recomputeSize();
    relayoutItemsAnimated(false);
    loadRequiredItems();
}

void QvGridView::recomputeSize() {
    if (!m_layoutStrategy)
        return;
    // The item size and spacing go in before the count and the bounds, and the content size is
    // read after both.
    m_layoutStrategy->setupItemSize(m_itemSize, m_itemSpacing, m_itemHSpacing, m_minEdgeInsets, m_centerGrid);
    m_layoutStrategy->rebaseWithItemCount(m_numberTotalItems, QRectF(QPointF(), QSizeF(size())));
    const QSizeF content = m_layoutStrategy->contentSize();
    const QSizeF room = m_scrollView->boundsSize();
    m_minPossibleContentOffset = {0, 0};
    // Content smaller than the view never scrolls by itself to a negative offset.
    m_maxPossibleContentOffset = {qMax<qreal>(0, content.width() - room.width()),
                                  qMax<qreal>(0, content.height() - room.height())};
    if (m_scrollView->contentSize() != content)
        m_scrollView->setContentSize(content);
}

// Without a strategy the item sits at the origin, with the item size still applied.
QRectF QvGridView::frameForPosition(int position) const {
    if (!m_layoutStrategy)
        return {QPointF(), m_itemSize};
    return {m_layoutStrategy->originForItemAtPosition(position), m_itemSize};
}

// Starts from the frame the cell has at this moment. The key "move" lets a new move replace one
// under way, and zero seconds puts the cell in place at once.
void QvGridView::moveCell(QvGridViewCell* cell, const QRectF& frame, qreal seconds,
                          std::function<void()> done) {
    Animator::animate(
        cell, "move", cell->frame(), frame, seconds, Animator::Curve::EaseInOut,
        [cell](const QVariant& value) { cell->setFrame(value.toRectF()); }, std::move(done));
}

// Sends the loaded cells to the frames of the positions in their tags. The cell being dragged or
// transformed is left alone, as its place follows the fingers.
void QvGridView::relayoutItemsAnimated(bool animated) {
    const QList<QvGridViewCell*> cells = itemSubviews();
    for (QvGridViewCell* cell : cells) {
        // A cell on its way out keeps its place while it fades.
        if (cell == m_sortMovingItem || cell == m_transformingItem || cell->tag() < kTagOffset)
            continue;
        const QRectF target = frameForPosition(cell->tag() - kTagOffset);
        if (cell->frame() != target)
            moveCell(cell, target, animated ? kAnimationSeconds : 0);
    }
    for (QvGridViewCell* cell : cells)
        m_scrollView->bringToFront(cell);
}

// --- loading and recycling ---------------------------------------------------

QList<QvGridViewCell*> QvGridView::itemSubviews() {
    // The list holds the content's children, so shelved cells and a cell lifted out for dragging
    // are not in it. It is returned by value, which lets callers reparent cells while they loop
    // over it.
    if (m_itemsSubviewsCacheIsValid)
        return m_itemSubviewsCache;
    m_itemSubviewsCache.clear();
    const QList<QGraphicsItem*> children = m_scrollView->content()->childItems();
    for (QGraphicsItem* item : children) {
        // Children that are not cells give null here and are passed over.
        if (auto* cell = qobject_cast<QvGridViewCell*>(item->toGraphicsObject()))
            m_itemSubviewsCache.append(cell);
    }
    m_itemsSubviewsCacheIsValid = true;
    return m_itemSubviewsCache;
}

// Searches the loaded cells by tag. Null means that the position has no cell in the content, which
// callers use as a test for whether it is loaded.
QvGridViewCell* QvGridView::cellForItemAtIndex(int index) {
    const QList<QvGridViewCell*> cells = itemSubviews();
    for (QvGridViewCell* cell : cells) {
        if (cell->tag() == index + kTagOffset)
            return cell;
    }
    return nullptr;
}

// A tag below kTagOffset marks a cell without a position, such as one that is fading out; the
// answer is then -1.
int QvGridView::positionForItemSubview(const QvGridViewCell* cell) const {
    return cell && cell->tag() >= kTagOffset ? cell->tag() - kTagOffset : -1;
}

// The loaded span runs from m_firstPositionLoaded up to, but not including, m_lastPositionLoaded.
// With 0 to 8 loaded and 4 to 10 in view, positions 8 and 9 are fetched and the span becomes 0 to
// 10; recycleUnseenItems() later cuts it to 4 to 10.
void QvGridView::loadRequiredItems() {
    if (!m_layoutStrategy)
        return;
    const QvGridRange range =
        m_layoutStrategy->rangeOfPositionsInBoundsFromOffset(m_scrollView->contentOffset());
    const int end = range.location + range.length;
    const bool nothingLoaded = m_firstPositionLoaded == -1 || m_lastPositionLoaded == -1;
    for (int position = range.location; position < end; ++position) {
        if (!nothingLoaded && position >= m_firstPositionLoaded && position < m_lastPositionLoaded)
            continue;
        // The search for an existing cell is needed after a removal: the span is reset to -1 then,
        // though most cells are still in place, and they would be loaded twice. A range reaching
        // past the last item is cut off here too.
        if (position >= m_numberTotalItems || cellForItemAtIndex(position))
            continue;
        if (QvGridViewCell* cell = newItemSubViewForPosition(position)) {
            addToScrollArea(cell);
            setSubviewsCacheAsInvalid();
        }
    }
    // The span is widened to cover both the old and the new range; it shrinks again in the
    // recycling pass.
    m_firstPositionLoaded = nothingLoaded ? range.location : qMin(range.location, m_firstPositionLoaded);
    m_lastPositionLoaded = nothingLoaded ? end : qMax(end, m_lastPositionLoaded);
    setSubviewsCacheAsInvalid();
    cleanupUnseenItems();
}

// Fetches a cell from the data source and gives it frame, tag, edit state and delete handler, but
// does not add it to the scroll area. That is left to the caller, because insertObjectAtIndex()
// must shift the other tags first.
QvGridViewCell* QvGridView::newItemSubViewForPosition(int position) {
    if (!m_dataSource)
        return nullptr;
    QvGridViewCell* cell = m_dataSource->cellForItemAtIndex(this, position);
    if (!cell)
        return nullptr;
    // Placed at once, even while another animation runs, so it never flies in.
    moveCell(cell, frameForPosition(position), 0);
    if (QGraphicsWidget* content = cell->contentView())
        content->setGeometry(QRectF(QPointF(), m_itemSize));
    cell->setTag(position + kTagOffset);
    cell->setEditing(m_editing);
    // The handler may run after the grid has gone, so it holds a guarded pointer.
    const QPointer<QvGridView> grid(this);
    cell->setDeleteBlock([grid](QvGridViewCell* deleted) {
        if (!grid)
            return;
        // The position is looked up when the handler runs, not stored when it is made, because
        // insertions, removals and drags change it. A cell already fading out gives -1, so a
        // second press on it does nothing.
        const int index = grid->positionForItemSubview(deleted);
        if (index == -1)
            return;
        // The data source drops the item before the grid does, since removeObjectAtIndex() may ask
        // it for cells by their new positions. The call could also destroy the grid, hence the
        // second check.
        if (grid->m_dataSource)
            grid->m_dataSource->deleteItemAtIndex(grid, index);
        if (grid)
            grid->removeObjectAtIndex(index);
    });
    return cell;
}

void QvGridView::addToScrollArea(QvGridViewCell* cell) {
    // A cell on show must not stay among the reusable ones: it could be handed out a second time,
    // or deleted on a memory warning.
    m_reusableCells.remove(cell);
    // A cell coming back from a drag still belongs to the lift layer's scene and has to leave it
    // before it can join this one.
    if (cell->scene() != m_scrollView->scene()) {
        if (cell->scene())
            cell->scene()->removeItem(cell);
        m_scrollView->scene()->addItem(cell);
    }
    cell->setParentItem(m_scrollView->content());
    m_scrollView->bringToFront(cell);
    setSubviewsCacheAsInvalid();
}

// The shelf belongs to the same scene, so the cell stays alive but hidden until it is used again.
void QvGridView::removeFromScrollArea(QvGridViewCell* cell) {
    cell->setParentItem(m_scrollView->shelf());
    setSubviewsCacheAsInvalid();
}

// Waits for the next turn of the event loop. Many offset changes in one turn then cost one pass,
// and no cell is shelved while a caller further up is still working with it.
void QvGridView::cleanupUnseenItems() {
    if (m_cleanupQueued)
        return;
    m_cleanupQueued = true;
    platform::Scheduler::callAfter(this, 0, [this] {
        m_cleanupQueued = false;
        recycleUnseenItems();
    });
}

void QvGridView::recycleUnseenItems() {
    if (!m_layoutStrategy || m_firstPositionLoaded == -1)
        return;
    // The range is asked for anew, as the offset may have moved since the pass was queued.
    const QvGridRange range =
        m_layoutStrategy->rangeOfPositionsInBoundsFromOffset(m_scrollView->contentOffset());
    const int end = range.location + range.length;
    // With 0 to 10 loaded and 4 to 10 in view, the cells at 0 to 3 are shelved and the span starts
    // at 4. The branch below does the same at the far end.
    if (m_firstPositionLoaded < range.location) {
        for (int position = qMax(0, m_firstPositionLoaded); position < range.location; ++position) {
            if (QvGridViewCell* cell = cellForItemAtIndex(position))
                queueReusableCell(cell);
        }
        m_firstPositionLoaded = range.location;
        setSubviewsCacheAsInvalid();
    }
    if (end < m_lastPositionLoaded) {
        for (int position = qMax(0, end); position <= m_lastPositionLoaded; ++position) {
            if (QvGridViewCell* cell = cellForItemAtIndex(position))
                queueReusableCell(cell);
        }
        m_lastPositionLoaded = end;
        setSubviewsCacheAsInvalid();
    }
}

void QvGridView::queueReusableCell(QvGridViewCell* cell) {
    // The same object may soon stand for another item. Dropping the press keeps
    // tapGestureUpdated() from taking it for the cell that was touched.
    if (cell == m_pressedCell)
        m_pressHeld = false;
    cell->prepareForReuse();
    // A removed cell arrives here faded to 0 and would be invisible when used again.
    cell->setOpacity(1);
    removeFromScrollArea(cell);
    m_reusableCells.insert(cell);
}

// Hands out a waiting cell in no particular order, or null when there is none. The cell stays on
// the shelf until addToScrollArea() takes it.
QvGridViewCell* QvGridView::dequeueReusableCell() {
    if (m_reusableCells.isEmpty())
        return nullptr;
    QvGridViewCell* cell = *m_reusableCells.begin();
    m_reusableCells.erase(m_reusableCells.begin());
    return cell;
}

void QvGridView::receivedMemoryWarningNotification() {
    cleanupUnseenItems();
    // The set is emptied before the cells are deleted, so that none of them can be dequeued any
    // more.
    const QSet<QvGridViewCell*> waiting = std::exchange(m_reusableCells, {});
    for (QvGridViewCell* cell : waiting)
        delete cell;
}

// Leaves a mark for the next layoutSubviews(), which does the actual work.
void QvGridView::willRotate() {
    m_rotationActive = true;
}

// --- item operations -----------------------------------------------------------

void QvGridView::reloadData() {
    // Drops the loaded cells, asks the data source for count and item size again and keeps the
    // scroll position as far as the new content allows. A finger still down no longer counts as a
    // tap, since its cell goes.
    m_pressHeld = false;
    const QPointF offset = m_scrollView->contentOffset();
    const QList<QvGridViewCell*> cells = itemSubviews();
    for (QvGridViewCell* cell : cells) {
        // Not for reuse: they go, later, as a handler of theirs may be running.
        cell->setTag(kGoingTag);
        removeFromScrollArea(cell);
        cell->deleteLater();
    }
    // With the span unset, the next loading goes through the full visible range.
    m_firstPositionLoaded = -1;
    m_lastPositionLoaded = -1;
    setSubviewsCacheAsInvalid();

    // A negative count is taken as zero.
    m_numberTotalItems = m_dataSource ? qMax(0, m_dataSource->numberOfItemsInQvGridView(this)) : 0;
    m_itemSize = m_dataSource ? m_dataSource->sizeForItemsInQvGridView(this) : QSizeF();
    recomputeSize();
    // If the content has become shorter, the offset falls back to the new end: 500 becomes 300
    // when 300 is now the maximum.
    m_scrollView->setContentOffset(
        {qBound(m_minPossibleContentOffset.x(), offset.x(), m_maxPossibleContentOffset.x()),
         qBound(m_minPossibleContentOffset.y(), offset.y(), m_maxPossibleContentOffset.y())});
    // Setting the offset loads cells by way of scrolled(), but an unchanged offset emits nothing,
    // so loading is asked for here as well.
    loadRequiredItems();
    setSubviewsCacheAsInvalid();
    setNeedsLayout();
}

// Fades a new cell in over the old one, which fades out and is then deleted. If the data source
// gives no cell, the old one stays as it is.
void QvGridView::reloadObjectAtIndex(int index) {
    Q_ASSERT(index >= 0 && index < m_numberTotalItems);
    // Looked up before the new cell joins the content, as both carry the same tag for a moment.
    QvGridViewCell* old = cellForItemAtIndex(index);
    QvGridViewCell* fresh = newItemSubViewForPosition(index);
    if (!fresh)
        return;
    // The new cell starts where the old one is now, which may be halfway through a move.
    moveCell(fresh, old ? old->frame() : frameForPosition(index), 0);
    fresh->setOpacity(0);
    addToScrollArea(fresh);
    // Without its position the old cell is no longer found by index and keeps its place during a
    // relayout.
    if (old)
        old->setTag(kGoingTag);
    setSubviewsCacheAsInvalid();
    scrollToObjectAtIndex(index, false);
    Animator::animate(fresh, "fade", 0.0, 1.0, kAnimationSeconds, Animator::Curve::EaseInOut,
                      [fresh](const QVariant& value) { fresh->setOpacity(value.toReal()); });
    if (!old)
        return;
    const QPointer<QvGridView> grid(this);
    Animator::animate(
        old, "fade", old->opacity(), 0.0, kAnimationSeconds, Animator::Curve::EaseInOut,
        [old](const QVariant& value) { old->setOpacity(value.toReal()); },
        [grid, old] {
            if (!grid)
                return;
            grid->removeFromScrollArea(old);
            old->deleteLater();
        });
}

// The data source must hold the new item already, because its cell may be requested here before
// the count goes up. An index equal to the count appends.
void QvGridView::insertObjectAtIndex(int index) {
    Q_ASSERT(index >= 0 && index <= m_numberTotalItems);
    if (m_firstPositionLoaded != -1 && m_firstPositionLoaded <= index && index <= m_lastPositionLoaded) {
        QvGridViewCell* fresh = newItemSubViewForPosition(index);
        // Runs from the end downwards so that no two cells share a tag. Inserting at 3 with cells
        // up to 5 turns 5 into 6, 4 into 5 and 3 into 4; going upwards, the cell from 3 could be
        // found again at 4 and pushed on.
        for (int position = m_lastPositionLoaded; position >= index; --position) {
            if (QvGridViewCell* cell = cellForItemAtIndex(position))
                cell->setTag(cell->tag() + 1);
        }
        // Added after the shift; inside the content it would have been shifted as well.
        if (fresh)
            addToScrollArea(fresh);
    }
    ++m_numberTotalItems;
    recomputeSize();
    scrollToObjectAtIndex(index, false);
    setNeedsLayout();
    setSubviewsCacheAsInvalid();
}

// Closes the gap in the tags at once, but moves the cells only after the removed one has faded
// out. Removing 2 from 0 to 5 turns 3, 4 and 5 into 2, 3 and 4.
void QvGridView::removeObjectAtIndex(int index) {
    Q_ASSERT(index >= 0 && index < m_numberTotalItems);
    QvGridViewCell* cell = cellForItemAtIndex(index);
    const QList<QvGridViewCell*> cells = itemSubviews();
    for (QvGridViewCell* other : cells) {
        if (other != cell && other->tag() > index + kTagOffset)
            other->setTag(other->tag() - 1);
    }
    // From here on the cell has no position, so the one that moved up is the only match for this
    // index.
    if (cell)
        cell->setTag(kGoingTag);
    m_numberTotalItems = qMax(0, m_numberTotalItems - 1);
    setSubviewsCacheAsInvalid();

    const QPointer<QvGridView> grid(this);
    // The cell may be deleted during the fade, for instance by reloadData(), so it is checked
    // again before it is queued.
    const QPointer<QvGridViewCell> going(cell);
    auto afterwards = [grid, going] {
        if (!grid)
            return;
        if (going) {
            // The content view was faded separately, and queueReusableCell() resets the opacity of
            // the cell alone.
            if (QGraphicsWidget* content = going->contentView())
                content->setOpacity(1);
            grid->queueReusableCell(going);
        }
        // The span is unset so that loading looks at the visible positions again and fills the one
        // left empty at the end. Then the relayout slides the others together.
        grid->m_firstPositionLoaded = -1;
        grid->m_lastPositionLoaded = -1;
        grid->loadRequiredItems();
        grid->relayoutItemsAnimated(true);
        grid->setSubviewsCacheAsInvalid();
    };
    scrollToObjectAtIndex(index, false);
    recomputeSize();
    // An item out of view has no cell to fade, so the rest follows immediately.
    if (!cell) {
        afterwards();
        return;
    }
    // The two opacities multiply. Starting from 1, halfway through the change the content is at
    // 0.65 and the cell at 0.5, which shows as about 0.33.
    if (QGraphicsWidget* content = cell->contentView()) {
        Animator::animate(content, "fade", content->opacity(), 0.3, kAnimationSeconds,
                          Animator::Curve::EaseInOut,
                          [content](const QVariant& value) { content->setOpacity(value.toReal()); });
    }
    Animator::animate(
        cell, "fade", cell->opacity(), 0.0, kAnimationSeconds, Animator::Curve::EaseInOut,
        [cell](const QVariant& value) { cell->setOpacity(value.toReal()); }, afterwards);
}

// Exchanges two positions without animation. Either cell may be missing when its position is not
// loaded; the other still gets its new tag and frame.
void QvGridView::swapObjectAtIndex(int index, int withObjectAtIndex) {
    Q_ASSERT(index >= 0 && index < m_numberTotalItems);
    Q_ASSERT(withObjectAtIndex >= 0 && withObjectAtIndex < m_numberTotalItems);
    // Both are looked up before any tag changes, otherwise the second search could find the first
    // cell.
    QvGridViewCell* first = cellForItemAtIndex(index);
    QvGridViewCell* second = cellForItemAtIndex(withObjectAtIndex);
    if (first) {
        first->setTag(withObjectAtIndex + kTagOffset);
        moveCell(first, frameForPosition(withObjectAtIndex), 0);
    }
    if (second) {
        second->setTag(index + kTagOffset);
        moveCell(second, frameForPosition(index), 0);
    }
    setSubviewsCacheAsInvalid();
    const QRectF shown(m_scrollView->contentOffset(), m_scrollView->contentSize());
    if (!second || !second->frame().intersects(shown))
        scrollToObjectAtIndex(index, false);
    else if (!first || !first->frame().intersects(shown))
        scrollToObjectAtIndex(withObjectAtIndex, false);
}

// Scrolls no further than needed to show the item. An index outside the range is pulled to its
// nearest end, where the count itself is still accepted.
void QvGridView::scrollToObjectAtIndex(int index, bool animated) {
    index = qBound(0, index, m_numberTotalItems);
    QRectF target = frameForPosition(index);
    if (m_scrollView->isPagingEnabled()) {
        // The page that holds the origin.
        const QSizeF page = m_scrollView->boundsSize();
        auto pageStart = [](qreal at, qreal length) {
            if (length <= 0)
                return qreal(0);
            // With pages 320 wide, an origin at 350 gives ceil(1.09) - 1 = 1, so the page starting
            // at 320 is shown.
            qreal k = qMax<qreal>(0, std::ceil(at / length) - 1);
            return k * length;
        };
        target = QRectF(pageStart(target.x(), page.width()), pageStart(target.y(), page.height()),
                        page.width(), page.height());
    }
    m_scrollView->scrollRectToVisible(target, animated ? kAnimationSeconds : 0);
}

// --- edit mode -------------------------------------------------------------------

void QvGridView::setEditing(bool editing) {
    // Edit mode needs a data source that can delete, and is not switched while a cell is being
    // transformed.
    if (!m_dataSource || !m_dataSource->answersDeleteItemAtIndex() || m_transformingItem ||
        editing == m_editing)
        return;
    const QList<QvGridViewCell*> cells = itemSubviews();
    for (QvGridViewCell* cell : cells)
        cell->setEditing(editing);
    // Kept for cells loaded later, which take their edit state from here in
    // newItemSubViewForPosition().
    m_editing = editing;
}

// --- gestures ----------------------------------------------------------------------

bool QvGridView::isScrolling() const {
    return m_scrollView->isDragging() || m_scrollView->isDecelerating();
}

QPointF QvGridView::inScrollArea(const GestureRecognizer* recognizer) const {
    return inScrollArea(recognizer->view(), recognizer->location());
}

// Turns a point of any widget into content coordinates. For the viewport it is enough to add the
// offset; other widgets go through global coordinates first.
QPointF QvGridView::inScrollArea(const QWidget* view, const QPointF& at) const {
    const QWidget* area = m_scrollView->viewport();
    if (!view || view == area)
        return m_scrollView->toContent(at);
    return m_scrollView->toContent(area->mapFromGlobal(view->mapToGlobal(at)));
}

// A place without a loaded cell counts as an action cell. That matters during a drag: the lifted
// cell has left the content, so the spot it came from is empty, and the sorting pan must still be
// able to begin there.
bool QvGridView::isOnActionCell(const QPointF& point) {
    const int position = m_layoutStrategy ? m_layoutStrategy->itemPositionFromLocation(point) : -1;
    QvGridViewCell* cell = cellForItemAtIndex(position);
    return !cell || cell->isAction();
}

// Asked before a gesture may start. Without a layout strategy no point can be matched to an item,
// so all of them are refused.
bool QvGridView::shouldBegin(const GestureRecognizer* recognizer) {
    if (!m_layoutStrategy)
        return false;
    if (recognizer == m_tapGesture) {
        // In edit mode taps and lifting are refused, and a finger on moving content is meant to
        // stop it.
        return !isScrolling() && !m_editing &&
               m_layoutStrategy->itemPositionFromLocation(inScrollArea(recognizer)) != -1;
    }
    if (recognizer == m_sortingLongPressGesture)
        return !isScrolling() && !m_editing && m_sortingDelegate && isOnActionCell(inScrollArea(recognizer));
    if (recognizer == m_sortingPanGesture) {
        // A drag needs a cell that the long press has already lifted; otherwise the finger is left
        // to the scrolling.
        return m_sortMovingItem && m_sortingLongPressGesture->hasRecognizedValidGesture() &&
               isOnActionCell(inScrollArea(recognizer));
    }
    if (recognizer == m_pinchGesture || recognizer == m_rotationGesture || recognizer == m_panGesture)
        return transformShouldBegin(recognizer);
    return true;
}

// Remembers the cell under the finger for comparison when the finger is lifted.
void QvGridView::tapGestureDown() {
    const int position =
        m_layoutStrategy ? m_layoutStrategy->itemPositionFromLocation(inScrollArea(m_tapGesture)) : -1;
    m_pressedCell = position == -1 ? nullptr : cellForItemAtIndex(position);
    m_pressHeld = true;
}

void QvGridView::tapGestureUpdated() {
    const int position = m_layoutStrategy->itemPositionFromLocation(inScrollArea(m_tapGesture));
    if (position == -1 || !m_actionDelegate)
        return;
    // The content may have changed while the finger was down. The tap is passed on only if the
    // position still shows the cell that was touched and that cell was not recycled or reloaded
    // meanwhile.
    if (!m_pressHeld || cellForItemAtIndex(position) != m_pressedCell)
        return;
    m_actionDelegate->didTapOnItemAtIndex(this, position);
}

void QvGridView::sortingLongPressGestureUpdated(GestureRecognizer::State state) {
    const QPointF at = inScrollArea(m_sortingLongPressGesture);
    switch (state) {
    case GestureRecognizer::State::Began:
        // A cell from the previous drag may still be gliding to its place; until it has arrived,
        // no other is lifted.
        if (!m_sortMovingItem && m_layoutStrategy->itemPositionFromLocation(at) != -1)
            sortingMoveDidStartAtPoint(at);
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
    case GestureRecognizer::State::Failed:
        // The pan is ended before the cell is dropped. A cancelled or failed press drops the cell
        // too, so it cannot be left floating.
        m_sortingPanGesture->end();
        if (m_sortMovingItem)
            sortingMoveDidStopAtPoint(at);
        break;
    default:
        break;
    }
}

// Gives the transparent view in which a dragged cell floats above the main view, free of the
// scroll area's edges. It is made on first use and made again if the main view has changed.
QGraphicsView* QvGridView::liftLayer() {
    QWidget* host = mainSuperView();
    if (m_liftLayer && m_liftLayer->parentWidget() != host)
        delete m_liftLayer;
    if (!m_liftLayer) {
        auto* layer = new QGraphicsView(host);
        auto* scene = new QGraphicsScene(layer);
        scene->setItemIndexMethod(QGraphicsScene::NoIndex);
        layer->setScene(scene);
        layer->setFrameShape(QFrame::NoFrame);
        layer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layer->setStyleSheet(QStringLiteral("background: transparent"));
        layer->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                              QPainter::TextAntialiasing);
        // Touches go through to the grid below.
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_liftLayer = layer;
    }
    // Fitted again on each use, as the main view may have been resized. A scene rectangle equal to
    // the view's makes scene and widget coordinates the same.
    m_liftLayer->setGeometry(host->rect());
    m_liftLayer->setSceneRect(QRectF(host->rect()));
    m_liftLayer->show();
    m_liftLayer->raise();
    return m_liftLayer;
}

// Moves the cell from the scroll area into the lift layer without a visible jump and leaves its
// position open as the gap the others move around.
void QvGridView::sortingMoveDidStartAtPoint(const QPointF& point) {
    const int position = m_layoutStrategy->itemPositionFromLocation(point);
    QvGridViewCell* cell = cellForItemAtIndex(position);
    if (!cell)
        return;
    m_scrollView->bringToFront(cell);
    m_sortMovingItem = cell;
    QGraphicsView* layer = liftLayer();
    QWidget* area = m_scrollView->viewport();
    // Content coordinates become viewport, global and then layer coordinates: a cell at 500 with
    // the content scrolled by 300 is 200 below the viewport's top. The frame is read while the
    // cell is still in the content.
    const QPointF topLeft =
        layer->mapFromGlobal(area->mapToGlobal(m_scrollView->fromContent(cell->frame().topLeft())));
    cell->setParentItem(nullptr);
    m_scrollView->scene()->removeItem(cell);
    layer->scene()->addItem(cell);
    moveCell(cell, QRectF(topLeft, cell->frame().size()), 0);
    // The position is saved before the tag is cleared. From now on m_sortFuturePosition, not the
    // tag, says where the cell belongs.
    m_sortFuturePosition = cell->tag() - kTagOffset;
    cell->setTag(0);
    setSubviewsCacheAsInvalid();
    // The delegate might delete the cell or withdraw itself during the call, so both are checked
    // afterwards.
    const QPointer<QvGridViewCell> guard(cell);
    if (m_sortingDelegate)
        m_sortingDelegate->didStartMovingCell(this, cell);
    if (!guard || !m_sortingDelegate)
        return;
    // The cell shakes unless the delegate answers the question and says no.
    if (!m_sortingDelegate->answersShouldAllowShakingBehavior() ||
        m_sortingDelegate->shouldAllowShakingBehaviorWhenMovingCell(this, cell, m_sortFuturePosition))
        cell->shake(true);
}

void QvGridView::sortingPanGestureUpdated() {
    switch (m_sortingPanGesture->state()) {
    case GestureRecognizer::State::Began:
        m_autoScrollActive = true;
        // Starts the chain of edge checks, which then goes on by itself until the pan is over.
        sortingAutoScrollMovementCheck();
        break;
    case GestureRecognizer::State::Changed:
        if (m_sortMovingItem) {
            const QPointF moved = m_sortingPanGesture->translation();
            // The drag is kept in the transform, while the frame stays where the cell was lifted;
            // sortingMoveDidStopAtPoint() adds the two up. The finger, not the cell's centre,
            // decides which position is meant.
            m_sortMovingItem->setTransform(QTransform::fromTranslate(moved.x(), moved.y()));
            sortingMoveDidContinueToPoint(inScrollArea(m_sortingPanGesture));
        }
        break;
    default:
        m_autoScrollActive = false;
        break;
    }
}

// Opens the gap at the position under the finger. Since m_sortFuturePosition follows along, a long
// drag is a series of small moves, each starting from the gap left by the one before.
void QvGridView::sortingMoveDidContinueToPoint(const QPointF& point) {
    if (!m_sortMovingItem)
        return;
    int target = m_layoutStrategy->itemPositionFromLocation(point);
    QvGridViewCell* there = cellForItemAtIndex(target);
    // Places without a loaded cell and cells that are not action cells are no targets; the gap
    // stays where it was.
    if (!there || !there->isAction())
        target = -1;
    if (target == -1 || target == m_sortFuturePosition || target >= m_numberTotalItems)
        return;
    QvGridViewCell* found = nullptr;
    const QList<QvGridViewCell*> cells = itemSubviews();
    for (QvGridViewCell* cell : cells) {
        if (cell != m_sortMovingItem && cell->tag() == target + kTagOffset) {
            found = cell;
            break;
        }
    }
    if (found) {
        const int from = m_sortFuturePosition;
        // Other styles than 0 exchange two cells: dragging from 2 to 5 sends the cell at 5 to 2,
        // while 3 and 4 stay.
        if (m_style != 0) {
            found->setTag(from + kTagOffset);
            moveCell(found, frameForPosition(from), kAnimationSeconds);
            if (m_sortingDelegate)
                m_sortingDelegate->exchangeItemAtIndex(this, from, target);
            if (m_dataSource && m_sortMovingItem) {
                // The labels are asked for again after the exchange, since the answer depends on
                // the position. The dragged cell is set by itself because a search by index does
                // not find it.
                m_sortMovingItem->setShowLabelString(m_dataSource->showLabelForItemAtIndex(this, target));
                const int loaded = int(itemSubviews().size());
                for (int j = 0; j < loaded; ++j) {
                    if (QvGridViewCell* cell = cellForItemAtIndex(j))
                        cell->setShowLabelString(m_dataSource->showLabelForItemAtIndex(this, j));
                }
            }
        } else {
            const int low = qMin(from, target) + kTagOffset;
            const int high = qMax(from, target) + kTagOffset;
            // Style 0 moves the cells in between by one. From 2 to 5 the shift is -1, so 3, 4 and
            // 5 become 2, 3 and 4 and the gap is at 5; from 5 to 2 the shift is +1 and 2, 3 and 4
            // move up.
            const int shift = from < target ? -1 : 1;
            for (QvGridViewCell* cell : cells) {
                if (cell == m_sortMovingItem || cell->tag() < low || cell->tag() > high)
                    continue;
                cell->setTag(cell->tag() + shift);
                m_scrollView->sendToBack(cell);
            }
            setSubviewsCacheAsInvalid();
            if (m_sortingDelegate)
                m_sortingDelegate->moveItemAtIndex(this, from, target);
            relayoutItemsAnimated(true);
        }
    }
    // The position just vacated is the new gap, and the cell lands there if it is dropped now.
    m_sortFuturePosition = target;
    setSubviewsCacheAsInvalid();
}

// Scrolls by half an item while the dragging finger is near an edge, then checks again. The chain
// ends when the cell has been dropped or the pan is over.
void QvGridView::sortingAutoScrollMovementCheck() {
    // A check still waiting is cancelled, so that two chains cannot run side by side.
    platform::Scheduler::cancel(m_edgeCheck);
    m_edgeCheck = 0;
    if (!m_sortMovingItem || !m_autoScrollActive)
        return;
    const QPointF inArea = inScrollArea(m_sortingPanGesture);
    const QPointF inGrid = m_scrollView->viewport()->mapTo(this, m_sortingPanGesture->location());
    // The zone is one item height deep on all four sides. With items 80 high in a grid 600 high, a
    // finger at 530 reaches 610 and scrolls down by 40; one at 70 gives -10 and scrolls up by 40.
    // The limits keep the offset inside the content.
    const qreal zone = m_itemSize.height();
    const QPointF current = m_scrollView->contentOffset();
    QPointF target = current;
    if (inGrid.x() + zone > width())
        target.setX(qMin(target.x() + m_itemSize.width() / 2, m_maxPossibleContentOffset.x()));
    else if (inGrid.x() - zone <= 0)
        target.setX(qMax(target.x() - m_itemSize.width() / 2, m_minPossibleContentOffset.x()));
    if (inGrid.y() + zone > height())
        target.setY(qMin(target.y() + m_itemSize.height() / 2, m_maxPossibleContentOffset.y()));
    else if (inGrid.y() - zone <= 0)
        target.setY(qMax(target.y() - m_itemSize.height() / 2, m_minPossibleContentOffset.y()));
    // Away from the edges, or with the content at its end, there is nothing to scroll. A resting
    // finger sends no events, so a timer keeps looking.
    if (target == current) {
        m_edgeCheck = platform::Scheduler::callAfter(this, kEdgeRecheckSeconds, [this] {
            m_edgeCheck = 0;
            sortingAutoScrollMovementCheck();
        });
        return;
    }
    const QPointer<QvGridView> grid(this);
    m_scrollView->setContentOffsetAnimated(target, kAnimationSeconds, [grid, target, inArea] {
        if (!grid)
            return;
        grid->m_scrollView->setContentOffset(target);
        if (grid->m_autoScrollActive)
            grid->sortingMoveDidContinueToPoint(inArea);
        // Checked on the next turn: under instant animations a finger resting
        // in the zone would otherwise run every step inside this one.
        grid->m_edgeCheck = platform::Scheduler::callAfter(grid, 0, [grid] {
            grid->m_edgeCheck = 0;
            grid->sortingAutoScrollMovementCheck();
        });
    });
}

// Hands the cell back to the scroll area where it is on screen and lets it glide into the gap. The
// point is not needed, as the last move has already settled the position.
void QvGridView::sortingMoveDidStopAtPoint(const QPointF&) {
    QvGridViewCell* cell = m_sortMovingItem;
    if (!cell)
        return;
    cell->shake(false);
    // The cell gets its position back before it rejoins the content, so that loading finds the
    // place taken and fetches no second cell for it.
    cell->setTag(m_sortFuturePosition + kTagOffset);
    // Back into the scroll area where it is on screen now.
    QRectF onScreen = cell->frame().translated(cell->transform().dx(), cell->transform().dy());
    if (m_liftLayer) {
        // Layer coordinates go back through global ones to the viewport, and the offset is added.
        // A cell lifted at 200 and dragged by 50 is at 250; with grid and layer aligned and the
        // content scrolled by 300, that is 550 in the content.
        const QPointF inArea =
            m_scrollView->viewport()->mapFromGlobal(m_liftLayer->mapToGlobal(onScreen.topLeft()));
        onScreen.moveTopLeft(m_scrollView->toContent(inArea));
    }
    // Reset after it has been read; left in place, it would shift the cell a second time.
    cell->setTransform(QTransform());
    addToScrollArea(cell);
    moveCell(cell, onScreen, 0);
    // A transformed cell may float there too.
    if (m_liftLayer && m_liftLayer->scene()->items().isEmpty())
        m_liftLayer->hide();
    const QPointer<QvGridView> grid(this);
    const QPointer<QvGridViewCell> settled(cell);
    // The cell counts as moving until it has arrived. Until then relayouts leave it alone and no
    // other cell can be lifted.
    moveCell(cell, frameForPosition(m_sortFuturePosition), kAnimationSeconds, [grid, settled] {
        if (!grid)
            return;
        if (settled && grid->m_sortingDelegate)
            grid->m_sortingDelegate->didEndMovingCell(grid, settled);
        // The delegate may have destroyed the grid in the call above.
        if (!grid)
            return;
        grid->m_sortMovingItem = nullptr;
        grid->m_sortFuturePosition = -1;
        grid->setSubviewsCacheAsInvalid();
    });
}
