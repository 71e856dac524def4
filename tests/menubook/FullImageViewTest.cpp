/*
 * Drives the full-screen dish viewer with mouse and touch input and checks what it shows, what it
 * writes to the settings and what it asks of its owner. A test fills the dish and bill tables,
 * puts the current dish's code in the settings and then opens a viewer, which arranges three pages
 * around that dish. Input goes through InputDriver, and the requests it causes land as strings in
 * the recording source. Pages are re-bound after a swipe or a re-layout, so tests look up the page
 * in view again instead of keeping an old pointer. Data and settings have to be in place before
 * the viewer is opened.
 */
#include "menubook/FullImageView.h"
#include "MenuPageFixture.h"
#include "menubook/EnlargeImageView.h"
#include "menubook/FeesFullItemView.h"
#include "menubook/FullImageSource.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>

using platform::View;
using Pointer = InputDriver::Pointer;

namespace {

// The root controller as the viewer sees it: it records what it is asked.
class RecordingFullImageSource : public FullImageSource {
public:
    void closeFromFullImage() override { calls << "close"; }
    void inquireChooseFromFullImage() override { calls << "inquire"; }
    // Reads both settings at the moment of the call, so the recorded text also shows that they
    // were written before the owner was told. Moving to D4 gives "jump:D4:1".
    void jumpFeesFromFullImage() override {
        calls << "jump:" + DBSetting::find("当前选择菜品编号").value_or(QString()) + ":" +
                     DBSetting::find("是否发送蓝牙指令").value_or(QString());
    }
    // Records the current dish's code with the request, so a test can tell which dish would have
    // been ordered.
    void clickfeesAddOrAlertFromFullImage() override {
        calls << "order:" + DBSetting::find("当前选择菜品编号").value_or(QString());
    }
    void clickweiboFromFullImage() override { calls << "weibo"; }
    void clickCallWaiterButton() override { calls << "call"; }
    void moviewButtonClickDelgate() override { calls << "movie"; }
    void sendWeiXinWithMessage(const QString&, int) override { calls << "weixin"; }
    // Kept in the order of arrival. Tests compare the whole list, so an extra or repeated request
    // fails them too; they clear it before the part they check.
    QStringList calls;
};

// An empty result means either a hidden page or a page without a dish. Visibility is asked
// relative to the parent, so it does not depend on the windows further up.
QString shown(const FeesFullItemView* page) {
    return page->isVisibleTo(page->parentWidget()) && page->efees() ? page->efees()->code : QString();
}

} // namespace

// The viewer over dishes D1..Dn with pictures, all on page 1 in that order.
class FullImageViewTest : public MenuPageTest {
protected:
    // The base fixture goes first; the settings, the page and the dish type are then added on top
    // of it.
    void SetUp() override {
        MenuPageTest::SetUp();
        // With "1" the pages can be swiped. Tests that need swiping off write "0" over it before
        // they open the viewer.
        setting("全图点击作用", "1");
        addPage("1", 4);
        EType type;
        type.code = "T1";
        type.name = "热菜";
        type.oName = "Hot dishes";
        DBType::insert(type);
    }
    // The viewer goes before the base fixture is torn down, so it is destroyed while everything it
    // was opened on still stands.
    void TearDown() override {
        viewer.reset();
        MenuPageTest::TearDown();
    }
    // Inserts without clearing, so a second call in one test needs DBFees::clear() first. The
    // number serves as both code and position: i = 3 gives D3 in third place. The adjust callback
    // runs last, so it can override any of the values set here.
    static void addDishes(int count, const std::function<void(EFees&)>& adjust = {}) {
        for (int i = 1; i <= count; ++i) {
            EFees fees = dish(QStringLiteral("D%1").arg(i), "1", QString::number(i));
            fees.hasImage = "1";
            fees.typeCode = "T1";
            if (adjust)
                adjust(fees);
            DBFees::insert(fees);
        }
    }
    // Writes the setting and nothing else; tests call it before open(), which is when the viewer
    // picks its dish.
    static void select(const QString& code) { setting("当前选择菜品编号", code); }
    // Orientations 1 and 2 give the portrait size, anything higher the landscape size.
    static QSizeF screen(int orientation) { return orientation <= 2 ? QSizeF(768, 1004) : QSizeF(1024, 748); }
    // Replaces the viewer of an earlier call, so pages and buttons taken from that one are
    // dangling afterwards. The new viewer is built before the old one is destroyed.
    FullImageView* open(int orientation = 1) {
        viewer = std::make_unique<FullImageView>(QRectF(QPointF(), screen(orientation)));
        // Lets show() run layout and visibility handling without putting a window on the screen.
        viewer->setAttribute(Qt::WA_DontShowOnScreen);
        // The owner is set before the views are built, so it is there from the first arrangement
        // on.
        viewer->setFullImageSource(&source);
        viewer->initalizeViewsWithInterfaceOrientation(orientation);
        viewer->show();
        return viewer.get();
    }
    // The page in view is the one with index 0, which need not be the middle one: on the first
    // dish it is the left page, on the last the right. Returns null if no page has that index.
    FeesFullItemView* current() const {
        for (FeesFullItemView* page :
             {viewer->feesItemLeft(), viewer->feesItemMiddle(), viewer->feesItemRight()})
            if (page->index() == 0)
                return page;
        return nullptr;
    }
    // In the fixed order left, middle, right, with an empty string for a page that shows no dish.
    QStringList codes() const {
        return {shown(viewer->feesItemLeft()), shown(viewer->feesItemMiddle()),
                shown(viewer->feesItemRight())};
    }

