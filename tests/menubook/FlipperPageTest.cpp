/*
 * Drives a whole book, with its tool bar, big-category sidebar, small-category bar, page labels
 * and help overlay, through real presses and stored settings. A test usually writes categories,
 * pages and settings, builds a book with makeBook, then acts by InputDriver or by the refresh
 * methods. Results are read from the views, from DBSetting, which carries the current page and
 * category between the parts, and from the delegate's list of requests. Some reactions come late,
 * so the tests advance the Scheduler by hand before looking. The last tests render the book and
 * check that its texts are readable and do not overlap.
 */
#include "BookFixture.h"
#include "menubook/FlipperScrollView.h"
#include "menubook/LoopScrollSidebar.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"

#include <QImage>

using platform::Button;
using platform::Label;
using platform::View;

namespace {

// Takes the first label among the direct children only, and gives an empty string when there is
// none.
QString caption(QWidget* toolButton) {
    for (QObject* child : toolButton->children()) {
        if (auto* label = qobject_cast<Label*>(child))
            return label->text();
    }
    return {};
}

} // namespace

// Adds helpers for the small-category bar, whose buttons and labels have no accessors of their own
// and are found by tag.
class FlipperPageTest : public BookTest {
protected:
    // A big category with `count` categories "<big>T0".."<big>Tn", one page each.
    void addSmallTypes(int count, const QString& bigCode = "B1") {
        addBigType(bigCode, "热菜", bigCode == "B1" ? 1 : 2);
        // Page numbers run on from the pages already stored. Two calls with 2 categories each give
        // pages 1 and 2 to B1T0 and B1T1, then 3 and 4 to B2T0 and B2T1; in a fresh store B1T10
        // owns page 11.
        for (int i = 0; i < count; ++i) {
            const QString code = bigCode + QString("T%1").arg(i);
            addType(code, QString("类%1").arg(i), bigCode, i + 1);
            addPage(DBPage::count() + 1, code);
        }
    }
    // Turns the small-category bar on, so a test that wants it off must overwrite 大类小类选择 after
    // this call. The big category is set to B1 whatever `current` is; passing B2T0 therefore makes
    // a current category that the bar does not contain.
    void useSmallTypes(const QString& current) {
        DBSetting::updateWithItem("大类小类选择", "1");
        DBSetting::updateWithItem("当前选择大类类别编号", "B1");
        DBSetting::updateWithItem("当前选择类别编号", current);
    }
    // Counts from 0 and gives null when the bar has no such button. Look the button up again after
    // a refresh or a tap, because the bar is rebuilt.
    static Button* smallButton(FlipperPage* book, int i) {
        return qobject_cast<Button*>(
            View::viewWithTag(book->smallTypeScroll(), FlipperPage::smallTypeButtonTag + i));
    }
    static Label* smallLabel(FlipperPage* book, int i) {
        return qobject_cast<Label*>(
            View::viewWithTag(book->smallTypeScroll(), FlipperPage::smallTypeLabelTag + i));
    }
    // White text marks the current category; the others are grey. The label must exist, as it is
    // used without a check.
    static bool highlighted(FlipperPage* book, int i) {
        return smallLabel(book, i)->textColor() == QColor(Qt::white);
    }
};

