/*
 * Builds menu pages from database rows, settings and picture files, then checks the dish tiles on
 * them: texts, badges, frames, pictures, taps and the ripple. The tests write rows and settings
 * first and then call build, because a tile takes part of what it shows from the store at that
 * moment; layOut and refreshlView bring in later changes of the bill. What a tap did is read from
 * two places, the calls recorded by the delegate and the settings that hold the current selection.
 */
#include "MenuPageFixture.h"
#include "menubook/SlotPage.h"
#include "platform/Label.h"
#include "support/InputDriver.h"

using platform::View;

namespace {

// Gives null when the page is not a SlotPage, so a test can catch a wrong page style with
// ASSERT_NE before using the tile.
FeesItemView* tile(PageSuper* page, int slot = 1) {
    auto* slots = dynamic_cast<SlotPage*>(page);
    return slots ? slots->feesItem(slot) : nullptr;
}

// A missing view counts as not visible. isVisibleTo takes hidden parents below the window into
// account, but does not need the window itself to be on screen.
bool visibleIn(QWidget* view, QWidget* window) {
    return view && view->isVisibleTo(window);
}

} // namespace

// Every state of a tile as one table: what it shows, and what its two tap
// areas do with real input (mouse and touch in turn).
TEST_F(MenuPageTest, TileStatesShowTheirTextsAndBadgesAndTakeOrIgnoreTaps) {
    // Rows are filled by position, so a new field belongs at the end or every row must change with
    // it. Trailing fields left out keep their defaults, as priceText does with ¥28.
    const struct Case {
        const char* what;
        QString rankings;
        QString amount; // on the current bill, empty for none
        QString paketFlag = "0";
        QString displayMode = "1";
        QString paired = "0";
        QString consoft = "YES";
        QString language = "1";
        QString price = "28";
        // expected
        QString buttonText;
        QString buttonPicture;
        QString badgePicture; // empty: no quantity badge
        QString badgeText;
        bool stockBadge = false;
        // Doubles to 60 in the rows where limited stock is left and the dish is ordered, such as
        // five left with 1.5 on the bill. Sold out and ordered stays at 30.
        qreal barHeight = 30; // 0: bar hidden
        bool buttonShown = true;
        QString name;
        QString priceText = "¥28";
    } cases[] = {
        {"unlimited, not ordered", "-1", "", "0", "1", "0", "YES", "1", "28", "点选", "clickFeesImage.png",
         "", "", false, 30, true, "菜D0"},
        {"sold out and ordered", "0", "2", "0", "1", "0", "YES", "1", "28", "卖完了", "clickFeesImage_.png",
         "redone.png", "2", false, 30, true, "菜D1"},
        {"five left, 1.5 ordered", "5", "1.5", "0", "1", "0", "YES", "1", "12.50", "修改",
         "clickFeesImageChange.png", "redtwo.png", "1.5", true, 60, true, "菜D2", "¥12.5"},
        {"ten left, 12 ordered", "10", "12", "0", "1", "0", "YES", "1", "0", "修改",
         "clickFeesImageChange.png", "redtwo.png", "12", true, 60, true, "菜D3", "时价"},
        {"set meal on the bill", "-1", "1", "1", "1", "0", "YES", "1", "", "点选", "clickFeesImageChange.png",
         "redone.png", "1", false, 30, true, "菜D4", "时价"},
        {"no information bar", "5", "", "0", "0", "0", "YES", "1", "28", "点选", "clickFeesImage.png", "", "",
         true, 0, true, "菜D5"},
        {"paired device", "-1", "2", "0", "1", "1", "YES", "1", "28", "修改", "clickFeesImageChange.png",
         "redone.png", "2", false, 30, false, "菜D6"},
        {"consoft off", "-1", "", "0", "1", "0", "NO", "1", "28", "点选", "clickFeesImage.png", "", "", false,
         30, false, "菜D7"},
        {"second language without OName", "-1", "", "0", "1", "0", "YES", "2", "28", "点选",
         "clickFeesImage.png", "", "", false, 30, true, "菜D8"},
        {"amount 0 hides the badge", "-1", "0", "0", "1", "0", "YES", "1", "28", "点选", "clickFeesImage.png",
         "", "", false, 30, true, "菜D9"},
    };
    // Names the dish and its page, D3 on P3. The expected names 菜D0 to 菜D9 follow the row order,
    // so inserting a row shifts those after it.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QStringLiteral("D%1").arg(index);
        const QString pageCode = QStringLiteral("P%1").arg(index);
        addPage(pageCode, 4);
        EFees fees = dish(code, pageCode, "1");
        fees.rankings = c.rankings;
        fees.paketFlag = c.paketFlag;
        fees.price = c.price;
        DBFees::insert(fees);
        if (!c.amount.isEmpty())
            order(code, c.amount, c.paketFlag == "1" ? "1" : "0");
        setting("显示模式", c.displayMode);
        setting("蓝牙连接状态", c.paired);
        setting("语言模式", c.language);
        env.setSettingsApp("consoft", c.consoft);
        // Marker values that differ from what a tap writes, so an untouched setting can be told
        // from one that was set.
        setting("当前选择菜品编号", "none");
        setting("当前选择已点菜品编号", "7");
        delegate.calls.clear();

        FeesItemView* t = tile(build(pageCode));
        ASSERT_NE(t, nullptr);
        QWidget* window = item.get();
        EXPECT_EQ(t->clickAddDelLabel()->text(), c.buttonText);
        EXPECT_EQ(visibleIn(t->clickAddDelButton(), window), c.buttonShown);
        // The badge shows only together with the button: the paired device has 2 ordered, yet
        // neither is visible. The badge's text and width are set all the same and are checked
        // below.
        EXPECT_EQ(visibleIn(t->redCircleImageView(), window), c.buttonShown && !c.badgePicture.isEmpty());
        if (!c.badgePicture.isEmpty()) {
            EXPECT_EQ(t->redCircleLabel()->text(), c.badgeText);
            // One character fits the narrow badge of 28; 1.5 and 12 need the wide one of 35.
            EXPECT_EQ(View::frame(t->redCircleImageView()).width(), c.badgePicture == "redone.png" ? 28 : 35);
        }
        EXPECT_EQ(t->nameLabel()->text(), c.name);
        EXPECT_EQ(t->priceLabel()->text(), c.priceText);
        EXPECT_EQ(t->unitLabel()->text(), "/份");
        EXPECT_EQ(visibleIn(t->backView(), window), c.barHeight > 0);
        if (c.barHeight > 0) {
            EXPECT_EQ(View::frame(t->backView()), QRectF(0, View::bounds(t).height() - c.barHeight,
                                                         View::bounds(t).width(), c.barHeight));
        }
        EXPECT_EQ(t->guqingxianliangImageView() != nullptr, c.stockBadge);
        if (c.stockBadge) {
            EXPECT_EQ(t->guqingxianliangredCircleLabel()->text(), "剩余 ");
            EXPECT_EQ(t->guqingxianliangredCircleLabelCount()->text(), " " + c.rankings);
        }
        EXPECT_EQ(View::frame(t->clickAddDelButton()), QRectF(View::bounds(t).width() - 72, 3, 72, 72));
        // The label of a sold out dish sits 5 further right and 5 higher than the other two texts.
        EXPECT_EQ(View::frame(t->clickAddDelLabel()),
                  c.rankings == "0" ? QRectF(5, 14, 60, 30) : QRectF(0, 19, 60, 30));

        InputDriver input(t, index % 2 ? InputDriver::Pointer::Touch : InputDriver::Pointer::Mouse);
        if (c.buttonShown) {
            input.tap(t->clickAddDelButton());
            if (c.rankings == "0") {
                EXPECT_TRUE(delegate.calls.isEmpty());
                EXPECT_EQ(DBSetting::find("当前选择菜品编号"), "none");
            } else {
                // The button selects the dish and also resets the second setting from 7 to 0,
                // whereas the tap on the picture below leaves that one at 7.
                EXPECT_EQ(delegate.calls, QStringList{"clickfeesAddOrAlertFromPage"});
                EXPECT_EQ(DBSetting::find("当前选择菜品编号"), code);
                EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");
            }
        }
        delegate.calls.clear();
        setting("当前选择已点菜品编号", "7");
        // Above the bar, where only the picture lies.
        input.tap(t, QPointF(t->width() / 2, 100));
        // The picture answers in every row, including the sold out dish whose button ignores the
        // tap.
        EXPECT_EQ(delegate.calls, QStringList{"selectFees"});
        EXPECT_EQ(DBSetting::find("当前选择菜品编号"), code);
        EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "7");
        if (c.barHeight > 0) {
            // The information bar has no handler and covers the picture.
            delegate.calls.clear();
            input.tap(t->backView(), QPointF(10, 10));
            EXPECT_TRUE(delegate.calls.isEmpty());
        }
        ++index;
    }
}

