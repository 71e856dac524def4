/*
 * Checks the strip of big-category tabs: its layout, how it follows the big category stored in the
 * settings, and what a tap stores and reports. makeSidebar inserts the categories, hands the names
 * read back from the database to a new sidebar and connects the recording delegate. After that a
 * test drives it either by writing a setting and calling refreshlViewNotRefreshlFees, or by a
 * synthetic tap. Results are read from selectTag, the label colours, DBSetting and the delegate's
 * call list. The categories must be stored before the sidebar exists, because its rows come from
 * the list given to its constructor.
 */
#include "menubook/LoopScrollSidebar.h"
#include "BookFixture.h"
#include "menubook/LoopScrollSidebarCells.h"
#include "menubook/LoopScrollSidebarDelegate.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "support/InputDriver.h"

#include <memory>

using platform::View;

namespace {

// Logs calls in order as text, with the type code after "bigType:", so one comparison covers the
// number, order and argument of the calls. An unexpected selectAValue would also make the lists
// differ.
class RecordingSidebarDelegate : public LoopScrollSidebarDelegate {
public:
    void selectAValue() override { calls.append("selectAValue"); }
    void setSmallTypeDelegateWithTypeCode(const QString& typeCode) override {
        calls.append("bigType:" + typeCode);
    }
    QStringList calls;
};

} // namespace

class LoopScrollSidebarTest : public BookTest {
protected:
    // Big categories "B1".."Bn" named by `names`, each with categories "<big>T1", "<big>T2".
    std::unique_ptr<LoopScrollSidebar> makeSidebar(const QStringList& names, bool withTypes = true) {
        for (int i = 0; i < names.size(); ++i) {
            const QString big = QString("B%1").arg(i + 1);
            addBigType(big, names[i], i + 1);
            if (withTypes) {
                // T2 goes in before T1 but with the higher number, so the B2T1 expected after a
                // tap cannot come from insertion order.
                addType(big + "T2", "乙", big, 2);
                addType(big + "T1", "甲", big, 1);
            }
        }
        auto sidebar =
            std::make_unique<LoopScrollSidebar>(QRectF(0, 0, 50, 629), 7, DBBigType::findNameAll());
        sidebar->setLoopScrollSidebarDelegate(&sidebarDelegate);
        return sidebar;
    }
    static LoopScrollSidebarCells* tab(LoopScrollSidebar* sidebar, int row) {
        return qobject_cast<LoopScrollSidebarCells*>(
            sidebar->rootTableView()->cellForRowAtIndexPath({0, row}));
    }
    // Takes the row's middle in content coordinates and subtracts the scroll offset to get a
    // viewport position. For row 1 of an unscrolled list that is 89.86 * 1.5, about y = 134.8. It
    // does not scroll, so the row must already be visible.
    static void tapRow(InputDriver& input, LoopScrollSidebar* sidebar, int row) {
        platform::TableView* table = sidebar->rootTableView();
        const qreal y = sidebar->rowHeight() * (row + 0.5) - table->contentOffset().y();
        input.tap(table->viewport(), QPointF(20, y));
    }

    // The sidebar is given its address, so it must live longer; each test's sidebar is a local
    // that goes before the fixture does.
    RecordingSidebarDelegate sidebarDelegate;
};

