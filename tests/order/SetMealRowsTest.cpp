/*
 * Checks the collapsed and expanded bill rows of a set meal, and a choice row with a mark and
 * three labels. A fixture stores a set meal line and its members, reads the members back, and
 * feeds line, orientation and members to a row; the tests then read texts, frames and visibility
 * through accessors or through the tags of the member labels. Changes to the shared line have to
 * come before the feeding. For presses, the fixture itself serves the expanded row to a table, and
 * the names gathered by a recording delegate show which operations arrived.
 */
#include "order/ChoosePackageCell.h"
#include "order/ChoosePackageHightCell.h"
#include "order/ChoosePackageHightDelegate.h"
#include "order/CustomCell.h"
#include "order/RecordingLineDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "store/BaseHelper.h"
#include "store/BillRows.h"
#include "store/DBServingMode.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <QDir>
#include <type_traits>

using platform::View;

namespace {

using RecordingDelegate = RecordingLineDelegate<ChoosePackageHightDelegate>;

// Both sides of a picture comparison have to be in one format, since QImage's == is false for
// images of different formats even when they look alike. RGB32 also drops alpha, so the comparison
// is on colour alone.
QImage imageOf(const platform::ImageView* view) {
    return view->image().toImage().convertToFormat(QImage::Format_RGB32);
}

QString textAt(QWidget* row, int tag) {
    auto* label = qobject_cast<QLabel*>(View::viewWithTag(row, tag));
    return label ? label->text() : QStringLiteral("<none>");
}

QRectF frameAt(QWidget* row, int tag) {
    QWidget* view = View::viewWithTag(row, tag);
    return view ? View::frame(view) : QRectF(-1, -1, -1, -1);
}

} // namespace

// A set meal on the working bill with its members stored as the composer
// stores them, read back as the bill screen reads them.
class SetMealRowsTest : public DatabaseTest {
protected:
    // The money agrees with the other values, 2 portions at 88.00 making 176, while the quantity
    // of 3 is a separate count of pieces. The code returned by insertLine is kept in the line, as
    // the members are stored and looked up by it.
    void SetUp() override {
        DatabaseTest::SetUp();
        DBServingMode::insert({"S1", "叫起", "1"});
        line = setMealLine("P1", "", "2");
        line.feesName = "双人套餐";
        line.money = "176";
        line.price = "88.00";
        line.quantity = "3";
        line.servingMode = "S1";
        line.remark = "少辣";
        line.code = insertLine(line);
    }
    // Returns what the table gives back rather than what was put in. The first member has an
    // amount of 1.5 and the rest 1, so a test can see a fraction being multiplied. Earlier members
    // are not deleted here.
    QList<EPackageSelected> storeMembers(int n) {
        for (int k = 0; k < n; ++k)
            DBPackageSelected::insert(selection("", line.code, "P1", "1", QString::number(k + 1),
                                                "M" + QString::number(k), k == 0 ? "1.5" : "1"));
        return DBPackageSelected::findWithBillName(line.billName, line.code);
    }
    // Fed as the bill screen feeds it.
    template <typename Row> void feed(Row& row, int orientation, const QList<EPackageSelected>& members) {
        if constexpr (std::is_same_v<Row, ChoosePackageHightCell>)
            row.setChooseFeesHightDelegate(&delegate);
        // When the members arrive, the row already holds the line whose amount multiplies theirs
        // and the orientation that decides their columns. Keep the members last.
        row.setEChooseFees(line);
        row.setInterfaceOrientation(orientation);
        row.setPackageSelectedArray(members);
    }

    EChooseFees line;
    RecordingDelegate delegate;
};