// Each button is pressed and released separately, because some send their request when the touch
// goes down and others only on release. The back button is part of the table, so its effects are
// checked after the loop.
TEST_F(FlipperPageTest, ToolBarButtonsFireOnTheirOwnEvent) {
    // Needed before makeBook: without a remembered table the book has no call button and the
    // second row would hold a null pointer.
    DBSetting::updateWithItem("记忆餐台号", "A01");
    auto book = makeBook();
    InputDriver input(book.get());
    const struct {
        Button* button;
        const char* request;
        bool onTouchDown;
        qreal portraitX;
    } cases[] = {
        {book->backButton(), "backTypeView", false, 3},
        {book->hujiaoFWYButton(), "hujiaoFWYFromFlipperPage", true, 340},
        {book->guqingxianlingButton(), "guqingxianlingFromFlipperPage", true, 405},
        {book->chooseFeesInquireButton(), "inquireChooseFeesFromPage", false, 470},
        {book->feesInquireButton(), "lookupFromePage", true, 535},
        {book->soundButton(), "soundFromePage", true, 600},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.request;
        EXPECT_EQ(View::frame(c.button), QRectF(c.portraitX, 3, 70, 52)) << c.request;
        delegate.calls.clear();
        input.press(c.button);
        EXPECT_EQ(delegate.calls, c.onTouchDown ? QStringList{c.request} : QStringList{}) << c.request;
        input.release(c.button);
        // Still exactly one request: a button that fired on the way down must not fire again on
        // release.
        EXPECT_EQ(delegate.calls, QStringList{c.request}) << c.request;
    }
    // 返回 leaves the book: the page labels go and the next change is mirrored.
    EXPECT_TRUE(book->nowNumberLabel()->isHidden());
    EXPECT_TRUE(book->allNumberLabel()->isHidden());
    EXPECT_EQ(DBSetting::find("是否发送蓝牙指令"), "1");

    // 帮助 shows the overlay on top; a touch going down anywhere on it closes it.
    delegate.calls.clear();
    input.press(book->helpButton());
    EXPECT_TRUE(book->helpShowButton()->isVisible());
    input.release(book->helpButton());
    input.press(book.get(), QPointF(300, 600));
    EXPECT_FALSE(book->helpShowButton()->isVisible());
    // The overlay is already closed when this release arrives. It must not reach the page beneath
    // as a tap, so no request may follow.
    input.release(book.get(), QPointF(300, 600));
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(FlipperPageTest, MusicButtonFollowsTheStoredStateAfterAFifthOfASecond) {
    DBSetting::updateWithItem("音乐状态", "1");
    auto book = makeBook();
    EXPECT_EQ(caption(book->soundButton()), "音乐");
    // Both views are fetched once and used again after the change, so the button has to update
    // them in place and not replace them.
    auto* icon = qobject_cast<platform::ImageView*>(View::viewWithTag(book.get(), FlipperPage::soundIconTag));
    auto* label = qobject_cast<Label*>(View::viewWithTag(book.get(), FlipperPage::soundCaptionTag));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(icon->image().toImage(), platform::Picture::named("aButton8-.png").toImage());

    InputDriver input(book.get());
    input.tap(book->soundButton());
    EXPECT_EQ(delegate.calls, QStringList{"soundFromePage"});
    EXPECT_EQ(DBSetting::find("音乐状态"), "0");
    // The stored state changes with the tap, but the button follows 0.2 s later: nothing yet at
    // 0.19, the new caption and icon at 0.19 + 0.01.
    platform::Scheduler::advance(0.19);
    EXPECT_EQ(label->text(), "音乐");
    platform::Scheduler::advance(0.01);
    EXPECT_EQ(label->text(), "静音");
    EXPECT_EQ(icon->image().toImage(), platform::Picture::named("aButton8.png").toImage());
}

// The call button is decided once, when the book is built, while the help looks at the remembered
// table each time it opens. One book therefore shows the help for a call button it does not have,
// until a new book is made.
TEST_F(FlipperPageTest, CallButtonOnlyWhenATableWasRememberedAtBuild) {
    auto without = makeBook();
    EXPECT_EQ(without->hujiaoFWYButton(), nullptr);
    InputDriver input(without.get());
    input.tap(without->helpButton());
    EXPECT_EQ(without->helpShowImageName(), "helpshow311.png");
    EXPECT_TRUE(without->helpLabel(11)->isHidden());

    // The help follows the row at once; the button waits for a new book.
    DBSetting::updateWithItem("记忆餐台号", "A01");
    input.tap(without->helpShowButton());
    input.tap(without->helpButton());
    EXPECT_EQ(without->helpShowImageName(), "helpshow312.png");
    EXPECT_FALSE(without->helpLabel(11)->isHidden());
    EXPECT_EQ(without->hujiaoFWYButton(), nullptr);

    auto with = makeBook(3);
    ASSERT_NE(with->hujiaoFWYButton(), nullptr);
    EXPECT_EQ(View::frame(with->hujiaoFWYButton()), QRectF(595, 3, 70, 52));
}

// Only an unpaired device with consoft YES may open the bill; either condition alone is enough to
// refuse. A refused tap sends no request.
TEST_F(FlipperPageTest, BillButtonRefusedWhilePairedOrWithOrderingOff) {
    const struct {
        const char* paired;
        const char* consoft;
        bool opens;
    } cases[] = {{"0", "YES", true}, {"1", "YES", false}, {"0", "NO", false}, {"1", "NO", false}};
    for (const auto& c : cases) {
        DBSetting::updateWithItem("蓝牙连接状态", c.paired);
        env.setSettingsApp("consoft", c.consoft);
        auto book = makeBook();
        delegate.calls.clear();
        InputDriver input(book.get());
        input.tap(book->chooseFeesInquireButton());
        EXPECT_EQ(delegate.calls, c.opens ? QStringList{"inquireChooseFeesFromPage"} : QStringList{})
            << c.paired << " " << c.consoft;
    }
}

TEST_F(FlipperPageTest, BillBadgeNarrowUpToNineWideFromTen) {
    const QString bill = *DBSetting::find("已点菜品账单名称");
    auto book = makeBook();
    const struct {
        int lines;
        bool shown;
        QRectF picture;
        QRectF label;
    } cases[] = {
        {0, false, {}, {}},
        {9, true, {27, -2, 28, 28}, {0, -1, 28, 28}},
        {10, true, {20, -2, 35, 28}, {0, -2, 35, 28}},
    };
    for (const auto& c : cases) {
        // Empties the bill, the member line of the case before included, so that each case counts
        // from nothing.
        DBChooseFees::deleteBillName(bill);
        for (int i = 0; i < c.lines; ++i) {
            EChooseFees line;
            line.code = QString::number(i + 1);
            line.feesCode = "F1";
            line.billName = bill;
            line.paketFlag = "0";
            DBChooseFees::insert(line);
        }
        // A set meal's member lines are not counted.
        EChooseFees member;
        // paketFlag 2 marks the member line. If it were counted, the empty bill would show a badge
        // and the nine lines would become ten, with the wide picture instead of the narrow one.
        member.code = "99";
        member.billName = bill;
        member.paketFlag = "2";
        DBChooseFees::insert(member);

        book->refreshlViewWithFlipperPage();
        EXPECT_EQ(!book->redCircleImageView()->isHidden(), c.shown) << c.lines;
        if (!c.shown)
            continue;
        EXPECT_EQ(View::frame(book->redCircleImageView()), c.picture);
        EXPECT_EQ(View::frame(book->redCircleLabel()), c.label);
        EXPECT_EQ(book->redCircleLabel()->text(), QString::number(c.lines));
        EXPECT_EQ(book->redCircleImageView()->image().toImage(),
                  platform::Picture::named(c.lines < 10 ? "redone.png" : "redtwo.png").toImage());
    }
}

// The digits of the picture name follow from the table. The first is 2 for style 6, 4 for style 7
// and 3 for dish pages; the second is 1 in portrait and 2 in landscape; the third is 2 when a
// table is remembered, otherwise 1. Page 2 has style 7, so in orientation 4 without a table it
// gives helpshow421.png.
TEST_F(FlipperPageTest, HelpPictureByThePageWhoseCodeIsThePageNumber) {
    addPage(1, "T", 6);
    addPage(2, "T", 7);
    addPage(3, "T", 4);
    const struct {
        const char* pageNumber;
        int orientation;
        const char* remembered;
        const char* picture;
        QRectF pickCaption; // empty: hidden
    } cases[] = {
        {"1", 1, "", "helpshow211.png", {260, 546, 140, 28}},
        {"1", 3, "A01", "helpshow222.png", {248, 323, 140, 28}},
        {"2", 1, "A01", "helpshow412.png", {}},
        {"2", 4, "", "helpshow421.png", {}},
        {"3", 1, "", "helpshow311.png", {555, 181, 140, 28}},
        {"3", 3, "", "helpshow321.png", {800, 174, 140, 28}},
        {"9", 2, "A01", "helpshow312.png", {555, 181, 140, 28}}, // no page row: dish pages
    };
    for (const auto& c : cases) {
        DBSetting::updateWithItem("当前选择页编号", c.pageNumber);
        DBSetting::updateWithItem("记忆餐台号", c.remembered);
        auto book = makeBook(c.orientation);
        InputDriver input(book.get());
        input.tap(book->helpButton());
        EXPECT_EQ(book->helpShowImageName(), c.picture) << c.pageNumber << " " << c.orientation;
        EXPECT_FALSE(book->helpShowImageView()->showsFallback()) << c.picture;
        Label* pick = book->helpLabel(9);
        EXPECT_EQ(pick->isVisible(), !c.pickCaption.isEmpty()) << c.picture;
        if (!c.pickCaption.isEmpty()) {
            EXPECT_EQ(View::frame(pick), c.pickCaption) << c.picture;
        }
        EXPECT_EQ(book->helpLabel(11)->isVisible(), QString(c.remembered) != "") << c.picture;
        // The overlay covers the whole book, which is what lets a touch anywhere close it.
        EXPECT_EQ(View::frame(book->helpShowButton()), View::bounds(book.get()));
    }
}

// The bar takes 30 points from the pages, 704 - 674 in portrait and 958 - 928 in landscape, while
// the sidebar stays where it is. Only the value 1 brings the bar; 2 counts as off just as 0 does.
TEST_F(FlipperPageTest, PagesNarrowerBesideTheSmallCategoryBar) {
    addSmallTypes(3);
    const struct {
        const char* smallTypes;
        int orientation;
        QRectF pages;
    } cases[] = {
        {"1", 1, {10, 60, 674, 910}},
        {"0", 1, {10, 60, 704, 910}},
        {"1", 3, {10, 60, 928, 656}},
        {"2", 3, {10, 60, 958, 656}},
    };
    for (const auto& c : cases) {
        // Must come before the next line, since it sets 大类小类选择 to 1 itself.
        useSmallTypes("B1T0");
        DBSetting::updateWithItem("大类小类选择", c.smallTypes);
        auto book = makeBook(c.orientation);
        EXPECT_EQ(View::frame(book->flipperScrollView()), c.pages);
        EXPECT_EQ(book->smallTypeScroll() != nullptr, QString(c.smallTypes) == "1");
        EXPECT_EQ(View::frame(book->loopScrollSidebar()),
                  c.orientation == 1 ? QRectF(733, 200, 50, 629) : QRectF(987, 82, 50, 629));
    }
}

// The names have 1, 3, 4, 5 and 6 characters, because font size and label width depend on the
// length. Five categories fit without scrolling, and T1 is current, so exactly one button is
// highlighted.
TEST_F(FlipperPageTest, SmallCategoryBarLayoutAndCaptions) {
    addBigType("B1", "热菜", 1);
    const QStringList names{"汤", "凉拌菜", "精选小炒", "特色铁板烧", "本店招牌菜品"};
    for (int i = 0; i < names.size(); ++i)
        addType(QString("T%1").arg(i), names[i], "B1", i + 1);
    useSmallTypes("T1");
    const struct {
        int index;
        qreal fontSize;
        qreal width;
    } captions[] = {{0, 22, 30}, {1, 21, 28}, {2, 16, 24}, {3, 13.9, 12}, {4, 13.9, 12}};

    for (const int orientation : {1, 3}) {
        auto book = makeBook(orientation);
        platform::ScrollView* bar = book->smallTypeScroll();
        ASSERT_NE(bar, nullptr);
        const bool portrait = orientation == 1;
        EXPECT_EQ(View::frame(bar), portrait ? QRectF(692.9, 60, 30, 910) : QRectF(946.9, 60, 30, 656));
        // The button height, with a gap of 10 to the next. Landscape shares 656 - 10 = 646 among
        // six buttons, about 107.67 each with the gap, so the third button starts at 225.33; in
        // portrait it starts at 2 * 100 + 16 = 216.
        const qreal c = portrait ? 90 : 646.0 / 6 - 10;
        for (const auto& k : captions) {
            Button* button = smallButton(book.get(), k.index);
            Label* label = smallLabel(book.get(), k.index);
            ASSERT_TRUE(button && label);
            const QRectF frame = View::frame(button);
            EXPECT_NEAR(frame.y(), (c + 10) * k.index + (portrait ? 16 : 10), 1e-6);
            EXPECT_NEAR(frame.height(), c, 1e-6);
            EXPECT_EQ(frame.x(), 1);
            EXPECT_EQ(frame.width(), 28);
            EXPECT_EQ(label->font().pixelSize(), qRound(k.fontSize)) << k.index;
            // Centres the caption across the 30 points of the bar: a width of 24 gives x = 3, a
            // width of 12 gives x = 9.
            EXPECT_EQ(View::frame(label), QRectF((2 + 28 - k.width) / 2, 3, k.width, 85)) << k.index;
            // The name is written downwards, one character to a line.
            EXPECT_EQ(label->numberOfLines(), names[k.index].size());
            EXPECT_EQ(label->text(), names[k.index]);
            EXPECT_EQ(highlighted(book.get(), k.index), k.index == 1);
        }
        EXPECT_NEAR(bar->contentSize().height(), (c + 10) * 5 + 10, 1e-6);
        EXPECT_EQ(smallLabel(book.get(), 0)->textColor(), QColor(109, 110, 113));
    }
}

// A tap selects the category and its first page at once, plays the sound and scrolls the rebuilt
// bar; the request to turn the page follows later. Two bar lengths are needed because the final
// offset depends on how far the bar can scroll.
TEST_F(FlipperPageTest, TappingASmallCategoryGoesToItsFirstPageAndKeepsItInView) {
    const struct {
        int categories;
        qreal offsetAfterTap;
    } cases[] = {
        {12, 200}, // rebuilt bar at 100 * (10 - 8); too short for the 107-point rule
        {15, 321}, // tall enough: 107 * (10 - 7)
    };
    for (const auto& c : cases) {
        // Page numbers are taken from the page count, so without clearing B1T10 would not get page
        // 11 in the second case.
        DBBigType::clear();
        DBType::clear();
        DBPage::clear();
        addSmallTypes(c.categories);
        // The tenth category is already current, so its button is in view.
        useSmallTypes("B1T10");
        DBSetting::updateWithItem("音乐状态", "1");
        DBSetting::updateWithItem("当前选择页编号", "1");
        auto book = makeBook();
        ASSERT_DOUBLE_EQ(book->smallTypeScroll()->contentOffset().y(), 200);
        // Going to the first category and back scrolls the bar up and down again, so the tap
        // starts from a bar that refreshSmallType has already moved.
        DBSetting::updateWithItem("当前选择类别编号", "B1T0");
        book->refreshSmallType();
        ASSERT_DOUBLE_EQ(book->smallTypeScroll()->contentOffset().y(), 0);
        DBSetting::updateWithItem("当前选择类别编号", "B1T10");
        book->refreshSmallType();

        InputDriver input(book.get());
        delegate.calls.clear();
        // The list of sounds runs on through both cases; only what this tap adds is compared.
        const int before = sounds.played().size();
        input.tap(smallButton(book.get(), 10));
        EXPECT_EQ(DBSetting::find("当前选择类别编号"), "B1T10");
        EXPECT_EQ(DBSetting::find("当前选择页编号"), "11");
        EXPECT_EQ(sounds.played().mid(before), QStringList{"glass.wav"});
        EXPECT_TRUE(highlighted(book.get(), 10));
        EXPECT_FALSE(highlighted(book.get(), 0));
        EXPECT_DOUBLE_EQ(book->smallTypeScroll()->contentOffset().y(), c.offsetAfterTap) << c.categories;

        // The page turns on 0.1 s later.
        EXPECT_TRUE(delegate.calls.isEmpty());
        platform::Scheduler::advance(0.1);
        EXPECT_EQ(delegate.calls, QStringList{"gotoPageBFromFlipperPage"});
        EXPECT_EQ(book->nowNumberLabel()->text(), "11");
    }
}

// The big category is B1 but the current one is B2T0. The bar still lists the twelve of B1, and
// the missing match must neither highlight a button nor scroll the bar.
TEST_F(FlipperPageTest, CurrentCategoryOutsideTheBarHighlightsNothingAndShowsTheTop) {
    addSmallTypes(12);
    addSmallTypes(1, "B2");
    useSmallTypes("B2T0");
    for (const int orientation : {1, 3}) {
        auto book = makeBook(orientation);
        ASSERT_EQ(book->smallTypeArray().size(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_FALSE(highlighted(book.get(), i)) << i;
        EXPECT_EQ(book->smallTypeScroll()->contentOffset().y(), 0);
    }
}

// Choosing a big category makes its first small category current and looks for that category's
// first page. The three rows cover a first category without pages, a big category without small
// ones, and the ordinary case.
TEST_F(FlipperPageTest, ABigCategoryChosenInTheSidebar) {
    addSmallTypes(2);
    addBigType("B2", "凉菜", 2);
    addType("B2T0", "拌菜", "B2", 1);
    addType("B2T1", "卤味", "B2", 2);
    addPage(3, "B2T1"); // the first category of B2 has no page
    addBigType("B3", "空", 3);
    useSmallTypes("B1T0");
    DBSetting::updateWithItem("当前选择页编号", "1");
    auto book = makeBook();
    LoopScrollSidebar* sidebar = book->loopScrollSidebar();
    InputDriver input(book.get());
    // Aims at the middle of the row in viewport coordinates. The table's scroll offset is read at
    // each tap: unscrolled, row 2 lies at 2.5 row heights.
    auto tapRow = [&](int row) {
        input.tap(sidebar->rootTableView()->viewport(),
                  QPointF(20, sidebar->rowHeight() * row + sidebar->rowHeight() / 2 -
                                  sidebar->rootTableView()->contentOffset().y()));
    };

    // A category without pages: the bar follows, the page stays.
    tapRow(1);
    EXPECT_EQ(DBSetting::find("当前选择大类类别编号"), "B2");
    EXPECT_EQ(DBSetting::find("当前选择类别编号"), "B2T0");
    EXPECT_EQ(book->smallTypeArray().size(), 2);
    EXPECT_TRUE(highlighted(book.get(), 0));
    // Far longer than the 0.1 s a page turn waits. B2T1 does have page 3, but only the first
    // category counts, so the book stays on page 1.
    platform::Scheduler::advance(1);
    EXPECT_EQ(DBSetting::find("当前选择页编号"), "1");
    EXPECT_TRUE(delegate.calls.isEmpty());

    // A big category without categories: none is current and the bar is empty.
    tapRow(2);
    EXPECT_EQ(DBSetting::find("当前选择类别编号"), "0");
    EXPECT_TRUE(book->smallTypeArray().isEmpty());
    ASSERT_NE(book->smallTypeScroll(), nullptr);
    EXPECT_EQ(View::viewWithTag(book->smallTypeScroll(), FlipperPage::smallTypeButtonTag), nullptr);

    // Back to the first: its first page, mirrored 0.1 s later.
    tapRow(0);
    EXPECT_EQ(DBSetting::find("当前选择类别编号"), "B1T0");
    // The single request also shows that the empty big category left no turn waiting, as time has
    // not moved since that tap.
    platform::Scheduler::advance(0.1);
    EXPECT_EQ(delegate.calls, QStringList{"gotoPageBFromFlipperPage"});
}

// The labels read the stored page number, and the total counts the pages of both big categories, 2
// + 2 = 4. After a jump or a change of category the test stores the new state first and then calls
// the matching refresh.
TEST_F(FlipperPageTest, PageNumberLabelsAndTheReaderLeafingIntoAnotherCategory) {
    addSmallTypes(2);
    addSmallTypes(2, "B2");
    useSmallTypes("B1T0");
    DBSetting::updateWithItem("当前选择页编号", "2");
    auto book = makeBook();
    EXPECT_EQ(book->nowNumberLabel()->text(), "2");
    EXPECT_EQ(book->allNumberLabel()->text(), "/4页");
    EXPECT_EQ(book->nowNumberLabel()->textColor(), QColor(128, 0, 0));
    EXPECT_EQ(View::frame(book->nowNumberLabel()), QRectF(600, 970, 63, 30));
    EXPECT_FALSE(book->nowNumberLabel()->isHidden());
    // A jump made for the reader (the finder, a paired terminal) shows its page too.
    DBSetting::updateWithItem("当前选择页编号", "3");
    book->refreshlViewWithFlipperPage();
    EXPECT_EQ(book->nowNumberLabel()->text(), "3");

    // What the scroller reports when the reader crossed into B2's first category.
    DBSetting::updateWithItem("当前选择大类类别编号", "B2");
    DBSetting::updateWithItem("当前选择类别编号", "B2T0");
    book->refreshSmallType();
    EXPECT_EQ(book->loopScrollSidebar()->selectTag(), 1);
    EXPECT_EQ(book->smallTypeArray().first().code, "B2T0");
    EXPECT_TRUE(highlighted(book.get(), 0));

    // No category: nothing follows.
    DBSetting::updateWithItem("当前选择大类类别编号", "B1");
    DBSetting::updateWithItem("当前选择类别编号", "0");
    // The stored big category is B1 again, yet category 0 stops the refresh, so the sidebar keeps
    // B2 at index 1.
    book->refreshSmallType();
    EXPECT_EQ(book->loopScrollSidebar()->selectTag(), 1);
}

// The value 2 in 音乐原来状态 asks for the music to be switched back on. It is reset to 0 in every case,
// so a second page change does not toggle the music again.
TEST_F(FlipperPageTest, PageChangeTurnsTheMusicBackOnOnlyWhenAVideoStoppedIt) {
    auto book = makeBook();
    for (const char* before : {"2", "1", "0"}) {
        delegate.calls.clear();
        DBSetting::updateWithItem("音乐原来状态", before);
        book->closeMov(1);
        EXPECT_EQ(delegate.calls, QString(before) == "2" ? QStringList{"soundFromePage"} : QStringList{})
            << before;
        EXPECT_EQ(DBSetting::find("音乐原来状态"), "0");
    }
}

TEST_F(FlipperPageTest, ScrollerMessagesPassOnToTheDelegate) {
    auto book = makeBook();
    // Calls go through the interface, as the scroller makes them. Each must reach the book's own
    // delegate under its new name and in the same order.
    FlipperScrollDelegate* asScrollerSees = book.get();
    asScrollerSees->selectFeesWithFlipperScroll();
    asScrollerSees->clickfeesAddOrAlertWithFlipperScroll();
    asScrollerSees->gotoPageBWithFlipperScroll();
    asScrollerSees->stopMusicIfMoving();
    // The brackets around the list are needed: the macro would otherwise split it at its commas.
    EXPECT_EQ(delegate.calls, (QStringList{"selectFeesFromePage", "clickfeesAddOrAlertFromFlipperPage",
                                           "gotoPageBFromFlipperPage", "stopMusicIfMoving"}));
}

TEST_F(FlipperPageTest, BackgroundRedUntilTheFirstLayout) {
    // Built by hand and not by makeBook, so the state before the first layout can be seen.
    FlipperPage book(QRectF(0, 0, 768, 1004));
    EXPECT_EQ(book.backgroundColor(), QColor(Qt::red));
    book.initalizeViewsWithInterfaceOrientation(1);
    EXPECT_EQ(book.backgroundColor().alpha(), 0);
}

// Twelve lines on the bill bring out the wide badge, and six small categories fill the bar. The
// first pictures are saved for looking at and checked only for size; the list page at the end is
// also tested for readable text.
TEST_F(FlipperPageTest, RendersInBothOrientationsWithAndWithoutTheSmallCategoryBar) {
    addSmallTypes(6);
    addBigType("B2", "凉菜", 2);
    addBigType("B3", "主食", 3);
    addBigType("B4", "酒水饮料", 4);
    addBigType("B5", "本店特色菜", 5);
    DBSetting::updateWithItem("记忆餐台号", "A01");
    DBSetting::updateWithItem("当前选择页编号", "2");
    const QString bill = *DBSetting::find("已点菜品账单名称");
    for (int i = 0; i < 12; ++i) {
        EChooseFees line;
        line.code = QString::number(i + 1);
        line.feesCode = "F1";
        line.billName = bill;
        line.paketFlag = "0";
        DBChooseFees::insert(line);
    }
    for (const char* small : {"1", "0"}) {
        useSmallTypes("B1T1");
        DBSetting::updateWithItem("大类小类选择", small);
        for (const int orientation : {1, 3}) {
            auto book = makeBook(orientation);
            book->refreshlLoopScrollSidebar();
            const QImage image = ImageHelper::imageFromView(book.get());
            EXPECT_EQ(image.size(), orientation == 1 ? QSize(768, 1004) : QSize(1024, 748));
            image.save(QString(renderDir() + "/terminal-book-%1-small%2.png")
                           .arg(orientation == 1 ? "portrait" : "landscape", small));
        }
    }
    DBSetting::updateWithItem("大类小类选择", "1");
    auto book = makeBook(1);
    InputDriver input(book.get());
    input.tap(book->helpButton());
    ImageHelper::imageFromView(book.get()).save(renderDir() + "/terminal-book-help-portrait.png");

    // The help over a list page, in both orientations: its captions stay
    // clear of one another and readable over the rows.
    book.reset();
    // Becomes page 7, after the six of addSmallTypes, so the count read on the next line is its
    // number. Style 6 is what makes the help show its list picture.
    addPage(DBPage::count() + 1, "B1T1", 6);
    DBSetting::updateWithItem("当前选择页编号", QString::number(DBPage::count()));
    for (const int orientation : {1, 3}) {
        auto listBook = makeBook(orientation);
        InputDriver helpInput(listBook.get());
        helpInput.tap(listBook->helpButton());
        const QImage image = ImageHelper::imageFromView(listBook.get());
        image.save(QString(renderDir() + "/terminal-book-help-list-%1.png")
                       .arg(orientation == 1 ? "portrait" : "landscape"));
        const QList<TextContrast> unreadable = unreadableTexts(listBook.get(), image);
        EXPECT_TRUE(unreadable.isEmpty()) << orientation << "\n" << describe(unreadable);
    }
}

// The help overlay over a full page of every style, in both orientations,
// with and without the small-category bar: no caption lies on a text of the
// page beneath it, of the tool bar or the sidebars, or on another caption.
TEST_F(FlipperPageTest, HelpCaptionsLieOnNoOtherText) {
    DBSetting::updateWithItem("记忆餐台号", "A01");
    addSmallTypes(6);
    addBigType("B2", "凉菜", 2);
    const QString names[] = {"红烧狮子头", "清蒸鲈鱼", "宫保鸡丁", "麻婆豆腐",  "东坡肉",
                             "水煮牛肉",   "干锅花菜", "酸菜鱼",   "小炒黄牛肉"};
    QList<int> pages;
    for (const int style : {6, 0, 1, 2, 3, 4, 5, 7, 8}) {
        // The first six pages belong to addSmallTypes, so the nine styles take pages 7 to 15.
        const int page = DBPage::count() + 1;
        addPage(page, "B1T1", style);
        pages << page;
        for (int slot = 1; slot <= 9; ++slot) {
            EFees fees;
            fees.code = QString("P%1S%2").arg(page).arg(slot);
            fees.name = names[slot - 1];
            fees.pageCode = QString::number(page);
            fees.sortno = QString::number(slot);
            fees.price = slot % 2 ? "128" : "38.5";
            fees.unit = "份";
            // Every third dish is unlimited; the others have four times their slot number left,
            // such as 4, 8 and 16, so stock counts of one and two digits occur.
            fees.rankings = slot % 3 == 0 ? "-1" : QString::number(slot * 4);
            fees.recommend = slot % 2 ? "1" : "0";
            fees.paketFlag = "0";
            fees.typeCode = "B1T1";
            DBFees::insert(fees);
            // Every tile and row has its ordered amount, of one digit or two.
            EChooseFees line;
            line.feesCode = fees.code;
            // Odd slots keep their number, 1 to 9, and even ones get 9 more, 11 to 17, so narrow
            // and wide badges stand on the same page.
            line.amount = QString::number(slot % 2 ? slot : slot + 9);
            line.paketFlag = "0";
            line.billName = *DBSetting::find("已点菜品账单名称");
            DBChooseFees::insert(line);
        }
    }
    for (const char* small : {"1", "0"}) {
        useSmallTypes("B1T1");
        DBSetting::updateWithItem("大类小类选择", small);
        for (const int page : pages) {
            DBSetting::updateWithItem("当前选择页编号", QString::number(page));
            for (const int orientation : {1, 3}) {
                const int style = DBPage::findCode(QString::number(page))->mode.toInt();
                SCOPED_TRACE(QString("style %1, orientation %2, small categories %3")
                                 .arg(style)
                                 .arg(orientation)
                                 .arg(small)
                                 .toStdString());
                auto book = makeBook(orientation);
                InputDriver input(book.get());
                input.tap(book->helpButton());
                ASSERT_TRUE(book->helpShowButton()->isVisibleTo(book.get()));
                // Collects the texts as the book shows them. The captions are then added with
                // their whole label area in the book's coordinates, so that a plate touching a
                // text counts as well.
                QList<ShownText> texts = shownTexts(book.get());
                // A caption's plate hides what lies under it: it keeps clear of every other text too.
                for (Label* caption : book->helpShowButton()->findChildren<Label*>()) {
                    if (caption->isVisibleTo(book.get()))
                        texts << ShownText{caption->text(),
                                           QRect(caption->mapTo(book.get(), QPoint()), caption->size()),
                                           caption};
                }
                // An empty string means no overlap; otherwise the result tells what to look for.
                EXPECT_EQ(overlappingTexts(texts, book->helpShowButton()), "");
                // One list page and one dish page are also rendered, and their texts are tested
                // for contrast against what really lies behind them.
                if (style == 6 || style == 4) {
                    const QImage image = ImageHelper::imageFromView(book.get());
                    image.save(QString(renderDir() + "/terminal-book-help-style%1-%2-small%3.png")
                                   .arg(style)
                                   .arg(orientation == 1 ? "portrait" : "landscape", small));
                    const QList<TextContrast> unreadable = unreadableTexts(book.get(), image);
                    EXPECT_TRUE(unreadable.isEmpty()) << describe(unreadable);
                }
            }
        }
    }
}
