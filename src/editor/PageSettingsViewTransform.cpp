// The layout editor's answers for a full-size page cell. Its grid keeps full
// size off, so they stand ready without being asked.
#include "editor/PageSettingsView.h"

#include "editor/PageThumbnailItem.h"
#include "editor/QvGridViewCell.h"
#include "platform/Picture.h"

namespace {
constexpr qreal kLookSeconds = 0.5;

// Shared by the start and end of a transformation; a null cell or content of another type is left
// alone.
void animateLook(QvGridViewCell* cell, const QColor& colour, qreal shadow) {
    if (auto* content = qobject_cast<PageThumbnailItem*>(cell ? cell->contentView() : nullptr))
        content->animateLook(colour, shadow, kLookSeconds);
}
} // namespace

QSizeF PageSettingsView::sizeInFullSizeForCell(QvGridView*, QvGridViewCell*, int) {
    return kFullSize;
}

// Ignores the cell and the index: every page gets the same book picture on a new item, sized to
// match the answer of sizeInFullSizeForCell.
QGraphicsWidget* PageSettingsView::fullSizeViewForCell(QvGridView*, QvGridViewCell*, int) {
    auto* view = new PageThumbnailItem(platform::Picture::named(QStringLiteral("book.png")).toImage());
    view->setGeometry(QRectF(QPointF(), kFullSize));
    view->setBackgroundColor(Qt::yellow);
    view->setCornerRadius(8);
    return view;
}

void PageSettingsView::didStartTransformingCell(QvGridView*, QvGridViewCell* cell) {
    animateLook(cell, Qt::blue, 0.7);
}

void PageSettingsView::didEnterFullSizeForCell(QvGridView*, QvGridViewCell*) {}

// Undoes the 0.7 shadow from didStartTransformingCell, again over half a second; the colour ends
// as red, as it does after a move in the grid.
void PageSettingsView::didEndTransformingCell(QvGridView*, QvGridViewCell* cell) {
    animateLook(cell, Qt::red, 0);
}
