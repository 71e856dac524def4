/*
 * Builds the cell's button and label as child items and keeps their state in step with the cell's
 * modes. Two independent switches govern the delete button: setIsAction shows or hides it, while
 * setEditing fades its opacity, so it can be seen only on an action cell in edit mode. A completed
 * press on it reaches actionDelete, which runs the stored block. The grid ends a round of use with
 * prepareForReuse, which drops that block and the full-size view but keeps the content view and
 * label string.
 */
#include "editor/QvGridViewCell.h"

#include "editor/QvGridViewCellButton.h"
#include "editor/QvGridViewCellLabel.h"
#include "platform/Animator.h"
#include "platform/Fonts.h"
#include "platform/Shake.h"

namespace {
constexpr qreal deleteButtonSide = 45;
constexpr qreal labelHeight = 30;
} // namespace

QvGridViewCell::QvGridViewCell(const QRectF& frame, QGraphicsItem* parent) : QGraphicsWidget(parent) {
    setGeometry(frame);
    m_deleteButton = new QvGridViewCellButton(this);
    m_deleteButton->setTitleColor(Qt::black);
    // Sets the 45 by 45 size that setDeleteButtonOffset then keeps: each of the two calls changes
    // one half of the frame and preserves the other.
    setDeleteButtonIcon({});
    setDeleteButtonOffset({-10, -10});
    m_deleteButton->setOpacity(0);
    // Replaces the light grey that the setDeleteButtonIcon call above has just set.
    m_deleteButton->setBackgroundColor(Qt::red);
    m_deleteButton->setVisible(false);
    connect(m_deleteButton, &QvGridViewCellButton::releasedInside, this, &QvGridViewCell::actionDelete);

    m_showLabel = new QvGridViewCellLabel(this);
    setShowLabelOffset({25, 25});
    setShowLabelString(QStringLiteral("edrfdd"));
    m_showLabel->setFont(platform::Fonts::named(QStringLiteral("Futura"), 19));
    m_showLabel->setTextColor(Qt::white);
}

void QvGridViewCell::setContentView(QGraphicsWidget* view) {
    // Stops the wobble while m_contentView is still the old view, and clears the flag so that a
    // later shake(true) starts on the new one.
    shake(false);
    QPointer<QGraphicsWidget> old = m_contentView;
    m_contentView = view;
    if (old && old != view) {
        if (view)
            view->setGeometry(old->geometry());
        // Hidden now and gone later (a handler of its own may be running);
        // should the cell go first, it takes the old view along.
        old->hide();
        old->deleteLater();
    }
    if (!view)
        return;
    view->setParentItem(this);
    // Stacked under the button and the label.
    view->setZValue(-1);
}

void QvGridViewCell::setIsAction(bool action) {
    m_isAction = action;
    m_deleteButton->setVisible(action);
}

void QvGridViewCell::setEditing(bool editing) {
    m_editing = editing;
    platform::Animator::animate(
        m_deleteButton, "fade", m_deleteButton->opacity(), editing ? 1.0 : 0.0, kEditFadeSeconds,
        platform::Animator::Curve::EaseInOut,
        [button = m_deleteButton](const QVariant& value) { button->setOpacity(value.toReal()); });
    // With no accepted buttons, presses in edit mode pass through the content to the items beneath
    // it.
    if (m_contentView)
        m_contentView->setAcceptedMouseButtons(editing ? Qt::NoButton : Qt::LeftButton);
    if (m_isAction)
        platform::Shake::setShaking(this, editing);
}

void QvGridViewCell::shake(bool on) {
    // The flag makes repeated calls harmless. This wobbles the content view alone, whereas
    // setEditing wobbles the whole cell.
    if (on == m_inShakingMode)
        return;
    platform::Shake::setShaking(m_contentView, on);
    m_inShakingMode = on;
}

void QvGridViewCell::setDeleteButtonIcon(const QPixmap& icon) {
    m_deleteButton->setIcon(icon);
    const QPointF origin = m_deleteButton->pos();
    if (!icon.isNull()) {
        // The size is in logical units: a 90 pixel icon with a device pixel ratio of 2 gives a 45
        // unit button.
        m_deleteButton->setFrame({origin, icon.deviceIndependentSize()});
        m_deleteButton->setTitle({});
        m_deleteButton->setBackgroundColor(Qt::transparent);
    } else {
        m_deleteButton->setFrame({origin, QSizeF(deleteButtonSide, deleteButtonSide)});
        m_deleteButton->setTitle(QStringLiteral("X"));
        m_deleteButton->setBackgroundColor(Qt::lightGray);
    }
}

QPixmap QvGridViewCell::deleteButtonIcon() const {
    return m_deleteButton->icon();
}

void QvGridViewCell::setDeleteButtonOffset(const QPointF& offset) {
    m_deleteButton->setFrame({offset, m_deleteButton->frame().size()});
}

QPointF QvGridViewCell::deleteButtonOffset() const {
    return m_deleteButton->pos();
}

void QvGridViewCell::actionDelete() {
    if (m_deleteBlock) {
        // The block may replace itself (the cell going to the reuse set).
        const DeleteBlock block = m_deleteBlock;
        block(this);
    }
}

void QvGridViewCell::setShowLabelString(const QString& value) {
    m_showLabelString = value;
    refreshLabel();
}

void QvGridViewCell::refreshLabel() {
    // A null string gives no text, but an empty one still gets the suffix; "12" on an action cell
    // reads "12 页".
    m_showLabel->setText(m_isAction && !m_showLabelString.isNull()
                             ? QStringLiteral("%1 页").arg(m_showLabelString)
                             : QString());
}

void QvGridViewCell::setShowLabelOffset(const QPointF& offset) {
    const qreal width = m_contentView ? m_contentView->size().width() : 0;
    m_showLabel->setFrame({offset, QSizeF(width, labelHeight)});
}

QPointF QvGridViewCell::showLabelOffset() const {
    return m_showLabel->pos();
}

void QvGridViewCell::prepareForReuse() {
    m_fullSize = {};
    if (m_fullSizeView) {
        m_fullSizeView->hide();
        m_fullSizeView->deleteLater();
    }
    m_fullSizeView = nullptr;
    // Also gives the content view its left button back and stops an action cell's wobble.
    setEditing(false);
    m_deleteBlock = {};
}
