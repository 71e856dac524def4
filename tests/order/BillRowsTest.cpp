/*
 * Checks the two forms of a bill row, compact and expanded, without a screen or a table around
 * them. Each test fills the cells from the fixture's line through setEChooseFees, sets an
 * orientation where the layout matters, and reads the labels, frames or drawn pixels back. The
 * buttons are driven with real pointer input, and a recording delegate notes what the expanded row
 * reports. The line is a plain member that a test changes before filling a row.
 */
#include "store/BillRows.h"
#include "order/ChooseFeesCell.h"
#include "order/ChooseFeesHightCell.h"
#include "order/ChooseFeesHightDelegate.h"
#include "order/RecordingLineDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "store/DBServingMode.h"
#include "support/InputDriver.h"

using platform::View;

namespace {
using RecordingDelegate = RecordingLineDelegate<ChooseFeesHightDelegate>;
} // namespace

// The ordinary bill rows, fed as the bill screen feeds them.
class BillRowsTest : public DatabaseTest {
protected:
    // The base class goes first, as the serving mode is written to the database it prepares. S1 is
    // the one mode inserted, which makes any other code an unknown one. The line's figures agree:
    // 2 × 12.50 = 25.
    void SetUp() override {
        DatabaseTest::SetUp();
        DBServingMode::insert({"S1", "叫起", "1"});
        line = billLine("F1", "临时账单", "2");
        line.money = "25";
        line.price = "12.50";
    }
    EChooseFees line;
    // Notes the reports of the expanded row by name, in the order they come in.
    RecordingDelegate delegate;
};

TEST_F(BillRowsTest, FillOfBothRows) {
    struct Case {
        QString quantity, changeFlag, servingMode;
        QString pieces, servingModeName;
        bool changeable;
        QString amount, amountShown;
    };
    // Pieces are shown for a count above zero: "6" gives "(6只)", while "" and "0" give nothing. An
    // unknown mode such as S9 leaves its label empty, and trailing zeros are dropped from amounts,
    // so 2.50 reads 2.5.
    const Case cases[] = {
        {"", "0", "", "", "", false, "2", "2"},
        {"0", "0", "S9", "", "", false, "1.00", "1"}, // a temporary dish's amount as typed
        {"6", "1", "S1", "(6只)", "叫起", true, "2.50", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity.toStdString());
        line.quantity = c.quantity;
        line.amount = c.amount;
        line.changeFlag = c.changeFlag;
        line.servingMode = c.servingMode;
        ChooseFeesCell compact;
        ChooseFeesHightCell expanded;
        compact.setEChooseFees(line);
        expanded.setChooseFeesHightDelegate(&delegate);
        expanded.setEChooseFees(line);
        // Both forms hold the same kind of line view, so one set of checks serves for the two.
        for (const BillLineView* v : {&compact.line(), &expanded.line()}) {
            EXPECT_EQ(v->quantityLabel()->text(), c.pieces);
            EXPECT_EQ(v->servingModeLabel()->text(), c.servingModeName);
            EXPECT_EQ(v->moneyLabel()->text(), "¥25");
            EXPECT_EQ(v->amountLabel()->text(), c.amountShown);
            // A purple name marks a dish whose price may be changed.
            EXPECT_EQ(v->nameLabel()->textColor(),
                      c.changeable ? QColor::fromRgbF(0.5, 0, 0.5) : QColor(Qt::black));
        }
        // A child widget counts as visible only once its window is shown, so without this the
        // checks for visible buttons would fail.
        expanded.show();
        EXPECT_EQ(expanded.buttons().nowPriceLabel()->isVisible(), c.changeable);
        EXPECT_EQ(expanded.buttons().changeButton()->isVisible(), c.changeable);
        // The price is filled in just for a changeable dish, without its trailing zero: 12.50
        // becomes 12.5.
        EXPECT_EQ(expanded.buttons().nowPriceLabel()->text(), c.changeable ? "12.5" : "");
        EXPECT_FALSE(expanded.buttons().quantityButton()->isVisible());
        EXPECT_FALSE(expanded.buttons().servingModeButton()->isVisible());
    }
}

namespace {
// The columns of the picture where the rectangle holds dark ink.
QList<int> inkColumns(const QImage& image, const QRectF& where) {
    QList<int> columns;
    const QRect r = where.toRect() & image.rect();
    for (int x = r.left(); x <= r.right(); ++x) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // One pixel darker than mid grey is enough, and the break keeps a column from being
            // listed twice.
            if (qGray(image.pixel(x, y)) < 128) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}
} // namespace