    platform::RecordingAlertPresenter alerts;
    // Declared before the viewer, which is given its address. Members are destroyed in reverse
    // order, so the source outlives the viewer.
    RecordingFullImageSource source;
    std::unique_ptr<FullImageView> viewer;
};

TEST_F(FullImageViewTest, ArrangementFollowsTheCurrentDishsPosition) {
    // An index is a page's distance from the current dish: with D5 current, the left page at -2
    // shows D3. At an end the content is two pages wide and bounces, in between it is three pages
    // wide and does not. A lone dish is arranged as a last one, not as a first. A code missing
    // from the order gets the middle arrangement, with D1 on the right page.
    const struct Case {
        const char* what;
        int dishes;
        QString current;
        QList<int> indexes; // left, middle, right
        qreal pages;        // content width in pages
        qreal offset;       // in pages
        bool bounces;
        QStringList codes; // shown by left, middle, right; empty: hidden
    } cases[] = {
        {"first", 5, "D1", {0, 1, 2}, 2, 0, true, {"D1", "D2", "D3"}},
        {"middle", 5, "D3", {-1, 0, 1}, 3, 1, false, {"D2", "D3", "D4"}},
        {"last", 5, "D5", {-2, -1, 0}, 2, 1, true, {"D3", "D4", "D5"}},
        {"only dish", 1, "D1", {-2, -1, 0}, 2, 1, true, {"", "", "D1"}},
        {"not in the order", 5, "X9", {-1, 0, 1}, 3, 1, false, {"", "", "D1"}},
        {"empty order", 0, "X9", {-2, -1, 0}, 2, 1, true, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table; otherwise the five dishes of the earlier cases
        // would still be there for "only dish".
        DBFees::clear();
        addDishes(c.dishes);
        select(c.current);
        open();
        const qreal w = 768;
        EXPECT_EQ((QList<int>{viewer->feesItemLeft()->index(), viewer->feesItemMiddle()->index(),
                              viewer->feesItemRight()->index()}),
                  c.indexes);
        // For D3 of five this is 3 * 768 = 2304 wide with the offset at 768; for D1 it is 1536
        // wide with the offset at 0.
        EXPECT_EQ(viewer->scrollView()->contentSize(), QSizeF(c.pages * w, 1004));
        EXPECT_EQ(viewer->scrollView()->contentOffset().x(), c.offset * w);
        // The viewer keeps its own record of the offset, which has to agree with the scroll
        // view's.
        EXPECT_EQ(viewer->scrollViewContentOffsetX(), c.offset * w);
        EXPECT_EQ(viewer->scrollView()->bounces(), c.bounces);
        EXPECT_EQ(codes(), c.codes);
        // The page at the offset is always the current dish's.
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(View::frame(current()).x(), c.offset * w);
    }
}

// A swipe by mouse and by finger: forward, back, at an end, and one that
// comes back to where it began, which still mirrors and re-centres.
TEST_F(FullImageViewTest, SwipesMoveThroughTheDishesAndAlwaysMirror) {
    addDishes(5);
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(pointer == Pointer::Mouse ? "mouse" : "touch");
        select("D3");
        open();
        InputDriver input(viewer.get(), pointer);
        // The steps build on each other, each starting from the dish the one before left: D3, D4,
        // D3, D3, D2, D1, D1. Reordering them or leaving one out changes what the later ones
        // expect, except for the step that stays on D3.
        const struct Step {
            const char* what;
            qreal from, to;
            QString current;
            bool slow = false; // held still before the lift: no flick
        } steps[] = {
            {"forward", 600, 100, "D4"},
            {"back", 100, 600, "D3"},
            {"not far enough", 400, 300, "D3", true},
            {"back", 100, 600, "D2"},
            {"back to the first", 100, 600, "D1"},
            {"past the first", 100, 600, "D1"},
        };
        for (const Step& s : steps) {
            // Touch events carry Qt's own clock, so only the mouse drags slowly.
            if (s.slow && pointer == Pointer::Touch)
                continue;
            SCOPED_TRACE(s.what);
            source.calls.clear();
            // Reset before each swipe, so the "1" in the recorded jump proves that this very swipe
            // set it and not an earlier one.
            setting("是否发送蓝牙指令", "0");
            if (s.slow) {
                // Dragged by hand in quarters, through 375, 350, 325 and 300. The 100 pixels are
                // well under half of the 768 pixel page, and the pause before the lift takes the
                // speed out, so the pager falls back to D3.
                input.press(viewer->scrollView(), QPointF(s.from, 500));
                for (int i = 1; i <= 4; ++i)
                    input.move(viewer->scrollView(), QPointF(s.from + (s.to - s.from) * i / 4, 500));
                input.pause(500);
                input.release(viewer->scrollView(), QPointF(s.to, 500));
            } else {
                input.swipe(viewer->scrollView(), QPointF(s.from, 500), QPointF(s.to, 500), 8);
            }
            input.hold(1);
            EXPECT_EQ(DBSetting::find("当前选择菜品编号").value_or(QString()), s.current);
            // Exactly one jump per swipe is expected, also where the dish stays the same, as when
            // swiping past the first.
            EXPECT_EQ(source.calls, QStringList{"jump:" + s.current + ":1"});
            EXPECT_EQ(shown(current()), s.current);
            EXPECT_EQ(viewer->scrollView()->contentOffset().x(), viewer->scrollViewContentOffsetX());
        }
        // A changed dish clears the selected bill line; an unchanged one keeps it.
        setting("当前选择已点菜品编号", "7");
        // The steps ended on D1, so this forward swipe does change the dish, and the line number
        // set to 7 has to become 0.
        input.swipe(viewer->scrollView(), QPointF(600, 500), QPointF(100, 500), 8);
        input.hold(1);
        EXPECT_EQ(DBSetting::find("当前选择已点菜品编号").value_or(QString()), "0");
        viewer.reset();
    }
}

