#pragma once

#include "comm/PageThumbnailRenderer.h"

// The layout editor's page view as the POS link's thumbnail renderer: the
// application hands one to SocketWork.
class QvCellThumbnailRenderer : public PageThumbnailRenderer {
public:
    QImage renderPageThumbnail(const ESettingsPage& page, const QSizeF& size) override;
};