TEST_F(LoopScrollSidebarTest, BuildsItsListEdgesAndTabs) {
    auto sidebar = makeSidebar({"热菜", "凉菜", "汤"});
    EXPECT_DOUBLE_EQ(sidebar->rowHeight(), 629.0 / 7);
    EXPECT_EQ(View::frame(sidebar->rootTableView()), QRectF(0, 0, 50, 629));
    // Both edge pictures overlap the list by 3: the upper one ends at -27 + 30 = 3, the lower one
    // starts at 629 - 3 = 626.
    EXPECT_EQ(View::frame(sidebar->upImageView()), QRectF(20, -27, 30, 30));
    EXPECT_EQ(View::frame(sidebar->downImageView()), QRectF(20, 626, 30, 30));
    EXPECT_FALSE(sidebar->upImageView()->showsFallback());
    EXPECT_EQ(sidebar->dataMutableArray(), (QStringList{"热菜", "凉菜", "汤"}));
    ASSERT_EQ(sidebar->rootTableView()->numberOfRowsInSection(0), 3);
    EXPECT_NEAR(sidebar->rootTableView()->rectForRowAtIndexPath({0, 2}).top(), 2 * 629.0 / 7, 1e-6);

    // Before any choice the first tab is the highlighted one.
    EXPECT_EQ(sidebar->selectTag(), 0);
    EXPECT_EQ(View::frame(tab(sidebar.get(), 0)->backImage()), QRectF(0, 2, 39, 88));
    EXPECT_EQ(tab(sidebar.get(), 0)->showLable()->textColor(), QColor(Qt::white));
    EXPECT_EQ(View::frame(tab(sidebar.get(), 1)->backImage()), QRectF(0, 2, 33, 88));
    EXPECT_EQ(tab(sidebar.get(), 1)->showLable()->textColor(), QColor(104, 22, 2));
}

// Names are written one character per line, so longer names need a smaller font and a narrower
// label. The table covers both sides of each step: up to two characters use 23, three 21, four 16,
// and five or six 13.
TEST_F(LoopScrollSidebarTest, NameFontAndWidthByLength) {
    const QStringList names{"汤", "凉菜", "海鲜类", "精选小炒", "本店招牌菜", "酒水饮料甜品"};
    auto sidebar = makeSidebar(names);
    const struct {
        int row;
        qreal size;
        qreal width;
    } cases[] = {{0, 23, 30}, {1, 23, 30}, {2, 21, 28}, {3, 16, 24}, {4, 13, 20}, {5, 13, 20}};
    for (const auto& c : cases) {
        LoopScrollSidebarCells* cell = tab(sidebar.get(), c.row);
        ASSERT_NE(cell, nullptr);
        platform::Label* name = cell->showLable();
        EXPECT_EQ(name->text(), names[c.row]);
        EXPECT_EQ(name->font().pixelSize(), qRound(c.size)) << c.row;
        EXPECT_EQ(name->numberOfLines(), names[c.row].size());
        // Centred on its tab: the first is highlighted (39 wide), the rest 33.
        const qreal tabWidth = c.row == 0 ? 39 : 33;
        // For example, row 0 starts at (39 - 30) / 2 = 4.5 and row 2 at (33 - 28) / 2 = 2.5.
        EXPECT_EQ(View::frame(name), QRectF((tabWidth - c.width) / 2, 3, c.width, 85)) << c.row;
    }
}

// Nine tabs with room for seven, so the content is two rows taller than the list. The cases share
// one sidebar and their order matters: "0" expects the tab and offset that B3 left behind. B9 is
// index 8 and scrolls two rows plus 3, about 182.7, which is 3 more than the content allows; B8
// scrolls one row plus 3.
TEST_F(LoopScrollSidebarTest, FollowsTheStoredBigCategory) {
    auto sidebar = makeSidebar({"一", "二", "三", "四", "五", "六", "七", "八", "九"});
    const qreal row = 629.0 / 7;
    platform::TableView* table = sidebar->rootTableView();
    const struct {
        const char* stored;
        int selectTag;
        qreal offset;
    } cases[] = {
        {"B9", 8, 3 + 2 * row}, {"B3", 2, 3}, {"0", 2, 3}, // no big category: nothing changes
        {"B77", -1, 3},                                    // unknown: no tab, the list at its top
        {"B8", 7, 3 + row},
    };
    for (const auto& c : cases) {
        DBSetting::updateWithItem("当前选择大类类别编号", c.stored);
        sidebar->refreshlViewNotRefreshlFees();
        EXPECT_EQ(sidebar->selectTag(), c.selectTag) << c.stored;
        EXPECT_NEAR(table->contentOffset().y(), c.offset, 1e-6) << c.stored;
        // Checks all nine tabs, so a highlight left over from the previous case fails too. With
        // selectTag at -1 no tab may be white.
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(tab(sidebar.get(), r)->showLable()->textColor() == QColor(Qt::white), r == c.selectTag)
                << c.stored << " row " << r;
    }
    // The offset set past the content's end holds while the list is shown.
    InputDriver input(sidebar.get());
    EXPECT_NEAR(table->contentOffset().y(), 3 + row, 1e-6);
    // Tab 7 starts at 629 and the offset of 92.86 rounds to 93, so it appears at 536. Both terms
    // are rounded because mapTo yields whole pixels.
    EXPECT_EQ(tab(sidebar.get(), 7)->mapTo(table->viewport(), QPoint()).y(),
              qRound(7 * row) - qRound(3 + row));
}