TEST_F(SetMealRowsTest, TheLineFillsItsLabelsLikeAnOrdinaryLine) {
    struct Case {
        QString quantity;
        QString changeFlag;
        QString servingMode;
        QString pieces;
        QColor nameColour;
        QString servingModeName;
    };
    // QColor keeps 16 bits for a channel and == compares them all. A half becomes 32768, whereas
    // QColor(128, 0, 128) would store 128 × 257 = 32896 and count as a different colour.
    const QColor purple = QColor::fromRgbF(0.5, 0, 0.5);
    // A quantity of "3" is shown as "(3只)", while "0" and an empty one both leave the label empty.
    // S9 has no record behind it, so its name comes out empty, as for a line without a serving
    // mode.
    const Case cases[] = {
        {"3", "1", "S1", "(3只)", purple, "叫起"},
        {"0", "0", "", "", Qt::black, ""},
        {"", "0", "S9", "", Qt::black, ""}, // a serving mode the table no longer has
    };
    for (const Case& c : cases) {
        line.quantity = c.quantity;
        line.changeFlag = c.changeFlag;
        line.servingMode = c.servingMode;
        ChoosePackageCell collapsed;
        ChoosePackageHightCell expanded;
        feed(collapsed, 1, {});
        feed(expanded, 1, {});
        for (const BillLineView* view : {&collapsed.line(), &expanded.line()}) {
            SCOPED_TRACE(c.quantity.toStdString());
            EXPECT_EQ(view->nameLabel()->text(), "双人套餐");
            EXPECT_EQ(view->nameLabel()->textColor(), c.nameColour);
            EXPECT_EQ(view->amountLabel()->text(), "2");
            EXPECT_EQ(view->unitLabel()->text(), "份");
            EXPECT_EQ(view->quantityLabel()->text(), c.pieces);
            EXPECT_EQ(view->quantityLabel()->textColor(), QColor(Qt::blue));
            EXPECT_TRUE(view->quantityLabel()->alignment().testFlag(Qt::AlignHCenter));
            EXPECT_EQ(view->moneyLabel()->text(), "¥176");
            EXPECT_EQ(view->servingModeLabel()->text(), c.servingModeName);
            EXPECT_EQ(view->remarkLabel()->text(), "少辣");
        }
        const bool changeable = c.changeFlag == "1";
        // QWidget::isVisible is false for a child until its window has been shown, so without this
        // call the checks for visible buttons would fail and those for hidden ones would prove
        // nothing.
        expanded.show();
        EXPECT_EQ(expanded.buttons().nowPriceLabel()->isVisible(), changeable);
        EXPECT_EQ(expanded.buttons().changeButton()->isVisible(), changeable);
        EXPECT_EQ(expanded.buttons().nowPriceLabel()->text(), changeable ? "88" : "");
        EXPECT_EQ(expanded.buttons().servingModeButton()->title(),
                  c.servingMode.isEmpty() ? "" : c.servingModeName);
        EXPECT_FALSE(expanded.buttons().servingModeButton()->isVisible());
        EXPECT_FALSE(expanded.buttons().quantityButton()->isVisible());
    }
}

TEST_F(SetMealRowsTest, NamesAreShownAsTheyAreWritten) {
    line.feesName = "<b>鱼</b>";
    ChoosePackageCell row;
    feed(row, 3, {selection("", line.code, "P1", "1", "1", "M0")});
    row.show();
    // A QLabel left at its automatic format would take the tags for markup and draw a bold
    // character. With plain text the angle brackets stay part of the name.
    EXPECT_EQ(row.line().nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.line().nameLabel()->text(), "<b>鱼</b>");
}

TEST_F(SetMealRowsTest, PictureOfTheDishOrTheFallBack) {
    // JPEG is lossy, so the red that comes back may be a little off the pure 255 written here. The
    // test therefore asks for a red value above 200 at one pixel instead of equal images.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(BaseHelper::pictureFolder()));
    ASSERT_TRUE(red.save(BaseHelper::pictureFolder() + "/faP1.jpg", nullptr, 100));
    const QImage fallBack =
        BaseHelper::loadImageWithName("none.jpg", QSize(50, 50)).convertToFormat(QImage::Format_RGB32);
    // The file saved above belongs to P1, its name being "fa" plus the code plus ".jpg". An
    // unknown code, a code with path steps in it and a null code are all expected to end at the
    // fall-back picture.
    for (const QString& code : {QString("P1"), QString("P2"), QString("/../P1"), QString()}) {
        line.feesCode = code;
        ChoosePackageCell row;
        feed(row, 1, {});
        const QImage shown = imageOf(row.line().picture());
        EXPECT_EQ(shown == fallBack, code != "P1") << code.toStdString();
        if (code == "P1")
            EXPECT_GT(qRed(shown.pixel(4, 4)), 200);
    }
}