// With language mode 2 the tile takes oName where there is one; the state table covers the dish
// without it. A recommend value of 2 gives a badge in the top left corner, while 0 creates no
// badge view at all.
TEST_F(MenuPageTest, TileShowsTheSecondLanguageNameAndTheRecommendationBadge) {
    addPage("1", 4);
    EFees a = dish("A", "1", "1");
    a.oName = "Kung Pao";
    a.recommend = "2";
    DBFees::insert(a);
    EFees b = dish("B", "1", "2");
    b.recommend = "0";
    DBFees::insert(b);
    setting("语言模式", "2");
    PageSuper* p = build("1");
    EXPECT_EQ(tile(p, 1)->nameLabel()->text(), "Kung Pao");
    ASSERT_NE(tile(p, 1)->recommendImageView(), nullptr);
    EXPECT_EQ(View::frame(tile(p, 1)->recommendImageView()), QRectF(0, 0, 68, 72));
    EXPECT_EQ(tile(p, 2)->recommendImageView(), nullptr);
}

// Orientations 1 and 2 are portrait, 3 and 4 landscape. Style 4 takes f1.jpg in portrait and
// fh1.jpg in landscape, style 1 the other way round. This is only a preference: when the wanted
// file is missing the other one is shown, and with neither the default picture.
TEST_F(MenuPageTest, TilePicturePreferenceFollowsOrientationAndSameDirection) {
    const struct {
        int style; // 4: sameDirection YES, 1: NO
        int orientation;
        QStringList files;
        QString shown;
    } cases[] = {
        {4, 1, {"f1.jpg", "fh1.jpg"}, "f1.jpg"},
        {4, 3, {"f1.jpg", "fh1.jpg"}, "fh1.jpg"},
        {1, 2, {"f1.jpg", "fh1.jpg"}, "fh1.jpg"},
        {1, 4, {"f1.jpg", "fh1.jpg"}, "f1.jpg"},
        {4, 1, {"fh1.jpg"}, "fh1.jpg"},
        {4, 3, {"f1.jpg"}, "f1.jpg"},
        {4, 1, {}, "feesdefault.jpg"},
        {1, 3, {}, "feesdefault.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("style %1 orientation %2 files %3")
                         .arg(c.style)
                         .arg(c.orientation)
                         .arg(c.files.join(','))
                         .toStdString());
        // Every case builds page 1 with dish 1 again, so earlier rows and files must go. A
        // leftover fh1.jpg would keep the fallback to f1.jpg from being tested.
        DBFees::clear();
        DBPage::clear();
        QDir(BaseHelper::pictureFolder()).removeRecursively();
        QDir().mkpath(BaseHelper::pictureFolder());
        for (const QString& f : c.files)
            writePicture(f, f.startsWith("fh") ? Qt::blue : Qt::green);
        addPage("1", c.style);
        addDish("1", "1", "1");
        FeesItemView* t = tile(build("1", c.orientation));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->shownPictureName(), c.shown);
        EXPECT_FALSE(t->rootImageView()->image().isNull());
        // Decoded at the size it is shown, not at the file's size.
        EXPECT_EQ(t->rootImageView()->image().deviceIndependentSize().toSize(),
                  c.shown == "feesdefault.jpg" ? QSize(130, 130) : t->size());
    }
}

