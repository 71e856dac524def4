#include "editor/QvGridViewLayoutStrategyFactory.h"
#include "editor/QvGridViewLayoutVerticalStrategy.h"

#include <gtest/gtest.h>

namespace {

struct Arrangement {
    const char* name;
    qreal boundsWidth;
    int count;
    int itemHSpacing;
    QMarginsF minEdgeInsets; // left, top, right, bottom
    bool centred;
    int perRow;
    QSizeF content;
};

// Items 172 x 204.6 with a column gap of 26, as the editor's page grid has them.
class VerticalStrategy : public ::testing::TestWithParam<Arrangement> {};

QvGridViewLayoutVerticalStrategy arranged(qreal width, int count, int rowGap, const QMarginsF& margins,
                                          bool centred, qreal height = 748) {
    QvGridViewLayoutVerticalStrategy strategy;
    strategy.setupItemSize({172, 204.6}, 26, rowGap, margins, centred);
    strategy.rebaseWithItemCount(count, {0, 0, width, height});
    return strategy;
}

TEST_P(VerticalStrategy, ItemsPerRowAndContentSize) {
    const Arrangement& a = GetParam();
    const auto strategy = arranged(a.boundsWidth, a.count, a.itemHSpacing, a.minEdgeInsets, a.centred);
    EXPECT_EQ(strategy.numberOfItemsPerRow(), a.perRow);
    EXPECT_NEAR(strategy.contentSize().width(), a.content.width(), 1e-3);
    EXPECT_NEAR(strategy.contentSize().height(), a.content.height(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VerticalStrategy,
    ::testing::Values(
        // 3 x 198 - 26 = 568 wide; one row: ceilf(239.6) - 35 = 205 high.
        Arrangement{"ThreeARow", 588, 3, 35, {10, 0, 10, 0}, false, 3, {588, 205}},
        Arrangement{"ManyStillThreeARow", 588, 7, 35, {10, 0, 10, 0}, false, 3, {588, 684}},
        // Three rows: ceilf(3 x 239.6) - 35 = 684.
        Arrangement{"ThreeRowsOfGap35", 588, 9, 35, {10, 30, 10, -5}, false, 3, {588, 709}},
        Arrangement{"NarrowOneARow", 195, 2, 35, {10, 0, 10, 0}, false, 1, {192, 445}},
        // Wider than the room left: still a row of its own.
        Arrangement{"TooWideStillOneARow", 150, 1, 35, {10, 0, 10, 0}, false, 1, {192, 205}},
        // Nothing to show: -s and -g before the margins.
        Arrangement{"Empty", 588, 0, 35, {10, 30, 10, -5}, false, 3, {-26 + 20, -35 + 25}},
        // Centred: floor((588 - 568) / 2) = 10 beside, floor((748 - 205) / 2) = 271 above and below.
        Arrangement{"Centred", 588, 3, 35, {5, 5, 5, 5}, true, 3, {588, 205 + 542}},
        // Bad input gives an empty place, never a hang: a negative count.
        Arrangement{"NegativeCount", 588, -4, 35, {10, 0, 10, 0}, false, 3, {-6, -35}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VerticalStrategyPlaces, OriginsAreLiftedAndTheHitTestIsNot) {
    const auto strategy = arranged(588, 9, 35, {10, 30, 10, -5}, false);
    EXPECT_EQ(strategy.originForItemAtPosition(0), QPointF(10, 6));
    EXPECT_NEAR(strategy.originForItemAtPosition(4).x(), 208, 1e-9);
    EXPECT_NEAR(strategy.originForItemAtPosition(4).y(), 245.6, 1e-9);
    EXPECT_EQ(strategy.originForItemAtPosition(-1), QPointF(0, 0));

    struct Hit {
        QPointF at;
        int position;
    } hits[] = {
        {{20, 16}, 0},              // 10 pt into the first row's item: the truncation lets it count
        {{218, 245.6 + 10}, -1},    // 10 pt into an item of the second row: the row above
        {{218, 245.6 + 30}, 4},     // below the lifted 24 pt
        {{10 + 172 + 5, 100}, -1},  // in the column gap
        {{208 + 198 + 50, 600}, 8}, // the last item
        {{20, 3 * 239.6 + 40}, -1}, // a row beyond the items
        {{-50, -50}, -1},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(strategy.itemPositionFromLocation(h.at), h.position) << h.at.x() << "," << h.at.y();
}

TEST(VerticalStrategyPlaces, LoadedRangeIsTheVisibleRowsAndOneRowEitherSide) {
    // 120 items three a row in a 748 high view: rows of 204.6 + 20.
    QvGridViewLayoutVerticalStrategy strategy;
    strategy.setupItemSize({172, 204.6}, 26, 20, {5, 5, 5, 5}, false);
    strategy.rebaseWithItemCount(120, {0, 0, 588, 748});
    struct Case {
        qreal offset;
        QvGridRange range;
    } cases[] = {
        {-30, {0, 15}}, // above the top counts as the top: rows 0 to ceilf(748 / 224.6) = 4
        {0, {0, 15}},
        {1000, {9, 18}},   // rows 3 (trunc(4.45) - 1) to ceilf(7.78) = 8
        {8500, {108, 21}}, // rows 36 to 42: past the last item, which the grid ignores
    };
    for (const Case& c : cases)
        EXPECT_EQ(strategy.rangeOfPositionsInBoundsFromOffset({0, c.offset}), c.range) << c.offset;
}

TEST(VerticalStrategyPlaces, ZeroSizedItemsGiveAnEmptyPlace) {
    QvGridViewLayoutVerticalStrategy strategy;
    strategy.setupItemSize({0, 0}, 0, 0, {}, false);
    strategy.rebaseWithItemCount(10, {0, 0, 300, 300});
    EXPECT_EQ(strategy.numberOfItemsPerRow(), 1);
    EXPECT_EQ(strategy.itemPositionFromLocation({0, 0}), -1);
    EXPECT_EQ(strategy.rangeOfPositionsInBoundsFromOffset({0, 0}), QvGridRange{});
}

TEST(LayoutStrategyFactory, OnlyTypeZeroIsKnown) {
    const auto vertical = QvGridViewLayoutStrategyFactory::strategyFromType(0);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->type(), 0);
    EXPECT_FALSE(vertical->requiresEnablingPaging());
    EXPECT_EQ(QvGridViewLayoutStrategyFactory::strategyFromType(1), nullptr);
    EXPECT_EQ(QvGridViewLayoutStrategyFactory::strategyFromType(-1), nullptr);
}

} // namespace
