#include "platform/TableView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MediaMoviePlayer.h"
#include "platform/Scheduler.h"
#include "platform/ScrollIndicator.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"

#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::View;

namespace {

// Two sections of rows that name themselves; row heights from a table.
class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QList<int> rowsPerSection{2, 3};
    qreal headerHeight = 0;
    QList<IndexPath> selected;
    int made = 0;
    int reused = 0;

    int numberOfSectionsInTableView(TableView*) override { return int(rowsPerSection.size()); }
    int numberOfRowsInSection(TableView*, int section) override { return rowsPerSection[section]; }
    QWidget* cellForRowAtIndexPath(TableView* table, const IndexPath& at) override {
        ++made;
        TableViewCell* cell = table->dequeueReusableCell("Cell");
        if (cell)
            ++reused;
        else
            cell = new TableViewCell(TableViewCell::Style::Value, "Cell");
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(at.section).arg(at.row));
        cell->detailTextLabel()->setText("detail");
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView*, const IndexPath& at) override { return 30 + 10 * at.row; }
    qreal heightForHeaderInSection(TableView*, int) override { return headerHeight; }
    QWidget* viewForHeaderInSection(TableView*, int section) override {
        if (headerHeight <= 0)
            return nullptr;
        auto* header = new platform::Label(QStringLiteral("section %1").arg(section));
        return header;
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& at) override { selected.append(at); }
    void didScroll(TableView*, const QPointF& offset, const QMarginsF& inset, const QSizeF& size) override {
        scrolled.append(offset.y());
        EXPECT_EQ(inset, QMarginsF());
        contentSize = size;
    }
    QList<qreal> scrolled;
    QSizeF contentSize;
};

QString title(TableView& table, const IndexPath& at) {
    auto* cell = qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath(at));
    return cell ? cell->textLabel()->text() : QString();
}

} // namespace

TEST(TableView, LaysOutSectionsHeadersAndRowHeightsAndMakesRowsAnewAtEachReload) {
    QWidget window;
    window.resize(300, 400);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 300, 400));
    Rows rows;
    rows.headerHeight = 20;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}), QRectF(0, 20, 300, 30));
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}), QRectF(0, 50, 300, 40));
    // The second header follows the first section's rows.
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}), QRectF(0, 110, 300, 30));
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 2}), QRectF(0, 180, 300, 50));
    EXPECT_EQ(title(table, {1, 2}), "1.2");
    EXPECT_EQ(table.cellForRowAtIndexPath({2, 0}), nullptr);
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 2}), nullptr);
    EXPECT_EQ(rows.made, 5);

    QPointer<QWidget> old = table.cellForRowAtIndexPath({0, 0});
    rows.rowsPerSection = {1};
    table.reloadData();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(rows.made, 6);
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(10, 25)), (IndexPath{0, 0}));
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(10, 60)), std::nullopt);
}

// A plain list whose sections name themselves: a header for each title, none
// for an empty one, and a header view of the delegate's own before a title.
TEST(TableView, TitledSectionsGetPlainHeaders) {
    class TitledRows : public Rows {
    public:
        QString titleForHeaderInSection(TableView*, int section) override {
            return section == 0 ? QString() : QStringLiteral("热菜");
        }
    };
    TitledRows rows;
    rows.rowsPerSection = {1, 1};
    TableView table;
    View::setFrame(&table, QRectF(0, 0, 300, 400));
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.show(); // headers made for a shown list are shown too
    table.reloadData();
    EXPECT_EQ(table.headerViewForSection(0), nullptr);
    ASSERT_NE(table.headerViewForSection(1), nullptr);
    EXPECT_TRUE(table.headerViewForSection(1)->isVisible());
    auto* label = qobject_cast<platform::Label*>(table.headerViewForSection(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "热菜");
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}), QRectF(0, 0, 300, 30));
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}), QRectF(0, 30 + TableView::titleHeaderHeight, 300, 30));

    rows.headerHeight = 20;
    table.reloadData();
    EXPECT_EQ(qobject_cast<platform::Label*>(table.headerViewForSection(1))->text(), "section 1");
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}), QRectF(0, 70, 300, 30));
}

