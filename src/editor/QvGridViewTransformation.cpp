// The grid's two-finger transformation of a cell and its full-size view.
#include "editor/QvGridView.h"

#include "editor/QvGridScrollArea.h"
#include "editor/QvGridViewCell.h"
#include "editor/QvGridViewCellLabel.h"
#include "editor/QvGridViewTransformationDelegate.h"
#include "platform/Animator.h"
#include "platform/PanRecognizer.h"
#include "platform/PinchRecognizer.h"
#include "platform/RotationRecognizer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <cmath>

using platform::Animator;
using platform::GestureRecognizer;

namespace {

// Limits for the content's scale, where 1 is its size at rest.
constexpr qreal kSmallestScale = 0.5;
constexpr qreal kLargestScale = 3;

QColor darkGrey(qreal alpha) {
    return QColor::fromRgbF(1 / 3.0f, 1 / 3.0f, 1 / 3.0f, float(alpha));
}

// The length of the transformed x unit vector, which a rotation leaves alone: scale 2 turned by 30
// degrees has m11 1.73 and m12 1, and still gives 2.
qreal scaleOf(const QTransform& t) {
    return std::hypot(t.m11(), t.m12());
}

// Mixes the matrix entries one by one, not the angle. On the way back from a quarter turn the
// halfway entries are 0.5, so the content is also scaled by about 0.71 there.
QTransform between(const QTransform& from, const QTransform& to, qreal t) {
    auto mix = [t](qreal a, qreal b) {
        return a + (b - a) * t;
    };
    return QTransform(mix(from.m11(), to.m11()), mix(from.m12(), to.m12()), mix(from.m21(), to.m21()),
                      mix(from.m22(), to.m22()), mix(from.dx(), to.dx()), mix(from.dy(), to.dy()));
}

QRectF between(const QRectF& from, const QRectF& to, qreal t) {
    return {from.topLeft() + (to.topLeft() - from.topLeft()) * t,
            from.size() + (to.size() - from.size()) * t};
}

bool isEnd(GestureRecognizer::State state) {
    return state == GestureRecognizer::State::Ended || state == GestureRecognizer::State::Cancelled ||
           state == GestureRecognizer::State::Failed;
}

} // namespace

// Goes through global coordinates, since the scroll area and mainSuperView are different widgets.
// Only the corner is mapped; the size is kept as it is.
QRectF QvGridView::scrollAreaToMainSuperView(const QRectF& rect) const {
    const QWidget* area = m_scrollView->viewport();
    const QPointF topLeft =
        mainSuperView()->mapFromGlobal(area->mapToGlobal(m_scrollView->fromContent(rect.topLeft())));
    return {topLeft, rect.size()};
}

// The first gesture needs two fingers on the same item. Once a cell is being transformed, the
// other gestures may join without that test, as the cell has left its slot by then.
bool QvGridView::transformShouldBegin(const GestureRecognizer* recognizer) {
    if (!m_enableFullSize || !m_transformDelegate || !m_layoutStrategy)
        return false;
    if (!isOnActionCell(inScrollArea(recognizer)) || recognizer->touches().size() != 2 || m_editing)
        return false;
    if (m_transformingItem)
        return true;
    const QList<QPointF>& touches = recognizer->touches();
    const int first =
        m_layoutStrategy->itemPositionFromLocation(inScrollArea(recognizer->view(), touches.at(0)));
    const int second =
        m_layoutStrategy->itemPositionFromLocation(inScrollArea(recognizer->view(), touches.at(1)));
    // Two fingers that both miss give equal positions too, hence the test for -1.
    return first != -1 && first == second;
}

// Pan, pinch and rotation end one by one. Each end cancels the waiting call and starts the delay
// again, so the finish runs once, after the last of them.
void QvGridView::scheduleTransformingFinish() {
    platform::Scheduler::cancel(m_transformFinish);
    m_transformFinish = platform::Scheduler::callAfter(this, kFinishDelaySeconds, [this] {
        m_transformFinish = 0;
        transformingGestureDidFinish();
    });
}

