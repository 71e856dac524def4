/*
 * Checks page style 6, which lists the dishes of a page as table rows with name, price and badges,
 * and orders a dish when its row is tapped. Tests store the page, dishes, order lines and settings
 * first, since rows read them when they are laid out, then call build and inspect the cells. A tap
 * goes through InputDriver to the table, which stores the chosen dish and calls the delegate, then
 * ignores taps for a second of the manual clock. The database and settings last for the whole
 * test, so loops use new page codes or set values back.
 */
#include "menubook/PageLane.h"
#include "MenuPageFixture.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <QPointer>

using platform::IndexPath;
using platform::TableViewCell;
using platform::View;

namespace {

// Null when the factory made another kind of page.
PageLane* lane(PageSuper* page) {
    return dynamic_cast<PageLane*>(page);
}

// Needs a page with at least one dish, as an empty page has no table. Fetch the cell again after
// each layout, because rows are then replaced.
TableViewCell* row(PageSuper* page, int r) {
    return qobject_cast<TableViewCell*>(lane(page)->laneTableView()->cellForRowAtIndexPath(IndexPath{0, r}));
}

// Joins the badge's label texts with '|', so a caption and its count can be checked together, as
// in "剩余 |9". A null badge gives an empty string, which lets a missing badge compare equal to an
// empty expectation.
QString badgeText(QWidget* badge) {
    const auto labels = badge ? badge->findChildren<platform::Label*>() : QList<platform::Label*>{};
    QStringList texts;
    for (auto* label : labels)
        texts.append(label->text());
    return texts.join('|');
}

} // namespace

