/*
 * Drives a whole DeskStatusView with simulated mouse and touch input and checks what it shows,
 * stores and asks of its controller. A test opens a board, taps buttons found by tag or tiles
 * found by index, and compares the widgets with the board's model and with expected(). Button and
 * label tags are a base plus a list position: 1001 for status counts, 3001 for status names, 5001
 * for areas. Time moves when a test changes now and advances the scheduler. Store changes reach an
 * open board through refreshDeskViewForNet().
 */
#include "tables/DeskStatusView.h"
#include "BoardFixture.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"
#include "tables/DeskStatusItemView.h"
#include "tables/DeskStatusSource.h"

#include <QPushButton>

using platform::View;

namespace {
// Counts what the board asks of its controller.
struct RecordingSource : DeskStatusSource {
    // Assigning a fresh RecordingSource sets both counters back to 0, which lets a test reuse the
    // same object for each pointer.
    int closed = 0;
    int refreshed = 0;
    void closeWithDeskStatus() override { ++closed; }
    void refreshWithDeskStatus() override { ++refreshed; }
    void returnOperationWithOper(const QString&, const QString&, const QString&, const QString&,
                                 const QString&, const QString&) override {}
    void theDeskAddFees(const QString&) override {}
};

const InputDriver::Pointer pointers[] = {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch};
const char* name(InputDriver::Pointer pointer) {
    return pointer == InputDriver::Pointer::Mouse ? "mouse" : "touch";
}
} // namespace

class DeskStatusViewTest : public BoardTest {
protected:
    // The clock is replaced before any board is opened, so the board's start time is already the
    // fixed 9:30. The function reads the member now at each call, and a test moves time by
    // assigning to it.
    void SetUp() override {
        BoardTest::SetUp();
        now = QDateTime(QDate(2024, 5, 15), QTime(9, 30));
        platform::Clock::setNowFunction([this] { return now; });
    }
    // The board is destroyed before the base fixture tears down; left to the member's own
    // destructor it would outlive that step.
    void TearDown() override {
        board.reset();
        BoardTest::TearDown();
    }
    // Replaces the board of an earlier pass. The fixture keeps ownership, so the returned pointer
    // and any InputDriver built on the old board must not be used after the next call.
    DeskStatusView* open(int orientation = 1) {
        board = makeBoard(orientation, &source);
        return board.get();
    }
    QWidget* tagged(int tag) const { return View::viewWithTag(board.get(), tag); }
    // Gives null when no widget has the tag or the widget is no button, which the empty board test
    // relies on.
    platform::Button* button(int tag) const { return qobject_cast<platform::Button*>(tagged(tag)); }
    // The tag must belong to an existing label, because the result of the cast is used without a
    // check.
    QString label(int tag) const { return qobject_cast<QLabel*>(tagged(tag))->text(); }
    // The index of a table's tile.
    int tileOf(const QString& code) const {
        const auto& tiles = board->model().tiles();
        for (int k = 0; k < tiles.size(); ++k)
            if (tiles.at(k).desk.code == code)
                return k;
        return -1;
    }
    // Collects the indexes of all shaded tiles, so comparing with a list of one index also proves
    // that the other tiles are unshaded.
    QList<int> shaded() const {
        QList<int> out;
        for (int k = 0; k < board->model().tiles().size(); ++k)
            if (board->tile(k)->isShaded())
                out.append(k);
        return out;
    }
    // Brings a tile into sight and taps it; the operations menu that opens
    // is closed with its close button, so the board takes taps again.
    void tapTile(InputDriver& input, int k) {
        board->deskScrollView()->settleAt(View::frame(board->tile(k)).topLeft());
        input.tap(board->tile(k));
        if (QWidget* menu = board->opeAlertView()) {
            const QPointF panel = View::frame(View::viewWithTag(menu, DeskStatusView::opeMenuTag)).topLeft();
            input.tap(menu, panel + QPointF(338 + 22, 30 + 22));
            ASSERT_EQ(board->opeAlertView(), nullptr);
        }
    }
    // A missing setting reads "(none)", which keeps it apart from one that is stored as an empty
    // text.
    static QString setting(const char* item) {
        return DBSetting::find(QString::fromUtf8(item)).value_or("(none)");
    }