void QvGridView::panGestureUpdated() {
    const GestureRecognizer::State state = m_panGesture->state();
    if (state == GestureRecognizer::State::Began) {
        transformingGestureDidBeginWithGesture(m_panGesture);
        // The two fingers move the content, so the area must not scroll along until the pan ends.
        m_scrollView->setScrollEnabled(false);
    } else if (state == GestureRecognizer::State::Changed) {
        // With one finger lifted the pan is ended, so that the remaining finger does not drag the
        // content on.
        if (m_panGesture->touches().size() != 2) {
            m_panGesture->end();
            return;
        }
        if (QGraphicsWidget* content = m_transformingItem ? m_transformingItem->contentView() : nullptr)
            content->moveBy(m_panGesture->translation().x(), m_panGesture->translation().y());
        // The translation starts again from zero after each step, so moveBy() gets only the new
        // movement.
        m_panGesture->resetTranslation();
    } else if (isEnd(state)) {
        scheduleTransformingFinish();
        m_scrollView->setScrollEnabled(true);
    }
}

void QvGridView::pinchGestureUpdated() {
    const GestureRecognizer::State state = m_pinchGesture->state();
    if (state == GestureRecognizer::State::Began) {
        transformingGestureDidBeginWithGesture(m_pinchGesture);
        scalingStep();
    } else if (state == GestureRecognizer::State::Changed) {
        scalingStep();
    } else if (isEnd(state)) {
        scheduleTransformingFinish();
    }
}

void QvGridView::rotationGestureUpdated() {
    const GestureRecognizer::State state = m_rotationGesture->state();
    if (state == GestureRecognizer::State::Began) {
        transformingGestureDidBeginWithGesture(m_rotationGesture);
    } else if (state == GestureRecognizer::State::Changed) {
        if (QGraphicsWidget* content = m_transformingItem ? m_transformingItem->contentView() : nullptr) {
            QTransform turned = QvGridViewCell::centredTransform(content);
            // The recognizer reports the whole turn since it began; only the part since the last
            // step is added.
            turned.rotateRadians(m_rotationGesture->rotation() - m_lastRotation);
            QvGridViewCell::setCentredTransform(content, turned);
        }
        m_lastRotation = m_rotationGesture->rotation();
    } else if (isEnd(state)) {
        scheduleTransformingFinish();
    }
}

// Applies one pinch step to the content, then shows the full-size view and darkens the cell
// according to the scale reached.
void QvGridView::scalingStep() {
    QvGridViewCell* cell = m_transformingItem;
    QGraphicsWidget* content = cell ? cell->contentView() : nullptr;
    if (!content)
        return;
    QTransform transform = QvGridViewCell::centredTransform(content);
    const qreal current = scaleOf(transform);
    if (current <= 0)
        return;
    // The change of the pinch scale becomes a factor: from 1.2 to 1.3 gives 1.1, which takes
    // content at scale 1.2 to 1.32. The two lines below cut the factor so that the content stays
    // between the limits; at 2.5 it can be at most 1.2.
    qreal factor = 1 - (m_lastScale - m_pinchGesture->scale());
    factor = qMin(factor, kLargestScale / current);
    factor = qMax(factor, kSmallestScale / current);
    // A step dropped here leaves m_lastScale alone, so the next one is measured from the same
    // scale.
    if (factor < kSmallestScale || factor > kLargestScale)
        return;
    transform.scale(factor, factor);
    QvGridViewCell::setCentredTransform(content, transform);
    m_lastScale = m_pinchGesture->scale();
    // Uses the scale from before this step plus the factor. At rest that is 1 + 1, giving alpha 0;
    // a scale of 1.2 with factor 1.1 gives 0.3, and from a sum of 3 on the view is fully shown.
    const qreal sum = current + factor;
    const qreal alpha = qBound<qreal>(0, sum - 2, 1);
    if (sum >= 1.5 && m_showFullSizeViewWithAlpha)
        cell->stepToFullsizeWithAlpha(alpha);
    cell->setBackgroundColor(darkGrey(qMin(alpha, kFullSizeBackgroundAlpha)));
}