// The page in view decodes its picture before the first frame, its
// neighbours theirs once the event loop turns. A swipe finds the neighbour's
// picture whether it starts before that turn or after it, by mouse and by
// finger, and the pages bound after the swipe show their own pictures.
TEST_F(FullImageViewTest, NeighboursPicturesAreThereForTheSwipeBeforeAndAfterTheirDecode) {
    addDishes(5);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    // Each dish gets a colour of its own, so a page showing a neighbour's picture cannot pass for
    // the right one.
    for (int i = 0; i < 5; ++i)
        writePicture(QStringLiteral("D%1.jpg").arg(i + 1), colours[i]);
    // Finds a page by its distance from the current dish: -1 is the one before, 1 the one after.
    // The lookup is repeated at each use because a swipe gives the pages new indexes.
    const auto page = [this](int index) -> FeesFullItemView* {
        for (FeesFullItemView* p :
             {viewer->feesItemLeft(), viewer->feesItemMiddle(), viewer->feesItemRight()})
            if (p->index() == index)
                return p;
        return nullptr;
    };
    // The page's own dish's picture, decoded; D1 is red.
    const auto showsItsPicture = [&](FeesFullItemView* p) {
        // A missing page or a page without a zoom view counts as not showing its picture, so the
        // expectation fails instead of crashing.
        EnlargeImageView* zoom = p ? p->enlargeImageView() : nullptr;
        // The default picture is ruled out as well, since having some image is not enough here.
        if (!zoom || !zoom->isImageDecoded() || zoom->imageView()->showsFallback())
            return false;
        // Compares the centre pixel with a tolerance of 8 per channel, because JPEG does not keep
        // colours exactly. The wanted colour comes from the code: D4 gives 4 - 1 = 3, which is
        // yellow.
        const QImage image = zoom->imageView()->image().toImage();
        const QColor shown = image.pixelColor(image.rect().center());
        const QColor wanted = colours[p->efees()->code.mid(1).toInt() - 1];
        return qAbs(shown.red() - wanted.red()) < 8 && qAbs(shown.green() - wanted.green()) < 8 &&
               qAbs(shown.blue() - wanted.blue()) < 8;
    };
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        // With false the swipe begins while the neighbours are still undecoded; with true their
        // decoding has already run.
        for (bool turnFirst : {false, true}) {
            SCOPED_TRACE(QString("%1, %2")
                             .arg(pointer == Pointer::Mouse ? "mouse" : "touch",
                                  turnFirst ? "after the decode" : "before the decode")
                             .toStdString());
            select("D3");
            open();
            EXPECT_TRUE(showsItsPicture(page(0)));
            EXPECT_FALSE(page(-1)->enlargeImageView()->isImageDecoded());
            EXPECT_FALSE(page(1)->enlargeImageView()->isImageDecoded());
            if (turnFirst) {
                // Runs the work that is already due without moving the time on, which is enough
                // for the neighbours to be decoded.
                platform::Scheduler::advance(0);
                EXPECT_TRUE(showsItsPicture(page(-1)));
                EXPECT_TRUE(showsItsPicture(page(1)));
            }
            InputDriver input(viewer.get(), pointer);
            // Pressed and moved step by step instead of with swipe(), so the incoming page can be
            // checked while the finger is still down.
            input.press(viewer->scrollView(), QPointF(600, 500));
            input.move(viewer->scrollView(), QPointF(500, 500));
            input.move(viewer->scrollView(), QPointF(350, 500));
            // Mid-swipe: the neighbour coming in shows its dish's picture.
            EXPECT_TRUE(showsItsPicture(page(1)));
            EXPECT_EQ(page(1)->efees()->code, "D4");
            input.move(viewer->scrollView(), QPointF(200, 500));
            input.release(viewer->scrollView(), QPointF(100, 500));
            input.hold(1);
            EXPECT_EQ(DBSetting::find("当前选择菜品编号").value_or(QString()), "D4");
            EXPECT_EQ(shown(current()), "D4");
            // The viewer now stands on D4, so these are D3, D4 and D5. D5 was not bound to a page
            // when the viewer opened on D3.
            for (int index : {-1, 0, 1})
                EXPECT_TRUE(showsItsPicture(page(index))) << index;
        }
    }
}