    QDateTime now;
    // Declared before the board, which holds a pointer to it: members are destroyed in reverse
    // order, so the source outlives the board.
    RecordingSource source;
    std::unique_ptr<DeskStatusView> board;
};

TEST_F(DeskStatusViewTest, BuildsThePanelsFiltersAndTilesForEachOrientation) {
    struct Case {
        int orientation;
        QSizeF size;
        QRectF grid;
        QRectF statusLabel1; // the name label of entry 1
        QSizeF tile;
    };
    // The status column is divided by 7.5 to give the entry height, about 124.3 in portrait and
    // 90.1 in landscape. The name of entry 1 starts two thirds into its entry, in portrait 15
    // higher, which gives y of about 192.1 and 150.2. Only the y and height of this rectangle are
    // compared.
    const Case cases[] = {
        {1,
         {768, 1004},
         {83, 110, 685, 894},
         {5, 932 / 7.5 + 2 * 932 / 7.5 / 3 - 15, 35, 932 / 7.5 / 3 - 5},
         {137, 894 / 7.0}},
        {3,
         {1024, 748},
         {83, 110, 941, 638},
         {5, 676 / 7.5 + 2 * 676 / 7.5 / 3, 35, 676 / 7.5 / 3 - 5},
         {941 / 7.0, 127.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        open(c.orientation);
        EXPECT_EQ(View::frame(board.get()).size(), c.size);
        EXPECT_EQ(board->selectDeskMode(), 0);
        EXPECT_EQ(label(DeskStatusView::elapsedLabelTag), "00:00");
        EXPECT_EQ(View::frame(button(DeskStatusView::refreshButtonTag)), QRectF(10, 0, 70, 70));
        EXPECT_EQ(View::frame(button(DeskStatusView::closeButtonTag)), QRectF(87, 10, 56, 50));
        EXPECT_EQ(button(5001)->title(), "全部");
        EXPECT_EQ(button(5004)->title(), "宴会厅");
        EXPECT_EQ(View::frame(button(5001)).y(), 0);
        // A freshly built board gives the chosen area button a height of 57; once an area has been
        // tapped, the chosen one is 60 high.
        EXPECT_EQ(View::frame(button(5001)).height(), 57);
        EXPECT_EQ(View::frame(button(5002)).y(), 10);
        // One count and one name per status entry.
        EXPECT_EQ(button(1001)->title(), "40");
        EXPECT_EQ(button(1002)->title(), QString::number(expected("", "", "01")));
        EXPECT_EQ(button(1008)->title(), QString::number(expected("", "", "08")));
        EXPECT_EQ(label(3001), "全部");
        EXPECT_EQ(label(3008), "清台");
        const QRectF name = View::frame(tagged(3002));
        EXPECT_NEAR(name.y(), c.statusLabel1.y(), 1e-9);
        EXPECT_NEAR(name.height(), c.statusLabel1.height(), 1e-9);
        // The type bar exists and the grid lies over its lower edge.
        ASSERT_NE(board->typeView(), nullptr);
        EXPECT_EQ(board->typeSegmented()->count(), 3);
        EXPECT_EQ(board->typeSegmented()->selectedIndex(), 0);
        // Qt paints later children over earlier ones, so the grid must be the last child to cover
        // the type bar's edge.
        EXPECT_EQ(board->children().last(), board->deskView());
        EXPECT_EQ(View::frame(board->deskView()), c.grid);
        // Tiles: rounded, clipped, the code and the overflowing name.
        ASSERT_EQ(board->model().tiles().size(), 40);
        DeskStatusItemView* first = board->tile(0);
        EXPECT_EQ(View::tag(first), 10000);
        EXPECT_DOUBLE_EQ(View::frame(first).width(), c.tile.width());
        EXPECT_NEAR(View::frame(first).height(), c.tile.height(), 1e-9);
        EXPECT_EQ(first->cornerRadius(), 15);
        EXPECT_EQ(View::frame(first->button()), View::bounds(first).adjusted(2, 2, -2, -2));
        EXPECT_EQ(first->codeLabel()->text(), "101");
        EXPECT_EQ(first->nameLabel()->text(), "桌101");
        // The label starts 50 left of the tile, so a long name runs over both sides and is cut off
        // by the tile's clipping.
        EXPECT_EQ(View::frame(first->nameLabel()).x(), -50);
        // Plain text keeps markup in a table name from being interpreted; a name such as
        // "<b>粗</b>" shows as typed.
        EXPECT_EQ(first->nameLabel()->textFormat(), Qt::PlainText);
        // The 40 tiles make 8 rows in portrait, about 1021.7 high, and 6 rows in landscape, 765.6
        // high. Both are taller than the grid.
        EXPECT_EQ(board->deskScrollView()->contentSize().height(),
                  board->model().rows() * c.grid.height() / board->model().visibleRows());
        EXPECT_FALSE(board->deskScrollView()->showsVerticalScrollIndicator());
    }
}

TEST_F(DeskStatusViewTest, UnknownStatusIsGreyAndIgnoresTapsAStatusBeyondThePaletteIsTappable) {
    for (InputDriver::Pointer pointer : pointers) {
        SCOPED_TRACE(name(pointer));
        open();
        InputDriver input(board.get(), pointer);
        const int unknown = tileOf("999");
        const int beyond = tileOf("107"); // status "08", position 7
        ASSERT_GE(unknown, 0);
        ASSERT_EQ(board->model().tiles().at(beyond).desk.deskStatic, "08");
        // Both tiles share the first palette colour, so the colour alone does not tell whether a
        // tile takes taps.
        const QColor grey = DBDeskStatic::staticColor().first();
        EXPECT_EQ(board->model().tiles().at(unknown).color, grey);
        EXPECT_EQ(board->model().tiles().at(beyond).color, grey);

        tapTile(input, unknown);
        EXPECT_TRUE(shaded().isEmpty());
        EXPECT_EQ(setting("当前选择的桌台编号"), "");
        tapTile(input, beyond);
        EXPECT_EQ(shaded(), QList<int>{beyond});
        EXPECT_EQ(setting("当前选择的桌台编号"), "107");
        // The setting lives in the store and survives a new board. Without this reset the second
        // pointer would start with "107" and fail the check for an empty value.
        DBSetting::updateWithItem("当前选择的桌台编号", "");
    }
}

// Tiles are filled again when the board is rebuilt: after a status reload
// and a filter change each tile shows its table's code, name and colour,
// takes taps only in a known status, is unshaded, and the grid starts at
// its top; tiles beyond a shorter list are gone from sight and tags.
TEST_F(DeskStatusViewTest, RebuiltBoardShowsOnlyTheNewTilesFromTheTop) {
    open();
    InputDriver input(board.get());
    // Leaves a shaded tile and a scrolled grid behind, so the rebuild has something to undo.
    board->tile(3)->updataSelectStatus(true);
    board->deskScrollView()->settleAt({0, 200});
    // Compares each tile widget with the model entry of the same index. It requires an unshaded
    // board at the top, so it must run straight after a rebuild and before the next tap.
    const auto matchesModel = [this] {
        const QList<DeskStatusModel::Tile>& tiles = board->model().tiles();
        for (int k = 0; k < tiles.size(); ++k) {
            SCOPED_TRACE(k);
            DeskStatusItemView* tile = board->tile(k);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(View::viewWithTag(board.get(), DeskStatusItemView::firstTag + k), tile);
            EXPECT_TRUE(tile->isVisible());
            EXPECT_FALSE(tile->isShaded());
            EXPECT_EQ(tile->codeLabel()->text(), tiles.at(k).desk.code);
            EXPECT_EQ(tile->nameLabel()->text(), tiles.at(k).desk.name);
            // The sampled pixel lies near the lower left corner but inside the rounding: it is
            // about 7 from the centre of the corner's arc, whose radius is 15. A shade left on the
            // tile would change the colour read here.
            const QImage picture = tile->grab().toImage();
            EXPECT_EQ(picture.pixelColor(10, picture.height() - 10), tiles.at(k).color);
        }
        // The first index past the list must find no tile, neither through tile() nor by its tag.
        EXPECT_EQ(board->tile(int(tiles.size())), nullptr);
        EXPECT_EQ(View::viewWithTag(board.get(), DeskStatusItemView::firstTag + int(tiles.size())), nullptr);
        EXPECT_EQ(board->deskScrollView()->contentOffset(), QPointF(0, 0));
    };

    // "101" falls into the unknown status, "999" comes out of it.
    DBDesk::updataDeskCode("101", "07");
    DBDesk::updataDeskCode("999", "03");
    DBDesk::updataDeskCode("102", "05");
    // The three changes above touch the store alone; the board shows them after this call.
    board->refreshDeskViewForNet();
    matchesModel();
    EXPECT_EQ(board->model().tiles().at(tileOf("101")).color, DBDeskStatic::staticColor().first());
    tapTile(input, tileOf("101"));
    EXPECT_TRUE(shaded().isEmpty());
    tapTile(input, tileOf("999"));
    EXPECT_EQ(shaded(), QList<int>{tileOf("999")});

    // One area, then all again.
    for (int area : {5003, 5001}) {
        SCOPED_TRACE(area);
        input.tap(button(area));
        EXPECT_EQ(board->model().tiles().size(), area == 5001 ? 40 : expected("B", "", ""));
        matchesModel();
    }
}

// The status column is the board's colour key: beside each status name a
// swatch in the colour of that status's tiles, none beside "全部".
TEST_F(DeskStatusViewTest, EachStatusNameHasASwatchOfItsTilesColour) {
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        open(orientation);
        const QList<EDeskStatic>& statuses = board->model().statuses();
        for (int i = 0; i < statuses.size(); ++i) {
            auto* swatch = qobject_cast<platform::View*>(
                View::viewWithTag(board.get(), DeskStatusView::firstStatusSwatchTag + i));
            // This entry stands for all statuses and has no colour of its own, so it must have no
            // swatch.
            if (statuses.at(i).code == "ALL") {
                EXPECT_EQ(swatch, nullptr);
                continue;
            }
            ASSERT_NE(swatch, nullptr) << i;
            // The label's frame is relative to the status view, so it is shifted by that view's
            // position before it is compared with the swatch.
            const QRectF name =
                View::frame(View::viewWithTag(board.get(), DeskStatusView::firstStatusNameTag + i))
                    .translated(View::frame(board->statusView()).topLeft());
            const QRectF box = View::frame(swatch);
            EXPECT_LE(box.right(), name.left() + 8) << i; // beside the name, not over it
            EXPECT_NEAR(box.center().y(), name.center().y(), 1) << i;
            // The expected colour comes from the tiles themselves, so a status without tables has
            // the place of its swatch checked but not its colour.
            for (const DeskStatusModel::Tile& tile : board->model().tiles()) {
                if (tile.desk.deskStatic == statuses.at(i).code)
                    EXPECT_EQ(swatch->backgroundColor(), tile.color) << tile.desk.code.toStdString();
            }
        }
    }
}

TEST_F(DeskStatusViewTest, OnlyTheLastTappedTileIsShadedUntilAFilterChanges) {
    for (InputDriver::Pointer pointer : pointers) {
        SCOPED_TRACE(name(pointer));
        open();
        InputDriver input(board.get(), pointer);
        tapTile(input, 3);
        EXPECT_EQ(shaded(), QList<int>{3});
        tapTile(input, 5);
        EXPECT_EQ(shaded(), QList<int>{5});
        EXPECT_EQ(board->model().selectDeskCode(), "106");
        EXPECT_EQ(setting("当前选择的桌台编号"), "106");
        // The shade is the first platform::View found inside the tile, and it must stay
        // translucent for the table's text to show through.
        EXPECT_NEAR(board->tile(5)->findChild<platform::View*>()->backgroundColor().alphaF(), 0.45, 0.005);

        // A filter change clears the choice in the model and on the tiles, while the stored
        // setting keeps the last table, "106".
        input.tap(button(1004)); // status "03"
        EXPECT_EQ(board->model().statusString(), "03");
        EXPECT_TRUE(shaded().isEmpty());
        EXPECT_TRUE(board->model().selectDeskCode().isEmpty());
        EXPECT_EQ(setting("当前选择的桌台编号"), "106");
    }
}

TEST_F(DeskStatusViewTest, AreaTypeAndStatusButtonsFilterAndRecount) {
    for (InputDriver::Pointer pointer : pointers) {
        for (int orientation : {1, 3}) {
            SCOPED_TRACE(QString("%1 %2").arg(name(pointer)).arg(orientation).toStdString());
            open(orientation);
            InputDriver input(board.get(), pointer);
            input.tap(button(5002)); // area "A"
            EXPECT_EQ(board->model().areaString(), "A");
            // The chosen button reaches from 0 to 60, the others from 10 to 57, so the chosen one
            // stands out at both ends.
            for (int tag : {5001, 5002, 5003}) {
                const bool chosen = tag == 5002;
                const QRectF frame = View::frame(button(tag));
                EXPECT_EQ(frame.y(), chosen ? 0 : 10) << tag;
                EXPECT_EQ(frame.height(), chosen ? 60 : 47) << tag;
                if (orientation == 3)
                    EXPECT_EQ(frame.width(), 144) << tag;
                EXPECT_EQ(button(tag)->titleColor(), chosen ? QColor(Qt::black) : QColor(Qt::white)) << tag;
            }
            EXPECT_EQ(button(1001)->title(), QString::number(expected("A", "", "")));
            EXPECT_EQ(int(board->model().tiles().size()), expected("A", "", ""));

            // The status filter reduces the tiles but not the counts: the "全部" button still shows
            // all tables of area "A".
            input.tap(button(1004)); // status "03"
            EXPECT_EQ(int(board->model().tiles().size()), expected("A", "", "03"));
            EXPECT_EQ(button(1001)->title(), QString::number(expected("A", "", "")));

            // The second segment: type "T1".
            platform::SegmentedControl* types = board->typeSegmented();
            // The segments are push buttons inside the control. Position 0 is "全部", so position 1
            // is the first real type.
            input.tap(types->findChildren<QPushButton*>().at(1));
            EXPECT_EQ(board->model().typeString(), "T1");
            EXPECT_EQ(int(board->model().tiles().size()), expected("A", "T1", "03"));
            EXPECT_EQ(button(1004)->title(), QString::number(expected("A", "T1", "03")));
            EXPECT_EQ(types->titleColor(), QColor(Qt::black));

            // Going back to all areas must leave type "T1" and status "03" as they were.
            input.tap(button(5001));
            EXPECT_EQ(int(board->model().tiles().size()), expected("", "T1", "03"));
            EXPECT_EQ(button(1001)->title(), QString::number(expected("", "T1", "")));
        }
    }
}

TEST_F(DeskStatusViewTest, RotationKeepsTheFiltersAndLaysSevenTilesToARow) {
    open(1);
    InputDriver input(board.get());
    input.tap(button(5002));
    input.tap(board->typeSegmented()->findChildren<QPushButton*>().at(1));
    input.tap(button(1001));
    // Portrait rows hold 5 tiles, so tile 5 opens the second row, one tile height down.
    EXPECT_EQ(View::frame(board->tile(5)).y(), View::frame(board->tile(0)).height());

    // Rotates the open board instead of building a new one, since the filters live in its model.
    board->reSetFrameWithInterfaceOrientation(3);
    EXPECT_EQ(View::frame(board.get()), QRectF(0, 0, 1024, 748));
    EXPECT_EQ(board->model().areaString(), "A");
    EXPECT_EQ(board->model().typeString(), "T1");
    EXPECT_EQ(board->typeSegmented()->selectedIndex(), 1);
    // Area "A" with type "T1" has 8 tables, just enough to go past a landscape row of 7: tile 6
    // ends the first row and tile 7 begins the second, at 638 / 5 = 127.6.
    ASSERT_EQ(board->model().tiles().size(), 8);
    EXPECT_EQ(View::frame(board->tile(6)).y(), 0);
    EXPECT_EQ(View::frame(board->tile(7)).topLeft(), QPointF(0, 127.6));
    EXPECT_EQ(View::frame(button(5002)).y(), 0);
}

TEST_F(DeskStatusViewTest, ElapsedTimeTicksEveryFiveSecondsAndRestartsOnARefresh) {
    open();
    now = now.addSecs(65 * 60);
    // The clock has to be moved first, because the tick reads it. The label then drops the full
    // hour and shows 65 minutes as "05:00".
    platform::Scheduler::advance(DeskStatusView::tickSeconds);
    EXPECT_EQ(label(DeskStatusView::elapsedLabelTag), "05:00");
    board->refreshDeskViewForNet();
    EXPECT_EQ(label(DeskStatusView::elapsedLabelTag), "00:00");
    // The text follows the clock and not the number of ticks: one tick after 7 seconds shows
    // "00:07".
    now = now.addSecs(7);
    platform::Scheduler::advance(DeskStatusView::tickSeconds);
    EXPECT_EQ(label(DeskStatusView::elapsedLabelTag), "00:07");
    // While the bill view is open the label stays.
    board->setRefreshFlag(1);
    now = now.addSecs(60);
    platform::Scheduler::advance(DeskStatusView::tickSeconds);
    EXPECT_EQ(label(DeskStatusView::elapsedLabelTag), "00:07");
}

// The board refreshes by itself after every table operation, filling its
// tiles again. A finger held on a tile through a refresh opens the menu
// when lifted only if the tile still shows the table it went down on; a
// tile refilled with the next table under the status filter chooses nothing.
TEST_F(DeskStatusViewTest, ATileHeldThroughARefreshChoosesOnlyTheTableItBeganOn) {
    for (InputDriver::Pointer pointer : pointers) {
        for (const bool tableLeaves : {false, true}) {
            SCOPED_TRACE(QString("%1, %2")
                             .arg(name(pointer), tableLeaves ? "table leaves" : "table stays")
                             .toStdString());
            open();
            // The previous pass may have stored a table code, and the check below expects an empty
            // setting when the table leaves.
            DBSetting::updateWithItem("当前选择的桌台编号", "");
            InputDriver input(board.get(), pointer);
            input.tap(button(1003)); // status "02": booked tables
            DeskStatusItemView* tile = board->tile(0);
            const QString held = tile->codeLabel()->text();
            ASSERT_FALSE(held.isEmpty());
            input.press(tile);
            // Meanwhile the table is opened: it leaves the filter.
            if (tableLeaves)
                DBDesk::updataDeskCode(held, "03");
            board->refreshDeskViewForNet();
            // The test rests on the refresh reusing the same widget: the finger is still on it
            // although it may now show another table.
            ASSERT_EQ(board->tile(0), tile);
            ASSERT_EQ(tile->codeLabel()->text() == held, !tableLeaves);
            // A shift of 3 and 2 is small enough to count as a tap and not as a drag, so the table
            // shown decides the outcome.
            input.move(tile, InputDriver::centre(tile) + QPointF(3, 2));
            input.release(tile, InputDriver::centre(tile) + QPointF(3, 2));
            EXPECT_EQ(board->opeAlertView() != nullptr, !tableLeaves);
            EXPECT_EQ(board->model().selectDeskCode(), tableLeaves ? QString() : held);
            EXPECT_EQ(setting("当前选择的桌台编号"), tableLeaves ? QString() : held);
            EXPECT_EQ(shaded(), tableLeaves ? QList<int>() : QList<int>{0});
            if (tableLeaves) {
                // The tile takes the next tap for the table it now shows.
                const QString shown = tile->codeLabel()->text();
                // The refused release must not leave the tile blocked for later taps.
                tapTile(input, 0);
                EXPECT_EQ(board->model().selectDeskCode(), shown);
                // Puts the table back among the booked ones, so the next pointer starts from the
                // same list.
                DBDesk::updataDeskCode(held, "02");
            }
        }
    }
}

TEST_F(DeskStatusViewTest, RefreshAndCloseGoToTheSourceAndCloseStopsTheTick) {
    for (InputDriver::Pointer pointer : pointers) {
        SCOPED_TRACE(name(pointer));
        source = {};
        open();
        InputDriver input(board.get(), pointer);
        input.tap(button(DeskStatusView::refreshButtonTag));
        EXPECT_EQ(source.refreshed, 1);
        // Asking for a refresh only notifies the source; the board stays open and its timer keeps
        // running.
        EXPECT_TRUE(board->isTicking());
        input.tap(button(DeskStatusView::closeButtonTag));
        EXPECT_EQ(source.closed, 1);
        EXPECT_FALSE(board->isTicking());
    }
    // Taken off the screen by its owner: no tick either.
    open();
    board->hide();
    EXPECT_FALSE(board->isTicking());
}

TEST_F(DeskStatusViewTest, DraggingTheGridScrollsWithoutChoosingATable) {
    for (InputDriver::Pointer pointer : pointers) {
        SCOPED_TRACE(name(pointer));
        open(3);
        InputDriver input(board.get(), pointer);
        platform::ScrollView* grid = board->deskScrollView();
        // Landscape shows 5 of the 6 rows, which leaves 127.6 to scroll. Without that range the
        // swipe could not move anything.
        ASSERT_GT(grid->maximumContentOffset().y(), 0);
        // The swipe begins on a tile, in row 3 and column 2, so the press must turn into scrolling
        // and not into a choice.
        input.swipe(grid, {400, 500}, {400, 300});
        EXPECT_GT(grid->contentOffset().y(), 0);
        EXPECT_TRUE(shaded().isEmpty());
    }
}

TEST_F(DeskStatusViewTest, EmptyDataGiveAnEmptyBoardWithoutTypeBar) {
    // Areas and statuses stay in the store, so the eight count buttons are still built and show
    // "0".
    DBDesk::clear();
    DBDeskType::clear();
    open();
    EXPECT_EQ(board->typeView(), nullptr);
    EXPECT_EQ(board->typeSegmented(), nullptr);
    EXPECT_EQ(board->tile(0), nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(button(1001 + i)->title(), "0");
    // Rotating must also work when there is no type bar to lay out.
    board->reSetFrameWithInterfaceOrientation(4);
    DBDeskStatic::clear();
    DBDeskArea::clear();
    open(4);
    // Without statuses there is not even a count for "全部", whereas the area list keeps that entry
    // when its table is empty.
    EXPECT_EQ(button(1001), nullptr);
    EXPECT_EQ(button(5001)->title(), "全部");
}

TEST_F(DeskStatusViewTest, TypeTitlesAreRestyledEverywhere) {
    platform::View host;
    View::setFrame(&host, QRectF(0, 0, 300, 100));
    auto* inner = new platform::View(&host);
    View::setFrame(inner, QRectF(0, 0, 200, 60));
    auto* label = new platform::Label("散台", inner);
    // The label sits two levels below the host, so the call has to go down through nested views.
    // With a width of 120 the label starts at 40, which centres it in its parent of 200.
    DeskStatusView::changeDeskTypeSegmentFont(&host, 120);
    EXPECT_EQ(View::frame(label), QRectF(40, 9, 120, 40));
    EXPECT_EQ(label->font().pixelSize(), 24);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
}

TEST_F(DeskStatusViewTest, RendersInBothOrientations) {
    for (int orientation : {1, 3}) {
        open(orientation);
        InputDriver input(board.get());
        input.tap(button(5002));
        input.tap(board->typeSegmented()->findChildren<QPushButton*>().at(1));
        // Leaves one shaded tile, so the picture and the contrast check cover a chosen table, a
        // chosen area and a chosen type together.
        tapTile(input, 2);
        // tapTile() may have scrolled the grid, and the picture is to show it from the top.
        board->deskScrollView()->settleAt({0, 0});
        const QImage picture = ImageHelper::imageFromView(board.get());
        EXPECT_EQ(picture.size(), View::frame(board.get()).size().toSize());
        picture.save(
            QString(renderDir() + "/terminal-board-%1.png").arg(orientation > 2 ? "landscape" : "portrait"));
        // Looks for texts that are hard to read against the rendered picture, and a failure lists
        // them for the orientation concerned.
        const QList<TextContrast> unreadable = unreadableTexts(board.get(), picture);
        EXPECT_TRUE(unreadable.isEmpty()) << orientation << "\n" << describe(unreadable);
    }
}
