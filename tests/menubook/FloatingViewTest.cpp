/*
 * Drives the dish finder, a panel sliding over a veil, through opening, paging, searching,
 * sorting, ordering and closing, and compares what it lists and shows with dishes put in the store
 * beforehand. The fixture writes dishes, bill lines and settings to the store, then opens a finder
 * that reads them, so rows and settings have to be in place before open() or before the gesture
 * that reloads the list. Taps, swipes and keys go through an InputDriver, in several tests once as
 * mouse and once as touch. What the finder asks of its controller lands in a recording source,
 * which outlives the single finder and keeps its calls until a test clears them.
 */
#include "menubook/FloatingView.h"
#include "BookFixture.h"
#include "menubook/FloatingCell.h"
#include "menubook/FloatingSource.h"
#include "menubook/PanView.h"
#include "menubook/SortFloatingPOPOViewController.h"
#include "menubook/TwoListView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QImage>
#include <functional>

using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
// The root controller as the finder sees it; it records each request with
// the dish selected at that moment.
class RecordingFloatingSource : public FloatingSource {
public:
    // The dish code is read while the call runs, so a finder that called before storing its
    // selection would record the previous dish.
    void selectFeesFromFloating() override { calls << "select:" + current(); }
    void closeFloating() override { calls << "close"; }
    void clickfeesAddOrAlertFromFloating() override { calls << "order:" + current(); }
    // With no such setting the code is empty and the record ends at the colon, as in "select:".
    static QString current() { return DBSetting::find("当前选择菜品编号").value_or(QString()); }
    QStringList calls;
};

const Pointer pointers[] = {Pointer::Mouse, Pointer::Touch};

// Gives the trace text of a pointer, so a failure inside a loop tells which kind of input it came
// from.
std::string named(Pointer pointer) {
    return pointer == Pointer::Mouse ? "mouse" : "touch";
}
} // namespace

// Big category B1 with categories T1 and T2, B2 with T3; the finder opens on
// a screen of the tablet's size.
class FloatingViewTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        addBigType("B1", "热菜", 1);
        addBigType("B2", "酒水", 2);
        addType("T1", "招牌菜", "B1", 1);
        addType("T2", "家常菜", "B1", 2);
        addType("T3", "饮料", "B2", 3);
    }
    // The finder goes before the base fixture is torn down, with pending deletions flushed in
    // between, so its widgets do not outlast what the fixture set up.
    void TearDown() override {
        finder.reset();
        flushDeletes();
        BookTest::TearDown();
    }
    // Stores a dish that can be listed: page 0 would keep it out of the lists, and rankings "-1"
    // shows no stock count. `adjust` runs after the defaults and before the insert, so it can
    // override any field, and the returned copy equals what was handed to the store.
    static EFees addDish(const QString& code, const QString& type, int page, int slot,
                         const QString& price = "18", const std::function<void(EFees&)>& adjust = {}) {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.typeCode = type;
        fees.smallTypeCode = "0";
        fees.pageCode = QString::number(page);
        fees.sortno = QString::number(slot);
        fees.price = price;
        fees.unit = "份";
        fees.rankings = "-1";
        fees.pluralFlag = fees.paketFlag = "0";
        fees.synopsis = "清蒸，少油少盐。";
        if (adjust)
            adjust(fees);
        DBFees::insert(fees);
        return fees;
    }
    // n dishes of a category, six to a page, in book order.
    static QStringList addDishes(const QString& type, int n, int firstPage) {
        QStringList codes;
        for (int i = 0; i < n; ++i) {
            // The number is padded to three digits, as in T1-007, so codes sort as text in the
            // same order as the dishes in the book.
            const QString code = QStringLiteral("%1-%2").arg(type).arg(i, 3, 10, QChar('0'));
            // Integer division gives the page and the remainder the place on it: with firstPage 1,
            // i = 7 lands on page 2, slot 2.
            addDish(code, type, firstPage + i / 6, i % 6 + 1);
            codes << code;
        }
        return codes;
    }
    // Puts a line on the bill that is current at the time of the call. The amount stays text, so
    // halves such as "0.5" can be ordered, and flag "0" makes it a line the badge counts.
    static void order(const QString& feesCode, const QString& amount) {
        EChooseFees line;
        line.feesCode = feesCode;
        line.amount = amount;
        line.paketFlag = "0";
        line.billName = DBSetting::find("已点菜品账单名称").value_or(QString());
        DBChooseFees::insert(line);
    }
    static void set(const QString& item, const QString& value) { DBSetting::updateWithItem(item, value); }
    static QString get(const QString& item) { return DBSetting::find(item).value_or(QString()); }
    // Orientations 1 and 2 give the upright size, other values the wide one.
    static QSizeF screen(int orientation) { return orientation <= 2 ? QSizeF(768, 1004) : QSizeF(1024, 748); }

    // Replaces the finder with a new one that reads the settings as they are now. The old one is
    // destroyed first, so finder pointers, rows and InputDrivers from before the call must not be
    // used after it. The returned pointer stays owned by the fixture.
    FloatingView* open(int orientation = 1) {
        finder.reset();
        flushDeletes();
        finder = std::make_unique<FloatingView>(QRectF(QPointF(), screen(orientation)));
        finder->initalizeViewsWithInterfaceOrientation(orientation);
        finder->setFloatingSource(&source);
        finder->show();
        // Keys and focus go to the active window.
        finder->activateWindow();
        // Showing and activating post events; they are handled here so that a test starts with the
        // window settled.
        QApplication::processEvents();
        return finder.get();
    }
    // Reads the finder's data, not its widgets, so dishes scrolled out of sight count too, in list
    // order.
    QStringList listed() const {
        QStringList codes;
        for (const EFees& fees : finder->feesArray())
            codes << fees.code;
        return codes;
    }
    // Null when the table has no cell for that row, which is normal for rows far from the visible
    // part; callers check before use unless the row is near the top.
    FloatingCell* row(int index) const {
        return qobject_cast<FloatingCell*>(finder->feesTableView()->cellForRowAtIndexPath({0, index}));
    }
    // The list scrolled to its end by the program, then dragged up by `distance`.
    void pull(InputDriver& input, qreal distance) {
        platform::TableView* list = finder->feesTableView();
        // A list shorter than its view has nothing to scroll, and the lower bound 0 keeps the
        // offset from turning negative.
        const qreal end = qMax<qreal>(0, list->contentSize().height() - View::bounds(list).height());
        list->setContentOffset(QPointF(0, end));
        QList<QPointF> path;
        // The pointer moves up in steps of 2 points and the exact end is added after the loop. A
        // distance of 4 gives y = 500, 498, 496; a distance of 10 ends at 490 and not a step
        // beyond, which matters for the ten-point limit.
        for (qreal moved = 0; moved < distance; moved += 2)
            path << QPointF(200, 500 - moved);
        path << QPointF(200, 500 - distance);
        input.drag(list, path);
    }

    // Declared before the finder and therefore destroyed after it, so the pointer the finder holds
    // stays valid for the finder's whole life.
    RecordingFloatingSource source;
    std::unique_ptr<FloatingView> finder;
};

