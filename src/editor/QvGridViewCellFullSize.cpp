// The full-size mode of a grid cell.
#include "editor/QvGridViewCell.h"

#include "editor/QvGridViewCellButton.h"
#include "platform/Animator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsSceneResizeEvent>
#include <QPainter>

using platform::Animator;

namespace {
// Where a view keeps its resizing mask.
constexpr int kResizingMaskKey = 0x5173;

// The number is registered once when the program starts, so event() can tell this cell's layout
// request from Qt's own events.
const QEvent::Type kLayoutRequest = QEvent::Type(QEvent::registerEventType());

QRectF centredAt(const QPointF& centre, const QSizeF& size) {
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}
} // namespace

// No view and a view whose mask was never set both read as 0, which means that no side is
// flexible.
uint QvGridViewCell::resizingMask(const QGraphicsItem* view) {
    return view ? view->data(kResizingMaskKey).toUInt() : 0;
}

void QvGridViewCell::setResizingMask(QGraphicsItem* view, uint mask) {
    if (view)
        view->setData(kResizingMaskKey, mask);
}

// Undoes the shift that setCentredTransform() builds in and gives back the plain transform about
// the middle. Both take the middle from the present bounding rectangle, so a view resized in
// between reads back with a stray translation unless its transform was the identity.
QTransform QvGridViewCell::centredTransform(const QGraphicsItem* view) {
    if (!view)
        return {};
    const QPointF c = view->boundingRect().center();
    return QTransform::fromTranslate(c.x(), c.y()) * view->transform() *
           QTransform::fromTranslate(-c.x(), -c.y());
}

// Qt applies the left factor first: the middle goes to the origin, the transform acts, and the
// middle goes back. Doubling a 100 by 100 view this way sends its corner (0, 0) to (-50, -50),
// while (50, 50) stays put.
void QvGridViewCell::setCentredTransform(QGraphicsItem* view, const QTransform& transform) {
    if (!view)
        return;
    const QPointF c = view->boundingRect().center();
    view->setTransform(QTransform::fromTranslate(-c.x(), -c.y()) * transform *
                       QTransform::fromTranslate(c.x(), c.y()));
}

void QvGridViewCell::setBackgroundColor(const QColor& colour) {
    m_backgroundColor = colour;
    update();
}

void QvGridViewCell::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_backgroundColor.alpha() > 0)
        painter->fillRect(rect(), m_backgroundColor);
}

void QvGridViewCell::setFullSize(const QSizeF& size) {
    m_fullSize = size;
    setNeedsLayout();
}

// Puts in a new view, or takes the present one out when given null. Passing the view already held
// changes nothing, so its opacity and geometry survive.
void QvGridViewCell::setFullSizeView(QGraphicsWidget* view) {
    QGraphicsWidget* old = m_fullSizeView;
    if (view == old)
        return;
    if (view) {
        // A replacement made while the cell is open takes over the old view's place and opacity;
        // otherwise the new view covers the cell unseen.
        if (m_inFullSizeMode && old) {
            view->setGeometry(old->geometry());
            view->setOpacity(old->opacity());
        } else {
            view->setGeometry(rect());
            view->setOpacity(0);
        }
        // The view's own mask is kept for the open state, with both sizes made flexible. Until the
        // next switch it carries the old view's mask, or 0 if there was none.
        m_defaultFullsizeViewResizingMask = resizingMask(view) | FlexibleWidth | FlexibleHeight;
        setResizingMask(view, resizingMask(old));
    }
    if (old) {
        // Gone later: a handler of its own may be running.
        old->hide();
        old->deleteLater();
    }
    m_fullSizeView = view;
    if (!view)
        return;
    view->setParentItem(this);
    view->setZValue(0);
    // Over the content and the label, under the delete button.
    m_deleteButton->setZValue(1);
}

