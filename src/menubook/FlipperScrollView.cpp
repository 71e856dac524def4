/*
 * Leafs through the book with three page items side by side in a paging scroller. The page number
 * row in the settings is the shared state: a layout reads it to decide which pages the items carry
 * and which item is in view, and a finished swipe writes the new number and lays out again around
 * it. The category rows follow a reader's page change a moment later, and the small-category bar
 * follows a category change after that. Views must be initialized before a layout can place
 * anything.
 */
#include "menubook/FlipperScrollView.h"

#include "menubook/FlipperPagrItem.h"
#include "menubook/FlipperScrollDelegate.h"
#include "platform/Animator.h"
#include "platform/Scheduler.h"
#include "platform/SystemSound.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

#include <QPointer>

using platform::Animator;
using platform::Scheduler;
using platform::ScrollView;

namespace {
// Keys of settings rows that other parts of the book use too; a changed string would read and
// write a different row.
const QString kPageNumber = QStringLiteral("当前选择页编号");
const QString kRotation = QStringLiteral("旋转状态");
const QString kType = QStringLiteral("当前选择类别编号");
const QString kBigType = QStringLiteral("当前选择大类类别编号");
// A swipe's page change reaches the category rows this much later, and the
// category change the small-category bar and the sidebar as much again.
constexpr double kFollowDelay = 0.1;
} // namespace

FlipperScrollView::FlipperScrollView(QWidget* parent) : platform::View(parent) {
    setBackgroundColor(Qt::transparent);
}

FlipperScrollView::~FlipperScrollView() = default;

void FlipperScrollView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    m_scrollView = new ScrollView(QRectF(), this);
    m_scrollView->setDelegate(this);
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    // Loops over the addresses of the members, so each new item is stored in its own pointer.
    for (FlipperPagrItem** item : {&m_pageItemLeft, &m_pageItemMiddle, &m_pageItemRight}) {
        *item = new FlipperPagrItem(m_scrollView->contentView());
        (*item)->setFlipperPagrItemDelegate(this);
    }
}

// Picks the three indexes and the item in view for a page. In a book of 10, page 1 gives 1, 2, 3
// with item 0 in view, page 5 gives 4, 5, 6 with item 1, and page 10 gives 8, 9, 10 with item 2.
// At either end the page sits in an outer item, so there is nothing to swipe to beyond it. Page 0
// means no page is chosen and gives no placement.
std::optional<FlipperScrollView::Placement> FlipperScrollView::placement(int page, int count) {
    if (page == 0 || count <= 0)
        return std::nullopt;
    // A stale number (a download shortened the book) still names a page.
    const int p = qBound(1, page, count);
    // Tested before the last page, so a one-page book is placed as 1, 2, 3; a two-page book on
    // page 2 gets 0, 1, 2.
    if (p == 1)
        return Placement{p, 1, 2, 3, 0, true};
    if (p == count)
        return Placement{p, count - 2, count - 1, count, 2, true};
    return Placement{p, p - 1, p, p + 1, 1, false};
}

// Turns the item the scroller came to rest on into a page number, at most one page away from the
// given one. It counts on the items still being placed for that page.
int FlipperScrollView::pageAfterSwipe(int restingItem, int page, int count) {
    if (count <= 0)
        return 0;
    const int p = qBound(1, page, count);
    int next = p;
    switch (restingItem) {
    case 2:
        next = p == count ? p : p + 1;
        break;
    case 1:
        // The middle item is the current page except at the ends: from page 1 it holds page 2, and
        // from page 10 of 10 it holds page 9.
        next = p == 1 ? 2 : p == count ? p - 1 : p;
        break;
    default:
        next = p == 1 ? p : p - 1;
        break;
    }
    // A one-page book would otherwise leaf on to a page 2 it does not have.
    return qBound(1, next, count);
}