// A0 sits on page 0 and must not appear, while A1 on page 1 comes before A2 on page 2 although it
// was stored later.
TEST_F(FloatingViewTest, OpensOnTheFirstCategoryInBookOrderAndSlidesTheFlushPanelIn) {
    addDish("A2", "T1", 2, 1);
    addDish("A1", "T1", 1, 3);
    addDish("A0", "T1", 0, 1); // on no page
    addDish("B1", "T2", 3, 1);
    const struct {
        int orientation;
        // The panel ends at the screen's right edge: 188 + 580 = 768 and 324 + 700 = 1024. Inside
        // it the list begins where the tree ends and takes the rest of the width: 150 + 430 = 580
        // and 200 + 500 = 700.
        QRectF panel, tree, search, sort, list;
    } layouts[] = {
        {1,
         {188, 0, 580, 1004},
         {0, 70, 150, 924},
         {150, 0, 330, 60},
         {490, 12, 80, 36},
         {150, 52, 430, 952}},
        {3, {324, 0, 700, 748}, {0, 70, 200, 668}, {200, 0, 400, 60}, {610, 12, 80, 36}, {200, 52, 500, 696}},
    };
    // The settings are put back to stale values for each layout, because the finder of the round
    // before has overwritten them. Opening must replace category "0" by T1, and reset both the
    // sort and the search mode.
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.orientation);
        set("当前选择类别编号", "0");
        set("菜品查找排序模式", "2");
        set("菜品查找模式", "模糊");
        open(l.orientation);
        EXPECT_EQ(get("当前选择类别编号"), "T1");
        EXPECT_EQ(get("菜品查找排序模式"), "0");
        EXPECT_EQ(get("菜品查找模式"), "类别");
        EXPECT_EQ(listed(), QStringList({"A1", "A2"}));
        // Mode 1 stands for a category's first load, of at most 50 dishes; it turns to 2 once the
        // list has been reloaded by a pull, a sort or the search field.
        EXPECT_EQ(finder->nowLoadMode(), 1);
        EXPECT_EQ(View::frame(finder->showView()), l.panel);
        EXPECT_DOUBLE_EQ(View::alpha(finder->backGroundPanView()), 1);
        EXPECT_EQ(View::frame(finder->twoListView()), l.tree);
        EXPECT_EQ(View::frame(finder->feesSearch()->parentWidget()), l.search);
        EXPECT_EQ(View::frame(finder->sortButton()), l.sort);
        EXPECT_EQ(View::frame(finder->feesTableView()), l.list);
        EXPECT_EQ(finder->titel()->text(), "   目 录");
        EXPECT_EQ(finder->feesSearch()->placeholderText(), "搜索您喜欢的...");
        EXPECT_EQ(finder->twoListView()->twoListString(), "T1");
    }
    // The category chosen survives into the next finder.
    set("当前选择类别编号", "T2");
    open();
    EXPECT_EQ(listed(), QStringList({"B1"}));
    EXPECT_EQ(finder->twoListView()->selecttype(), 1001);
}