// Both orientations are laid out once before the files are overwritten in red, so both pictures
// have been read by then. Any red afterwards would mean that a layout went back to the file.
TEST_F(MenuPageTest, TileReadsEachPictureOnceOverRepeatedLayouts) {
    writePicture("f1.jpg", Qt::green);
    writePicture("fh1.jpg", Qt::blue);
    addPage("1", 4);
    addDish("1", "1", "1");
    FeesItemView* t = tile(build("1", 1));
    EXPECT_TRUE(near(colourAtCentre(t->rootImageView()), Qt::green));
    EXPECT_TRUE(near(colourAtCentre(t), Qt::green));
    layOut(3);
    EXPECT_TRUE(near(colourAtCentre(t->rootImageView()), Qt::blue));
    // The files change under the tile; what it read stays.
    writePicture("f1.jpg", Qt::red);
    writePicture("fh1.jpg", Qt::red);
    layOut(1);
    EXPECT_TRUE(near(colourAtCentre(t->rootImageView()), Qt::green));
    layOut(4);
    EXPECT_TRUE(near(colourAtCentre(t->rootImageView()), Qt::blue));
    EXPECT_EQ(t, tile(page.get()));
}

// The bill changes twice and the tile must notice in two ways: the first portion after
// refreshlView, a further 10.5 after a layout alone. The amounts add up, 1 + 10.5 = 11.5, which
// moves the badge to its wide form.
TEST_F(MenuPageTest, QuantityBadgeFollowsTheBillAtRefreshAndLayout) {
    addPage("1", 4);
    addDish("1", "1", "1");
    FeesItemView* t = tile(build("1"));
    EXPECT_FALSE(t->redCircleImageView()->isVisibleTo(item.get()));
    order("1", "1");
    page->refreshlView();
    EXPECT_TRUE(t->redCircleImageView()->isVisibleTo(item.get()));
    EXPECT_EQ(t->redCircleLabel()->text(), "1");
    order("1", "10.5");
    layOut(3);
    EXPECT_EQ(t->redCircleLabel()->text(), "11.5");
    EXPECT_EQ(View::frame(t->redCircleImageView()), QRectF(20, -2, 35, 28));
    // The button text was decided at build time.
    EXPECT_EQ(t->clickAddDelLabel()->text(), "点选");
}