// "¥24" and "等叫" in the columns beside each other read as two values.
TEST_F(BillRowsTest, TheMoneyAndTheServingModeBesideItStayApart) {
    // Four digits make the money wide, which brings it closer to the mode beside it.
    line.money = "1024";
    line.servingMode = "S1";
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        ChooseFeesCell cell;
        // On white, the dark pixels in the two rectangles come from the text alone.
        cell.setBackgroundColor(Qt::white);
        View::setFrame(&cell, QRectF(0, 0, orientation == 1 ? 768 : 1024, 50));
        cell.setEChooseFees(line);
        cell.setInterfaceOrientation(orientation);
        const QImage image = cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QList<int> money = inkColumns(image, View::frame(cell.line().moneyLabel()));
        const QList<int> mode = inkColumns(image, View::frame(cell.line().servingModeLabel()));
        // Both texts must have been drawn: first() and last() may not be called on an empty list.
        ASSERT_FALSE(money.isEmpty());
        ASSERT_FALSE(mode.isEmpty());
        // Measures ink, not frames, since labels may touch while their texts do not. If the money
        // ends in column 500, the mode may start at 506, with five blank columns between.
        EXPECT_GE(mode.first() - money.last(), 6);
    }
}

TEST_F(BillRowsTest, LayoutOfBothRows) {
    struct Case {
        int orientation;
        QRectF name, amount, remark, add, remove;
    };
    // Orientation 3 stands for landscape and 2 for portrait. The name ends where the amount
    // begins: 60 + 300 = 360, and 60 + 200 = 260.
    for (const Case& c : {Case{3,
                               {60, 10, 300, 30},
                               {360, 10, 85, 30},
                               {800, 10, 224, 30},
                               {345, 45, 60, 50},
                               {840, 45, 100, 50}},
                          Case{2,
                               {60, 10, 200, 30},
                               {260, 10, 55, 30},
                               {620, 10, 155, 30},
                               {250, 45, 60, 40},
                               {660, 45, 80, 40}}}) {
        SCOPED_TRACE(c.orientation);
        ChooseFeesCell compact;
        compact.setEChooseFees(line);
        compact.setInterfaceOrientation(c.orientation);
        // The same width of 1024 is used for both orientations, so the columns must come from the
        // orientation and not from the width of the row.
        View::setFrame(&compact, QRectF(0, 0, 1024, 50));
        compact.layoutSubviews(); // as the table does after framing a row
        EXPECT_EQ(View::frame(compact.line().picture()), QRectF(0, 0, 49, 49));
        EXPECT_EQ(View::frame(compact.line().nameLabel()), c.name);
        EXPECT_EQ(View::frame(compact.line().amountLabel()), c.amount);
        EXPECT_EQ(View::frame(compact.line().remarkLabel()), c.remark);

        ChooseFeesHightCell expanded;
        expanded.setEChooseFees(line);
        expanded.setInterfaceOrientation(c.orientation);
        const bool portrait = c.orientation == 2;
        EXPECT_EQ(View::frame(expanded.line().picture()), QRectF(0, 0, 100, 100));
        EXPECT_EQ(View::frame(expanded.line().nameLabel()),
                  portrait ? QRectF(105, 20, 160, 40) : QRectF(100, 20, 260, 40));
        // The amount keeps its column when a row expands: left edge and width are those of the
        // compact row, and just the top and the height differ.
        EXPECT_EQ(View::frame(expanded.line().amountLabel()), QRectF(c.amount.x(), 0, c.amount.width(), 40));
        EXPECT_EQ(View::frame(expanded.buttons().addOneButton()), c.add);
        EXPECT_EQ(View::frame(expanded.buttons().deleteButton()), c.remove);
        // Expected at the same place in both orientations, unlike the buttons above.
        EXPECT_EQ(View::frame(expanded.buttons().changeButton()), QRectF(185, 45, 60, 40));
    }
}

TEST_F(BillRowsTest, ButtonsReportToTheDelegateWithMouseAndTouch) {
    // Without the flag the change button is hidden and could not be tapped.
    line.changeFlag = "1";
    for (const auto pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        // The delegate is shared by both passes, so the mouse's reports must be gone before touch
        // is tried.
        delegate.calls.clear();
        ChooseFeesHightCell row;
        row.setChooseFeesHightDelegate(&delegate);
        row.setEChooseFees(line);
        row.setInterfaceOrientation(3);
        View::setFrame(&row, QRectF(0, 0, 1024, 100));
        InputDriver input(&row, pointer);
        input.tap(row.buttons().deleteButton());
        input.tap(row.buttons().alertButton());
        input.tap(row.buttons().addOneButton());
        input.tap(row.buttons().subOneButton());
        input.tap(row.buttons().changeButton());
        // One report for each tap, in the order of the taps; a doubled or a lost one would break
        // the comparison.
        EXPECT_EQ(delegate.calls, QStringList({"delete", "alert", "add", "sub", "change"}));
    }
}