// The first load lists 50 dishes. A pull of exactly 10 points leaves it so, one of 30 brings the
// remaining 70 in a single step, and a further pull adds no duplicates.
TEST_F(FloatingViewTest, APullOfMoreThanTenPointsLoadsTheRestOfTheCategoryOnce) {
    const QStringList of120 = addDishes("T1", 120, 1);
    // These begin on page 40, well past the 20 pages that the 120 dishes of T1 fill.
    const QStringList of50 = addDishes("T2", 50, 40);
    const struct {
        const char* name;
        QString type;
        QStringList all;
        QList<std::pair<qreal, int>> pulls; // distance, rows after it
    } cases[] = {
        {"120: ten points, then thirty, then again", "T1", of120, {{10, 50}, {30, 120}, {30, 120}}},
        {"exactly 50", "T2", of50, {{30, 50}}},
    };
    for (Pointer pointer : pointers) {
        for (const auto& c : cases) {
            // The inner parentheses make a std::string first; without them two plain C strings
            // would be added, which does not compile.
            SCOPED_TRACE(c.name + (" " + named(pointer)));
            set("当前选择类别编号", c.type);
            // A new finder for each case starts again from the short first load, so one case's
            // pulls do not carry over.
            open();
            EXPECT_EQ(listed(), c.all.mid(0, 50));
            InputDriver input(finder.get(), pointer);
            for (const auto& [distance, rows] : c.pulls) {
                pull(input, distance);
                EXPECT_EQ(finder->feesArray().size(), rows) << distance;
                EXPECT_EQ(finder->feesTableView()->numberOfRowsInSection(0), rows);
            }
            // Holds for the category of exactly 50 as well: the pull changes the mode even though
            // it finds no further dish.
            EXPECT_EQ(finder->nowLoadMode(), 2);
            EXPECT_EQ(listed(), c.all);
        }
    }
}

// One dish matches "zy" by its code, one by its name and one by its shortening. K4 matches by name
// too but lies on no page, so no search may list it.
TEST_F(FloatingViewTest, SearchMatchesCodeNameOrShorteningInEitherCaseAndOnlyPlacedDishes) {
    addDish("ZY01", "T1", 1, 1);
    addDish("K2", "T2", 2, 1, "18", [](EFees& f) { f.name = "Zygote"; });
    addDish("K3", "T3", 3, 1, "18", [](EFees& f) { f.shortening = "xzyx"; });
    addDish("K4", "T1", 0, 1, "18", [](EFees& f) { f.name = "zy on no page"; });
    addDish("K5", "T1", 4, 1, "18", [](EFees& f) { f.name = "O'Neil 牛排"; });
    addDish("K6", "T1", 5, 1, "18", [](EFees& f) { f.name = "100%_果汁"; });
    set("当前选择类别编号", "T1");
    // Results come in book order across categories. A quote is ordinary text, so "'" finds K5, but
    // "Neil'" does not, as the name has the quote elsewhere. "0_" needs some character after a
    // zero: ZY01 has "01" and K6 has "00".
    const struct {
        QString text;
        QStringList found;
    } searches[] = {
        {"zy", {"ZY01", "K2", "K3"}},
        {"ZY", {"ZY01", "K2", "K3"}},
        {"'", {"K5"}},
        {"Neil'", {}},
        {"qqq", {}},
        // Bound as typed: "%" and "_" keep their pattern meaning.
        {"%", {"ZY01", "K2", "K3", "K5", "K6"}},
        {"0_", {"ZY01", "K6"}},
    };
    for (Pointer pointer : pointers) {
        for (const auto& s : searches) {
            SCOPED_TRACE(s.text.toStdString() + " " + named(pointer));
            open();
            InputDriver input(finder.get(), pointer);
            // Beginning to edit empties the field and refreshes in the mode it had.
            finder->feesSearch()->setText("old");
            set("菜品查找模式", "类别");
            input.tap(finder->feesSearch());
            // Keys go to the focused widget, so without the focus the typing below would prove
            // nothing; the test stops here in that case.
            ASSERT_EQ(finder->focusWidget(), finder->feesSearch());
            EXPECT_EQ(finder->feesSearch()->text(), "");
            EXPECT_EQ(get("菜品查找模式"), "类别");
            EXPECT_EQ(finder->nowLoadMode(), 2);
            input.type(s.text);
            // The first typed character, not the tap, switches from category mode to text mode.
            EXPECT_EQ(get("菜品查找模式"), "模糊");
            EXPECT_EQ(listed(), s.found);
            // A pull past the end of the results loads nothing.
            pull(input, 40);
            EXPECT_EQ(listed(), s.found);
            for (int i = 0; i < s.text.size(); ++i)
                input.key(Qt::Key_Backspace);
            // With its text deleted the search lists nothing; it does not fall back to the
            // category, and the mode stays on text.
            EXPECT_TRUE(listed().isEmpty());
            EXPECT_EQ(get("菜品查找模式"), "模糊");
        }
    }
}