TEST(TableView, ATapSelectsItsRowOnlyWhileSelectionIsOn) {
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        QWidget window;
        window.resize(300, 400);
        TableView table(&window);
        View::setFrame(&table, QRectF(0, 0, 300, 400));
        Rows rows;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        InputDriver input(&table, pointer);
        input.tap(table.cellForRowAtIndexPath({1, 1}));
        input.tap(&table, QPointF(150, 390)); // below the last row
        EXPECT_EQ(rows.selected, QList<IndexPath>{(IndexPath{1, 1})});
        table.setAllowsSelection(false);
        input.tap(table.cellForRowAtIndexPath({0, 0}));
        EXPECT_EQ(rows.selected.size(), 1);
        table.setAllowsSelection(true);
        input.tap(table.cellForRowAtIndexPath({0, 0}));
        EXPECT_EQ(rows.selected.size(), 2);
    }
}

TEST(TableView, TheTappedRowIsTheSelectedOneAndAGreyCellShowsItUntilAReload) {
    QWidget window;
    window.resize(300, 400);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 300, 400));
    Rows rows;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    const auto highlighted = [&](const IndexPath& at) {
        return qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath(at))->isHighlighted();
    };
    InputDriver input(&table, InputDriver::Pointer::Touch);
    input.tap(table.cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 1}));
    EXPECT_TRUE(highlighted({0, 1}));
    input.tap(table.cellForRowAtIndexPath({1, 2}));
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{1, 2}));
    EXPECT_FALSE(highlighted({0, 1}));
    EXPECT_TRUE(highlighted({1, 2}));
    // A cell without the grey style stays plain, though its row is selected.
    qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath({0, 0}))
        ->setSelectionStyle(TableViewCell::SelectionStyle::None);
    table.selectRowAtIndexPath({0, 0});
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 0}));
    EXPECT_FALSE(highlighted({1, 2}));
    // A row outside the table selects nothing; a reload forgets the selection.
    table.selectRowAtIndexPath({5, 0});
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
    table.selectRowAtIndexPath({1, 0});
    table.reloadData();
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
    EXPECT_FALSE(highlighted({1, 0}));
}

TEST(TableView, WithScrollingOffTheWheelMovesNothing) {
    QWidget window;
    window.resize(300, 100);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 300, 100));
    Rows rows;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    window.show();
    const auto wheel = [&] {
        QWheelEvent event(QPointF(150, 50), table.mapToGlobal(QPointF(150, 50)), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table.viewport(), &event);
    };
    wheel();
    EXPECT_GT(table.verticalScrollBar()->value(), 0);
    table.setScrollEnabled(false);
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    wheel();
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
}

