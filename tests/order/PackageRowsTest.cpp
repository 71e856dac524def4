/*
 * Drives the two kinds of rows in the set meal composer with mouse and touch taps and compares
 * what they show and report with the meal "S1" from the fixture. A recording delegate turns the
 * callbacks of both kinds into short strings, so a test reads the effect of a tap as a list. Two
 * tests build a cell by hand on a bare host widget; the last one opens the whole composer, since
 * the distance between buttons depends on the real layout.
 */
#include "PackageFixture.h"
#include "order/PackageAddItemsCell.h"
#include "order/PackageAddItemsCellDelegate.h"
#include "order/PackageComposition.h"
#include "order/PackageDefaultItemsCell.h"
#include "order/PackageDefaultItemsCellDelegate.h"
#include "order/PackageItemView.h"
#include "order/PackageMainView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

namespace {
class RecordingRowDelegate : public PackageDefaultItemsCellDelegate, public PackageAddItemsCellDelegate {
public:
    void packageDefaultItemsCellDelegatePartButtonClick(int slot) override {
        reports << QString("slot %1").arg(slot);
    }
    void packageAddItemsCellDelegateSelectedAddItem(const EPackageContent& item) override {
        reports << "selected " + item.feesCode;
    }
    void packageAddItemsCellDelegateNoSelectedAddItem(const EPackageContent& item) override {
        reports << "dropped " + item.feesCode;
    }
    void packageAddItemsCellDelegateAddItem(const EPackageContent& item) override {
        reports << "plus " + item.feesCode;
    }
    void packageAddItemsCellDelegateMinusItem(const EPackageContent& item) override {
        reports << "minus " + item.feesCode;
    }
    QStringList reports;
};
} // namespace

class PackageRowsTest : public PackageTest {
protected:
    // The base stores "S1" before anything reads it; the host is shown so that cells placed on it
    // are visible and can be tapped.
    void SetUp() override {
        PackageTest::SetUp();
        host.resize(600, 220);
        host.show();
    }
    QWidget host;
    RecordingRowDelegate delegate;
};

TEST_F(PackageRowsTest, ASlotRowShowsTheChosenItemsAndReportsSlotsWithReplacements) {
    item("03", "00", "D3", "0", "1", "0"); // a slot without replacements
    PackageComposition meal;
    ASSERT_TRUE(meal.load(1));
    // Puts R1 in the place of D1 in the first slot, which gives the row one replaced slot, one at
    // its default and one without a choice.
    meal.replace(0, 1);
    for (const auto& pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        // The second row of slots holds what is left after the first four.
        const QList<QList<EPackageContent>> slots = meal.slots();
        auto* cell = new PackageDefaultItemsCell(&host);
        cell->resize(600, PackageDefaultItemsCell::rowHeight);
        cell->initCellWithCellData(slots, 1);
        cell->setPackageDefaultItemsCellDelegate(&delegate);
        cell->reuseCellWithCellData(slots, 1);
        cell->show();
        ASSERT_EQ(cell->partCount(), 3);
        EXPECT_EQ(platform::View::frame(cell->partView(2)), QRectF(301.953125, 7, 143.16, 181.27));

        EXPECT_EQ(cell->nameLabel(0)->text(), "菜R1[替换]");
        EXPECT_EQ(cell->nameLabel(0)->textColor(), QColor(Qt::red));
        EXPECT_EQ(cell->amountLabel(0)->text(), "数量: 2 份");
        EXPECT_EQ(cell->surchargeLabel(0)->text(), "加价: 6 元"); // 3 a piece, 2 of them
        EXPECT_FALSE(cell->surchargeLabel(0)->isHidden());
        EXPECT_EQ(cell->nameLabel(1)->text(), "菜D2");
        EXPECT_TRUE(cell->surchargeLabel(1)->isHidden());
        // Slot 03 holds nothing but its default D3, so its part gets no button.
        EXPECT_EQ(cell->replaceButton(2), nullptr);

        // The delegate outlives each pass; the mouse pass's report would otherwise stand before
        // that of the touch pass.
        delegate.reports.clear();
        InputDriver input(&host, pointer);
        input.tap(cell->partView(1));
        input.tap(cell->partView(2)); // one item: nothing to replace
        // The cell was filled as row 1 with four slots to a row, so its part 1 is slot 1 * 4 + 1 =
        // 5. The tap on part 2 adds no report.
        EXPECT_EQ(delegate.reports, QStringList({"slot 5"}));
        delete cell;
    }
}

