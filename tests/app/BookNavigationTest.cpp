/*
 * Follows the controller between cover and menu book, judging each move by the screens that are
 * open, their stacking and the selection rows in the settings. The tests call start to choose the
 * mode and seed a dish, then openRoot to build the controller, and add categories and pages before
 * the request that needs them. Opening the book picks a category and its first page from the
 * store, while going back lays a new cover over the book. Delays run on the Scheduler's simulated
 * time, so a test advances it instead of waiting.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "menubook/FlipperPage.h"
#include "menubook/FlipperPagrItem.h"
#include "menubook/FlipperScrollView.h"
#include "menubook/FlipperSlide.h"
#include "menubook/LoopScrollSidebar.h"
#include "menubook/PageSuper.h"
#include "overlay/LockView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "store/DBBigType.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"

#include <memory>

// The way from the cover into the menu book and back, as the controller runs it.
class BookNavigationTest : public AppTest {
protected:
    void TearDown() override {
        // Destroys the controller and its screens before the fixture takes down what they work on.
        root.reset();
        AppTest::TearDown();
    }
    // A terminal in the mode with one dish (show mode then needs no seeding).
    void start(bool showMode = false) {
        // Mode and data must be in place before openRoot, as the controller is built on top of
        // them.
        showMode ? useShowMode() : useNormalMode();
        createData();
        EFees dish;
        dish.code = "01001";
        dish.name = "样菜";
        DBFees::insert(dish);
    }
    // Kept apart from start so that a test can seed the menu or a music file before the controller
    // exists, or add to the menu afterwards.
    void openRoot() { root = std::make_unique<RootViewController>(); }
    static void addBigType(const QString& code, int sortno) {
        EBigType big;
        big.code = code;
        big.name = "大类" + code;
        big.sortno = QString::number(sortno);
        DBBigType::insert(big);
    }
    static void addType(const QString& code, const QString& bigCode, int sortno) {
        DBType::insert({code, "类" + code, bigCode, QString::number(sortno)});
    }
    static void addPage(int sortno, const QString& typeCode) {
        insertPage(QString::number(sortno), QString::number(sortno), "4", typeCode);
    }
    // A menu whose first category (by Sortno) "T1" of big category "B2" starts on page 3.
    static void addMenu() {
        // Sort order and insertion order disagree on purpose for the checks: T9 is inserted first
        // and owns pages 1 and 2, yet T1 has Sortno 1. Opening by Sortno therefore gives B2, T1
        // and page 3, while going by insertion would give B1, T9 and page 1.
        addBigType("B2", 1);
        addBigType("B1", 2);
        addType("T9", "B1", 2);
        addType("T1", "B2", 1);
        addPage(1, "T9");
        addPage(2, "T9");
        addPage(3, "T1");
    }
    // Qt paints sibling widgets in the order of the parent's child list, so a larger index means
    // nearer the front. A view that is not a child of the controller gives -1.
    int stacking(QWidget* view) const { return root->children().indexOf(view); }
    static QString setting(const char* key) { return DBSetting::find(key).value_or("<none>"); }

    std::unique_ptr<RootViewController> root;
};

TEST_F(BookNavigationTest, OpeningTheBookWithoutACategoryOrWithoutItsFirstPageDoesNothing) {
    start();
    openRoot();
    // A page number that no step here should touch; it must read 5 after both attempts.
    DBSetting::updateWithItem("当前选择页编号", "5");
    root->nextPageFromFlipperSlide();
    EXPECT_FALSE(root->screens().isOpen(Screen::flipperPage));
    EXPECT_EQ(setting("当前选择页编号"), "5");

    // A first category without pages: the selection rows are written, the page is not.
    addBigType("B1", 1);
    // T1 comes first but has no page, and page 1 belongs to T2. The opening must stop at T1 and
    // not move on to the next category that has pages.
    addType("T1", "B1", 1);
    addType("T2", "B1", 2);
    addPage(1, "T2");
    root->nextPageFromFlipperSlide();
    EXPECT_FALSE(root->screens().isOpen(Screen::flipperPage));
    EXPECT_EQ(setting("当前选择大类类别编号"), "B1");
    EXPECT_EQ(setting("当前选择类别编号"), "T1");
    EXPECT_EQ(setting("当前选择页编号"), "5");
    EXPECT_FALSE(root->flipperSlide()->isHidden());
}

TEST_F(BookNavigationTest, OpeningTheBookLaysItOverTheCoverAtTheFirstCategorysFirstPage) {
    start();
    addMenu();
    openRoot();
    FlipperSlide* cover = root->flipperSlide();
    InputDriver input(root.get());
    // Starting from 0 and ending at 0 shows that the opening leaves no armed command behind for a
    // later step to send.
    DBSetting::updateWithItem("是否发送蓝牙指令", "0");

    input.tap(cover->logoButton());
    FlipperPage* book = root->flipperPage();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(setting("当前选择大类类别编号"), "B2");
    EXPECT_EQ(setting("当前选择类别编号"), "T1");
    EXPECT_EQ(setting("当前选择页编号"), "3");
    // Armed by the opening and spent at once by its page command.
    EXPECT_EQ(setting("是否发送蓝牙指令"), "0");
    EXPECT_TRUE(book->isVisible());
    EXPECT_EQ(book->flipperPageDelegate(), root.get());
    EXPECT_EQ(platform::View::frame(book), QRectF(0, 0, 768, 1004));
    // The cover stays beneath the book; the sidebar shows the stored big category.
    EXPECT_EQ(root->flipperSlide(), cover);
    EXPECT_LT(stacking(cover), stacking(book));
    // Tag 0 is the first place in the sidebar, where B2 stands because its Sortno is 1.
    EXPECT_EQ(book->loopScrollSidebar()->selectTag(), 0);
    EXPECT_EQ(book->nowNumberLabel()->text(), "3");

    // Opening again replaces the earlier book only.
    QPointer<FlipperPage> first = book;
    root->nextPageFromFlipperSlide();
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(root->flipperPage(), nullptr);
    EXPECT_EQ(root->flipperSlide(), cover);

    // "加单" on the table board keeps the table and opens the book the same way.
    DBSetting::updateWithItem("当前选择页编号", "1");
    root->theDeskAddFees("A03");
    EXPECT_EQ(setting("加单桌台号"), "A03");
    EXPECT_EQ(setting("当前选择类别编号"), "T1");
    EXPECT_EQ(setting("当前选择页编号"), "3");
    ASSERT_NE(root->flipperPage(), nullptr);
    EXPECT_EQ(root->flipperPage()->nowNumberLabel()->text(), "3");
}

TEST_F(BookNavigationTest, CategoriesWithoutABigCategoryOpenTheBookWithBigCategoryZero) {
    start();
    // The category names no big category. The opening must still succeed and store "0" in place of
    // the empty code.
    addType("T1", "", 1);
    addPage(1, "T1");
    openRoot();
    root->nextPageFromFlipperSlide();
    ASSERT_NE(root->flipperPage(), nullptr);
    EXPECT_EQ(setting("当前选择大类类别编号"), "0");
    EXPECT_EQ(setting("当前选择类别编号"), "T1");
    EXPECT_EQ(setting("当前选择页编号"), "1");
}

TEST_F(BookNavigationTest, BackSlidesANewCoverInWhoseSwipeWaitsSevenTenthsOfASecond) {
    start();
    addMenu();
    openRoot();
    root->nextPageFromFlipperSlide();
    FlipperPage* book = root->flipperPage();
    QPointer<FlipperSlide> oldCover = root->flipperSlide();
    InputDriver input(root.get());

    input.tap(book->backButton());
    FlipperSlide* cover = root->flipperSlide();
    ASSERT_NE(cover, nullptr);
    // Compared before the flush: once the old cover is deleted its QPointer reads null, and the
    // comparison would hold for whatever cover is there.
    EXPECT_NE(cover, oldCover.data());
    flushDeletes();
    EXPECT_TRUE(oldCover.isNull());
    // The book stays beneath the new cover.
    EXPECT_EQ(root->flipperPage(), book);
    EXPECT_LT(stacking(book), stacking(cover));
    EXPECT_EQ(platform::View::frame(cover), QRectF(0, 0, 768, 1004));
    EXPECT_EQ(setting("是否发送蓝牙指令"), "1");

    EXPECT_FALSE(cover->isPan());
    // Stops just short of the delay and then adds the last hundredth, 0.69 + 0.01 = 0.7 s, which
    // pins the moment from both sides.
    platform::Scheduler::advance(0.69);
    EXPECT_FALSE(cover->isPan());
    platform::Scheduler::advance(0.01);
    EXPECT_TRUE(cover->isPan());
}

TEST_F(BookNavigationTest, AReplacedCoverHearsNothingOfItsDelayedSteps) {
    start();
    addMenu();
    openRoot();
    root->nextPageFromFlipperSlide();
    root->backTypeView();
    // The first cover is replaced at 0.5 s. At 0.8 s its own delay would have run out, but the
    // second cover is only 0.3 s old; at 1.2 s the second has had its full 0.7 s.
    platform::Scheduler::advance(0.5);
    root->backTypeView();
    FlipperSlide* second = root->flipperSlide();
    // The first cover's 0.7 s would fall here; the second cover's swipe stays off.
    platform::Scheduler::advance(0.3);
    EXPECT_FALSE(second->isPan());
    platform::Scheduler::advance(0.4);
    EXPECT_TRUE(second->isPan());

    // A book opened again over the cover replaces the book, not the cover.
    root->nextPageFromFlipperSlide();
    EXPECT_EQ(root->flipperSlide(), second);
    EXPECT_LT(stacking(second), stacking(root->flipperPage()));
}

TEST_F(BookNavigationTest, RotationReLaysTheOpenBook) {
    start();
    addMenu();
    openRoot();
    root->nextPageFromFlipperSlide();
    FlipperPage* book = root->flipperPage();
    // Remembers the page object itself, because the test is about keeping it: a rebuilt page could
    // show the same content and still have lost its running state.
    const QPointer<PageSuper> page = book->flipperScrollView()->pageItemMiddle()->pagesuper();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(platform::Device::instance().requestOrientation(3));
    EXPECT_EQ(book->interfaceOrientation(), 3);
    // Turned on its side, the book takes the whole 1024 by 748 area, and the sidebar is placed
    // anew within it.
    EXPECT_EQ(platform::View::frame(book), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(platform::View::frame(book->loopScrollSidebar()), QRectF(987, 82, 50, 629));
    // The rotation marks the layout as a rotation; the scroller re-lays the
    // pages it has (a playing video survives) and clears the mark.
    EXPECT_EQ(book->flipperScrollView()->pageItemMiddle()->pagesuper(), page.data());
    EXPECT_EQ(page->interfaceOrientation(), 3);
    EXPECT_EQ(setting("旋转状态"), "0");
}

TEST_F(BookNavigationTest, RefreshAndCallReachTheirOperations) {
    // Show mode lets both operations run without a POS server.
    start(true);
    addMenu();
    DBSetting::updateWithItem("记忆餐台号", "A01");
    openRoot();
    root->nextPageFromFlipperSlide();
    FlipperPage* book = root->flipperPage();
    InputDriver input(root.get());

    input.tap(book->guqingxianlingButton());
    EXPECT_NE(root->lockView(), nullptr);
    // The lock view shown by the refresh goes away by itself within two simulated seconds.
    platform::Scheduler::advance(2.0);
    EXPECT_EQ(root->lockView(), nullptr);

    // Capturing starts only now, so the single expected line must come from the tap on the call
    // button.
    LogCapture log("terminal.app");
    input.tap(book->hujiaoFWYButton());
    EXPECT_TRUE(log.lines().filter("callWaiterView opens").size() == 1)
        << log.lines().join('\n').toStdString();
}

TEST_F(BookNavigationTest, TheCategoryHomeScreensRequestsOpenTheCoverOrTheBook) {
    // Each case gives the request as a member pointer, the category selected beforehand, and the
    // state expected afterwards.
    struct Case {
        const char* name;
        void (RootViewController::*request)();
        QString selectedType; // before the request
        bool bookOpens;
        QString page;
        QString mirror;
    };
    const Case cases[] = {
        // The page command armed by the opening is spent by it at once.
        {"next: the first category", &RootViewController::nextPageFormFlipperType, "T9", true, "3", "0"},
        {"select: the selected category", &RootViewController::selectTypeFormFlipperType, "T9", true, "1",
         "0"},
        {"select: a category without pages", &RootViewController::selectTypeFormFlipperType, "T5", false, "7",
         "0"},
    };
    start();
    addMenu();
    // A category without pages, for the case where the request must leave both the book closed and
    // the stored page at 7.
    addType("T5", "B1", 3);
    openRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the book left by the case before; otherwise isOpen would be true even for a
        // request that opened nothing.
        root->screens().remove(Screen::flipperPage);
        DBSetting::updateWithItem("当前选择大类类别编号", "B1");
        DBSetting::updateWithItem("当前选择类别编号", c.selectedType);
        // Page 7 does not exist in this menu, so a result of 1 or 3 can only have been written by
        // the request. With T9 selected, next goes to page 3 of T1, while select goes to page 1 of
        // T9 itself.
        DBSetting::updateWithItem("当前选择页编号", "7");
        DBSetting::updateWithItem("是否发送蓝牙指令", "0");

        (root.get()->*c.request)();

        EXPECT_EQ(root->screens().isOpen(Screen::flipperPage), c.bookOpens);
        EXPECT_EQ(setting("当前选择页编号"), c.page);
        EXPECT_EQ(setting("是否发送蓝牙指令"), c.mirror);
        EXPECT_EQ(setting("当前选择大类类别编号"), "B1"); // only the cover chooses the big category
    }

    root->nextPageFormFlipperType();
    QPointer<FlipperSlide> cover = root->flipperSlide();
    FlipperPage* book = root->flipperPage();
    ASSERT_NE(book, nullptr);
    // Going back from the category home screen also puts a new cover in front and leaves the book
    // open behind it.
    root->previousPageFormFlipperType();
    ASSERT_NE(root->flipperSlide(), nullptr);
    EXPECT_NE(root->flipperSlide(), cover.data());
    EXPECT_LT(stacking(book), stacking(root->flipperSlide()));
}

TEST_F(BookNavigationTest, SlidingBackFromAMirroredCommandPausesTheMusicAndSpendsTheMirrorFlag) {
    start();
    // The file is put in place before the controller is built, and a player is then expected to
    // exist.
    touch(env.documents(), "ipad.mp3");
    openRoot();
    ASSERT_NE(root->player(), nullptr);
    // Both flag values must end the same way: music stopped and flag at 0. Playback is started
    // again in each round, so the second round does not pass on the silence left by the first.
    for (const QString flag : {"1", "0"}) {
        SCOPED_TRACE(flag.toStdString());
        root->player()->play();
        DBSetting::updateWithItem("是否发送蓝牙指令", flag);
        LogCapture log("terminal.app");
        root->backTypeViewWithFoldSource();
        // Ends the capture before the checks, so that only what the slide back logged is judged.
        log.stop();
        EXPECT_FALSE(root->player()->isPlaying());
        EXPECT_EQ(setting("是否发送蓝牙指令"), "0");
        // No paired terminal: nothing is sent.
        EXPECT_TRUE(log.lines().filter("peer command").isEmpty());
    }
}

TEST_F(BookNavigationTest, OnlyTheDisconnectButtonOfTheDisconnectQuestionEndsThePeerSession) {
    start();
    openRoot();
    struct Case {
        int tag;
        int button;
        bool ends;
    };
    // Tag and button both count. Button 1 of the disconnect question must not end the session, nor
    // must button 0 of another question.
    const Case cases[] = {
        {RootViewController::disconnectQuestion, 0, true},
        {RootViewController::disconnectQuestion, 1, false},
        {RootViewController::newFeesQuestion, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.button);
        // A fresh capture for each case keeps the line from the first one out of the later counts.
        LogCapture log("terminal.app");
        root->actionSheet(c.tag, c.button);
        log.stop();
        EXPECT_EQ(log.lines().filter("peer session ends").size(), c.ends ? 1 : 0);
    }
}