void FlipperScrollView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    const int stored = DBSetting::findInt(kPageNumber);
    if (stored == 0 || !m_scrollView)
        return;
    const QRectF area = bounds(this);
    setFrame(m_scrollView, area);
    const qreal w = area.width();
    const qreal h = area.height();
    const std::optional<Placement> place = placement(stored, DBPage::count());
    if (!place) {
        // An empty book: no page is placed and there is nothing to swipe to.
        m_scrollView->setContentSize(area.size());
        m_scrollView->setContentOffset({});
        for (FlipperPagrItem* item : {m_pageItemLeft, m_pageItemMiddle, m_pageItemRight})
            item->dropPage();
        return;
    }
    // Writes a corrected number back, so later readers of the row get a page that exists: 12
    // stored for a book of 10 becomes 10.
    if (place->page != stored)
        DBSetting::updateWithItem(kPageNumber, QString::number(place->page));
    m_scrollView->setContentSize({3 * w, h});
    m_scrollView->setBounces(place->bounces);
    m_pageItemLeft->setIndex(place->left);
    m_pageItemMiddle->setIndex(place->middle);
    m_pageItemRight->setIndex(place->right);
    // Brings the current page back into view after the items got new indexes. A swipe from page 5
    // to 6 ends at offset 2w; the items then become 5, 6, 7 and the offset returns to w, where
    // page 6 now is.
    m_scrollView->setContentOffset({place->visibleItem * w, 0});
    setFrame(m_pageItemLeft, QRectF(0, 0, w, h));
    setFrame(m_pageItemMiddle, QRectF(w, 0, w, h));
    setFrame(m_pageItemRight, QRectF(2 * w, 0, w, h));

    // Without a rotation each item is rebuilt even if its index is unchanged, which lets a refresh
    // pick up changed data.
    const bool rotation = DBSetting::find(kRotation).value_or(QString()) == QLatin1String("1");
    for (FlipperPagrItem* item : {m_pageItemLeft, m_pageItemMiddle, m_pageItemRight}) {
        // A rotation keeps each page (a playing video plays on) and only lays
        // it out again; an item that does not show its page yet (a fresh book,
        // or the page number moved while the row was left at "1") builds it.
        if (rotation && item->builtIndex() == item->index())
            item->reSetFrameWithInterfaceOrientation(orientation);
        else
            item->initalizeViewsWithInterfaceOrientation(orientation);
    }
    // The row counts for one layout only; left at "1", the next refresh would keep pages that it
    // is meant to rebuild.
    if (rotation)
        DBSetting::updateWithItem(kRotation, QStringLiteral("0"));
}

// Lays the pages out again inside a cross-fade of 0.11 seconds; mode 2 also writes a settings row
// and cuts the fade to a millisecond, practically at once.
void FlipperScrollView::refreshlView(int fadeMode) {
    double seconds = 0.11;
    if (fadeMode == 2) {
        DBSetting::updateWithItem(QStringLiteral("菜品特效模式"), QStringLiteral("1"));
        seconds = 0.001;
    }
    if (!m_scrollView) {
        reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
        return;
    }
    Animator::crossFade(
        m_scrollView, seconds, [this] { reSetFrameWithInterfaceOrientation(m_interfaceOrientation); }, {},
        Animator::Curve::EaseInOut);
}

void FlipperScrollView::refreshlLoopMov(int code) {
    for (FlipperPagrItem* item : {m_pageItemLeft, m_pageItemMiddle, m_pageItemRight}) {
        if (item)
            item->refreshlLoopMov(code);
    }
}

void FlipperScrollView::scrollViewWillBeginDragging(ScrollView*) {
    // Stays set until dorefreshlLoopSidebar takes it, which may be after the swipe has already
    // changed the page.
    m_isRefreshlFees = true;
}

// The sound comes when the finger lifts, whether or not the page then changes.
void FlipperScrollView::scrollViewDidEndDragging(ScrollView*, bool) {
    if (DBSetting::findInt(QStringLiteral("音乐状态")) == 1)
        platform::SystemSound::current().play(QStringLiteral("glass.wav"));
}