TEST_F(SetMealRowsTest, MemberLinesAreTaggedAndMultipliedByTheLinesPortions) {
    const auto members = storeMembers(5);
    ASSERT_EQ(members.size(), 5);
    for (int orientation : {1, 2, 3, 4}) {
        const bool portrait = orientation <= 2;
        ChoosePackageCell collapsed;
        ChoosePackageHightCell expanded;
        feed(collapsed, orientation, members);
        feed(expanded, orientation, members);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(orientation * 10 + k);
            // A member's labels have the tags base + 1 for the name, + 2 for the amount and + 3
            // for the unit, with 100 between members and 30 between their lines. The member with
            // index 4 has the tags 10401 to 10403 at y = 40 + 120 = 160.
            const int tag = 10000 + 100 * k;
            const qreal y = 40 + 30 * k;
            for (QWidget* row : {static_cast<QWidget*>(&collapsed), static_cast<QWidget*>(&expanded)}) {
                EXPECT_EQ(textAt(row, tag + 1), QString(">菜M" + QString::number(k)));
                EXPECT_EQ(textAt(row, tag + 2), k == 0 ? "3" : "2"); // 1.5 and 1 of two portions
                EXPECT_EQ(textAt(row, tag + 3), "份");
                EXPECT_EQ(frameAt(row, tag + 2), portrait ? QRectF(256, y, 60, 30) : QRectF(363, y, 80, 30));
                EXPECT_EQ(frameAt(row, tag + 3), portrait ? QRectF(316, y, 80, 30) : QRectF(443, y, 100, 30));
            }
            // The expanded row starts the name 30 further right and takes the 30 off its width, so
            // the name ends where the amount begins in both: 90 + 166 and 120 + 136 are 256 in
            // portrait, 90 + 273 and 120 + 243 are 363 in landscape.
            EXPECT_EQ(frameAt(&collapsed, tag + 1),
                      portrait ? QRectF(90, y, 166, 30) : QRectF(90, y, 273, 30));
            EXPECT_EQ(frameAt(&expanded, tag + 1),
                      portrait ? QRectF(120, y, 136, 30) : QRectF(120, y, 243, 30));
        }
        // Tag 10501 would be the name of a sixth member. The button line moves down by 30 for a
        // member, from 45 without members to 45 + 5 × 30 = 195.
        EXPECT_EQ(View::viewWithTag(&collapsed, 10501), nullptr);
        EXPECT_EQ(View::frame(expanded.buttons().addOneButton()).y(), 195);
    }
}

TEST_F(SetMealRowsTest, MemberAmounts) {
    struct Case {
        QString member;
        QString lineAmount;
        QString shown;
    };
    // The member's amount times the line's, with no trailing zeros: 0.333 × 3 is "0.999". Text
    // that is empty or not a number counts as zero on either side, so the product shows "0" and
    // not a blank.
    const Case cases[] = {
        {"1.5", "2", "3"}, {"0.333", "3", "0.999"},
        {"2", "3", "6"},   {"1234567.891", "3", "3703703.673"}, // single precision would give wrong digits
        {"", "3", "0"},    {"abc", "3", "0"},
        {"2", "", "0"},    {"2", "x", "0"},
    };
    for (const Case& c : cases) {
        line.amount = c.lineAmount;
        ChoosePackageCell row;
        feed(row, 3, {selection("", line.code, "P1", "1", "1", "M0", c.member)});
        EXPECT_EQ(textAt(&row, 10002), c.shown)
            << c.member.toStdString() << " x " << c.lineAmount.toStdString();
    }
}

TEST_F(SetMealRowsTest, FedAgainTheRowShowsOnlyTheNewMembers) {
    ChoosePackageCell row;
    feed(row, 3, storeMembers(3));
    // An empty list has to take the old labels out of the row, not just blank them, since the
    // lookup by tag must find nothing.
    row.setPackageSelectedArray({});
    EXPECT_EQ(View::viewWithTag(&row, 10001), nullptr);
    EXPECT_TRUE(row.packageSelectedArray().isEmpty());
    // Fed while on screen, the new lines show at once.
    row.show();
    // Qt leaves a child widget hidden when it is created under a parent that is already on screen,
    // so the row has to show its new labels itself. The check covers the labels of the first two
    // members.
    row.setPackageSelectedArray(storeMembers(2));
    for (const int tag : {10001, 10002, 10003, 10101, 10102, 10103}) {
        QWidget* label = View::viewWithTag(&row, tag);
        ASSERT_NE(label, nullptr) << tag;
        EXPECT_TRUE(label->isVisible()) << tag;
    }
}

