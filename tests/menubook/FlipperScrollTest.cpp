/*
 * Exercises the page scroller of the menu book against real settings, page and category rows, with
 * a recording delegate in place of the book. A test writes the rows, calls layOut, and then reads
 * back three items, left, middle and right, whose positions and pages follow from the stored page
 * number and the length of the book. Swipes, refreshes and rotations go in through the scroller or
 * simulated input, and the results are read from the same rows, from the scroll offset and from
 * the ordered list of delegate calls. Old pages go by deferred deletion and some delegate calls
 * come through the scheduler, so the tests flush deletes and advance the clock before they check
 * either.
 */
#include "MenuPageFixture.h"
#include "menubook/FlipperPagrItem.h"
#include "menubook/FlipperScrollDelegate.h"
#include "menubook/FlipperScrollView.h"
#include "menubook/SlotPage.h"
#include "platform/RecordingSystemSound.h"
#include "platform/ScrollView.h"
#include "platform/UserDefaults.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <optional>

using platform::RecordingMoviePlayer;
using platform::Scheduler;
using platform::View;
using Placement = FlipperScrollView::Placement;

namespace {

// The menu book as the scroller sees it: it records the messages in order.
class RecordingBook : public FlipperScrollDelegate {
public:
    void selectFeesWithFlipperScroll() override { calls.append("selectFees"); }
    void refreshlLoopScrollSidebar() override { calls.append("refreshlLoopScrollSidebar"); }
    void refreshSmallType() override { calls.append("refreshSmallType"); }
    void gotoPageBWithFlipperScroll() override { calls.append("gotoPageB"); }
    void refreshlPageCodeWithFlipperScroll() override { calls.append("refreshlPageCode"); }
    void clickfeesAddOrAlertWithFlipperScroll() override {
        calls.append("clickfeesAddOrAlert");
        if (onOrder)
            onOrder();
    }
    // The code is written into the entry, so a test that expects "closeMov 1" checks the argument
    // as well as the call.
    void closeMov(int code) override { calls.append(QStringLiteral("closeMov %1").arg(code)); }
    void stopMusicIfMoving() override { calls.append("stopMusicIfMoving"); }
    // One list for all messages, so that comparing it checks their order and that nothing extra
    // came. Tests clear it after a layout, because building a video page already adds an entry.
    QStringList calls;
    // What the book does on an order (the real one refreshes the pages).
    std::function<void()> onOrder;
};

// A page scroller framed as the book frames it (the pages with the small
// category bar on), built and laid out in the book's calling order.
class FlipperScrollTest : public MenuPageTest {
protected:
    // The scroller's width is also the width of one page, so offsets are multiples of it: upright,
    // 0 shows the left item, 674 the middle one and 1348 the right one.
    static constexpr qreal portraitWidth = 674;
    static constexpr qreal landscapeWidth = 928;

    // The delegate is set before the views are built, and no page is laid out yet: each test
    // writes its rows first and then calls layOut. The sound row starts at "0", so only a test
    // that turns it on can hear a page turn.
    void SetUp() override {
        MenuPageTest::SetUp();
        window = std::make_unique<View>();
        window->setAttribute(Qt::WA_DontShowOnScreen);
        scroller = new FlipperScrollView(window.get());
        scroller->setFlipperScrollDelegate(&book);
        scroller->initalizeViewsWithInterfaceOrientation(1);
        setting("音乐状态", "0");
    }
    // The scroller is a child of the window and goes with it. Deletes still waiting are run before
    // the base fixture takes its own state down, so that no page outlives what it was built on.
    void TearDown() override {
        window.reset();
        flushDeletes();
        MenuPageTest::TearDown();
    }