// A search lists its dishes' codes at once and reads what a row shows as
// the row is made: rows far down a long list show their own dishes too.
TEST_F(FloatingViewTest, ASearchsRowsShowTheirOwnDishesDownALongList) {
    // Code, price and description all derive from i, so a row that shows another dish's data is
    // caught. Prices rise with the codes, which makes the order by falling price the exact reverse
    // of the book order.
    QStringList codes;
    for (int i = 0; i < 100; ++i) {
        codes << QStringLiteral("S%1").arg(i, 3, 10, QChar('0'));
        addDish(codes.last(), "T1", 1 + i / 6, i % 6 + 1, QString::number(i + 1),
                [i](EFees& f) { f.synopsis = QStringLiteral("第%1道").arg(i); });
    }
    addDish("K1", "T2", 30, 1); // found by no search below
    set("当前选择类别编号", "T1");
    for (Pointer pointer : pointers) {
        for (const char* sortMode : {"0", "2"}) {
            SCOPED_TRACE(sortMode + (" " + named(pointer)));
            open();
            InputDriver input(finder.get(), pointer);
            input.tap(finder->feesSearch());
            set("菜品查找排序模式", sortMode);
            // The search reads the sort mode as it runs, so the setting has to be written before
            // this key.
            input.type("s");
            const QStringList expected = sortMode == QLatin1String("0") ? codes : [&] {
                QStringList reversed(codes.rbegin(), codes.rend());
                return reversed;
            }();
            // All 100 dishes are listed at once; the limit of 50 belongs to a category's first
            // load and not to a search.
            ASSERT_EQ(listed(), expected);
            // Checks the rows that have a cell and returns how many there were, so the caller can
            // tell a passed check from one that looked at nothing.
            const auto checkMadeRows = [&] {
                int made = 0;
                for (int i = 0; i < expected.size(); ++i) {
                    FloatingCell* cell = row(i);
                    if (!cell)
                        continue;
                    ++made;
                    // Goes back from the code to the dish's number, since the row index differs in
                    // reversed order: row 0 is then S099, with n = 99, price ¥100 and description
                    // 第99道.
                    const int n = int(codes.indexOf(expected.at(i)));
                    EXPECT_EQ(cell->efees().code, expected.at(i)) << i;
                    EXPECT_EQ(cell->labFeesName()->text(), "菜" + expected.at(i)) << i;
                    EXPECT_EQ(cell->labfeesPice()->text(), QStringLiteral("¥%1").arg(n + 1)) << i;
                    EXPECT_EQ(cell->labfeesd()->text(), "/份") << i;
                    EXPECT_EQ(cell->labfeesms()->text(), QStringLiteral("第%1道").arg(n)) << i;
                    EXPECT_EQ(cell->clickButton()->title(), "点 选") << i;
                }
                return made;
            };
            EXPECT_GT(checkMadeRows(), 0);
            ASSERT_NE(row(0), nullptr);
            EXPECT_EQ(row(99), nullptr) << "the list's end is not made yet";
            // Scrolling to the end is what makes the last rows; the drag of 4 points stays below
            // the ten that would ask for more dishes.
            pull(input, 4);
            ASSERT_NE(row(99), nullptr);
            EXPECT_GT(checkMadeRows(), 0);
            // A row chosen far down selects its own dish.
            source.calls.clear();
            input.tap(row(98)->labFeesName());
            // Row 98 is S098 in book order and S001 by falling price, so a row wired to its index
            // instead of its dish fails in one of the two modes.
            EXPECT_EQ(source.calls, QStringList{"select:" + expected.at(98)});
        }
    }
}

