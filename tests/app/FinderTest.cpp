/*
 * Exercises the dish finder through the root controller: opening it, choosing a dish, ordering
 * from a row and closing it. The chosen dish and page travel through the settings table, and the
 * kind of page a dish lies on decides whether the book turns to it or the picture viewer opens
 * over the finder. Closing and page turning take time on the manual clock, so tests advance it
 * before checking the result. Cells are reused when the list is filled again, which is why rows
 * are looked up by dish code and why a held press gets a test of its own.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "app/ScreenFrameRule.h"
#include "menubook/FlipperPage.h"
#include "menubook/FloatingCell.h"
#include "menubook/FloatingView.h"
#include "menubook/FullImageView.h"
#include "platform/Button.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "store/DBBigType.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBType.h"
#include "support/InputDriver.h"

#include <QApplication>
#include <QImage>
#include <memory>

using platform::View;

// The dish finder as the root controller runs it: category T1 with a dish on
// each kind of page (list 6, picture 7, slots 4) and one on no page.
class FinderTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        root = std::make_unique<RootViewController>();
        root->initalizeViews();
        flushDeletes();
        // The controller is made the device's window, then shown and activated with its events
        // processed, before a test sends input to it.
        platform::Device::instance().setWindow(root.get());
        root->show();
        root->activateWindow();
        QApplication::processEvents();
        EBigType big;
        big.code = "B1";
        big.name = "热菜";
        big.sortno = "1";
        DBBigType::insert(big);
        DBType::insert({"T1", "招牌菜", "B1", "1"});
        addPage(1, 6);
        addPage(2, 7);
        addPage(3, 4);
        // L1 lies on the list page, P2 on the picture page, S3 and K3 on the slot page, and N0 on
        // none. K3 alone has the plural flag, which makes an order ask for its amount.
        addDish("L1", "1", "0");
        addDish("P2", "2", "0");
        addDish("S3", "3", "0");
        addDish("K3", "3", "1");
        addDish("N0", "0", "0");
        QDir().mkpath(BaseHelper::pictureFolder());
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        picture.save(BaseHelper::pictureFolder() + "/S3.jpg", "JPEG");
        set("当前选择类别编号", "T1");
    }
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    // The sort number doubles as the page's code, so a dish with page code "3" lies on the page
    // added with sort number 3.
    static void addPage(int sortno, int mode) {
        insertPage(QString::number(sortno), QString::number(sortno), QString::number(mode), "T1");
    }
    // The picture flag is set for each dish, but SetUp writes a picture file for S3 only.
    static void addDish(const QString& code, const QString& pageCode, const QString& pluralFlag,
                        const QString& typeCode = "T1") {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.price = "18";
        fees.unit = "份";
        fees.rankings = "-1";
        fees.paketFlag = "0";
        fees.pluralFlag = pluralFlag;
        fees.typeCode = typeCode;
        fees.smallTypeCode = "0";
        fees.pageCode = pageCode;
        fees.sortno = "1";
        fees.hasImage = "1";
        DBFees::insert(fees);
    }
    static void set(const QString& item, const QString& value) { DBSetting::updateWithItem(item, value); }
    static QString get(const QString& item) { return DBSetting::find(item).value_or(QString()); }
    // The finder's row of the dish.
    FloatingCell* rowOf(const QString& code) const {
        // The finder must be open. Row i of section 0 shows entry i of its dish array; the result
        // is null for a dish that is not listed. A cell may be refilled, so ask again after the
        // list has changed.
        FloatingView* finder = root->floatingView();
        for (int i = 0; i < finder->feesArray().size(); ++i) {
            if (finder->feesArray()[i].code == code)
                return qobject_cast<FloatingCell*>(finder->feesTableView()->cellForRowAtIndexPath({0, i}));
        }
        return nullptr;
    }

    std::unique_ptr<RootViewController> root;
};

TEST_F(FinderTest, TheBooksFindButtonOpensOneFinderFramedForTheForcedOrientation) {
    root->lookupFromePage();
    FloatingView* finder = root->floatingView();
    ASSERT_NE(finder, nullptr);
    const ScreenFrame place = ScreenFrameRule::current(true);
    EXPECT_EQ(View::frame(finder), place.frame);
    EXPECT_EQ(finder->interfaceOrientation(), place.orientation);
    EXPECT_EQ(finder->floatingSource(), root.get());
    EXPECT_TRUE(finder->isVisibleTo(root.get()));
    // Four of the five dishes are listed, since N0 lies on no page.
    EXPECT_EQ(finder->feesArray().size(), 4);
    root->lookupFromePage();
    // The same pointer proves that a second call neither replaces the open finder nor adds
    // another.
    EXPECT_EQ(root->floatingView(), finder);
}

TEST_F(FinderTest, AChosenDishTurnsTheBookToItsListOrPicturePageOrOpensTheViewer) {
    // Page "9" is written before each choice and belongs to no page here. A row that expects "9"
    // thus says that the book was not turned, as for S3 on its slot page, which opens the viewer
    // instead.
    const struct {
        const char* name;
        QString dish;
        bool bookOpen;
        QString page; // "当前选择页编号" after the tap
        bool finderStays;
        bool viewer;
    } cases[] = {
        {"list page, book open", "L1", true, "1", false, false},
        {"picture page, book open", "P2", true, "2", false, false},
        {"list page, no book", "L1", false, "1", false, false},
        {"slot page", "S3", true, "9", true, true},
        {"no page", "N0", true, "9", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without the viewer and the book of the row before; otherwise the viewer
        // check could pass on an old view.
        root->screens().remove(Screen::fullImageView);
        root->screens().remove(Screen::flipperPage);
        flushDeletes();
        if (c.bookOpen) {
            // Opens the book, and the second on the clock lets its opening finish before the
            // finder goes over it.
            root->nextPageFromFlipperSlide();
            platform::Scheduler::advance(1);
            ASSERT_NE(root->flipperPage(), nullptr);
        }
        set("当前选择页编号", "9");
        root->lookup();
        FloatingView* finder = root->floatingView();
        ASSERT_NE(finder, nullptr);
        if (c.dish == "N0") {
            // A dish on no page is never listed; it may still be selected (a peer).
            set("当前选择菜品编号", "N0");
            root->selectFeesFromFloating();
        } else {
            FloatingCell* cell = rowOf(c.dish);
            ASSERT_NE(cell, nullptr);
            InputDriver(root.get()).tap(cell, QPointF(150, 20));
        }
        EXPECT_EQ(get("当前选择页编号"), c.page);
        EXPECT_EQ(root->floatingView() == finder, c.finderStays);
        EXPECT_EQ(root->fullImageView() != nullptr, c.viewer);
        // Holds for "list page, no book" too: where no book was open, choosing the dish has to
        // create one.
        if (!c.finderStays) {
            ASSERT_NE(root->flipperPage(), nullptr);
            EXPECT_TRUE(root->flipperPage()->isVisibleTo(root.get()));
        }
        root->screens().remove(Screen::floatingView);
        flushDeletes();
    }
}

TEST_F(FinderTest, TheVeilClosesTheFinderAndAStaleCloseNeverReachesTheNextOne) {
    root->lookup();
    InputDriver input(root.get());
    input.tap(root->floatingView()->backGroundButton(), QPointF(40, 500));
    // The tap only begins the closing. The finder is still there until the clock has moved 0.7
    // seconds.
    ASSERT_NE(root->floatingView(), nullptr);
    platform::Scheduler::advance(0.7);
    EXPECT_EQ(root->floatingView(), nullptr);

    // Closing, then removed by a page jump before its close step: the next
    // finder stays open when that step's time comes.
    root->lookup();
    // Starts a close whose last step is still waiting when the page jump removes this finder. One
    // second later that step is due, and it must not take the new finder for its own.
    root->floatingView()->backGroundClick();
    set("当前选择菜品编号", "L1");
    root->selectFeesFromFloating();
    EXPECT_EQ(root->floatingView(), nullptr);
    root->lookup();
    FloatingView* next = root->floatingView();
    platform::Scheduler::advance(1);
    EXPECT_EQ(root->floatingView(), next);
}

TEST_F(FinderTest, TheOrderButtonTakesTheAddRoadAndTheFinderShowsTheNewAmount) {
    root->lookup();
    InputDriver input(root.get());
    FloatingCell* cell = rowOf("L1");
    ASSERT_NE(cell, nullptr);
    input.tap(cell->clickButton());
    EXPECT_EQ(root->packetMode(), 1);
    // L1 has no plural flag, so one tap puts an amount of 1 on the bill without a question.
    EXPECT_DOUBLE_EQ(DBChooseFees::countSumChooseFeesWithFeesCode("L1"), 1);
    // Looked up again because the order refilled the list; the button now offers to change the
    // amount instead of adding the dish.
    cell = rowOf("L1");
    EXPECT_EQ(cell->clickButton()->title(), "修 改");
    EXPECT_EQ(root->floatingView()->nowLoadMode(), 2);

    // A dish asking for its amount: the keypad opens over the finder.
    input.tap(rowOf("K3")->clickButton());
    ASSERT_NE(root->popoverController(), nullptr);
    EXPECT_TRUE(root->popoverController()->isPresented());
}

// The finder's list is filled again in place when the bill changes. A
// finger held on a row, or on its order button, through such a refresh acts
// when lifted only if the row still shows the dish it went down on.
TEST_F(FinderTest, ARowHeldThroughARefreshActsOnlyForTheDishItStillShows) {
    DBType::insert({"T2", "凉菜", "B1", "2"});
    // Category T2 holds one dish: its one row is refilled in place.
    const auto onlyDishOfT2 = [](const QString& code) {
        // Deleting before adding keeps the category at one dish, so the refreshed list has one row
        // again and the cell under the finger can be reused for another dish.
        DBFees::deleteWithTypeCode("T2");
        addDish(code, "1", "0", "T2");
    };
    using Pointer = InputDriver::Pointer;
    const struct {
        const char* name;
        bool onOrderButton;
        bool dishChanges;
        Pointer pointer;
    } cases[] = {
        {"row, same dish", false, false, Pointer::Touch},
        {"row, other dish", false, true, Pointer::Touch},
        {"row, other dish, mouse", false, true, Pointer::Mouse},
        {"order button, same dish", true, false, Pointer::Mouse},
        {"order button, other dish", true, true, Pointer::Mouse},
        {"order button, other dish, touch", true, true, Pointer::Touch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        onlyDishOfT2("A1");
        // Bill and chosen dish are reset for each row. The value "none" is no dish's code, so
        // finding it afterwards means that the row did not act.
        DBChooseFees::clear();
        set("当前选择类别编号", "T2");
        set("当前选择菜品编号", "none");
        root->lookup();
        FloatingView* finder = root->floatingView();
        ASSERT_NE(finder, nullptr);
        FloatingCell* cell = rowOf("A1");
        ASSERT_NE(cell, nullptr);
        QWidget* target = c.onOrderButton ? static_cast<QWidget*>(cell->clickButton()) : cell;
        // Press and release go to the root at one fixed point, taken before the refresh. The input
        // therefore does not depend on what the cell shows when the finger is lifted.
        const QPointF at =
            target->mapTo(root.get(), c.onOrderButton ? InputDriver::centre(target) : QPointF(150, 20));
        {
            InputDriver input(root.get(), c.pointer);
            input.press(root.get(), at);
            if (c.dishChanges)
                onlyDishOfT2("B1");
            root->floatingRefreshView();
            // The case is worth something only if the very same cell was refilled. A new cell
            // would not have had the press, and the test would pass without trying the rule.
            ASSERT_EQ(finder->feesTableView()->cellForRowAtIndexPath({0, 0}), cell);
            ASSERT_EQ(cell->efees().code, c.dishChanges ? "B1" : "A1");
            input.release(root.get(), at);
        }
        // The condition counts as 1 or 0: the order goes through only for the button with an
        // unchanged dish. B1 is never ordered, although its row is under the finger at release.
        EXPECT_DOUBLE_EQ(DBChooseFees::countSumChooseFeesWithFeesCode("A1"),
                         c.onOrderButton && !c.dishChanges);
        EXPECT_DOUBLE_EQ(DBChooseFees::countSumChooseFeesWithFeesCode("B1"), 0);
        if (!c.onOrderButton)
            EXPECT_EQ(get("当前选择菜品编号"), c.dishChanges ? "none" : "A1");
        // A row that acted has closed the finder and opened the book, and one that did not act
        // leaves the finder open, so both are removed.
        root->screens().remove(Screen::floatingView);
        root->screens().remove(Screen::flipperPage);
        flushDeletes();
    }
}