TEST_F(FullImageViewTest, BadgesFollowTheBillAndTheStock) {
    addDishes(3);
    select("D2");
    open();
    FeesFullItemView* page = current();
    // The bill badge counts lines of the current bill.
    const struct {
        // The bill lines are for D3 while D2 is in view, so they count in the viewer's badge
        // without being an order of the page's own dish.
        int lines;
        QString picture; // empty: hidden
    } bills[] = {{0, ""}, {9, "redone.png"}, {10, "redtwo.png"}};
    for (const auto& b : bills) {
        DBChooseFees::clear();
        for (int i = 0; i < b.lines; ++i)
            order("D3", "1");
        // Changing the bill table does not redraw the badges by itself here; this call brings both
        // the viewer's and the page's up to date.
        viewer->resetShowChooseFeesSumNumber();
        EXPECT_EQ(viewer->redCircleImageView1()->isVisibleTo(viewer.get()), !b.picture.isEmpty()) << b.lines;
        if (!b.picture.isEmpty()) {
            EXPECT_EQ(viewer->redCircleLabel1()->text(), QString::number(b.lines));
            // The width tells the two badges apart: 28 for a single digit, up to nine lines, and
            // 35 from ten on.
            EXPECT_EQ(View::frame(viewer->redCircleImageView1()).width(), b.lines <= 9 ? 28 : 35);
        }
    }
    // The ordered amount of the page's dish, trimmed.
    const struct {
        // The width follows the length of the text, not the size of the amount: "1" fits in 28,
        // while "1.5" needs 35 just as "12" does. A trailing zero is dropped, so "2.50" reads
        // "2.5".
        QString amount;
        QString text;
        qreal width;
    } amounts[] = {{"1", "1", 28}, {"1.5", "1.5", 35}, {"12", "12", 35}, {"2.50", "2.5", 35}};
    for (const auto& a : amounts) {
        DBChooseFees::clear();
        order("D2", a.amount);
        viewer->resetShowChooseFeesSumNumber();
        EXPECT_TRUE(page->redCircleImageView()->isVisibleTo(page)) << a.amount.toStdString();
        EXPECT_EQ(page->redCircleLabel()->text(), a.text);
        EXPECT_EQ(View::frame(page->redCircleImageView()).width(), a.width);
        // A dish that is on the bill offers to change the order; once the bill is empty the button
        // offers choosing again.
        EXPECT_EQ(page->clickAddDelLabel()->text(), "修改");
    }
    DBChooseFees::clear();
    viewer->resetShowChooseFeesSumNumber();
    EXPECT_FALSE(page->redCircleImageView()->isVisibleTo(page));
    EXPECT_EQ(page->clickAddDelLabel()->text(), "点选");

    // The stock of the dish, re-bound in turn on the same page.
    const struct {
        // A stock of 0 shows no badge and marks the button as sold out, while -1 shows no badge
        // and leaves the dish open to order. From two digits on, the label and the count are
        // spaced differently.
        QString rankings;
        bool badge;
        QString label, count, button;
    } stocks[] = {{"9", true, "剩余:", "9", "点选"},
                  {"0", false, "", "", "卖完了"},
                  {"10", true, "剩余 ", " 10", "点选"},
                  {"-1", false, "", "", "点选"}};
    for (const auto& s : stocks) {
        SCOPED_TRACE(s.rankings.toStdString());
        // The stock comes first and the dish's code second; both are strings, so swapping them
        // would still compile.
        DBFees::updataRankings(s.rankings, "D2");
        // Binds the pages again so that they read the changed stock. The page in view is then
        // looked up afresh.
        viewer->reSetFrameWithInterfaceOrientation(1);
        page = current();
        EXPECT_EQ(page->guqingxianliangImageView()->isVisibleTo(page), s.badge);
        if (s.badge) {
            EXPECT_EQ(page->guqingxianliangredCircleLabel()->text(), s.label);
            EXPECT_EQ(page->guqingxianliangredCircleLabelCount()->text(), s.count);
        }
        EXPECT_EQ(page->clickAddDelLabel()->text(), s.button);
    }
}