// The search starts afresh when the user begins to type, not when the
// window comes to the front again: what was typed and found stays.
TEST_F(FloatingViewTest, ASearchSurvivesTheWindowGoingBehindAnotherAndComingBack) {
    addDish("ZY01", "T1", 1, 1);
    addDish("K2", "T1", 1, 2);
    open();
    InputDriver input(finder.get());
    input.tap(finder->feesSearch());
    input.type("ZY");
    ASSERT_EQ(listed(), QStringList({"ZY01"}));
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    // The window system may activate a window with a delay, so both changes are waited for; going
    // on too early would leave the finder active and test nothing.
    ASSERT_TRUE(waitUntil([&] { return other.isActiveWindow(); }));
    finder->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return finder->isActiveWindow(); }));
    EXPECT_EQ(finder->focusWidget(), finder->feesSearch());
    EXPECT_EQ(finder->feesSearch()->text(), "ZY");
    EXPECT_EQ(listed(), QStringList({"ZY01"}));
    input.type("0");
    // The text is the telling check here: had the field been emptied it would read "0", and that
    // alone would still find ZY01.
    EXPECT_EQ(finder->feesSearch()->text(), "ZY0");
    EXPECT_EQ(listed(), QStringList({"ZY01"}));
}

TEST_F(FloatingViewTest, TheSortPopoverOrdersByBookOrderOrWholePricesAndStaysAfterAnOutsideTap) {
    // Book order D4 D3 D2 D1; 12.8 and 12.2 tie as 12, and ties keep the store's order.
    addDish("D1", "T1", 4, 1, "12.8");
    addDish("D2", "T1", 3, 1, "12.2");
    addDish("D3", "T1", 2, 1, "30");
    addDish("D4", "T1", 1, 1, "5");
    set("当前选择类别编号", "T1");
    // The row tapped is also the value stored as sort mode. With prices cut to whole numbers D1
    // and D2 tie at 12 and stay in the order they were stored. Rising price shows it best:
    // comparing 12.8 with 12.2 would put D2 first.
    const struct {
        int row;
        QStringList order;
    } sorts[] = {{2, {"D3", "D1", "D2", "D4"}}, {1, {"D4", "D1", "D2", "D3"}}, {0, {"D4", "D3", "D2", "D1"}}};
    for (Pointer pointer : pointers) {
        SCOPED_TRACE(named(pointer));
        open();
        InputDriver input(finder.get(), pointer);
        for (const auto& s : sorts) {
            SCOPED_TRACE(s.row);
            input.tap(finder->sortButton());
            platform::Popover* popover = finder->popoverController();
            ASSERT_NE(popover, nullptr);
            ASSERT_TRUE(popover->isPresented());
            EXPECT_EQ(popover->title(), "选择排序方式");
            EXPECT_EQ(popover->contentSize(), QSizeF(245, 220));
            auto* sorter = qobject_cast<SortFloatingPOPOViewController*>(popover->content());
            ASSERT_NE(sorter, nullptr);
            // Dismissed by a tap beside it, it stays the finder's and comes back.
            input.tap(finder.get(), QPointF(20, 900));
            // The tap at x = 20 lies left of the panel, which starts at 188, so it falls beside
            // the popover and above the veil.
            EXPECT_FALSE(popover->isPresented());
            EXPECT_EQ(finder->popoverController(), popover);
            EXPECT_TRUE(source.calls.isEmpty()) << "the veil stays under the popover's layer";
            input.tap(finder->sortButton());
            EXPECT_TRUE(popover->isPresented());
            input.tap(sorter->tableView()->cellForRowAtIndexPath({0, s.row}));
            // Choosing a row ends the popover for good, unlike the outside tap, so `popover` and
            // `sorter` must not be used from here on.
            EXPECT_EQ(finder->popoverController(), nullptr);
            EXPECT_EQ(get("菜品查找排序模式"), QString::number(s.row));
            EXPECT_EQ(listed(), s.order);
            // Sorting reloads the category as a whole, which is why the mode is 2 without a pull.
            EXPECT_EQ(finder->nowLoadMode(), 2);
        }
        // In text mode the sort orders the results.
        input.tap(finder->feesSearch());
        input.type("D");
        input.tap(finder->sortButton());
        auto* sorter = qobject_cast<SortFloatingPOPOViewController*>(finder->popoverController()->content());
        input.tap(sorter->tableView()->cellForRowAtIndexPath({0, 2}));
        EXPECT_EQ(listed(), QStringList({"D3", "D1", "D2", "D4"}));
        // A layout drops a popover.
        input.tap(finder->sortButton());
        // The frames are laid out for the other orientation while the popover is open; the finder
        // lets go of it instead of moving it.
        finder->reSetFrameWithInterfaceOrientation(3);
        EXPECT_EQ(finder->popoverController(), nullptr);
    }
}