TEST(TableView, AnOffsetSetByACallHoldsPastTheContentUntilTheWheelMovesIt) {
    QWidget window;
    window.resize(300, 100);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 300, 100));
    table.setShowsScrollIndicators(false);
    Rows rows;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    EXPECT_EQ(table.contentSize(), QSizeF(300, 190));
    const auto top = [&](const IndexPath& at) {
        return table.cellForRowAtIndexPath(at)->mapTo(table.viewport(), QPoint()).y();
    };

    // Three points past the end (the last scroll position is 90), set before
    // the table is first shown and kept through a reload.
    table.setContentOffset(QPointF(0, 93));
    window.show();
    table.reloadData();
    EXPECT_EQ(table.contentOffset(), QPointF(0, 93));
    EXPECT_EQ(top({1, 2}), 140 - 93);
    table.setContentOffset(QPointF(0, -3));
    EXPECT_EQ(top({0, 0}), 3);

    QWheelEvent event(QPointF(150, 50), table.mapToGlobal(QPointF(150, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(table.viewport(), &event);
    const int moved = table.verticalScrollBar()->value();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(table.contentOffset(), QPointF(0, moved));
    EXPECT_EQ(top({0, 0}), -moved);
}

TEST(TableView, AFingerOrTheMouseDraggedUpAndDownMovesTheRowsWithinTheList) {
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch");
        QWidget window;
        window.resize(300, 100);
        TableView table(&window);
        View::setFrame(&table, QRectF(0, 0, 300, 100));
        Rows rows;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        InputDriver input(&window, pointer);

        // Up by 60 from a row: the rows follow, nothing is chosen.
        input.swipe(table.viewport(), QPointF(150, 80), QPointF(150, 20));
        EXPECT_EQ(table.contentOffset(), QPointF(0, 60));
        EXPECT_TRUE(rows.selected.isEmpty());
        // Far down and far up: held at the ends (the last position is 90).
        input.swipe(table.viewport(), QPointF(150, 10), QPointF(150, 95));
        EXPECT_EQ(table.contentOffset(), QPointF(0, 0));
        input.swipe(table.viewport(), QPointF(150, 95), QPointF(150, 0), 10);
        input.swipe(table.viewport(), QPointF(150, 95), QPointF(150, 0), 10);
        EXPECT_EQ(table.contentOffset(), QPointF(0, 90));
        EXPECT_EQ(table.verticalScrollBar()->value(), 90);

        table.setScrollEnabled(false);
        input.swipe(table.viewport(), QPointF(150, 20), QPointF(150, 80));
        EXPECT_EQ(table.contentOffset(), QPointF(0, 0));
    }
}

// The list keeps its whole width for its rows: no desktop scroll bar, only a
// thin bar over their right edge while they move, by a drag or the wheel.
TEST(TableView, TheScrollIndicatorTakesNoWidthAndShowsWhileTheRowsMove) {
    platform::Scheduler::useClock(platform::Scheduler::ClockKind::Manual);
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch");
        QWidget window;
        window.resize(300, 100);
        TableView table(&window);
        View::setFrame(&table, QRectF(0, 0, 300, 100));
        Rows rows;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        InputDriver input(&window, pointer);
        platform::ScrollIndicator* bar = table.scrollIndicator();
        ASSERT_NE(bar, nullptr);

        EXPECT_EQ(table.viewport()->width(), 300);
        EXPECT_EQ(table.contentSize().width(), 300);
        EXPECT_EQ(table.cellForRowAtIndexPath({1, 2})->width(), 300);
        for (const QScrollBar* scrollBar : table.findChildren<QScrollBar*>())
            EXPECT_FALSE(scrollBar->isVisible());
        EXPECT_FALSE(bar->isShown());

        // Shown during a drag, over the rows' right edge, placed by the offset.
        input.press(table.viewport(), QPointF(150, 80));
        input.move(table.viewport(), QPointF(150, 50));
        input.move(table.viewport(), QPointF(150, 35));
        ASSERT_EQ(table.contentOffset(), QPointF(0, 45));
        EXPECT_TRUE(bar->isShown());
        const QRectF frame = View::frame(bar);
        EXPECT_GE(frame.left(),
                  300 - platform::ScrollIndicator::inset - platform::ScrollIndicator::thickness);
        EXPECT_LE(frame.right(), 300);
        EXPECT_GT(frame.top(), platform::ScrollIndicator::inset); // half way down: the middle of its track
        EXPECT_LT(frame.bottom(), 100 - platform::ScrollIndicator::inset);
        EXPECT_EQ(bar->parentWidget(), &table);
        input.release(table.viewport(), QPointF(150, 35));
        EXPECT_FALSE(bar->isShown());

        // The wheel shows it for a moment.
        QWheelEvent event(QPointF(150, 50), table.mapToGlobal(QPointF(150, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table.viewport(), &event);
        EXPECT_TRUE(bar->isShown());
        platform::Scheduler::advance(platform::ScrollIndicator::flashSeconds);
        EXPECT_FALSE(bar->isShown());

        // Turned off, or on a list that fits, it never shows.
        table.setShowsScrollIndicators(false);
        input.swipe(table.viewport(), QPointF(150, 20), QPointF(150, 80));
        EXPECT_FALSE(bar->isShown());
        table.setShowsScrollIndicators(true);
        rows.rowsPerSection = {1};
        table.reloadData();
        input.press(table.viewport(), QPointF(150, 20));
        input.move(table.viewport(), QPointF(150, 60));
        EXPECT_FALSE(bar->isShown());
        input.release(table.viewport(), QPointF(150, 60));
    }
    platform::Scheduler::reset();
}

// The delegate hears every move with the offset past the end while a bouncing
// list is pulled, and once more as it settles back.
TEST(TableView, ABouncingListPulledPastItsEndTellsEachMoveAndSettlesBack) {
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        SCOPED_TRACE(pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch");
        QWidget window;
        window.resize(300, 300);
        TableView table(&window);
        View::setFrame(&table, QRectF(0, 150, 300, 100));
        Rows rows;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.setBounces(true);
        table.reloadData();
        EXPECT_TRUE(rows.scrolled.isEmpty()) << "a reload moves nothing";
        InputDriver input(&window, pointer);

        // From the top, 120 up: 30 past the last position (90).
        input.swipe(table.viewport(), QPointF(150, 95), QPointF(150, -25), 6);
        ASSERT_GE(rows.scrolled.size(), 2);
        EXPECT_EQ(rows.scrolled.last(), 90);
        EXPECT_EQ(*std::max_element(rows.scrolled.begin(), rows.scrolled.end()), 120);
        EXPECT_EQ(rows.contentSize, QSizeF(300, 190));
        EXPECT_EQ(table.contentOffset(), QPointF(0, 90));

        // The wheel and a call are heard too; one that stays put is not.
        rows.scrolled.clear();
        table.setContentOffset(QPointF(0, 40));
        table.setContentOffset(QPointF(0, 40));
        EXPECT_EQ(rows.scrolled, QList<qreal>{40});
    }
}

// Only the rows within a screen of the visible part have widgets; a drag
// or a call that moves the list makes the new ones and drops the far ones,
// and taps reach the rows wherever the list stands.
TEST(TableView, ALongListMakesOnlyTheRowsNearTheView) {
    QWidget window;
    window.resize(300, 100);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 300, 100));
    Rows rows;
    rows.rowsPerSection = {40};
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.setMakesRowsInViewOnly(true);
    table.reloadData();
    const auto made = [&table] {
        QList<int> list;
        for (int r = 0; r < table.numberOfRowsInSection(0); ++r) {
            if (table.cellForRowAtIndexPath({0, r}))
                list.append(r);
        }
        return list;
    };
    EXPECT_EQ(table.numberOfRowsInSection(0), 40);
    EXPECT_EQ(made(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.made, 5);

    const QRectF row20 = table.rectForRowAtIndexPath({0, 20});
    table.setContentOffset(QPointF(0, row20.top()));
    EXPECT_EQ(made(), (QList<int>{19, 20}));
    EXPECT_EQ(title(table, {0, 20}), "0.20");
    InputDriver input(&window);
    input.tap(table.viewport(), QPointF(150, 5));
    EXPECT_EQ(rows.selected, (QList<IndexPath>{IndexPath{0, 20}}));
    input.swipe(table.viewport(), QPointF(150, 90), QPointF(150, 10));
    EXPECT_TRUE(made().contains(21));
    EXPECT_FALSE(made().contains(17));
    EXPECT_EQ(rows.reused, 0); // without reuse every row is built
}

// Rows that leave the table are kept and filled again, unhighlighted; a
// table without reuse and a row without an identifier delete theirs.
TEST(TableView, RowsThatLeaveAReusingTableComeBackFilledAnew) {
    QWidget window;
    window.resize(300, 100);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 300, 100));
    Rows rows;
    rows.rowsPerSection = {40};
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.setMakesRowsInViewOnly(true);
    table.setReusesRows(true);
    table.reloadData();
    QPointer<QWidget> first = table.cellForRowAtIndexPath({0, 0});
    table.selectRowAtIndexPath({0, 0});
    table.setContentOffset(QPointF(0, table.rectForRowAtIndexPath({0, 20}).top()));
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(rows.reused, 2); // rows 19 and 20 took two of the five that left
    table.reloadData();
    EXPECT_EQ(rows.reused, 4);
    for (int r : {19, 20}) {
        auto* cell = qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath({0, r}));
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->isHidden());
        EXPECT_FALSE(cell->isHighlighted());
        EXPECT_EQ(title(table, {0, r}), QStringLiteral("0.%1").arg(r));
    }
    EXPECT_EQ(table.dequeueReusableCell("Other"), nullptr);
    // Turned off, the kept rows go.
    table.setReusesRows(false);
    EXPECT_TRUE(first.isNull() || table.cellForRowAtIndexPath({0, 19}) == first ||
                table.cellForRowAtIndexPath({0, 20}) == first);
    EXPECT_EQ(table.dequeueReusableCell("Cell"), nullptr);
}