TEST_F(SetMealRowsTest, FramesOfBothLayouts) {
    struct Case {
        int orientation;
        bool expanded;
        QRectF picture, name, amount, unit, pieces, money, servingMode, remark;
    };
    // In landscape the columns join up: the collapsed name ends at 60 + 300 = 360, where the
    // amount starts, and the remark ends at 800 + 224 = 1024, the full width. Widening one
    // landscape column therefore means moving those after it.
    const Case cases[] = {
        {3,
         false,
         {0, 0, 50, 50},
         {60, 3, 300, 40},
         {360, 3, 85, 40},
         {445, 3, 55, 40},
         {500, 3, 80, 40},
         {580, 3, 150, 40},
         {730, 3, 70, 40},
         {800, 3, 224, 40}},
        {1,
         false,
         {0, 0, 50, 50},
         {60, 3, 200, 40},
         {260, 3, 55, 40},
         {315, 3, 55, 40},
         {370, 3, 80, 40},
         {450, 3, 120, 40},
         {570, 3, 60, 40},
         {620, 3, 155, 40}},
        {4,
         true,
         {0, 3, 100, 100},
         {100, 3, 260, 40},
         {360, 3, 85, 40},
         {445, 3, 55, 40},
         {500, 3, 80, 40},
         {580, 3, 150, 40},
         {730, 3, 70, 40},
         {800, 3, 224, 40}},
        {2,
         true,
         {0, 3, 100, 100},
         {105, 3, 160, 40},
         {260, 3, 55, 40},
         {315, 3, 55, 40},
         {370, 3, 80, 40},
         {450, 3, 120, 40},
         {570, 3, 60, 40},
         {620, 3, 155, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        ChoosePackageCell collapsed;
        ChoosePackageHightCell expanded;
        feed(collapsed, c.orientation, {});
        feed(expanded, c.orientation, {});
        const BillLineView& v = c.expanded ? expanded.line() : collapsed.line();
        EXPECT_EQ(View::frame(v.picture()), c.picture);
        EXPECT_EQ(View::frame(v.nameLabel()), c.name);
        EXPECT_EQ(View::frame(v.amountLabel()), c.amount);
        EXPECT_EQ(View::frame(v.unitLabel()), c.unit);
        EXPECT_EQ(View::frame(v.quantityLabel()), c.pieces);
        EXPECT_EQ(View::frame(v.moneyLabel()), c.money);
        EXPECT_EQ(View::frame(v.servingModeLabel()), c.servingMode);
        EXPECT_EQ(View::frame(v.remarkLabel()), c.remark);
    }
}

TEST_F(SetMealRowsTest, ButtonLineWithoutMembersAndItsTitles) {
    struct Case {
        int orientation;
        QRectF add, sub, quantity, servingMode, alert, remove, price, change;
    };
    // The quantity and serving mode buttons have frames although they stay hidden, and such a
    // frame may overlap a shown one: in landscape the serving mode button covers 714 to 814 while
    // the alert button starts at 730.
    const Case cases[] = {
        {3,
         {345, 45, 60, 50},
         {410, 45, 60, 50},
         {500, 45, 80, 50},
         {714, 45, 100, 50},
         {730, 45, 100, 50},
         {840, 45, 100, 50},
         {105, 45, 80, 40},
         {185, 45, 60, 40}},
        {1,
         {250, 45, 60, 40},
         {315, 45, 60, 40},
         {383, 45, 60, 40},
         {518, 45, 80, 40},
         {570, 45, 80, 40},
         {660, 45, 80, 40},
         {105, 45, 80, 40},
         {185, 45, 60, 40}},
    };
    for (const Case& c : cases) {
        ChoosePackageHightCell row;
        feed(row, c.orientation, {});
        const BillLineButtons& b = row.buttons();
        EXPECT_EQ(View::frame(b.addOneButton()), c.add);
        EXPECT_EQ(View::frame(b.subOneButton()), c.sub);
        EXPECT_EQ(View::frame(b.quantityButton()), c.quantity);
        EXPECT_EQ(View::frame(b.servingModeButton()), c.servingMode);
        EXPECT_EQ(View::frame(b.alertButton()), c.alert);
        EXPECT_EQ(View::frame(b.deleteButton()), c.remove);
        EXPECT_EQ(View::frame(b.nowPriceLabel()), c.price);
        EXPECT_EQ(View::frame(b.changeButton()), c.change);
    }
    // This row is never fed, so the titles, colours and pictures checked below must be in place
    // from construction. The serving mode button is not among them because its title comes from
    // the line.
    ChoosePackageHightCell row;
    const BillLineButtons& b = row.buttons();
    EXPECT_EQ(b.addOneButton()->title(), "＋1");
    EXPECT_EQ(b.subOneButton()->title(), "-1");
    EXPECT_EQ(b.quantityButton()->title(), "只数");
    EXPECT_EQ(b.alertButton()->title(), " 修 改 ");
    EXPECT_EQ(b.deleteButton()->title(), " 删 除 ");
    EXPECT_EQ(b.changeButton()->title(), "改价");
    EXPECT_EQ(b.addOneButton()->titleColor(), QColor(Qt::white));
    EXPECT_EQ(b.addOneButton()->backgroundImage().toImage(),
              platform::Picture::named("ChooseFeesHightCell1.png").toImage());
    EXPECT_EQ(b.addOneButton()->backgroundImage(platform::Button::State::Highlighted).toImage(),
              platform::Picture::named("ChooseFeesHightCell2.png").toImage());
}

// The expanded row in a table, as on the bill screen, pressed with the mouse
// or a finger.
class SetMealRowPressTest : public SetMealRowsTest,
                            public ::testing::WithParamInterface<InputDriver::Pointer>,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
protected:
    int numberOfRowsInSection(platform::TableView*, int) override { return 1; }
    // The table asks for the row when it loads, so the line and the members have to be set before
    // reloadData.
    QWidget* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        auto* row = new ChoosePackageHightCell;
        feed(*row, 3, members);
        return row;
    }
    // Two members give 100 + 60 = 160. The landscape button line then runs from 45 + 60 = 105 to
    // 155, inside the row, which matters because a child cannot be pressed outside its parent's
    // area.
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 100 + 30 * members.size();
    }
    ChoosePackageHightCell* row() const {
        return qobject_cast<ChoosePackageHightCell*>(table.cellForRowAtIndexPath({0, 0}));
    }

    QList<EPackageSelected> members;
    platform::TableView table;
};