// Text mode and the sort order are settings and so outlive the finder that wrote them. A new
// finder must reset both, or it would sort an old search instead of the category.
TEST_F(FloatingViewTest, ANewFinderAfterATextSearchListsAndSortsTheCategory) {
    addDish("D1", "T1", 2, 1, "30");
    addDish("D2", "T1", 1, 1, "5");
    addDish("X9", "T2", 3, 1);
    set("当前选择类别编号", "T1");
    open();
    InputDriver input(finder.get());
    input.tap(finder->feesSearch());
    input.type("X");
    EXPECT_EQ(listed(), QStringList({"X9"}));
    finder->selectSort(2);
    // The finder that `input` drives ends here, so later gestures need a driver of their own.
    open();
    EXPECT_EQ(get("菜品查找模式"), "类别");
    EXPECT_EQ(get("菜品查找排序模式"), "0");
    EXPECT_EQ(listed(), QStringList({"D2", "D1"}));
    finder->selectSort(2);
    // Price 30 comes before price 5, and X9 stays out: the sort works on the category and not on
    // the text typed earlier.
    EXPECT_EQ(listed(), QStringList({"D1", "D2"}));
    // A category chosen in the tree lists it afresh, 50 at most, and leaves text mode.
    InputDriver again(finder.get());
    again.tap(finder->feesSearch());
    again.type("D");
    EXPECT_EQ(listed(), QStringList({"D1", "D2"}));
    // The second row of the tree is T2, next to T1 under the same big category.
    again.tap(finder->twoListView()->twoLiseTable()->cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(get("菜品查找模式"), "类别");
    EXPECT_EQ(get("当前选择类别编号"), "T2");
    EXPECT_EQ(listed(), QStringList({"X9"}));
    EXPECT_EQ(finder->nowLoadMode(), 1);
}

TEST_F(FloatingViewTest, RowsShowPriceStockAmountBadgeAndTheOrderButtonByCase) {
    // Each case sets what the store and settings hold, then states what the first row shows. Being
    // sold out wins over being ordered in the button's title, though the badge remains. A
    // one-character badge is 28 wide, a longer one such as "12" or "0.5" is 35.
    const struct Case {
        const char* name;
        QString price;
        QString rankings;
        QString amount; // on the bill, empty for none
        QString pairedState;
        QString consoft;
        QString priceText;
        QString stock; // empty: hidden
        QString title;
        QString badge; // empty: hidden
        qreal badgeWidth;
        bool buttonShown;
        // Differs from buttonShown for sold-out dishes: their button is visible, but a tap on it
        // must not reach the source.
        bool orders;
    } cases[] = {
        {"amount 2", "12.50", "-1", "2", "0", "YES", "¥12.5", "", "修 改", "2", 28, true, true},
        {"amount 0.5", "18", "-1", "0.5", "0", "YES", "¥18", "", "修 改", "0.5", 35, true, true},
        {"amount 12", "18", "-1", "12", "0", "YES", "¥18", "", "修 改", "12", 35, true, true},
        {"not ordered", "0", "-1", "", "0", "YES", "时价", "", "点 选", "", 0, true, true},
        {"stock 3", "18", "3", "", "0", "YES", "¥18", "剩余:3", "点 选", "", 0, true, true},
        {"sold out", "18", "0", "", "0", "YES", "¥18", "", "卖完了", "", 0, true, false},
        {"sold out but ordered", "18", "0", "1", "0", "YES", "¥18", "", "卖完了", "1", 28, true, false},
        {"paired", "18", "-1", "", "1", "YES", "¥18", "", "点 选", "", 0, false, false},
        {"ordering off", "18", "-1", "", "0", "NO", "¥18", "", "点 选", "", 0, false, false},
    };
    set("当前选择类别编号", "T1");
    for (Pointer pointer : pointers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (" " + named(pointer)));
            // Cases share the code D1, so the dishes and bill lines of the case before have to go
            // first.
            DBFees::clear();
            DBChooseFees::clear();
            addDish("D1", "T1", 1, 1, c.price, [&](EFees& f) { f.rankings = c.rankings; });
            // A second dish gives the first row one below it, which the shadow checks need.
            addDish("D2", "T1", 1, 2);
            if (!c.amount.isEmpty())
                order("D1", c.amount);
            set("蓝牙连接状态", c.pairedState);
            env.setSettingsApp("consoft", c.consoft);
            set("旋转状态", "0");
            open();
            // The source is shared by all finders of the test, so earlier calls would otherwise
            // count for this case.
            source.calls.clear();
            FloatingCell* cell = row(0);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->labFeesName()->text(), "菜D1");
            EXPECT_EQ(cell->labfeesPice()->text(), c.priceText);
            EXPECT_EQ(cell->labfeesd()->text(), "/份");
            // Asks whether the label would show when its cell does, so the answer depends on the
            // row's own state and not on the window.
            EXPECT_EQ(cell->xianliangguqing()->isVisibleTo(cell), !c.stock.isEmpty());
            if (!c.stock.isEmpty())
                EXPECT_EQ(cell->xianliangguqing()->text(), c.stock);
            EXPECT_EQ(cell->clickButton()->title(), c.title);
            EXPECT_EQ(cell->aaImageView3()->isVisibleTo(cell), !c.badge.isEmpty());
            if (!c.badge.isEmpty()) {
                EXPECT_EQ(cell->aaLabel3()->text(), c.badge);
                EXPECT_EQ(View::frame(cell->aaImageView3()).width(), c.badgeWidth);
            }
            EXPECT_EQ(cell->clickButton()->isVisibleTo(cell), c.buttonShown);
            EXPECT_TRUE(cell->fengexian()->isVisibleTo(cell)) << "a row above another has its shadow";
            EXPECT_FALSE(row(1)->fengexian()->isVisibleTo(row(1))) << "the last row has none";
            InputDriver input(finder.get(), pointer);
            if (c.buttonShown)
                input.tap(cell->clickButton());
            EXPECT_EQ(source.calls, c.orders ? QStringList{"order:D1"} : QStringList{});
            // The setting starts at "0" in each case and turns to "1" together with the order
            // request; a sold-out tap leaves it alone.
            EXPECT_EQ(get("旋转状态"), c.orders ? "1" : "0");
        }
    }
}