namespace {

// A row that counts its layouts since it was last filled.
class CountedCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    void layoutSubviews() override {
        ++layouts;
        TableViewCell::layoutSubviews();
    }
    int layouts = 0;
};

class CountedRows : public Rows {
public:
    QWidget* cellForRowAtIndexPath(TableView* table, const IndexPath& at) override {
        ++made;
        auto* cell = dynamic_cast<CountedCell*>(table->dequeueReusableCell("Cell"));
        if (cell)
            ++reused;
        else
            cell = new CountedCell(TableViewCell::Style::Value, "Cell");
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(at.section).arg(at.row));
        cell->layouts = 0;
        return cell;
    }
};

} // namespace

// Reloads that shrink the list and grow it again show exactly its rows, each
// framed and laid out once, whether rows are made all at once or near the
// view only, kept for reuse or not; no row of an earlier reload stays shown,
// and taps reach the rows as they now stand.
TEST(TableView, ReloadsThatShrinkAndGrowTheListShowExactlyItsRows) {
    using Pointer = InputDriver::Pointer;
    struct Case {
        bool inViewOnly;
        bool reuses;
        Pointer pointer;
    };
    for (const Case c : {Case{false, false, Pointer::Mouse}, Case{false, true, Pointer::Touch},
                         Case{true, false, Pointer::Touch}, Case{true, true, Pointer::Mouse},
                         Case{true, true, Pointer::Touch}}) {
        SCOPED_TRACE(QStringLiteral("in view only %1, reuses %2, %3")
                         .arg(c.inViewOnly)
                         .arg(c.reuses)
                         .arg(c.pointer == Pointer::Mouse ? "mouse" : "touch")
                         .toStdString());
        QWidget window;
        window.resize(300, 200);
        TableView table(&window);
        View::setFrame(&table, QRectF(0, 0, 300, 200));
        CountedRows rows;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.setMakesRowsInViewOnly(c.inViewOnly);
        table.setReusesRows(c.reuses);
        window.show();
        InputDriver input(&window, c.pointer);
        // Rows are 30, 40, 50... points high: twelve reach far below the view.
        for (const QList<int>& counts : {QList<int>{12}, QList<int>{2}, QList<int>{1, 3}, QList<int>{12}}) {
            SCOPED_TRACE(testing::PrintToString(counts));
            rows.rowsPerSection = counts;
            table.reloadData();
            QList<QWidget*> listed;
            for (int s = 0; s < table.numberOfSections(); ++s) {
                for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                    auto* cell = dynamic_cast<CountedCell*>(table.cellForRowAtIndexPath({s, r}));
                    if (!cell) {
                        EXPECT_TRUE(c.inViewOnly);
                        EXPECT_GT(table.rectForRowAtIndexPath({s, r}).top(), 200);
                        continue;
                    }
                    listed.append(cell);
                    EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("%1.%2").arg(s).arg(r));
                    EXPECT_TRUE(cell->isVisible());
                    EXPECT_FALSE(cell->isHighlighted());
                    EXPECT_EQ(View::frame(cell), table.rectForRowAtIndexPath({s, r}));
                    EXPECT_EQ(cell->layouts, 1) << s << "." << r;
                }
            }
            // Nothing else shows among the rows: kept rows not taken again are hidden.
            for (TableViewCell* cell :
                 table.widget()->findChildren<TableViewCell*>(Qt::FindDirectChildrenOnly))
                EXPECT_EQ(cell->isVisible(), listed.contains(cell));
            // A tap in the middle of each row in view chooses that row.
            for (int s = 0; s < table.numberOfSections(); ++s) {
                for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                    const QRectF rect = table.rectForRowAtIndexPath({s, r});
                    if (rect.bottom() > 200)
                        continue;
                    rows.selected.clear();
                    input.tap(table.viewport(), rect.center());
                    EXPECT_EQ(rows.selected, QList<IndexPath>{(IndexPath{s, r})});
                }
            }
        }
        EXPECT_EQ(rows.reused > 0, c.reuses);
    }
}

