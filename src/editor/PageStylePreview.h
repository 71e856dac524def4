#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>

// The style chooser's picture of a page style. It is drawn from the slot
// rectangles the menu pages are laid out with, so a preview shows exactly
// the tiles a page of its style will have, in the screen's orientation.
class PageStylePreview {
public:
    // The tiles of a style on its page canvas: its dish slots, a list
    // page's rows, or the one picture of a picture page.
    static QList<QRectF> tiles(int style, bool portrait);
    // The page canvas the tiles lie on.
    static QRectF canvas(bool portrait);
    // The page drawn to fit `size` (points), with no caption: the chooser
    // labels each style under its picture.
    static QPixmap picture(int style, bool portrait, const QSizeF& size);
    // The colour of the page between its tiles.
    static QColor paper();
};