// The ripple request is used up by the first matching tile: a style-0 page
// clears it without playing, any other style plays it once.
TEST_F(MenuPageTest, RippleRequestIsClearedAndPlaysOnlyOffOnePicturePages) {
    // The pulse has to last long enough to be counted, so animations take their time here.
    platform::Animator::setInstant(false);
    const auto pulses = [](FeesItemView* t) {
        return t->rootImageView()->findChildren<QWidget*>("platformPulse").size();
    };
    for (const int style : {0, 4}) {
        SCOPED_TRACE(style);
        const QString pageCode = QString::number(10 + style);
        const QString code = "R" + pageCode;
        addPage(pageCode, style);
        addDish(code, pageCode, "1");
        // A request is mode 1 together with the code of the dish that is to play it. Both must be
        // stored before build, where the tile takes the request up and clears it.
        setting("菜品特效模式", "1");
        setting("当前选择菜品编号", code);
        FeesItemView* t = tile(build(pageCode));
        EXPECT_EQ(DBSetting::find("菜品特效模式"), "0");
        platform::Scheduler::advance(0.001);
        EXPECT_EQ(pulses(t), style == 0 ? 0 : 1);
        platform::Animator::finishAll(t);
        flushDeletes();
        EXPECT_EQ(pulses(t), 0);
        // Used up: a further layout plays nothing.
        layOut(3);
        platform::Scheduler::advance(0.001);
        EXPECT_EQ(pulses(t), 0);
    }
}

// Destroys the page between scheduling the ripple and its due time. The waiting callback must be
// dropped or do nothing, since its tile no longer exists.
TEST_F(MenuPageTest, RippleOfARemovedPageNeverRuns) {
    platform::Animator::setInstant(false);
    addPage("1", 4);
    addDish("R", "1", "1");
    setting("菜品特效模式", "1");
    setting("当前选择菜品编号", "R");
    build("1");
    // Shows that a ripple really is waiting; without it the rest would pass while testing nothing.
    EXPECT_EQ(platform::Scheduler::pendingCount(), 1);
    page.reset();
    platform::Scheduler::advance(1);
    EXPECT_EQ(platform::Scheduler::pendingCount(), 0);
}