// The strip's texts whatever the dish shows, in both orientations: each
// whole, clear of the others (the stock badge's above all) and of the strip's
// edges, two lines of description included.
TEST_F(FullImageViewTest, StripTextsLieClearOfOneAnotherAndOfTheEdges) {
    const QString twoLines = "精选当日鲜活鲈鱼，以葱姜清蒸八分钟，淋上热油与豉油，鱼肉细嫩鲜甜，入口即化，是"
                             "本店的招牌菜之一，每日限量供应。";
    // The cases vary what competes for room in the strip: the length of name and price, the digits
    // of the stock, whether there is a badge and whether the description needs a second line.
    const struct {
        const char* what;
        const char* name;
        QString synopsis;
        const char* price;
        const char* rankings;
        const char* recommend;
    } dishes[] = {
        {"two-digit stock, recommended", "清蒸鲈鱼", twoLines, "28", "12", "1"},
        {"one-digit stock", "清蒸鲈鱼", "慢火炖煮三小时。", "128", "5", "0"},
        {"three-digit stock, long name and price", "秘制酱香慢火红烧五花肉配时令青菜与手工米饭", twoLines,
         "12888.5", "999", "1"},
        {"no stock badge", "清蒸鲈鱼", twoLines, "28", "-1", "1"},
        {"market price", "清蒸鲈鱼", twoLines, "0", "30", "0"},
    };
    // Numbers the dishes S0, S1 and so on while their positions start at 1. It is set back to 0
    // below so that the second loop meets the same dishes in the same order.
    int slot = 0;
    for (const auto& d : dishes) {
        EFees fees = dish(QStringLiteral("S%1").arg(slot), "1", QString::number(slot + 1));
        ++slot;
        fees.name = d.name;
        fees.synopsis = d.synopsis;
        fees.price = d.price;
        fees.rankings = d.rankings;
        fees.recommend = d.recommend;
        fees.typeCode = "T1";
        fees.hasImage = "1";
        DBFees::insert(fees);
    }
    slot = 0;
    for (const auto& d : dishes) {
        select(QStringLiteral("S%1").arg(slot++));
        for (const int orientation : {1, 3}) {
            SCOPED_TRACE(QString("%1, orientation %2").arg(d.what).arg(orientation).toStdString());
            open(orientation);
            FeesFullItemView* page = current();
            ASSERT_NE(page, nullptr);
            QWidget* strip = page->backView();
            // Measured as painted: the description lays its lines out for its width then.
            viewer->grab();
            // The viewer's texts include the top bar's, so only those whose view lies inside the
            // strip are kept.
            QList<ShownText> texts;
            for (const ShownText& t : shownTexts(viewer.get())) {
                if (strip->isAncestorOf(t.view))
                    texts << t;
            }
            EXPECT_EQ(overlappingTexts(texts), "");
            // Mapped into the viewer's coordinates, in which the texts' rectangles are measured.
            const QRect stripRect(strip->mapTo(viewer.get(), QPoint()), strip->size());
            int descriptionLines = 0;
            for (const ShownText& t : texts) {
                // Keeps two pixels free at the top and four at the bottom. A strip covering y 900
                // to 999 would leave 902 to 995 for the texts.
                EXPECT_TRUE(stripRect.adjusted(0, 2, 0, -4).contains(t.where))
                    << t.text.toStdString() << " at " << t.where.y() << ".." << t.where.bottom() << " in "
                    << stripRect.y() << ".." << stripRect.bottom();
                // Each shown line of the description is an entry of its own on the text view's
                // viewport, so counting entries counts visible lines.
                if (t.view == page->synopsisTextView()->viewport())
                    ++descriptionLines;
            }
            // Every line of the description shows, not one is cut away.
            int laidOut = 0;
            for (QTextBlock b = page->synopsisTextView()->document()->begin(); b.isValid(); b = b.next())
                laidOut += b.layout()->lineCount();
            EXPECT_EQ(descriptionLines, laidOut);
            // Pins the wrapping itself, so a change of font or width that pushes the long text to
            // a third line is noticed.
            EXPECT_EQ(laidOut, d.synopsis == twoLines ? 2 : 1);
            // The price, its unit and the badge's texts show whole.
            for (platform::Label* label :
                 {page->priceLabel(), page->unitLabel(), page->guqingxianliangredCircleLabel(),
                  page->guqingxianliangredCircleLabelCount()}) {
                // The badge's labels are hidden when there is no stock to show, so only visible
                // labels are measured. A text wider than its label would be clipped.
                if (label->isVisibleTo(page))
                    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width())
                        << label->text().toStdString();
            }
        }
    }
}

TEST_F(FullImageViewTest, ASetMealOnTheBillShowsNoPriceAndIsChosenAgain) {
    addDishes(2);
    EFees meal = dish("M1", "1", "3");
    meal.hasImage = "1";
    // This flag makes the dish a set meal. It hides price and unit and keeps the button on
    // choosing even though the meal is on the bill, where an ordinary dish would offer a change.
    meal.paketFlag = "1";
    meal.synopsis = "<b>四道菜</b>";
    DBFees::insert(meal);
    order("M1", "1", "1");
    select("M1");
    open();
    FeesFullItemView* page = current();
    EXPECT_EQ(page->clickAddDelLabel()->text(), "点选");
    EXPECT_TRUE(page->redCircleImageView()->isVisibleTo(page));
    EXPECT_FALSE(page->priceLabel()->isVisibleTo(page));
    EXPECT_FALSE(page->unitLabel()->isVisibleTo(page));
    // The tags come back as plain characters: the description is taken as text, not as markup.
    EXPECT_EQ(page->synopsisTextView()->text(), "<b>四道菜</b>");
}