namespace {

// Three rows, each showing an item's name with a button at its right end
// that reports the item its row shows when it fires.
class ItemRows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QStringList items{"a", "b", "c"};
    bool identifies = true;
    QStringList selected;
    QStringList ordered;

    int numberOfRowsInSection(TableView*, int) override { return int(items.size()); }
    QWidget* cellForRowAtIndexPath(TableView* table, const IndexPath& at) override {
        TableViewCell* cell = table->dequeueReusableCell("Item");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Default, "Item");
            auto* button = new platform::Button(cell);
            View::setFrame(button, QRectF(220, 5, 70, 30));
            QObject::connect(button, &platform::Button::touchUpInside,
                             [this, cell] { ordered.append(cell->textLabel()->text()); });
        }
        if (identifies)
            View::setContentIdentity(cell, items.at(at.row));
        cell->textLabel()->setText(items.at(at.row));
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView*, const IndexPath&) override { return 40; }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& at) override {
        selected.append(items.at(at.row));
    }
};

} // namespace

// A finger held on a row (or on a button in it) while the list reloads acts
// when lifted only if the row under it still shows the same item: a press
// that began on one item never ends as a tap on another. Rows that say what
// they show keep their taps through a reload that keeps the item, whichever
// widget shows it; rows that do not are only trusted while untouched.
TEST(TableView, APressHeldThroughAReloadActsOnlyOnTheItemItBeganOn) {
    using Pointer = InputDriver::Pointer;
    struct Case {
        const char* name;
        bool reuses;
        bool identifies;
        bool onButton;
        QString middleAfter; // the middle row's item after the reload
        QString acted;       // the item chosen or ordered; empty: none
    };
    const Case cases[] = {
        {"reused row, same item", true, true, false, "b", "b"},
        {"reused row, other item", true, true, false, "x", ""},
        {"reused row without identity, other item", true, false, false, "x", ""},
        {"new row, same item", false, true, false, "b", "b"},
        {"new row, other item", false, true, false, "x", ""},
        {"new row without identity, same item", false, false, false, "b", ""},
        {"button of a reused row, same item", true, true, true, "b", "b"},
        {"button of a reused row, other item", true, true, true, "x", ""},
        {"button of a reused row without identity, other item", true, false, true, "x", ""},
    };
    for (const Case& c : cases) {
        for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
            SCOPED_TRACE(std::string(c.name) + (pointer == Pointer::Mouse ? ", mouse" : ", touch"));
            QWidget window;
            window.resize(300, 200);
            TableView table(&window);
            View::setFrame(&table, QRectF(0, 0, 300, 200));
            ItemRows rows;
            rows.identifies = c.identifies;
            table.setDataSource(&rows);
            table.setDelegate(&rows);
            table.setReusesRows(c.reuses);
            table.reloadData();
            InputDriver input(&window, pointer);
            QWidget* middle = table.cellForRowAtIndexPath({0, 1});
            QWidget* target = c.onButton ? middle->findChild<platform::Button*>() : middle;
            const QPointF at = c.onButton ? InputDriver::centre(target) : QPointF(60, 20);
            const QPointF inWindow = target->mapTo(&window, at);
            input.press(&window, inWindow);
            rows.items = {"a", c.middleAfter, "c"};
            table.reloadData();
            ASSERT_EQ(title(table, {0, 1}), c.middleAfter);
            // Reused rows come back in place: the pressed one shows the new item.
            if (c.reuses)
                ASSERT_EQ(table.cellForRowAtIndexPath({0, 1}), middle);
            // A wobble of the finger brings no cancelled button down again.
            input.move(&window, inWindow + QPointF(2, 1));
            input.release(&window, inWindow + QPointF(2, 1));
            const QStringList acted = c.acted.isEmpty() ? QStringList() : QStringList{c.acted};
            EXPECT_EQ(c.onButton ? rows.ordered : rows.selected, acted);
            EXPECT_TRUE(c.onButton ? rows.selected.isEmpty() : rows.ordered.isEmpty());
            // The next press is a press like any other.
            rows.selected.clear();
            rows.ordered.clear();
            input.tap(&window, inWindow);
            EXPECT_EQ(c.onButton ? rows.ordered : rows.selected, QStringList{c.middleAfter});
        }
    }
}

