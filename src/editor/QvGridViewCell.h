#pragma once

#include <QColor>
#include <QGraphicsWidget>
#include <QPixmap>
#include <QPointer>
#include <QTransform>
#include <functional>

class QvGridViewCellButton;
class QvGridViewCellLabel;

// One cell of the sortable grid: a content view, a delete button at its top
// left corner (outside the cell) and a label over the lower part. An action
// cell takes part in sorting and deleting: it shows its button and label and
// wobbles in edit mode. The grid places cells by frame and finds them by tag.
class QvGridViewCell : public QGraphicsWidget {
    Q_OBJECT
public:
    using DeleteBlock = std::function<void(QvGridViewCell*)>;

    explicit QvGridViewCell(const QRectF& frame = {}, QGraphicsItem* parent = nullptr);

    QRectF frame() const { return geometry(); }
    void setFrame(const QRectF& frame) { setGeometry(frame); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The cell owns its content view; a new one takes the old one's frame.
    void setContentView(QGraphicsWidget* view);
    QGraphicsWidget* contentView() const { return m_contentView; }
    void setIsAction(bool action);
    bool isAction() const { return m_isAction; }
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }
    bool isInShakingMode() const { return m_inShakingMode; }
    // The content view wobbles (while the cell is dragged).
    void shake(bool on);

    QvGridViewCellButton* deleteButton() const { return m_deleteButton; }
    void setDeleteButtonIcon(const QPixmap& icon);
    QPixmap deleteButtonIcon() const;
    void setDeleteButtonOffset(const QPointF& offset);
    QPointF deleteButtonOffset() const;
    void setDeleteBlock(DeleteBlock block) { m_deleteBlock = std::move(block); }
    bool hasDeleteBlock() const { return bool(m_deleteBlock); }
    void actionDelete();

    QvGridViewCellLabel* showLabel() const { return m_showLabel; }
    void setShowLabelString(const QString& value);
    QString showLabelString() const { return m_showLabelString; }
    void setShowLabelOffset(const QPointF& offset);
    QPointF showLabelOffset() const;

    // Called by the grid as the cell goes into its reuse set.
    void prepareForReuse();

    // Full-size mode: the cell, lifted over the whole screen, shows its
    // full-size view at fullSize() in its middle instead of its content.
    // Outside that mode the full-size view lies invisible over the cell.
    QSizeF fullSize() const { return m_fullSize; }
    void setFullSize(const QSizeF& size);
    QGraphicsWidget* fullSizeView() const { return m_fullSizeView; }
    // The cell owns the view; the one it replaces goes.
    void setFullSizeView(QGraphicsWidget* view);
    bool isInFullSizeMode() const { return m_inFullSizeMode; }
    void switchToFullSizeMode(bool fullSize);
    // A step of the transformation towards full size; shows nothing yet.
    void stepToFullsizeWithAlpha(qreal alpha) { Q_UNUSED(alpha); }
    uint defaultFullsizeViewResizingMask() const { return m_defaultFullsizeViewResizingMask; }
    void setDefaultFullsizeViewResizingMask(uint mask) { m_defaultFullsizeViewResizingMask = mask; }

    // The colour the cell fills its bounds with; none by default.
    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const { return m_backgroundColor; }

    // How a view inside the cell follows a change of the cell's size.
    enum ResizingMask : uint { FlexibleWidth = 1u << 1, FlexibleHeight = 1u << 4 };
    static uint resizingMask(const QGraphicsItem* view);
    static void setResizingMask(QGraphicsItem* view, uint mask);
    // A view's transform about its own centre (as the grid scales and turns
    // a cell's content), and setting one.
    static QTransform centredTransform(const QGraphicsItem* view);
    static void setCentredTransform(QGraphicsItem* view, const QTransform& transform);

    // Runs a requested layout pass now.
    void layoutIfNeeded();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    static constexpr qreal kEditFadeSeconds = 0.2;
    static constexpr qreal kFullSizeSeconds = 0.3;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void refreshLabel();
    void setNeedsLayout();
    void layoutSubviews();

    int m_tag = 0;
    QPointer<QGraphicsWidget> m_contentView;
    bool m_isAction = false;
    bool m_editing = false;
    bool m_inShakingMode = false;
    QvGridViewCellButton* m_deleteButton = nullptr;
    DeleteBlock m_deleteBlock;
    QvGridViewCellLabel* m_showLabel = nullptr;
    QString m_showLabelString;
    QSizeF m_fullSize;
    QPointer<QGraphicsWidget> m_fullSizeView;
    bool m_inFullSizeMode = false;
    uint m_defaultFullsizeViewResizingMask = 0;
    QColor m_backgroundColor = Qt::transparent;
    bool m_layoutPending = false;
};