TEST_F(MenuPageTest, ListPageShowsUpToNineRowsOfItsSlots) {
    // The number of rows follows the number of dishes, up to nine, but each row looks up the slot
    // of its own position. Dishes in slots 1, 2 and 5 therefore give three rows for slots 1, 2 and
    // 3: the third is empty and the dish in slot 5 has no row.
    const struct {
        const char* what;
        QStringList slots;
        int rows;
        QStringList titles; // per row, empty for an empty row
    } cases[] = {
        {"no dish", {}, 0, {}},
        {"slots 1, 2 and 5", {"1", "2", "5"}, 3, {"      菜L1-1", "      菜L1-2", ""}},
        {"twelve dishes",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         9,
         {"      菜L2-1", "      菜L2-2", "      菜L2-3", "      菜L2-4", "      菜L2-5", "      菜L2-6",
          "      菜L2-7", "      菜L2-8", "      菜L2-9"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page code per case keeps dishes of earlier cases out of the count.
        const QString pageCode = QStringLiteral("L%1").arg(n++);
        addPage(pageCode, 6);
        for (const QString& slot : c.slots)
            addDish(pageCode + "-" + slot, pageCode, slot);
        PageLane* p = lane(build(pageCode));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->tableRowCount(), c.rows);
        if (c.rows == 0) {
            EXPECT_EQ(p->laneTableView(), nullptr);
            EXPECT_TRUE(p->findChildren<QWidget*>().isEmpty());
            continue;
        }
        ASSERT_NE(p->laneTableView(), nullptr);
        EXPECT_EQ(p->laneTableView()->numberOfRowsInSection(0), c.rows);
        for (int r = 0; r < c.rows; ++r)
            EXPECT_EQ(row(p, r)->textLabel()->text(), c.titles[r]) << "row " << r;
    }
}

TEST_F(MenuPageTest, ListPageFramesItsTableAndRowsPerOrientation) {
    addPage("1", 6);
    addDish("a", "1", "1");
    addDish("b", "1", "2");
    PageLane* p = lane(build("1", 2));
    platform::TableView* table = p->laneTableView();
    EXPECT_EQ(View::frame(table), QRectF(2, 6, 674, 902));
    // In portrait a row is 100 high, so nine rows take 900 of the table's 902. In landscape the
    // height is divided by nine, about 72.9 each.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), QRectF(0, 100, 674, 100));
    EXPECT_FALSE(table->separatorPattern().isNull());
    EXPECT_FALSE(table->isScrollEnabled());
    // Watched, not compared by address: a new row may take the old one's memory.
    QPointer<QWidget> before = row(p, 0);
    ASSERT_FALSE(before.isNull());
    layOut(4);
    EXPECT_EQ(View::frame(table), QRectF(0, 0, 928, 656));
    EXPECT_NEAR(table->rectForRowAtIndexPath({0, 1}).top(), 656.0 / 9, 1e-6);
    EXPECT_NEAR(table->rectForRowAtIndexPath({0, 1}).height(), 656.0 / 9, 1e-6);
    // Rows are made anew at each layout, so they show the current bill.
    flushDeletes();
    // The QPointer turns null once the old row is really destroyed, which the flush of deferred
    // deletes makes sure of.
    EXPECT_TRUE(before.isNull());
    EXPECT_NE(row(p, 0), nullptr);
}

TEST_F(MenuPageTest, ListRowsShowNamesPricesAndBadges) {
    // Cases name the fields up to the last one they need, and the rest keep their defaults. A
    // price of "0" reads 时价 and "12.50" loses its trailing zero. Rankings of "-1" give no stock
    // badge, "0" gives 卖完了 and a positive number the count left. Of the recommend values tried,
    // "1" brings the picture and "2" does not.
    const struct {
        const char* what;
        QString language = "1";
        // Shown in place of the name when the language setting is "2"; with "1" it is ignored even
        // if filled.
        QString oName;
        QString price = "28";
        QString rankings = "-1";
        QString recommend;
        QString amount;
        // expected
        QString title;
        QString detail;
        QString quantity; // badge text, empty for none
        // Not compared itself; it selects the badge width expected below, 34 for redone.png and 44
        // for redtwo.png.
        QString quantityPicture;
        QString stock; // "剩余 |count", "卖完了" or empty
        bool recommended = false;
    } cases[] = {
        {"second language", "2", "Mapo Tofu", "28", "-1", "", "", "      Mapo Tofu", "¥28/份         "},
        {"first language", "1", "Mapo Tofu", "28", "-1", "", "", "      菜x", "¥28/份         "},
        {"market price", "1", "", "0", "-1", "", "", "      菜x", "时价/份         "},
        {"price 12.50", "1", "", "12.50", "-1", "", "", "      菜x", "¥12.5/份         "},
        {"ordered 2", "1", "", "28", "-1", "", "2", "      菜x", "¥28/份         ", "2", "redone.png"},
        {"ordered 1.5", "1", "", "28", "-1", "", "1.5", "      菜x", "¥28/份         ", "1.5", "redtwo.png"},
        {"nine left", "1", "", "28", "9", "", "", "      菜x", "¥28/份         ", "", "", "剩余 |9"},
        {"ten left", "1", "", "28", "10", "", "", "      菜x", "¥28/份         ", "", "", "剩余 |10 "},
        {"sold out", "1", "", "28", "0", "", "", "      菜x", "¥28/份         ", "", "", "卖完了"},
        {"recommend 2", "1", "", "28", "-1", "2", "", "      菜x", "¥28/份         "},
        {"recommend 1", "1", "", "28", "-1", "1", "", "      菜x", "¥28/份         ", "", "", "", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pageCode = QStringLiteral("R%1").arg(n++);
        addPage(pageCode, 6);
        EFees fees = dish(pageCode + "x", pageCode, "1");
        fees.name = "菜x";
        fees.oName = c.oName;
        fees.price = c.price;
        fees.rankings = c.rankings;
        fees.recommend = c.recommend;
        DBFees::insert(fees);
        if (!c.amount.isEmpty())
            order(fees.code, c.amount);
        // Must precede build, since the row titles are filled in while the page is laid out.
        setting("语言模式", c.language);
        for (const int orientation : {1, 3}) {
            PageSuper* p = build(pageCode, orientation);
            TableViewCell* cell = row(p, 0);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), c.title);
            EXPECT_EQ(cell->detailTextLabel()->text(), c.detail);
            EXPECT_EQ(cell->textLabel()->font().pixelSize(), 25);
            QWidget* quantity = View::viewWithTag(cell, PageLane::quantityBadgeTag);
            EXPECT_EQ(quantity != nullptr, !c.quantity.isEmpty());
            if (quantity) {
                EXPECT_EQ(badgeText(quantity), c.quantity);
                // The badge sits higher in landscape because the rows are shorter there.
                EXPECT_EQ(View::frame(quantity).y(), orientation == 1 ? 32 : 20);
                EXPECT_EQ(View::frame(quantity).width(), c.quantityPicture == "redone.png" ? 34 : 44);
            }
            QWidget* stock = View::viewWithTag(cell, PageLane::stockBadgeTag);
            QWidget* soldOut = View::viewWithTag(cell, PageLane::soldOutBadgeTag);
            // A row has a stock badge, a sold-out badge or neither. With neither, badgeText
            // receives null and yields the empty text the case expects.
            EXPECT_EQ(badgeText(stock ? stock : soldOut), c.stock);
            if (stock || soldOut) {
                EXPECT_EQ(View::frame(stock ? stock : soldOut).topLeft(),
                          orientation == 1 ? QPointF(310, 32) : QPointF(430, 20));
            }
            const auto pictures = cell->findChildren<platform::ImageView*>();
            // The recommendation picture is recognised by its size of 54 by 58 among the cell's
            // image views.
            const bool recommended =
                std::any_of(pictures.begin(), pictures.end(),
                            [](platform::ImageView* v) { return v->width() == 54 && v->height() == 58; });
            EXPECT_EQ(recommended, c.recommended);
        }
    }
}