// Takes up an opened view again, joins a transformation already under way, or lifts the touched
// cell out of the scroll area into the layer. Whichever recognizer begins first does the lifting;
// the others then find m_transformingItem set.
void QvGridView::transformingGestureDidBeginWithGesture(GestureRecognizer* recognizer) {
    if (m_inFullSizeMode) {
        // The opened view is taken up again, from where a pinch opens it.
        QvGridViewCell* cell = m_transformingItem;
        if (auto* pinch = qobject_cast<platform::PinchRecognizer*>(recognizer)) {
            pinch->setScale(kRegripScale);
            // The scale steps go on from the same scale, so the content does
            // not jump as the fingers start to move.
            m_lastScale = kRegripScale;
        }
        // transformingGestureDidFinish() does nothing while this is set, so it must be cleared for
        // the new gesture to open or close the cell.
        m_inFullSizeMode = false;
        if (!cell)
            return;
        QGraphicsWidget* fullSizeView = cell->fullSizeView();
        // The content takes over at the middle of the opened view, so the centre is read before
        // the switch starts to change that view's geometry.
        const QPointF centre = fullSizeView ? fullSizeView->geometry().center() : cell->rect().center();
        cell->switchToFullSizeMode(false);
        if (QGraphicsWidget* content = cell->contentView()) {
            const QSizeF size = content->size();
            content->setGeometry(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
            QvGridViewCell::setCentredTransform(content, QTransform::fromScale(kRegripScale, kRegripScale));
        }
        return;
    }
    if (m_transformingItem)
        return;
    const QPointF first =
        inScrollArea(recognizer->view(), recognizer->touches().value(0, recognizer->location()));
    const int position = m_layoutStrategy ? m_layoutStrategy->itemPositionFromLocation(first) : -1;
    QvGridViewCell* cell = cellForItemAtIndex(position);
    if (!cell)
        return;
    m_transformingItem = cell;
    // Worked out while the cell is still in the scroll area, as its frame means something else in
    // the layer's scene.
    const QRectF onScreen = scrollAreaToMainSuperView(cell->frame());
    QGraphicsView* layer = liftLayer();
    cell->setParentItem(nullptr);
    if (cell->scene())
        cell->scene()->removeItem(cell);
    layer->scene()->addItem(cell);
    setSubviewsCacheAsInvalid();
    // The cell grows to the whole layer while its content is put back where it was on the screen,
    // so the picture does not jump.
    moveCell(cell, QRectF(layer->rect()), 0);
    QvGridViewCell::setResizingMask(cell, QvGridViewCell::FlexibleWidth | QvGridViewCell::FlexibleHeight);
    if (QGraphicsWidget* content = cell->contentView())
        content->setGeometry(onScreen);
    // The label belongs under the slot; over the whole screen it would stand in a corner.
    cell->showLabel()->setVisible(false);
    cell->setZValue(cell->zValue() + 1);
    const QPointer<QvGridView> grid(this);
    const QPointer<QvGridViewCell> guarded(cell);
    QvGridViewTransformationDelegate* delegate = m_transformDelegate;
    // The delegate may destroy the grid or the cell during any of these calls, so both are tested
    // again before the next use.
    cell->setFullSize(delegate ? delegate->sizeInFullSizeForCell(this, cell, position) : QSizeF());
    if (!grid || !guarded)
        return;
    // Set after the cell has its new size, because a view that is not replacing another takes the
    // cell's rectangle at this point.
    cell->setFullSizeView(delegate ? delegate->fullSizeViewForCell(this, cell, position) : nullptr);
    if (grid && guarded && delegate)
        delegate->didStartTransformingCell(this, cell);
}

// Decides by the last pinch scale used, not by the content's own scale. An opened cell stays as it
// is.
void QvGridView::transformingGestureDidFinish() {
    if (!m_transformingItem || m_inFullSizeMode)
        return;
    if (m_lastScale > kOpenScale)
        openFullSize();
    else
        closeTransformation();
}

// Passes from the content to the full-size view. The angle the content was turned by is given to
// the view, which then turns upright while it fades in.
void QvGridView::openFullSize() {
    QvGridViewCell* cell = m_transformingItem;
    m_lastRotation = 0;
    m_lastScale = 1;
    cell->setZValue(cell->zValue() + 1);
    QGraphicsWidget* content = cell->contentView();
    const QTransform transform = QvGridViewCell::centredTransform(content);
    // The scale cancels out in the quotient, so this is the angle alone. It has to be read before
    // the next line resets the transform.
    const qreal angle = std::atan2(transform.m12(), transform.m11());
    QvGridViewCell::setCentredTransform(content, QTransform());
    // Gives the view its full size first; the rotation set below takes its pivot from that size.
    cell->switchToFullSizeMode(true);
    cell->setBackgroundColor(darkGrey(kFullSizeBackgroundAlpha));
    if (QGraphicsWidget* view = cell->fullSizeView()) {
        QvGridViewCell::setCentredTransform(view, QTransform().rotateRadians(angle));
        const QPointer<QGraphicsWidget> guarded(view);
        Animator::animate(view, "turnBack", angle, 0.0, kAnimationSeconds, Animator::Curve::EaseInOut,
                          [guarded](const QVariant& value) {
                              if (guarded)
                                  QvGridViewCell::setCentredTransform(
                                      guarded, QTransform().rotateRadians(value.toReal()));
                          });
    }
    // Set before the delegate is told, so that a finish arriving from then on leaves the cell
    // open.
    m_inFullSizeMode = true;
    const QPointer<QvGridView> grid(this);
    if (m_transformDelegate)
        m_transformDelegate->didEnterFullSizeForCell(this, cell);
    // The opened view lies in the layer, so further touches have to be picked up there. The grid
    // is tested because the delegate may have destroyed it.
    if (grid)
        moveTransformRecognizersTo(liftLayer());
}

// Flies the content back to its slot while the cell still lies in the layer, and returns the cell
// to the scroll area only when the animation is done.
void QvGridView::closeTransformation() {
    QvGridViewCell* cell = m_transformingItem;
    m_lastRotation = 0;
    m_lastScale = 1;
    // Released at the start, so a new gesture can lift another cell while this one is on its way
    // back.
    m_transformingItem = nullptr;
    const int position = cell->tag() - kTagOffset;
    // In mainSuperView's coordinates, as the flight takes place in the layer and not in the scroll
    // area.
    const QRectF target = scrollAreaToMainSuperView(frameForPosition(position));
    cell->switchToFullSizeMode(false);
    QvGridViewCell::setResizingMask(cell, 0);

    QGraphicsWidget* content = cell->contentView();
    const QPointer<QGraphicsWidget> guardedContent(content);
    const QPointer<QvGridViewCell> guardedCell(cell);
    const QTransform fromTransform = QvGridViewCell::centredTransform(content);
    const QRectF fromFrame = content ? content->geometry() : QRectF();
    const QColor fromBackground = cell->backgroundColor();
    const QPointer<QvGridView> grid(this);
    // Runs at the end of the flight and undoes the lifting: the cell gets its parent and slot
    // back, the content fills it, the full-size view goes and the label shows again.
    auto settled = [grid, guardedCell, position] {
        if (!grid || !guardedCell)
            return;
        QvGridViewCell* cell = guardedCell;
        grid->addToScrollArea(cell);
        grid->moveCell(cell, grid->frameForPosition(position), 0);
        if (QGraphicsWidget* content = cell->contentView()) {
            // The transform is reset before the content gets its resting geometry, so no scale or
            // turn from the gesture is left over.
            QvGridViewCell::setCentredTransform(content, QTransform());
            content->setGeometry(cell->rect());
        }
        cell->setFullSizeView(nullptr);
        cell->showLabel()->setVisible(true);
        // Another cell may still be flying back in the layer, so it is hidden only once it is
        // empty.
        if (grid->m_liftLayer && grid->m_liftLayer->scene()->items().isEmpty())
            grid->m_liftLayer->hide();
        if (grid->m_transformDelegate)
            grid->m_transformDelegate->didEndTransformingCell(grid, cell);
        // Tested once more, since the delegate call above may have destroyed the grid.
        if (grid)
            grid->moveTransformRecognizersTo(grid);
    };
    Animator::animate(
        cell, "transformBack", 0.0, 1.0, kAnimationSeconds, Animator::Curve::EaseInOut,
        [guardedCell, guardedContent, fromTransform, fromFrame, fromBackground,
         target](const QVariant& value) {
            const qreal t = value.toReal();
            if (guardedContent) {
                // The geometry goes first, because the transform is centred on the size the
                // content has at that moment.
                guardedContent->setGeometry(between(fromFrame, target, t));
                QvGridViewCell::setCentredTransform(guardedContent, between(fromTransform, QTransform(), t));
            }
            if (guardedCell) {
                QColor background = fromBackground;
                // The dark background fades with the flight: an alpha of 0.8 is 0.4 halfway and 0
                // at the end.
                background.setAlphaF(float(fromBackground.alphaF() * (1 - t)));
                guardedCell->setBackgroundColor(background);
            }
        },
        settled);
}

// All three recognizers move together, so that one pair of fingers can drive them at the same
// time.
void QvGridView::moveTransformRecognizersTo(QWidget* view) {
    m_pinchGesture->setView(view);
    m_rotationGesture->setView(view);
    m_panGesture->setView(view);
    // The layer over mainSuperView takes touches only while it shows an opened view.
    if (m_liftLayer)
        m_liftLayer->setAttribute(Qt::WA_TransparentForMouseEvents, view != m_liftLayer);
}