// Opening places the view at its full size at once and fades it in over the hidden content.
// Closing hides the view and fades the content in from 0.6 while the view's frame returns to the
// cell's bounds. Either way a layout is requested at the end.
void QvGridViewCell::switchToFullSizeMode(bool fullSize) {
    QGraphicsWidget* view = m_fullSizeView;
    // The animation may end after the cell is gone, so its callback holds a guarded pointer.
    const QPointer<QvGridViewCell> cell(this);
    auto relayout = [cell] {
        if (cell)
            cell->setNeedsLayout();
    };
    if (fullSize) {
        QRectF target;
        if (view) {
            setResizingMask(view, m_defaultFullsizeViewResizingMask);
            target = centredAt(view->geometry().center(), m_fullSize);
            view->setGeometry(target);
        }
        m_inFullSizeMode = true;
        // Read before the content is hidden, because the view's fade starts no lower than this.
        const qreal contentAlpha = m_contentView ? m_contentView->opacity() : 0;
        if (m_contentView)
            m_contentView->setOpacity(0);
        if (!view) {
            relayout();
            return;
        }
        // With the view at 0.3 and the content at 0.6 the fade starts at 0.6 and stands at 0.8
        // halfway, so there is no dip in between.
        view->setOpacity(qMax(view->opacity(), contentAlpha));
        const QPointer<QGraphicsWidget> guarded(view);
        const qreal from = view->opacity();
        Animator::animate(
            view, "fullSizeMode", 0.0, 1.0, kFullSizeSeconds, Animator::Curve::EaseInOut,
            [guarded, from, target](const QVariant& value) {
                if (!guarded)
                    return;
                guarded->setOpacity(from + (1 - from) * value.toReal());
                guarded->setGeometry(target);
            },
            relayout);
        return;
    }
    if (view)
        setResizingMask(view, FlexibleWidth | FlexibleHeight);
    // layoutSubviews() chooses the view's geometry by this flag, so it has to change before the
    // closing layout runs.
    m_inFullSizeMode = false;
    if (view)
        view->setOpacity(0);
    QGraphicsWidget* content = m_contentView;
    if (content)
        content->setOpacity(0.6);
    const QPointer<QGraphicsWidget> guardedView(view);
    const QPointer<QGraphicsWidget> guardedContent(content);
    const QRectF fromFrame = view ? view->geometry() : QRectF();
    const QRectF bounds = rect();
    Animator::animate(
        this, "fullSizeMode", 0.0, 1.0, kFullSizeSeconds, Animator::Curve::EaseInOut,
        [guardedView, guardedContent, fromFrame, bounds](const QVariant& value) {
            const qreal t = value.toReal();
            if (guardedContent)
                guardedContent->setOpacity(0.6 + 0.4 * t);
            if (guardedView) {
                guardedView->setGeometry(
                    QRectF(fromFrame.topLeft() + (bounds.topLeft() - fromFrame.topLeft()) * t,
                           fromFrame.size() + (bounds.size() - fromFrame.size()) * t));
            }
        },
        relayout);
}

void QvGridViewCell::resizeEvent(QGraphicsSceneResizeEvent* event) {
    QGraphicsWidget::resizeEvent(event);
    // The full-size view follows the cell as far as its mask lets it.
    if (m_fullSizeView && event->oldSize().isValid()) {
        const uint mask = resizingMask(m_fullSizeView);
        QSizeF size = m_fullSizeView->size();
        // Only the change in size is passed on: a cell going from 100 to 140 wide makes a view of
        // flexible width 40 wider, whatever width it had.
        const QSizeF delta = event->newSize() - event->oldSize();
        if (mask & FlexibleWidth)
            size.rwidth() += delta.width();
        if (mask & FlexibleHeight)
            size.rheight() += delta.height();
        // A cell that shrinks by more than the view's size leaves the view at 0, not at a negative
        // size.
        m_fullSizeView->resize(size.expandedTo(QSizeF(0, 0)));
        setNeedsLayout();
    }
}

// Requests made before the layout has run share one posted event.
void QvGridViewCell::setNeedsLayout() {
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QCoreApplication::postEvent(this, new QEvent(kLayoutRequest));
}

bool QvGridViewCell::event(QEvent* event) {
    // layoutIfNeeded() may have done the work before the posted event arrives; the event then goes
    // to the base class and no second layout is made.
    if (event->type() == kLayoutRequest && m_layoutPending) {
        layoutSubviews();
        return true;
    }
    return QGraphicsWidget::event(event);
}

void QvGridViewCell::layoutIfNeeded() {
    if (m_layoutPending)
        layoutSubviews();
}

void QvGridViewCell::layoutSubviews() {
    // Cleared first, so that a request made while the view is being placed posts a new event.
    m_layoutPending = false;
    if (!m_fullSizeView)
        return;
    if (!m_inFullSizeMode) {
        m_fullSizeView->setGeometry(rect());
        return;
    }
    const QRectF bounds = rect();
    // A 200 by 200 view in a 300 by 400 cell starts at (50, 100); one larger than the cell gets a
    // negative origin and sticks out evenly on both sides.
    m_fullSizeView->setGeometry(QRectF(
        QPointF((bounds.width() - m_fullSize.width()) * 0.5, (bounds.height() - m_fullSize.height()) * 0.5),
        m_fullSize));
}
