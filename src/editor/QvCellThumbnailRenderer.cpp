/*
 * Passes a thumbnail request on to QvCellView's static renderer, keeping no state.
 */
#include "editor/QvCellThumbnailRenderer.h"

#include "editor/QvCellView.h"

QImage QvCellThumbnailRenderer::renderPageThumbnail(const ESettingsPage& page, const QSizeF& size) {
    return QvCellView::renderThumbnail(page, size);
}