TEST_F(PackageRowsTest, AddItemsAreChosenDroppedAndCountedByTheirButtons) {
    enum class Press { choose, plus, minus };
    // One press and the state expected after it. The steps run in sequence on one cell, so each
    // starts from the amounts the one before left; moving one changes what the later ones should
    // expect.
    struct Step {
        Press press;
        int k;
        QString amount; // what the row wrote into the item
        int counter;
        QString label;
        bool marked;
        QString report;
    };
    // Choosing A1 after its amount went 2, 3, 0 gives 2 again, so the set amount has to be kept
    // apart from feesAmount, which the row overwrites.
    const Step steps[] = {
        {Press::choose, 0, "2", 2, "2 份", true, "selected A1"}, // its set amount
        {Press::plus, 0, "3", 3, "3 份", true, "plus A1"},
        {Press::choose, 0, "0", 0, "0", false, "dropped A1"},    // whatever its amount
        {Press::choose, 0, "2", 2, "2 份", true, "selected A1"}, // the set amount again
        {Press::minus, 0, "1", 1, "1 份", true, "minus A1"},
        {Press::minus, 0, "0", 0, "0", false, "minus A1"},
        {Press::minus, 0, "0", 0, "0", false, "minus A1"}, // stays 0, still reports
        {Press::plus, 2, "1", 1, "1 份", true, "plus A3"}, // one, whatever the set amount
        {Press::choose, 2, "0", 0, "0", false, "dropped A3"},
        {Press::choose, 2, "1", 1, "1 份", true, "selected A3"}, // a set amount of 0 chooses one
        {Press::choose, 1, "1", 1, "1 份", true, "selected A2"},
    };
    for (const auto& pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        // Read anew for each pass, because the presses write their amounts into these items.
        QList<EPackageContent> items = DBPackageContent::findAddItemsWithPackageCode("S1");
        // The cell works on these addresses, so the list has to outlive it and must not grow or
        // shrink meanwhile.
        const QList<EPackageContent*> row{&items[0], &items[1], &items[2]};
        auto* cell = new PackageAddItemsCell(&host);
        cell->resize(600, PackageAddItemsCell::rowHeight);
        cell->initCellWithCellData(row, 0);
        cell->setPackageAddItemsCellDelegate(&delegate);
        cell->reuseCellWithCellData(row, 0);
        cell->show();
        // Four views, one per item; the fixed amount has no buttons.
        EXPECT_TRUE(cell->partView(3)->isHidden());
        EXPECT_EQ(cell->priceLabel(0)->text(), "加价：5 元");
        // The count starts at 0 although A1 is stored with amount 2; that amount comes in when the
        // item is chosen. After a drop the label is "0" without the unit.
        EXPECT_EQ(cell->amountLabel(0)->text(), "0 份");
        EXPECT_TRUE(cell->minusButton(1)->isHidden());
        EXPECT_TRUE(cell->plusButton(1)->isHidden());
        EXPECT_FALSE(cell->plusButton(0)->isHidden());

        InputDriver input(&host, pointer);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.report.toStdString());
            delegate.reports.clear();
            input.tap(step.press == Press::choose ? static_cast<QWidget*>(cell->nameLabel(step.k))
                      : step.press == Press::plus ? cell->plusButton(step.k)
                                                  : cell->minusButton(step.k));
            EXPECT_EQ(delegate.reports, QStringList{step.report});
            EXPECT_EQ(items[step.k].feesAmount, step.amount);
            EXPECT_EQ(cell->feesAmount(step.k), step.counter);
            EXPECT_EQ(cell->amountLabel(step.k)->text(), step.label);
            EXPECT_EQ(cell->markView(step.k)->image().isNull(), !step.marked);
        }
        delete cell;
    }
}

// Between one add item's plus and the next item's minus lies a finger's gap
// (10 points), in the composer as either orientation shows it.
TEST_F(PackageRowsTest, NeighbouringStepButtonsOfAddItemsKeepAFingersGap) {
    item("00", "04", "A4", "2", "1", "1"); // beside A3, both with their buttons
    for (const QSize screen : {QSize(768, 1004), QSize(1024, 748)}) {
        SCOPED_TRACE(screen.width());
        QWidget window;
        window.resize(screen);
        auto* composer = new PackageMainView(QRectF(QPointF(), QSizeF(screen)), &window);
        composer->setAddOrAlert(1);
        composer->initalizeViewsWithInterfaceOrientation(screen.width() < screen.height() ? 1 : 3);
        window.show();
        PackageAddItemsCell* adds = nullptr;
        platform::TableView* table = composer->packageTableView();
        for (int r = 0; r < table->numberOfRowsInSection(0) && !adds; ++r)
            adds = qobject_cast<PackageAddItemsCell*>(table->cellForRowAtIndexPath({0, r}));
        ASSERT_NE(adds, nullptr);
        const auto inWindow = [&](QWidget* w) {
            return QRect(w->mapTo(&window, QPoint()), w->size());
        };
        int pairs = 0;
        for (int k = 0; k + 1 < 4; ++k) {
            // A2 has no buttons, so the pairs A1/A2 and A2/A3 drop out and A3/A4 is the one
            // measured.
            if (!adds->plusButton(k)->isVisibleTo(adds) || !adds->minusButton(k + 1)->isVisibleTo(adds))
                continue;
            ++pairs;
            const QRect plus = inWindow(adds->plusButton(k));
            const QRect minus = inWindow(adds->minusButton(k + 1));
            EXPECT_EQ(plus.top(), minus.top()) << k;
            // QRect::right() is one less than left + width, so the edge is added up by hand: a
            // plus at 100 and 40 wide ends at 140, and the next minus may start at 150.
            EXPECT_GE(minus.left() - (plus.left() + plus.width()), 10) << k;
        }
        // Without this the test would also pass when no pair was compared at all.
        EXPECT_EQ(pairs, 1);
        window.grab().save(lookAtPath(QString("setmeal-add-neighbours-%1.png")
                                          .arg(screen.width() < screen.height() ? "portrait" : "landscape")));
    }
}
