/*
 * Holds one page of the book at a time and replaces it when the item moves to another index. A
 * build drops the old page, looks up the row for the index, lets the factory make a page for the
 * row's mode and lays it out over the item. Page events travel the other way, through the item to
 * its delegate if one is set.
 */
#include "menubook/FlipperPagrItem.h"

#include "menubook/FlipperPagrItemDelegate.h"
#include "menubook/PageFactory.h"
#include "menubook/PageSuper.h"
#include "store/BaseHelper.h"
#include "store/DBPage.h"

using platform::View;

FlipperPagrItem::FlipperPagrItem(QWidget* parent) : View(parent) {}

FlipperPagrItem::~FlipperPagrItem() = default;

void FlipperPagrItem::dropPage() {
    m_builtIndex.reset();
    if (!m_pagesuper)
        return;
    // The page may be the one whose tap led here (an order refreshes the
    // book): it goes quiet and hidden now and is deleted once its handler
    // has returned.
    PageSuper* old = m_pagesuper;
    m_pagesuper = nullptr;
    old->setPageDelegate(nullptr);
    old->hide();
    old->deleteLater();
}

void FlipperPagrItem::initalizeViewsWithInterfaceOrientation(int orientation) {
    dropPage();
    // Set after dropPage, which clears it, and kept even when the factory gives no page, so an
    // empty result also counts as built.
    m_builtIndex = m_index;
    const std::optional<EPage> row = DBPage::findPageWithIndex(m_index);
    std::unique_ptr<PageSuper> page = PageFactory::createPage(row ? BaseHelper::intValue(row->mode) : 0);
    if (page) {
        page->setEpage(row.value_or(EPage()));
        page->setPageDelegate(this);
        page->initalizeViewsWithInterfaceOrientation(1);
        page->setParent(this);
        // Qt hides a widget when its parent changes, so the page must be shown again.
        page->show();
        // The item owns the page as its Qt parent from here on; the unique_ptr lets go, or the
        // page would be deleted twice.
        m_pagesuper = page.release();
    }
    reSetFrameWithInterfaceOrientation(orientation);
}

void FlipperPagrItem::reSetFrameWithInterfaceOrientation(int orientation) {
    if (!m_pagesuper)
        return;
    setFrame(m_pagesuper, bounds(this));
    m_pagesuper->reSetFrameWithInterfaceOrientation(orientation);
}

void FlipperPagrItem::refreshlLoopMov(int code) {
    if (m_pagesuper)
        m_pagesuper->refreshlLoopMov(code);
}

void FlipperPagrItem::selectFees() {
    if (m_flipperPagrItemDelegate)
        m_flipperPagrItemDelegate->selectFeesWithFlipperPagrItem();
}

void FlipperPagrItem::clickfeesAddOrAlertFromPage() {
    if (m_flipperPagrItemDelegate)
        m_flipperPagrItemDelegate->clickfeesAddOrAlertFromFlipperPagrItem();
}

void FlipperPagrItem::stopMusicIfMoving() {
    if (m_flipperPagrItemDelegate)
        m_flipperPagrItemDelegate->stopMusicIfMoving();
}