TEST(TableView, TheSeparatorPictureLiesAlongTheFootOfEveryRow) {
    QWidget window;
    window.resize(200, 200);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    TableView table(&window);
    View::setFrame(&table, QRectF(0, 0, 200, 200));
    QImage line(8, 2, QImage::Format_ARGB32);
    line.fill(Qt::red);
    table.setSeparatorPattern(QPixmap::fromImage(line));
    Rows rows;
    rows.rowsPerSection = {2};
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.reloadData();
    window.show();
    const QImage drawn = table.grab().toImage();
    // Row 0 is 0..30, row 1 30..70: separators on rows 28-29 and 68-69.
    for (const int y : {28, 29, 68, 69})
        EXPECT_EQ(QColor(drawn.pixel(150, y)), QColor(Qt::red)) << y;
    for (const int y : {10, 27, 45})
        EXPECT_NE(QColor(drawn.pixel(150, y)), QColor(Qt::red)) << y;
    EXPECT_EQ(View::frame(table.cellForRowAtIndexPath({0, 1})), QRectF(0, 30, 200, 38));
}

TEST(Animator, APulseGrowsAndFadesACopyOverTheViewAndLeavesNothingBehind) {
    QWidget window;
    window.resize(200, 200);
    View view(QRectF(50, 50, 100, 80), &window);
    view.setBackgroundColor(Qt::green);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    bool done = false;
    platform::Animator::pulse(&view, 1.5, 1.0, [&] { done = true; });
    auto* copy = view.findChild<QWidget*>("platformPulse");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(done);
    platform::Animator::finishAll(&view);
    EXPECT_TRUE(done);
    EXPECT_EQ(View::frame(copy).size(), QSizeF(150, 120));
    EXPECT_LT(View::alpha(copy), 0.01);
    flushDeletes();
    EXPECT_EQ(view.findChild<QWidget*>("platformPulse"), nullptr);

    // Instant: the completion runs at once and no copy is made.
    platform::Animator::setInstant(true);
    done = false;
    platform::Animator::pulse(&view, 1.5, 1.0, [&] { done = true; });
    platform::Animator::setInstant(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(view.findChild<QWidget*>("platformPulse"), nullptr);
}

TEST(MoviePlayer, AVideoThatCannotBePlayedEndsAsAFinishedOne) {
    platform::MediaMoviePlayer player;
    int finished = 0;
    QObject::connect(&player, &platform::MoviePlayer::finished, [&] { ++finished; });
    EXPECT_FALSE(player.setFile("/nonexistent/p3.mp4"));
    EXPECT_TRUE(player.file().isEmpty());
    ASSERT_NE(player.view(), nullptr);
    player.setControlsEmbedded(true);
    player.play();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player.isPlaying());
    // Its view goes with it, also from inside another widget.
    QWidget holder;
    QPointer<QWidget> view = player.view();
    view->setParent(&holder);
    {
        platform::MediaMoviePlayer second;
        QPointer<QWidget> secondView = second.view();
        secondView->setParent(&holder);
        EXPECT_EQ(holder.children().size(), 2);
    }
    EXPECT_EQ(holder.children().size(), 1);
}

