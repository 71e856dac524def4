#pragma once

#include "store/ESettingsPage.h"

#include <QImage>
#include <QSizeF>

// Draws a page of the layout copy as the layout editor's page grid shows it.
// The POS link draws the page thumbnails after a picture download through
// this interface; the application plugs in the layout editor's page view.
class PageThumbnailRenderer {
public:
    virtual ~PageThumbnailRenderer() = default;
    // The page drawn in portrait on a canvas of that size (scale 1); a null
    // image when it cannot be drawn.
    virtual QImage renderPageThumbnail(const ESettingsPage& page, const QSizeF& size) = 0;
};