    // A book of `count` style-0 pages (code and Sortno k); the pages from
    // `secondCategoryFrom` on are in category "20" of big category "B2", the
    // others in "10" of "B1".
    static void makeBook(int count, int secondCategoryFrom = INT_MAX) {
        // Both tables are emptied first because the table-driven tests build a book of another
        // length in each round; rows left from a longer book would change the page count.
        DBPage::clear();
        DBType::clear();
        DBType::insert({"10", "凉菜", "B1", "1"});
        DBType::insert({"20", "热菜", "B2", "2"});
        for (int k = 1; k <= count; ++k)
            addBookPage(k, 0, k >= secondCategoryFrom ? "20" : "10");
    }
    // The code and the sort number are the same text, so the codes that shown() returns can be
    // read as page numbers.
    static void addBookPage(int k, int mode, const QString& type, const QString& imageName = {}) {
        EPage p;
        p.code = QString::number(k);
        p.sortno = p.code;
        p.mode = QString::number(mode);
        p.typeCode = type;
        p.imageName = imageName;
        DBPage::insert(p);
    }
    // Orientations 1 and 2 are upright, the others on the side. The frames are set before the
    // scroller is told of the orientation, because that call carries no size and the items are
    // expected to fill the new frame.
    void layOut(int orientation) {
        const bool portrait = orientation <= 2;
        View::setFrame(window.get(), QRectF(0, 0, portrait ? 768 : 1024, portrait ? 1004 : 748));
        View::setFrame(scroller,
                       QRectF(10, 60, portrait ? portraitWidth : landscapeWidth, portrait ? 910 : 656));
        scroller->reSetFrameWithInterfaceOrientation(orientation);
    }
    // Left, middle, right is the order the tests rely on: position i in this list is also the item
    // number used by restOn and by Placement's visibleItem.
    QList<FlipperPagrItem*> items() const {
        return {scroller->pageItemLeft(), scroller->pageItemMiddle(), scroller->pageItemRight()};
    }
    QList<int> indexes() const {
        QList<int> out;
        for (FlipperPagrItem* item : items())
            out.append(item->index());
        return out;
    }
    // The page code each item shows: "" for a page without a row, "-" for no page.
    QStringList shown() const {
        QStringList out;
        for (FlipperPagrItem* item : items())
            out.append(item->pagesuper() ? item->pagesuper()->epage().code : QStringLiteral("-"));
        return out;
    }
    // A QPointer turns null when its page is deleted. That lets a test tell pages that were built
    // anew from pages that were kept, even if a new page shows the same code.
    QList<QPointer<PageSuper>> pages() const {
        QList<QPointer<PageSuper>> out;
        for (FlipperPagrItem* item : items())
            out.append(item->pagesuper());
        return out;
    }
    // A missing row and an empty one both read as an empty string here.
    static QString row(const QString& item) { return DBSetting::find(item).value_or(QString()); }
    qreal offsetX() const { return scroller->scrollView()->contentOffset().x(); }

    // Owns the scroller through the parent link; the raw pointer below is only a way to reach it,
    // and must not be used once the window is gone.
    std::unique_ptr<View> window;
    FlipperScrollView* scroller = nullptr;
    RecordingBook book;
};

} // namespace