namespace {

// One section of named rows; the rows whose names start with "e" may be deleted.
class EditableRows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QStringList names{"e0", "fixed", "e2"};
    QList<IndexPath> selected;

    int numberOfRowsInSection(TableView*, int) override { return int(names.size()); }
    QWidget* cellForRowAtIndexPath(TableView*, const IndexPath& at) override {
        auto* cell = new TableViewCell(TableViewCell::Style::Default, "Cell");
        cell->textLabel()->setText(names[at.row]);
        cell->setAccessoryType(at.row == 0 ? TableViewCell::Accessory::Checkmark
                                           : TableViewCell::Accessory::None);
        return cell;
    }
    bool canEditRowAtIndexPath(TableView*, const IndexPath& at) override {
        return names[at.row].startsWith('e');
    }
    void commitDeleteForRowAtIndexPath(TableView* table, const IndexPath& at) override {
        names.removeAt(at.row);
        table->deleteRowAtIndexPath(at);
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& at) override { selected.append(at); }
};

// A 300 × 400 table in a window, showing the rows of its source.
struct ShownTable {
    ShownTable() {
        window.resize(300, 400);
        View::setFrame(&table, QRectF(0, 0, 300, 400));
        table.setDataSource(&rows);
        table.setDelegate(&rows);
    }
    EditableRows rows;
    QWidget window;
    TableView table{&window};
};

} // namespace

