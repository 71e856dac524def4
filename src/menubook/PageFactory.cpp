/*
 * Maps a style number to a newly made page without a parent, which the caller owns and still has
 * to build and lay out. Once a page is given a Qt parent, the unique_ptr must let go of it, or
 * both would delete it.
 */
#include "menubook/PageFactory.h"

#include "menubook/PageClosures.h"
#include "menubook/PageLane.h"
#include "menubook/SlotPage.h"

std::unique_ptr<PageSuper> PageFactory::createPage(int style) {
    switch (style) {
    case 0:
        return std::make_unique<PageWhiteBoard>();
    case 1:
        return std::make_unique<PageCarve>();
    case 2:
        return std::make_unique<PageThong>();
    case 3:
        return std::make_unique<PageMiddleMan>();
    case 4:
        return std::make_unique<PageGod>();
    case 5:
        return std::make_unique<PagePalace>();
    case 6:
        return std::make_unique<PageLane>();
    case 7:
        return std::make_unique<PageClosures>();
    case 8:
        return std::make_unique<PageCartoon>();
    // An unlisted style gives null, so the result has to be tested before use.
    default:
        return nullptr;
    }
}