// Pictures by orientation, the no-picture label reused, decoding at the size
// shown and the default picture for a file that is no picture.
TEST_F(FullImageViewTest, PicturesFollowTheOrientationAndFallBack) {
    addDishes(4);
    // The larger size differs from the screen in both extent and shape, so the size check further
    // down shows that the picture was scaled when decoded.
    writePicture("D1.jpg", Qt::red, {2048, 1536});
    // Landscape prefers the file with the "h" prefix. D2 has just that one, so it serves portrait
    // as well.
    writePicture("hD1.jpg", Qt::blue, {2048, 1536});
    writePicture("hD2.jpg", Qt::blue);
    QFile broken(BaseHelper::pictureFolder() + "/D4.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    // D1 has a file for each orientation, D2 only the "h" one, D3 none, and D4 a file that exists
    // but cannot be decoded. The last keeps its file name and shows the default picture, unlike
    // D3, which gets the label.
    const struct {
        QString code;
        int orientation;
        QString picture; // empty: "暂无图片"
    } cases[] = {
        {"D1", 1, "D1.jpg"},  {"D1", 3, "hD1.jpg"}, {"D2", 1, "hD2.jpg"},
        {"D2", 3, "hD2.jpg"}, {"D3", 1, ""},        {"D4", 1, "D4.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.code).arg(c.orientation).toStdString());
        select(c.code);
        open(c.orientation);
        FeesFullItemView* page = current();
        EnlargeImageView* zoom = page->enlargeImageView();
        if (c.picture.isEmpty()) {
            EXPECT_EQ(zoom, nullptr);
            ASSERT_NE(page->noPictureLabel(), nullptr);
            EXPECT_EQ(page->noPictureLabel()->text(), "暂无图片");
            EXPECT_EQ(View::frame(page->noPictureLabel()), View::bounds(page));
            // Bound again: the same label, no second one.
            viewer->reSetFrameWithInterfaceOrientation(c.orientation);
            // Counting the labels under the dish's view shows that binding again did not leave a
            // second one on top of the first.
            EXPECT_EQ(current()->feesView()->findChildren<platform::Label*>().size(), 1);
            continue;
        }
        ASSERT_NE(zoom, nullptr);
        EXPECT_EQ(page->noPictureLabel(), nullptr);
        EXPECT_EQ(zoom->imageName(), c.picture);
        const QPixmap picture = zoom->imageView()->image();
        if (c.code == "D4") {
            EXPECT_TRUE(zoom->imageView()->showsFallback());
            continue;
        }
        // Decoded at the size shown, not at the file's.
        EXPECT_EQ(picture.size(), screen(c.orientation).toSize() * picture.devicePixelRatio());
    }
}

TEST_F(FullImageViewTest, CompactModeHidesTheStripsButNotTheButtonOrBadge) {
    addDishes(2, [](EFees& fees) { fees.recommend = "1"; });
    setting("显示模式", "0");
    select("D1");
    open();
    FeesFullItemView* page = current();
    // Hiding a widget hides its children too, so the button and the recommendation badge checked
    // next must not be children of the strip.
    EXPECT_FALSE(page->backView()->isVisibleTo(page));
    EXPECT_TRUE(page->clickAddDelButton()->isVisibleTo(page));
    EXPECT_TRUE(page->recommendImageView()->isVisibleTo(page));
}

// The top bar's buttons, by mouse and by finger: 返回, 已点 (only when it
// may order), 视频, 呼叫 on touch down, and the order button.
TEST_F(FullImageViewTest, TopBarAndOrderButtonReachTheOwner) {
    addDishes(3);
    writePicture("D2.jpg", Qt::red);
    select("D2");
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(pointer == Pointer::Mouse ? "mouse" : "touch");
        // Without a remembered table there is no waiter button at all, not merely a hidden one.
        // The viewer is opened again once a table is set.
        setting("记忆餐台号", "");
        open();
        EXPECT_EQ(viewer->hujiaoFWYButton(), nullptr);
        setting("记忆餐台号", "A08");
        open();
        ASSERT_NE(viewer->hujiaoFWYButton(), nullptr);
        InputDriver input(viewer.get(), pointer);
        source.calls.clear();
        // Checked between press and release, because this button acts on touch down; the release
        // must add nothing.
        input.press(viewer->hujiaoFWYButton());
        EXPECT_EQ(source.calls, QStringList{"call"});
        input.release(viewer->hujiaoFWYButton());
        input.tap(viewer->returnButton());
        input.tap(viewer->movieButton());
        input.tap(current()->clickAddDelButton());
        // Tapped three times under different settings, and only this first tap may ask to choose.
        // The next has the Bluetooth state on "1", the last has "consoft" on "NO".
        input.tap(viewer->downLoadButton());
        setting("蓝牙连接状态", "1");
        input.tap(viewer->downLoadButton());
        setting("蓝牙连接状态", "0");
        env.setSettingsApp("consoft", "NO");
        input.tap(viewer->downLoadButton());
        // Put back for the second round of the loop, which expects the same behaviour by finger.
        env.setSettingsApp("consoft", "YES");
        // A single "inquire" at the end shows that the two later taps were ignored.
        EXPECT_EQ(source.calls, (QStringList{"call", "close", "movie", "order:D2", "inquire"}));
        // A tap on the picture closes.
        source.calls.clear();
        ASSERT_NE(current()->enlargeImageView(), nullptr);
        input.tap(current()->enlargeImageView()->imageView(), QPointF(300, 500));
        EXPECT_EQ(source.calls, QStringList{"close"});
    }
}

TEST_F(FullImageViewTest, ASoldOutDishIgnoresTheOrderButton) {
    addDishes(2);
    // Set before the viewer opens, so the page is bound as sold out from the start.
    DBFees::updataRankings("0", "D1");
    select("D1");
    open();
    InputDriver input(viewer.get());
    input.tap(current()->clickAddDelButton());
    EXPECT_TRUE(source.calls.isEmpty());
}

TEST_F(FullImageViewTest, LockStopsPagingTheTopBarAndThePicturesClose) {
    addDishes(3);
    writePicture("D2.jpg", Qt::red);
    select("D2");
    // Run with swiping on and off, because unlocking has to bring back the configured state and
    // not simply switch scrolling on.
    for (const char* swipeSetting : {"1", "0"}) {
        SCOPED_TRACE(swipeSetting);
        setting("全图点击作用", swipeSetting);
        open();
        InputDriver input(viewer.get());
        source.calls.clear();
        viewer->lockFullImageView(true);
        EXPECT_TRUE(viewer->isLocked());
        EXPECT_FALSE(viewer->scrollView()->isScrollEnabled());
        input.tap(viewer->returnButton());
        input.tap(current()->enlargeImageView()->imageView(), QPointF(300, 500));
        // Arranging the pages again while locked must not turn scrolling back on.
        viewer->reSetFrameWithInterfaceOrientation(1);
        EXPECT_FALSE(viewer->scrollView()->isScrollEnabled());
        // Ordering stays possible under the lock. The list then holds just the order, so the taps
        // on the return button and the picture before it had no effect.
        input.tap(current()->clickAddDelButton());
        EXPECT_EQ(source.calls, QStringList{"order:D2"});
        viewer->lockFullImageView(false);
        EXPECT_EQ(viewer->scrollView()->isScrollEnabled(), QString(swipeSetting) == "1");
        input.tap(viewer->returnButton());
        EXPECT_EQ(source.calls, (QStringList{"order:D2", "close"}));
    }
}

TEST_F(FullImageViewTest, ShareSheetSharesNothingAndSaysSo) {
    addDishes(1);
    select("D1");
    open();
    InputDriver input(viewer.get());
    const struct {
        int button;
        QString message; // empty: no alert
    } answers[] = {
        {0, "微博分享功能暂未开放"}, {1, "微信分享功能暂未开放"}, {2, "微信分享功能暂未开放"}, {3, ""}};
    for (const auto& a : answers) {
        // Starts each answer from an empty record, so the sheet is the first alert and a message
        // that follows it the second.
        alerts.clear();
        input.tap(viewer->weiboButton());
        ASSERT_EQ(alerts.shown().size(), 1);
        const platform::Alert& sheet = alerts.shown().first();
        EXPECT_TRUE(sheet.title.isEmpty());
        EXPECT_EQ(sheet.buttons, (QStringList{"分享到微博", "分享到微信好友", "分享到微信朋友圈", "取消"}));
        EXPECT_EQ(sheet.cancelIndex, 3);
        ASSERT_TRUE(alerts.answer(a.button));
        if (a.message.isEmpty()) {
            // Cancelling brings no further alert, so the sheet stays the only one recorded.
            EXPECT_EQ(alerts.shown().size(), 1);
            continue;
        }
        ASSERT_EQ(alerts.shown().size(), 2);
        EXPECT_EQ(alerts.shown().last().title, "通知");
        EXPECT_EQ(alerts.shown().last().message, a.message);
        EXPECT_EQ(alerts.shown().last().buttons, QStringList{"好的"});
    }
    // Checked once after all the answers: neither sharing request ever reached the owner.
    EXPECT_TRUE(source.calls.isEmpty());
}

// Zoom from 1 to 3 by two fingers and by Ctrl with the wheel; the picture is
// decoded again, larger, once a zoom beyond it comes to rest.
TEST_F(FullImageViewTest, ThePictureZoomsBetweenOneAndThree) {
    addDishes(1);
    writePicture("D1.jpg", Qt::red, {2048, 1536});
    select("D1");
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        open();
        EnlargeImageView* zoom = current()->enlargeImageView();
        ASSERT_NE(zoom, nullptr);
        platform::ScrollView* scroll = zoom->imageScrollView();
        // Decoded at the size shown, although the photo has another shape.
        EXPECT_EQ(zoom->imageView()->image().size(), QSize(768, 1004));
        const int shownWidth = zoom->imageView()->image().width();
        InputDriver input(viewer.get(), pointer);
        // The middle of the picture, away from the buttons along the edges.
        const QPointF centre(384, 500);
        // Both gestures go beyond the limit on purpose. Fingers moving from 100 to 600 apart ask
        // for six times the size, and the scale has to stop at 3.
        if (pointer == Pointer::Touch)
            input.pinch(scroll, centre, 100, 600);
        else
            input.wheel(scroll, centre, 10, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), 3);
        EXPECT_EQ(View::frame(zoom->imageView()).size(), QSizeF(768 * 3, 1004 * 3));
        // After the zoom the decoded picture is wider than before; stretching the first one would
        // have left its width unchanged.
        EXPECT_GT(zoom->imageView()->image().width(), shownWidth);
        // Closing from 600 to 20 apart would take the scale from 3 to 0.1, so this checks the
        // lower limit of 1.
        if (pointer == Pointer::Touch)
            input.pinch(scroll, centre, 600, 20);
        else
            input.wheel(scroll, centre, -20, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
        EXPECT_EQ(View::frame(zoom->imageView()).size(), QSizeF(768, 1004));
        // Zooming is no tap: the viewer stayed open.
        EXPECT_TRUE(source.calls.isEmpty());
        // A plain wheel does not zoom.
        if (pointer == Pointer::Mouse) {
            input.wheel(scroll, centre, 3);
            EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
        }
    }
}