// The badge counts only the current bill's own lines, set-meal members left
// out; names follow the language mode. Both are read once for the list.
TEST_F(FloatingViewTest, BadgeCountsTheCurrentBillAndNamesFollowTheLanguage) {
    set("当前选择类别编号", "T1");
    addDish("D1", "T1", 1, 1, "18", [](EFees& f) { f.oName = "Fish"; });
    addDish("D2", "T1", 1, 2);
    // The two lines add up to the expected badge: 1.5 + 1 = 2.5.
    order("D1", "1.5");
    order("D1", "1");
    EChooseFees member;
    member.feesCode = "D1";
    member.amount = "5";
    member.paketFlag = "2";
    member.billName = get("已点菜品账单名称");
    DBChooseFees::insert(member);
    // Each extra line breaks one condition alone: the member is on the current bill with flag "2",
    // this one has flag "0" but another bill. Counting either by mistake would give 7.5.
    EChooseFees elsewhere = member;
    elsewhere.paketFlag = "0";
    elsewhere.billName = "另一账单";
    DBChooseFees::insert(elsewhere);
    set("语言模式", "2");
    open();
    EXPECT_EQ(row(0)->aaLabel3()->text(), "2.5");
    EXPECT_EQ(row(0)->labFeesName()->text(), "Fish");
    EXPECT_EQ(row(1)->labFeesName()->text(), "菜D2"); // no other name: its own
    EXPECT_FALSE(row(1)->aaImageView3()->isVisibleTo(row(1)));
}

TEST_F(FloatingViewTest, ARowTapSelectsTheDishAndArmsTheMirror) {
    addDish("D1", "T1", 1, 1);
    addDish("D2", "T1", 1, 2);
    set("当前选择类别编号", "T1");
    for (Pointer pointer : pointers) {
        SCOPED_TRACE(named(pointer));
        open();
        source.calls.clear();
        set("是否发送蓝牙指令", "0");
        set("当前选择已点菜品编号", "7");
        InputDriver input(finder.get(), pointer);
        // The field gets the focus first, so that the last check can show the row tap taking it
        // away.
        input.tap(finder->feesSearch());
        input.tap(row(1), QPointF(200, 20));
        // The whole record is compared, so a second selection or an order request from the same
        // tap would fail too.
        EXPECT_EQ(source.calls, QStringList({"select:D2"}));
        EXPECT_EQ(get("当前选择已点菜品编号"), "0");
        EXPECT_EQ(get("是否发送蓝牙指令"), "1");
        EXPECT_NE(finder->focusWidget(), finder->feesSearch());
    }
}