TEST(TableView, EditingOffersDeleteOnTheRowsTheSourceLetsGoAndARowDeletedFadesAndClosesUp) {
    platform::Animator::setInstant(true);
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        ShownTable shown;
        TableView& table = shown.table;
        EditableRows& rows = shown.rows;
        table.reloadData();
        InputDriver input(&table, pointer);
        EXPECT_EQ(table.deleteButtonForRowAtIndexPath({0, 0}), nullptr);

        table.setEditing(true);
        ASSERT_TRUE(table.deleteButtonForRowAtIndexPath({0, 0}));
        EXPECT_EQ(table.deleteButtonForRowAtIndexPath({0, 1}), nullptr);
        ASSERT_TRUE(table.deleteButtonForRowAtIndexPath({0, 2}));
        // The delete button sits at the row's right end, inside the row.
        const QRectF row = table.rectForRowAtIndexPath({0, 2});
        const QRectF button = View::frame(table.deleteButtonForRowAtIndexPath({0, 2}));
        EXPECT_GT(button.left(), row.center().x());
        EXPECT_LE(button.right(), row.right());
        // A row tapped while editing is not chosen.
        input.tap(table.cellForRowAtIndexPath({0, 1}), QPointF(40, 20));
        EXPECT_TRUE(rows.selected.isEmpty());

        input.tap(table.deleteButtonForRowAtIndexPath({0, 2}));
        EXPECT_EQ(rows.names, QStringList({"e0", "fixed"}));
        EXPECT_EQ(table.numberOfRowsInSection(0), 2);
        EXPECT_EQ(title(table, {0, 1}), "fixed");
        // Still editing after the reload: the rows left keep their buttons.
        ASSERT_TRUE(table.deleteButtonForRowAtIndexPath({0, 0}));
        input.tap(table.deleteButtonForRowAtIndexPath({0, 0}));
        EXPECT_EQ(rows.names, QStringList({"fixed"}));
        EXPECT_EQ(title(table, {0, 0}), "fixed");

        table.setEditing(false);
        EXPECT_EQ(table.deleteButtonForRowAtIndexPath({0, 0}), nullptr);
        input.tap(table.cellForRowAtIndexPath({0, 0}));
        EXPECT_EQ(rows.selected, QList<IndexPath>{(IndexPath{0, 0})});
    }
    platform::Animator::setInstant(false);
}

TEST(TableView, ARowWithACheckmarkKeepsItsTextOutOfTheMarksStrip) {
    ShownTable shown;
    TableView& table = shown.table;
    shown.rows.names = {"a text long enough to reach the right end of the row and past it", "plain"};
    table.reloadData();
    auto* marked = qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath({0, 0}));
    auto* plain = qobject_cast<TableViewCell*>(table.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(marked && plain);
    EXPECT_EQ(marked->accessoryType(), TableViewCell::Accessory::Checkmark);
    EXPECT_LE(View::frame(marked->textLabel()).right(), marked->width() - TableViewCell::accessoryWidth);
    EXPECT_GT(View::frame(plain->textLabel()).right(), plain->width() - TableViewCell::accessoryWidth);
}