TEST_F(FullImageViewTest, ZoomHelpersAndTapsWithoutEffect) {
    EnlargeImageView zoom(QRectF(0, 0, 400, 300));
    // The view itself moves to (10, 20), while the picture inside starts at (0, 0) and takes over
    // just the size.
    zoom.setImageFrame(QRectF(10, 20, 200, 100));
    EXPECT_EQ(View::frame(&zoom), QRectF(10, 20, 200, 100));
    EXPECT_EQ(zoom.imageScrollView()->contentSize(), QSizeF(200, 100));
    EXPECT_EQ(View::frame(zoom.imageView()), QRectF(0, 0, 200, 100));
    // At scale 2 the visible part of 200 x 100 is 100 x 50. Centred on (100, 50), it starts at 100
    // - 50 = 50 and 50 - 25 = 25.
    EXPECT_EQ(zoom.zoomRectForScale(2, QPointF(100, 50)), QRectF(50, 25, 100, 50));
    EXPECT_EQ(zoom.viewForZoomingInScrollView(zoom.imageScrollView()), zoom.imageView());
    // A file that does not exist still leaves an image to draw instead of an empty one.
    zoom.setImageName("missing.jpg");
    EXPECT_FALSE(zoom.imageView()->image().isNull());
}

// Where swiping is off, a drag on the picture asks to close at its start and
// at every move; where it is on, only a tap does. A double tap does not zoom.
TEST_F(FullImageViewTest, ADragOnThePictureClosesOnlyWhereSwipingIsOff) {
    addDishes(2);
    writePicture("D1.jpg", Qt::red);
    select("D1");
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        for (const char* swipeSetting : {"0", "1"}) {
            SCOPED_TRACE(swipeSetting);
            setting("全图点击作用", swipeSetting);
            open();
            InputDriver input(viewer.get(), pointer);
            source.calls.clear();
            QWidget* picture = current()->enlargeImageView()->imageView();
            // Straight down, so the drag does not move the pager on to another dish.
            input.drag(picture, {QPointF(300, 500), QPointF(300, 530), QPointF(300, 560), QPointF(300, 590)});
            input.hold(1);
            // One request at the start and at least one from a move. Only a lower bound is
            // checked, not the exact number for the drag.
            if (QString(swipeSetting) == "0")
                EXPECT_GE(source.calls.count("close"), 2);
            else
                EXPECT_EQ(source.calls.count("close"), 0);
            source.calls.clear();
            // A drag on the pager re-binds the pages, with new zoom views.
            picture = current()->enlargeImageView()->imageView();
            // The first tap of the pair may already ask to close, so at least one request is
            // expected, while the scale has to stay at 1.
            input.doubleTap(picture, QPointF(300, 500));
            EXPECT_DOUBLE_EQ(current()->enlargeImageView()->imageScrollView()->zoomScale(), 1);
            EXPECT_GE(source.calls.count("close"), 1);
        }
    }
}