TEST_F(MenuPageTest, ListRowTapsOrderOncePerSecondAndNeverForSoldOutOrPaired) {
    addPage("1", 6);
    addDish("a", "1", "1");
    addDish("b", "1", "2");
    EFees gone = dish("c", "1", "3");
    gone.rankings = "0";
    DBFees::insert(gone);
    addDish("e", "1", "5");
    // Both passes use the same dishes and settings, so the log is cleared and the settings are put
    // back each time. Four dishes give four rows, the last of them for the empty slot 4.
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch");
        PageLane* p = lane(build("1"));
        platform::TableView* table = p->laneTableView();
        InputDriver input(table, pointer);
        delegate.calls.clear();
        // A value other than "0", so the "0" expected after the tap shows that ordering from the
        // page resets it.
        setting("当前选择已点菜品编号", "7");
        const auto tapRow = [&](int r) {
            input.tap(row(p, r));
        };

        tapRow(0);
        tapRow(1);
        // The clock has not moved between the two taps, so the second is dropped and dish a stays
        // the chosen one.
        EXPECT_EQ(delegate.calls, QStringList{"clickfeesAddOrAlertFromPage"});
        EXPECT_EQ(DBSetting::find("当前选择菜品编号"), "a");
        EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), "0");
        platform::Scheduler::advance(0.9);
        tapRow(1);
        EXPECT_EQ(delegate.calls.size(), 1);
        // 0.9 + 0.2 = 1.1 seconds since the first order, just past the lock; the tap at 0.9 was
        // still inside it.
        platform::Scheduler::advance(0.2);
        tapRow(1);
        EXPECT_EQ(delegate.calls.size(), 2);
        EXPECT_EQ(DBSetting::find("当前选择菜品编号"), "b");
        // Lets the lock from the second order run out, so the taps below are refused for their own
        // reasons and not by the lock.
        platform::Scheduler::advance(1);

        // Sold out, and the empty row of the missing slot 4: nothing.
        tapRow(2);
        tapRow(3);
        EXPECT_EQ(delegate.calls.size(), 2);
        // Refused taps start no lock: the table still takes selections.
        EXPECT_TRUE(table->allowsSelection());

        // The two settings are tried one at a time, each put back before the next step, to show
        // that either alone blocks ordering. The touch pass also needs both back to order again.
        setting("蓝牙连接状态", "1");
        tapRow(0);
        setting("蓝牙连接状态", "0");
        env.setSettingsApp("consoft", "NO");
        tapRow(0);
        env.setSettingsApp("consoft", "YES");
        EXPECT_EQ(delegate.calls.size(), 2);
        EXPECT_EQ(DBSetting::find("当前选择菜品编号"), "b");
    }
}

TEST_F(MenuPageTest, ListPageRemovedBeforeItsUnlockHearsNothing) {
    addPage("1", 6);
    addDish("a", "1", "1");
    PageLane* p = lane(build("1"));
    InputDriver input(p->laneTableView());
    input.tap(row(p, 0));
    // The pending task is the unlock that the order scheduled for one second later.
    EXPECT_EQ(platform::Scheduler::pendingCount(), 1);
    page.reset();
    // Runs past the moment of the unlock with the page gone; the task must not reach the destroyed
    // table.
    platform::Scheduler::advance(2);
    EXPECT_EQ(platform::Scheduler::pendingCount(), 0);
}

TEST_F(MenuPageTest, RendersTheListPageInBothOrientations) {
    addPage("1", 6);
    // Nine dishes fill the list and mix the badges: recommended and ordered, market price with
    // stock left, sold out with a fractional amount, and a two-digit amount.
    const struct {
        QString name, price, rankings, recommend, amount;
    } rows[] = {
        {"宫保鸡丁", "38", "-1", "1", "2"},    {"麻婆豆腐", "0", "5", "", ""},
        {"清蒸鲈鱼", "88.50", "0", "", "1.5"}, {"回锅肉", "42", "12", "", ""},
        {"鱼香肉丝", "32", "-1", "", "12"},    {"东坡肉", "58", "-1", "1", ""},
        {"酸辣汤", "18", "-1", "", ""},        {"扬州炒饭", "22", "3", "", "1"},
        {"小笼包", "26", "-1", "", ""},
    };
    // Serves as both dish code and slot, so the dishes appear in the order of the table above.
    int k = 1;
    for (const auto& r : rows) {
        EFees fees = dish(QString::number(k), "1", QString::number(k));
        fees.name = r.name;
        fees.price = r.price;
        fees.rankings = r.rankings;
        fees.recommend = r.recommend;
        DBFees::insert(fees);
        // Dishes without an amount get no bill line and so show no quantity badge.
        if (!r.amount.isEmpty())
            order(fees.code, r.amount);
        ++k;
    }
    for (const int orientation : {1, 3}) {
        build("1", orientation);
        const QImage image = render();
        EXPECT_EQ(image.size(), orientation == 1 ? portraitCanvas : landscapeCanvas);
        // The test itself checks the size; the saved picture is for judging the look by eye.
        image.save(QString(renderDir() + "/terminal-page-style6-%1.png")
                       .arg(orientation == 1 ? "portrait" : "landscape"));
    }
}