// Each expected Placement lists the page, the left, middle and right index, the item in view and
// whether the scroller bounces. Page 3 of 5 gives 3, 2, 3, 4, 1, false: the items stand for pages
// 2, 3 and 4, and item 1 is in view at offset 674. At either end of the book the view rests on an
// outer item instead, and bouncing is on.
TEST_F(FlipperScrollTest, PlacesItsThreeItemsByPageNumberAndBookLength) {
    const struct {
        const char* what;
        int count;
        QString stored;
        std::optional<Placement> place;
        QStringList shown;
    } cases[] = {
        {"one page", 1, "1", Placement{1, 1, 2, 3, 0, true}, {"1", "", ""}},
        {"two pages, the first", 2, "1", Placement{1, 1, 2, 3, 0, true}, {"1", "2", ""}},
        // Index 0 shows the first page as well.
        {"two pages, the last", 2, "2", Placement{2, 0, 1, 2, 2, true}, {"1", "1", "2"}},
        {"five pages, the first", 5, "1", Placement{1, 1, 2, 3, 0, true}, {"1", "2", "3"}},
        {"five pages, the middle", 5, "3", Placement{3, 2, 3, 4, 1, false}, {"2", "3", "4"}},
        {"five pages, next to last", 5, "4", Placement{4, 3, 4, 5, 1, false}, {"3", "4", "5"}},
        {"five pages, the last", 5, "5", Placement{5, 3, 4, 5, 2, true}, {"3", "4", "5"}},
        {"a stale number beyond the book", 5, "9", Placement{5, 3, 4, 5, 2, true}, {"3", "4", "5"}},
        {"a number below the book", 5, "-2", Placement{1, 1, 2, 3, 0, true}, {"1", "2", "3"}},
        {"an empty book", 0, "1", std::nullopt, {"-", "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeBook(c.count);
        setting("当前选择页编号", c.stored);
        // The rule is checked by itself first and then through a real layout, so a failure shows
        // whether the arithmetic or the laying out is at fault.
        EXPECT_EQ(FlipperScrollView::placement(c.stored.toInt(), c.count), c.place);
        layOut(1);
        flushDeletes();
        platform::ScrollView* scroll = scroller->scrollView();
        EXPECT_EQ(View::frame(scroll), QRectF(0, 0, portraitWidth, 910));
        EXPECT_EQ(shown(), c.shown);
        // With no pages there is no placement: the content shrinks to a single page's width and
        // the items hold no page, so there are no indexes or offset to compare.
        if (!c.place) {
            EXPECT_EQ(scroll->contentSize(), QSizeF(portraitWidth, 910));
            continue;
        }
        EXPECT_EQ(indexes(), (QList<int>{c.place->left, c.place->middle, c.place->right}));
        EXPECT_EQ(scroll->contentSize(), QSizeF(3 * portraitWidth, 910));
        EXPECT_EQ(offsetX(), c.place->visibleItem * portraitWidth);
        EXPECT_EQ(scroll->bounces(), c.place->bounces);
        // The layout writes the corrected number back: a stored "9" in a book of five becomes "5",
        // and "-2" becomes "1".
        EXPECT_EQ(row("当前选择页编号"), QString::number(c.place->page));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(View::frame(items()[i]), QRectF(i * portraitWidth, 0, portraitWidth, 910));
    }
    // Zero gives no placement even though the book has pages, unlike a negative number, which is
    // moved up to page 1. Text that is not a number converts to 0 and so ends up here too.
    EXPECT_FALSE(FlipperScrollView::placement(0, 5).has_value());

    // A page number of 0 or one that is not a number leaves everything as it was.
    makeBook(5);
    setting("当前选择页编号", "3");
    layOut(1);
    const QList<QPointer<PageSuper>> before = pages();
    for (const QString bad : {"0", "abc", ""}) {
        setting("当前选择页编号", bad);
        layOut(3);
        flushDeletes();
        EXPECT_EQ(pages(), before) << bad.toStdString();
        // The window was resized for landscape, yet the offset is still the upright page width:
        // the layout stopped before it touched the scroller's content.
        EXPECT_EQ(offsetX(), portraitWidth);
        EXPECT_EQ(indexes(), (QList<int>{2, 3, 4}));
    }
}

// The columns give the page at the start, the item the scroller comes to rest on and the page
// expected then. From page 1 of 5, resting on item 1 turns to page 2, whose items are again 1, 2
// and 3 but with the middle one in view. In a book of one page the middle and right items have no
// page behind them, so the result stays 1.
TEST_F(FlipperScrollTest, TheEndOfASwipeSetsThePageRebuildsAndAsksToMirror) {
    const struct {
        const char* what;
        int count;
        int from;
        int restOn; // item 0, 1 or 2
        int to;
        QList<int> items;
        int visible;
    } cases[] = {
        {"first page, to the middle item", 5, 1, 1, 2, {1, 2, 3}, 1},
        {"first page, back on its own item", 5, 1, 0, 1, {1, 2, 3}, 0},
        {"a middle page, back on the same item", 5, 3, 1, 3, {2, 3, 4}, 1},
        {"a middle page, to the left", 5, 3, 0, 2, {1, 2, 3}, 1},
        {"next to last, to the right", 5, 4, 2, 5, {3, 4, 5}, 2},
        {"the last page, further right only bounces", 5, 5, 2, 5, {3, 4, 5}, 2},
        {"the last page, to the middle item", 5, 5, 1, 4, {3, 4, 5}, 1},
        {"two pages, from the last to the middle", 2, 2, 1, 1, {1, 2, 3}, 0},
        {"one page, to the middle item", 1, 1, 1, 1, {1, 2, 3}, 0},
        {"one page, to the right item", 1, 1, 2, 1, {1, 2, 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeBook(c.count);
        setting("当前选择页编号", QString::number(c.from));
        // Put back to "0" in each round, so that the "1" found below can only come from the swipe
        // of that round.
        setting("是否发送蓝牙指令", "0");
        platform::UserDefaults::remove("MovieState");
        layOut(1);
        EXPECT_EQ(FlipperScrollView::pageAfterSwipe(c.restOn, c.from, c.count), c.to);
        const QList<QPointer<PageSuper>> before = pages();
        // Drops whatever the layout reported, so the list holds just what follows from the swipe.
        book.calls.clear();

        scroller->scrollView()->settleAt({c.restOn * portraitWidth, 0});
        flushDeletes();
        EXPECT_EQ(row("当前选择页编号"), QString::number(c.to));
        EXPECT_EQ(indexes(), c.items);
        EXPECT_EQ(offsetX(), c.visible * portraitWidth);
        // Bouncing is on when an outer item is in view, that is at either end of the book, and off
        // while the middle one is.
        EXPECT_EQ(scroller->scrollView()->bounces(), c.visible != 1);
        // Every settled swipe builds its three pages anew, a swipe back included.
        for (const QPointer<PageSuper>& page : before)
            EXPECT_TRUE(page.isNull());
        EXPECT_EQ(row("是否发送蓝牙指令"), "1");
        // Only a turn to another page is remembered as one.
        EXPECT_EQ(DBPage::getMovieState(), c.to != c.from ? std::optional<QString>("1") : std::nullopt);
        // On a real turn the video is closed before the book is told of the page; a swipe back to
        // the same page sends gotoPageB alone.
        const QStringList expected =
            c.to != c.from ? QStringList{"closeMov 1", "gotoPageB"} : QStringList{"gotoPageB"};
        EXPECT_EQ(book.calls, expected);
        // The program's settle is no reader's swipe: nothing follows later.
        Scheduler::advance(1);
        EXPECT_EQ(book.calls, expected);
    }
    // A stale number is clamped where the swipe ends as well.
    EXPECT_EQ(FlipperScrollView::pageAfterSwipe(2, 9, 5), 5);
    // The stale 9 is first cut to 5, whose items stand for pages 3, 4 and 5. Resting on item 0
    // still gives 4 and not 3: a swipe moves by one page at most.
    EXPECT_EQ(FlipperScrollView::pageAfterSwipe(0, 9, 5), 4);
    // An empty book has no page to turn to, and the result is 0.
    EXPECT_EQ(FlipperScrollView::pageAfterSwipe(1, 1, 0), 0);
}

// The row "旋转状态" at "1" marks the next layout as a rotation. Such a layout keeps the pages and
// only resizes them, and sets the row back to "0", so the mark counts for one layout.
TEST_F(FlipperScrollTest, RotationReLaysThePagesAndAPlayingVideoPlaysOn) {
    DBPage::clear();
    // Page 3 is the video page: mode 7 with the image name "v", which finds its film in "pv.mp4".
    // The pages around it are plain slot pages, so exactly one player should exist.
    for (int k = 1; k <= 5; ++k)
        addBookPage(k, k == 3 ? 7 : 4, "10", k == 3 ? "v" : QString());
    writeFile("pv.mp4");
    setting("当前选择页编号", "3");
    layOut(1);
    ASSERT_EQ(RecordingMoviePlayer::alive().size(), 1);
    RecordingMoviePlayer* video = RecordingMoviePlayer::alive().first();
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(book.calls, QStringList{"stopMusicIfMoving"});
    const QList<QPointer<PageSuper>> before = pages();

    setting("旋转状态", "1");
    layOut(3);
    flushDeletes();
    EXPECT_EQ(pages(), before);
    // The same player object, not merely one that also plays: building a new one would start the
    // film from its beginning.
    EXPECT_EQ(RecordingMoviePlayer::alive(), QList<RecordingMoviePlayer*>{video});
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(row("旋转状态"), "0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(View::frame(items()[i]), QRectF(i * landscapeWidth, 0, landscapeWidth, 656));
        EXPECT_EQ(View::frame(pages()[i]), QRectF(0, 0, landscapeWidth, 656));
        EXPECT_EQ(pages()[i]->interfaceOrientation(), 3);
    }
    // The offset has to grow from 674 to 928 along with the pages; left at the old value, the view
    // would rest between two items.
    EXPECT_EQ(offsetX(), landscapeWidth);

    // Any other layout builds the pages anew, and the video with them.
    layOut(3);
    flushDeletes();
    for (const QPointer<PageSuper>& page : before)
        EXPECT_TRUE(page.isNull());
    ASSERT_EQ(RecordingMoviePlayer::alive().size(), 1);
    EXPECT_NE(RecordingMoviePlayer::alive().first(), video);

    // With the row left at "1" while the page number moved on, an item whose
    // page is not the one it now stands for builds it.
    setting("旋转状态", "1");
    // The items still hold pages 2, 3 and 4 but now stand for 3, 4 and 5, so none of them can keep
    // its page in spite of the rotation mark.
    setting("当前选择页编号", "4");
    layOut(3);
    flushDeletes();
    EXPECT_EQ(shown(), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(row("旋转状态"), "0");
}

TEST_F(FlipperScrollTest, PageEventsAndVideoCodesPassThroughTheItems) {
    DBPage::clear();
    addBookPage(1, 4, "10");
    addBookPage(2, 7, "10", "v");
    addBookPage(3, 4, "10");
    addDish("a", "1", "1");
    writeFile("pv.mp4");
    setting("当前选择页编号", "2");
    window->show();
    layOut(1);
    EXPECT_EQ(book.calls, QStringList{"stopMusicIfMoving"});
    ASSERT_EQ(RecordingMoviePlayer::alive().size(), 1);
    RecordingMoviePlayer* video = RecordingMoviePlayer::alive().first();

    // Code 3 halts the video of the page in view and code 4 lets it go on; the player stays the
    // same throughout.
    scroller->refreshlLoopMov(3);
    EXPECT_FALSE(video->isPlaying());
    scroller->refreshlLoopMov(4);
    EXPECT_TRUE(video->isPlaying());

    // The left item's tile, brought into view.
    setting("当前选择页编号", "1");
    layOut(1);
    auto* page = dynamic_cast<SlotPage*>(scroller->pageItemLeft()->pagesuper());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->feesItem(1), nullptr);
    book.calls.clear();
    InputDriver input(window.get());
    // The same tile gives two messages: its add button asks for an order, while a tap on the tile
    // beside the button selects the dish.
    input.tap(page->feesItem(1)->clickAddDelButton());
    input.tap(page->feesItem(1), QPointF(40, 120));
    EXPECT_EQ(book.calls, (QStringList{"clickfeesAddOrAlert", "selectFees"}));

    // An order refreshes the book at once, the tapped page with it: the page
    // goes once its tap is over, and the new one takes the next tap.
    book.onOrder = [this] {
        // Runs inside the tap's own event, while the tapped button is still on the call stack. The
        // refresh therefore must not delete the old page at once, or the button would return into
        // freed memory.
        scroller->refreshlView(0);
    };
    // Both pointer kinds are tried because a mouse click and a touch reach the button by different
    // events, and the page has to outlive each of them.
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        book.calls.clear();
        QPointer<PageSuper> tapped = scroller->pageItemLeft()->pagesuper();
        auto* slots = dynamic_cast<SlotPage*>(tapped.data());
        ASSERT_NE(slots, nullptr);
        InputDriver finger(window.get(), pointer);
        finger.tap(slots->feesItem(1)->clickAddDelButton());
        flushDeletes();
        EXPECT_TRUE(tapped.isNull());
        // Exactly one entry: replacing the page under the finger must not deliver the same tap
        // again to the new page.
        EXPECT_EQ(book.calls, QStringList{"clickfeesAddOrAlert"});
        EXPECT_EQ(shown(), (QStringList{"1", "2", "3"}));
    }
}

TEST_F(FlipperScrollTest, TheCategoryFollowsAReadersSwipeAcrossABoundaryOnly) {
    // Pages 1 and 2 are in "10" of "B1", pages 3 and 4 in "20" of "B2", so the turn from 2 to 3
    // crosses the boundary.
    makeBook(4, 3);
    setting("当前选择页编号", "2");
    setting("当前选择类别编号", "10");
    setting("当前选择大类类别编号", "B1");
    layOut(1);
    platform::ScrollView* scroll = scroller->scrollView();

    // The reader leafs from the last page of "10" to the first of "20".
    scroll->swipeAndSettleAt({2 * portraitWidth, 0});
    EXPECT_EQ(row("当前选择页编号"), "3");
    EXPECT_EQ(book.calls, (QStringList{"closeMov 1", "gotoPageB"}));
    // The page row changes as soon as the swipe settles, but the category waits for the scheduler:
    // after 0.1 it is written and the page label refreshed, and after another 0.1 the category bar
    // follows.
    EXPECT_EQ(row("当前选择类别编号"), "10");
    Scheduler::advance(0.1);
    EXPECT_EQ(row("当前选择类别编号"), "20");
    EXPECT_EQ(row("当前选择大类类别编号"), "B2");
    EXPECT_EQ(book.calls.mid(2), QStringList{"refreshlPageCode"});
    Scheduler::advance(0.1);
    EXPECT_EQ(book.calls.mid(2), (QStringList{"refreshlPageCode", "refreshSmallType"}));
    Scheduler::advance(1);
    EXPECT_EQ(book.calls.size(), 4);

    // A reader's swipe back to the same page: the label refreshes at once.
    book.calls.clear();
    scroll->swipeAndSettleAt({portraitWidth, 0});
    // On this path the label comes before gotoPageB and without a delay, and no category step is
    // queued behind it.
    EXPECT_EQ(book.calls, (QStringList{"refreshlPageCode", "gotoPageB"}));
    Scheduler::advance(1);
    EXPECT_EQ(book.calls.size(), 2);

    // The program moves the page back into "10": the category stays.
    book.calls.clear();
    // settleAt moves the view without a reader's swipe, from page 3 back to page 2. The page is
    // turned as usual, but the delayed category steps are not started.
    scroll->settleAt({0, 0});
    Scheduler::advance(1);
    EXPECT_EQ(row("当前选择页编号"), "2");
    EXPECT_EQ(row("当前选择类别编号"), "20");
    EXPECT_EQ(row("当前选择大类类别编号"), "B2");
    EXPECT_EQ(book.calls, (QStringList{"closeMov 1", "gotoPageB"}));

    // A scroller that is gone before its delayed steps receives nothing.
    setting("当前选择类别编号", "10");
    setting("当前选择大类类别编号", "B1");
    scroll->swipeAndSettleAt({2 * portraitWidth, 0});
    book.calls.clear();
    // Deleting the scroller also takes it out of its parent, so the window will not delete it a
    // second time in TearDown. The pointer is cleared because nothing may use it from here on.
    delete scroller;
    scroller = nullptr;
    Scheduler::advance(1);
    EXPECT_TRUE(book.calls.isEmpty());
    EXPECT_EQ(row("当前选择类别编号"), "10");
    // The waiting steps must be withdrawn and not just do nothing when they run, so the queue
    // itself has to be empty.
    EXPECT_EQ(Scheduler::pendingCount(), 0);
}

TEST_F(FlipperScrollTest, MouseAndTouchSwipesTurnThePageWithTheSound) {
    // Only page 1 is in category "10", so the very first turn crosses into "20" and the delayed
    // category messages can be checked too.
    makeBook(5, 2);
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch");
        platform::RecordingSystemSound sound;
        setting("当前选择页编号", "1");
        setting("当前选择类别编号", "10");
        setting("音乐状态", "1");
        platform::UserDefaults::remove("MovieState");
        layOut(1);
        book.calls.clear();
        InputDriver input(scroller, pointer);
        // Leftward over more than half a page: the next page.
        input.swipe(scroller, {600, 400}, {200, 420});
        // The sound is due on release, before the clock has moved; the page row is checked only
        // after the advance that lets the scroller come to rest. The drag covers 400 of 674, more
        // than the half page of 337.
        EXPECT_EQ(sound.played(), QStringList{"glass.wav"});
        Scheduler::advance(1);
        EXPECT_EQ(row("当前选择页编号"), "2");
        EXPECT_EQ(DBPage::getMovieState(), "1");
        EXPECT_EQ(offsetX(), portraitWidth);
        EXPECT_EQ(row("当前选择类别编号"), "20");
        EXPECT_EQ(book.calls,
                  (QStringList{"closeMov 1", "gotoPageB", "refreshlPageCode", "refreshSmallType"}));

        // Rightward, sound off: back to the first page, in silence.
        setting("音乐状态", "0");
        input.swipe(scroller, {200, 400}, {600, 380});
        Scheduler::advance(1);
        EXPECT_EQ(row("当前选择页编号"), "1");
        EXPECT_EQ(offsetX(), 0);
        EXPECT_EQ(row("当前选择类别编号"), "10");
        // Still the one sound from the first swipe: the second turn was made with the row at "0".
        EXPECT_EQ(sound.played().size(), 1);

        // A short slow drag springs back to the page it began on (only the
        // mouse's events carry a clock that makes it slow).
        if (pointer == InputDriver::Pointer::Touch)
            continue;
        input.press(scroller, {400, 400});
        input.move(scroller, {350, 400});
        input.move(scroller, {300, 400});
        // The drag covers 100 of 674, less than half a page. Holding still before the release
        // takes away the speed that could otherwise carry it over to the next page.
        input.pause(500);
        input.release(scroller, {300, 400});
        Scheduler::advance(1);
        EXPECT_EQ(row("当前选择页编号"), "1");
        EXPECT_EQ(offsetX(), 0);
    }
}

TEST_F(FlipperScrollTest, TheFadeRefreshRebuildsThePagesInPlace) {
    makeBook(5);
    setting("当前选择页编号", "3");
    layOut(1);
    for (const int mode : {0, 2}) {
        const QList<QPointer<PageSuper>> before = pages();
        // Reset for each mode, because mode 2 leaves the row at "1" while mode 0 must leave it as
        // it was.
        setting("菜品特效模式", "0");
        scroller->refreshlView(mode);
        flushDeletes();
        for (const QPointer<PageSuper>& page : before)
            EXPECT_TRUE(page.isNull()) << mode;
        EXPECT_EQ(shown(), (QStringList{"2", "3", "4"}));
        EXPECT_EQ(offsetX(), portraitWidth);
        EXPECT_EQ(row("菜品特效模式"), mode == 2 ? "1" : "0");
    }
}

TEST_F(FlipperScrollTest, RendersAPageInBothOrientations) {
    DBPage::clear();
    for (int k = 1; k <= 3; ++k)
        addBookPage(k, 4, "10");
    const QColor colours[] = {QColor("#c0392b"), QColor("#2980b9"), QColor("#27ae60"), QColor("#8e44ad")};
    for (int slot = 1; slot <= 4; ++slot) {
        const QString code = QStringLiteral("d%1").arg(slot);
        addDish(code, "2", QString::number(slot));
        writePicture("f" + code + ".jpg", colours[slot - 1], {500, 700});
        // Each dish gets an upright picture "f…" and a wide one "fh…" in a lighter shade, so the
        // saved images show which of the two was used.
        writePicture("fh" + code + ".jpg", colours[slot - 1].lighter(130), {700, 500});
    }
    setting("当前选择页编号", "2");
    window->setBackgroundColor(QColor("#f3e9d2"));
    window->show();
    const struct {
        int orientation;
        QSize size;
        QString file;
    } shots[] = {{1, {674, 910}, lookAtPath("terminal-flipper-portrait.png")},
                 {3, {928, 656}, lookAtPath("terminal-flipper-landscape.png")}};
    for (const auto& shot : shots) {
        layOut(shot.orientation);
        auto* page = dynamic_cast<SlotPage*>(scroller->pageItemMiddle()->pagesuper());
        ASSERT_NE(page, nullptr);
        for (int slot = 1; slot <= 4; ++slot)
            ASSERT_NE(page->feesItem(slot), nullptr) << slot;
        EXPECT_EQ(page->epage().code, "2");
        const QImage image = ImageHelper::imageFromView(scroller);
        EXPECT_EQ(image.size(), shot.size);
        image.save(shot.file);
        // The middle page is in view: its first dish's picture at the first slot.
        const QRectF slot1 = View::frame(page->feesItem(1));
        // The middle page fills the scroller, so the tile's frame serves directly as image
        // coordinates. The pixel at its centre must not be blank white; which picture it belongs
        // to is left to the eye.
        const QColor seen(image.pixel(slot1.center().toPoint()));
        EXPECT_NE(seen, QColor(Qt::white));
    }
}