TEST_F(FullImageViewTest, RendersInBothOrientations) {
    addDishes(3, [](EFees& fees) {
        fees.recommend = "1";
        fees.rankings = "12";
        // Long enough to fill the description, so the saved pictures show the strip at its
        // fullest.
        fees.synopsis = "慢火炖煮三小时，汤浓味鲜，配时令青菜。选用农家散养土猪五花肉，肥而不腻，入口即化，每"
                        "日限量供应。";
    });
    // The two orientations get different colours, so the saved pictures show which file was used.
    writePicture("D2.jpg", QColor(200, 120, 40), {2048, 1536});
    writePicture("hD2.jpg", QColor(40, 120, 200), {2048, 1536});
    setting("记忆餐台号", "A08");
    order("D2", "2");
    order("D1", "1");
    select("D2");
    for (int orientation : {1, 3}) {
        open(orientation);
        // Only the size is checked here; the pictures are saved to be looked at, not compared with
        // stored ones.
        const QImage shot = ImageHelper::imageFromView(viewer.get());
        EXPECT_EQ(shot.size(), screen(orientation).toSize());
        shot.save(
            lookAtPath(orientation == 1 ? "terminal-viewer-portrait.png" : "terminal-viewer-landscape.png"));
    }
    // D3 has no picture file, so this render shows the page with its no-picture label.
    select("D3");
    open(1);
    ImageHelper::imageFromView(viewer.get()).save(renderDir() + "/terminal-viewer-nopicture.png");
}