void FlipperScrollView::scrollViewDidEndDecelerating(ScrollView* scrollView) {
    const int stored = DBSetting::findInt(kPageNumber);
    const int count = DBPage::count();
    if (stored == 0 || count <= 0)
        return;
    const qreal x = scrollView->contentOffset().x();
    const qreal w = frame(scrollView).width();
    // Allows an offset just under one point short of an item's edge. With w = 768, an offset of
    // 1535.5 counts as item 2 and 767.5 as item 1.
    const int resting = x > 2 * w - 1 ? 2 : x > w - 1 ? 1 : 0;
    const int page = pageAfterSwipe(resting, stored, count);

    // The book may take this scroller away in any of its answers.
    QPointer<FlipperScrollView> alive(this);
    if (page != stored) {
        // The row is written first because the delayed category update and the new layout both
        // read the page from it.
        DBSetting::updateWithItem(kPageNumber, QString::number(page));
        DBPage::setMovieState(QStringLiteral("1"));
        if (m_flipperScrollDelegate)
            m_flipperScrollDelegate->closeMov(1);
        if (!alive)
            return;
        Scheduler::callAfter(this, kFollowDelay, [this] { dorefreshlLoopSidebar(); });
    } else {
        // The page stayed the same, so there is no change to wait for; the call also uses up the
        // flag the drag has set.
        dorefreshlLoopSidebar();
        if (!alive)
            return;
    }
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
    // Set before the delegate is told, so whoever handles the call finds it at "1". This also
    // happens when the swipe fell back to the same page.
    DBSetting::updateWithItem(QStringLiteral("是否发送蓝牙指令"), QStringLiteral("1"));
    if (m_flipperScrollDelegate)
        m_flipperScrollDelegate->gotoPageBWithFlipperScroll();
}

void FlipperScrollView::dorefreshlLoopSidebar() {
    // Only a reader's swipe moves the category; a page set by the program does not.
    const bool byReader = m_isRefreshlFees;
    // Cleared before the update runs, so one drag moves the category once at most.
    m_isRefreshlFees = false;
    if (byReader)
        refreshlLoopSidebar();
}

void FlipperScrollView::refreshlLoopSidebar() {
    const std::optional<QString> code =
        DBFees::findTypeCodeWithPageIndex(DBSetting::find(kPageNumber).value_or(QString()));
    // A page without a category, or one in the category already current, leaves both category rows
    // alone and starts no timer.
    if (code && !code->isEmpty() && *code != DBSetting::find(kType).value_or(QString())) {
        DBSetting::updateWithItem(kType, *code);
        // A category missing from the table leaves the big category as it was.
        if (const std::optional<EType> type = DBType::findCode(*code))
            DBSetting::updateWithItem(kBigType, type->oName);
        Scheduler::callAfter(this, kFollowDelay, [this] { myrefreshlLoopScrollSidebar(); });
    }
    // Sent even when the category stays, since leafing within one category still changes the page
    // number.
    if (m_flipperScrollDelegate)
        m_flipperScrollDelegate->refreshlPageCodeWithFlipperScroll();
}

void FlipperScrollView::myrefreshlLoopScrollSidebar() {
    if (m_flipperScrollDelegate)
        m_flipperScrollDelegate->refreshSmallType();
}

void FlipperScrollView::selectFeesWithFlipperPagrItem() {
    if (m_flipperScrollDelegate)
        m_flipperScrollDelegate->selectFeesWithFlipperScroll();
}

void FlipperScrollView::clickfeesAddOrAlertFromFlipperPagrItem() {
    if (m_flipperScrollDelegate)
        m_flipperScrollDelegate->clickfeesAddOrAlertWithFlipperScroll();
}

void FlipperScrollView::stopMusicIfMoving() {
    if (m_flipperScrollDelegate)
        m_flipperScrollDelegate->stopMusicIfMoving();
}