TEST_P(SetMealRowPressTest, EachButtonReportsOnceAndHiddenOnesNever) {
    // Without this flag the change button would be hidden and the "change" call missing from the
    // list.
    line.changeFlag = "1";
    members = storeMembers(2);
    table.setDataSource(this);
    table.setDelegate(this);
    View::setFrame(&table, QRectF(0, 0, 1024, 400));
    table.reloadData();
    ASSERT_NE(row(), nullptr);
    InputDriver input(&table, GetParam());
    const BillLineButtons& b = row()->buttons();
    input.tap(b.addOneButton());
    input.tap(b.subOneButton());
    input.tap(b.deleteButton());
    input.tap(b.alertButton());
    input.tap(b.changeButton());
    // Where the hidden buttons would be, a press reaches none of them.
    input.tap(row(), View::frame(b.quantityButton()).center());
    // Comparing the whole list checks three things at once: the order, that no press reported
    // twice, and that the press at the hidden button's place added nothing.
    EXPECT_EQ(delegate.calls, QStringList({"add", "sub", "delete", "alert", "change"}));
    EXPECT_FALSE(b.quantityButton()->isVisible());
    EXPECT_FALSE(b.servingModeButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, SetMealRowPressTest,
                         ::testing::Values(InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch));

// No finger reaches these three: the buttons are hidden or missing.
TEST_F(SetMealRowsTest, ActionsWithoutAShownButtonReportTheirOperation) {
    ChoosePackageHightCell row;
    feed(row, 3, {});
    row.quantityClick();
    row.servingModeClick();
    row.handselClick();
    EXPECT_EQ(delegate.calls, QStringList({"quantity", "servingMode", "handsel"}));
}

TEST_F(SetMealRowsTest, ADelegateThatIsGoneHearsNothing) {
    ChoosePackageHightCell row;
    feed(row, 3, {});
    auto gone = std::make_unique<RecordingDelegate>();
    // Takes the place of the fixture's delegate that feed had set, which is why that one's list
    // must still be empty at the end.
    row.setChooseFeesHightDelegate(gone.get());
    gone.reset();
    // The row has to notice the delegate's destruction by itself, as nothing resets the pointer
    // here.
    EXPECT_EQ(row.chooseFeesHightDelegate(), nullptr);
    InputDriver input(&row);
    input.tap(row.buttons().addOneButton()); // would crash on a dangling delegate
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_F(SetMealRowsTest, RendersCollapsedAndExpandedRowsInBothLayouts) {
    line.changeFlag = "1";
    const auto members = storeMembers(3);
    for (int orientation : {1, 3}) {
        const qreal width = orientation == 1 ? 768 : 1024;
        QWidget page;
        page.setStyleSheet("background: white");
        // The collapsed row needs 40 + 3 × 30 = 130 and the expanded one 100 + 3 × 30 = 190, which
        // add up to the page's 320.
        View::setFrame(&page, QRectF(0, 0, width, 40 + 90 + 100 + 90));
        auto* collapsed = new ChoosePackageCell(&page);
        auto* expanded = new ChoosePackageHightCell(&page);
        feed(*collapsed, orientation, members);
        feed(*expanded, orientation, members);
        // A later sibling is stacked above earlier ones, so the background would cover the
        // expanded row if it were not put under it.
        auto* expandedBackground = new platform::View(QRectF(0, 130, width, 190), &page);
        expandedBackground->setBackgroundColor(Qt::white);
        expandedBackground->stackUnder(expanded);
        View::setFrame(collapsed, QRectF(0, 0, width, 130));
        View::setFrame(expanded, QRectF(0, 130, width, 190));
        const QImage image = page.grab().toImage();
        EXPECT_EQ(image.size(), QSize(int(width), 320));
        image.save(QString(renderDir() + "/terminal-setmeal-rows-%1.png")
                       .arg(orientation == 1 ? "portrait" : "landscape"));
    }
}

TEST(CustomCellTest, MarkAndLabels) {
    struct Case {
        int selected;
        bool single;
        QString picture;
    };
    // Of the values tried, 1 gives the marked pictures, and 0 and 2 alike give the unmarked ones.
    // The single flag chooses between two styles of mark.
    const Case cases[] = {
        {1, true, "cellSelected01.png"}, {1, false, "cellSelected.png"}, {0, true, "cesllSelect02.png"},
        {0, false, "cesllSelect.png"},   {2, true, "cesllSelect02.png"}, {2, false, "cesllSelect.png"},
    };
    for (const Case& c : cases) {
        CustomCell row("CustomCell");
        View::setFrame(&row, QRectF(0, 0, 500, 50));
        row.resetLabel1("红烧", "加价¥2", "第三", c.selected, c.single);
        row.show();
        SCOPED_TRACE(c.picture.toStdString());
        EXPECT_EQ(row.imageView1()->image().toImage(), platform::Picture::named(c.picture).toImage());
        EXPECT_EQ(View::frame(row.imageView1()), QRectF(450, 10, 37, 33));
        EXPECT_EQ(View::frame(row.label1()), QRectF(5, 15, 200, 40));
        EXPECT_EQ(View::frame(row.label2()), QRectF(210, 15, 160, 40));
        EXPECT_EQ(View::frame(row.label3()), QRectF(300, 15, 80, 40));
        EXPECT_EQ(row.label1()->text(), "红烧");
        EXPECT_EQ(row.label2()->text(), "加价¥2");
        EXPECT_EQ(row.label3()->text(), "第三");
        EXPECT_TRUE(row.label1()->isVisible());
        // The third label keeps its text and frame but stays hidden. Its frame, from 300, lies
        // over the second label's, which reaches 210 + 160 = 370.
        EXPECT_FALSE(row.label3()->isVisible());
    }
}

TEST(CustomCellTest, RendersAFewChoices) {
    QWidget page;
    page.setStyleSheet("background: white");
    View::setFrame(&page, QRectF(0, 0, 500, 200));
    const struct {
        QString name, price;
        int selected;
        bool single;
    } choices[] = {{"叫起", "", 1, true},
                   {"即起", "", 0, true},
                   {"红烧", "每份加价¥2", 1, false},
                   {"清蒸", "", 0, false}};
    int y = 0;
    for (const auto& c : choices) {
        auto* row = new CustomCell("CustomCell", &page);
        row->resetLabel1(c.name, c.price, "", c.selected, c.single);
        View::setFrame(row, QRectF(0, y, 500, 50));
        y += 50;
    }
    page.grab().save(renderDir() + "/terminal-choice-rows.png");
}