TEST_F(LoopScrollSidebarTest, TappingATabStoresItsBigCategoryAndFirstCategory) {
    auto sidebar = makeSidebar({"热菜", "凉菜", "汤"});
    DBSetting::updateWithItem("音乐状态", "1");
    InputDriver input(sidebar.get());

    tapRow(input, sidebar.get(), 1);
    EXPECT_EQ(sidebar->selectTag(), 1);
    EXPECT_EQ(tab(sidebar.get(), 1)->showLable()->textColor(), QColor(Qt::white));
    EXPECT_EQ(DBSetting::find("当前选择大类类别编号"), "B2");
    EXPECT_EQ(DBSetting::find("当前选择类别编号"), "B2T1");
    EXPECT_EQ(sidebarDelegate.calls, QStringList{"bigType:B2"});
    EXPECT_EQ(sounds.played(), QStringList{"glass.wav"});

    // The highlighted tab again: stored again and the book asked again; no sound with the music off.
    DBSetting::updateWithItem("音乐状态", "0");
    // Moves the stored category off the first one, so the B2T1 expected next proves that the
    // second tap wrote it again.
    DBSetting::updateWithItem("当前选择类别编号", "B2T2");
    tapRow(input, sidebar.get(), 1);
    EXPECT_EQ(DBSetting::find("当前选择类别编号"), "B2T1");
    EXPECT_EQ(sidebarDelegate.calls, (QStringList{"bigType:B2", "bigType:B2"}));
    EXPECT_EQ(sounds.played().size(), 1);

    // Locked, the list takes no taps.
    sidebar->lock(true);
    tapRow(input, sidebar.get(), 0);
    EXPECT_EQ(sidebarDelegate.calls.size(), 2);
    sidebar->lock(false);
    tapRow(input, sidebar.get(), 0);
    // The same tap works once unlocked, so the lock was what stopped it before.
    EXPECT_EQ(sidebarDelegate.calls.last(), "bigType:B1");
}

TEST_F(LoopScrollSidebarTest, BigCategoryWithoutCategoriesAndARowNoLongerStored) {
    auto sidebar = makeSidebar({"热菜", "凉菜"}, false);
    InputDriver input(sidebar.get());
    tapRow(input, sidebar.get(), 1);
    EXPECT_EQ(DBSetting::find("当前选择大类类别编号"), "B2");
    // With no category to pick, "0" is stored, and the delegate is still told of the big category.
    EXPECT_EQ(DBSetting::find("当前选择类别编号"), "0");
    EXPECT_EQ(sidebarDelegate.calls, QStringList{"bigType:B2"});

    // The rows are fixed at creation; a big category deleted since is not there to choose.
    DBBigType::clear();
    // Row 1 is still in the table, but B2 is gone from the database when it is tapped again.
    addBigType("B1", "热菜", 1);
    tapRow(input, sidebar.get(), 1);
    EXPECT_EQ(DBSetting::find("当前选择大类类别编号"), "B2");
    EXPECT_EQ(sidebarDelegate.calls.size(), 1);
    // Still the value from the first tap: the refused one changes neither the highlight, the
    // settings nor the delegate's log.
    EXPECT_EQ(sidebar->selectTag(), 1);
}