TEST_F(FloatingViewTest, ASwipeRightOrAVeilTouchClosesOnceAfterTheSlideOut) {
    addDish("D1", "T1", 1, 1);
    set("当前选择类别编号", "T1");
    // The closing gestures are the swipe to the right and the touch on the veil; the remaining
    // ones guard against closing by another direction or on the panel itself.
    const struct {
        const char* name;
        std::function<void(InputDriver&, FloatingView*)> act;
        bool closes;
    } cases[] = {
        {"swipe right",
         [](InputDriver& in, FloatingView* f) {
             in.swipe(f->titel(), {10, 30}, {120, 30});
         },
         true},
        {"swipe left",
         [](InputDriver& in, FloatingView* f) {
             in.swipe(f->titel(), {120, 30}, {10, 30});
         },
         false},
        {"swipe up",
         [](InputDriver& in, FloatingView* f) {
             in.swipe(f->titel(), {60, 50}, {60, -60});
         },
         false},
        {"swipe down",
         [](InputDriver& in, FloatingView* f) {
             in.swipe(f->titel(), {60, 10}, {60, 120});
         },
         false},
        {"veil touch",
         [](InputDriver& in, FloatingView* f) {
             in.tap(f->backGroundButton(), {50, 500});
         },
         true},
        {"panel touch", [](InputDriver& in, FloatingView* f) { in.tap(f->titel()); }, false},
        {"veil touch and swipe together",
         [](InputDriver& in, FloatingView* f) {
             // The swipe already starts the closing, and the touch follows while it runs; still
             // one "close" may arrive.
             in.swipe(f->titel(), {10, 30}, {120, 30});
             in.tap(f->backGroundButton(), {50, 500});
         },
         true},
    };
    for (Pointer pointer : pointers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (" " + named(pointer)));
            open();
            source.calls.clear();
            InputDriver input(finder.get(), pointer);
            c.act(input, finder.get());
            // Closing begins with the gesture, but the source hears of it later: nothing after 0.5
            // seconds, one call by 0.7. Time moves here only through the scheduler, so the test
            // does not wait.
            EXPECT_EQ(finder->isClosing(), c.closes);
            platform::Scheduler::advance(0.5);
            EXPECT_TRUE(source.calls.isEmpty());
            platform::Scheduler::advance(0.2);
            EXPECT_EQ(source.calls, c.closes ? QStringList{"close"} : QStringList{});
            if (c.closes) {
                // The panel moves right by one screen width, from 188 to 188 + 768 = 956, which is
                // past the screen's edge at 768.
                EXPECT_EQ(View::frame(finder->showView()), QRectF(768 * 2 - 580, 0, 580, 1004));
                EXPECT_DOUBLE_EQ(View::alpha(finder->backGroundPanView()), 0);
            }
        }
    }
}

// The close step is pending when the finder is destroyed. Advancing a full second passes the
// moment it was due, so a step that still ran would show up as a call or touch a dead view.
TEST_F(FloatingViewTest, AFinderGoneBeforeItsCloseStepSendsNothing) {
    addDish("D1", "T1", 1, 1);
    set("当前选择类别编号", "T1");
    open();
    source.calls.clear();
    finder->backGroundClick();
    finder.reset();
    platform::Scheduler::advance(1);
    EXPECT_TRUE(source.calls.isEmpty());
}

TEST_F(FloatingViewTest, RendersCategorySearchAndSortInBothOrientations) {
    const QStringList codes = addDishes("T1", 8, 1);
    addDishes("T2", 3, 9);
    // These amounts put both badge widths into the pictures, "2" in the narrow one and "0.5" in
    // the wide one.
    order(codes[0], "2");
    order(codes[2], "0.5");
    // Combines the hard cases of one row: market price, a stock count, a name too long for its
    // line and a long description.
    addDish("T1-100", "T1", 3, 1, "0", [](EFees& f) {
        f.rankings = "3";
        f.name = "一个很长很长的菜名，长得放不下一行";
        f.synopsis = "慢火炖煮三小时，汤浓味鲜，配时令青菜，再来一段很长的描述看看两行是否放得下。";
    });
    addDish("T1-101", "T1", 3, 2, "18", [](EFees& f) { f.rankings = "0"; });
    set("当前选择类别编号", "T1");
    for (int orientation : {1, 3}) {
        const QString suffix = orientation == 1 ? "portrait" : "landscape";
        open(orientation);
        QImage shot = ImageHelper::imageFromView(finder.get());
        EXPECT_EQ(shot.size(), screen(orientation).toSize());
        shot.save(renderDir() + "/terminal-finder-category-" + suffix + ".png");
        // A row's description keeps clear of its order button.
        for (int i = 0; i < finder->feesArray().size(); ++i) {
            // Rows without a cell are skipped, as are those whose button is hidden; the others
            // must leave at least 4 points between description and button.
            if (FloatingCell* cell = row(i); cell && cell->clickButton()->isVisibleTo(cell))
                EXPECT_LE(View::frame(cell->labfeesms()).right() + 4, View::frame(cell->clickButton()).left())
                    << i;
        }
        InputDriver input(finder.get());
        input.tap(finder->feesSearch());
        // Finds just T1-100 and T1-101, since the other codes of the category go on with a 0 after
        // the dash.
        input.type("T1-1");
        ImageHelper::imageFromView(finder.get())
            .save(renderDir() + "/terminal-finder-search-" + suffix + ".png");
        // The search is still in place, so this picture has the popover open over its results. The
        // pictures are saved for looking at; no expectation compares them.
        input.tap(finder->sortButton());
        ImageHelper::imageFromView(finder.get())
            .save(renderDir() + "/terminal-finder-sort-" + suffix + ".png");
    }
}
