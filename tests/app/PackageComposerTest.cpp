#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/PackageAddItemsCell.h"
#include "order/PackageDefaultItemsCell.h"
#include "order/PackageFixture.h"
#include "order/PackageItemView.h"
#include "order/PackageMainView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"

#include <memory>

// The set-meal composer as the controller opens it over the book and closes it.
class PackageComposerTest : public AppTest, public SetMealRows {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        insertSetMeal();
        root = std::make_unique<RootViewController>();
        platform::Device::instance().setWindow(root.get());
        root->show();
    }
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    PackageMainView* composer() const {
        return root->screens().get<PackageMainView>(Screen::packageMainView);
    }
    static QString bill() { return DBSetting::find("已点菜品账单名称").value_or(QString()); }
    static QWidget* row(PackageMainView* view, int r) {
        return view->packageTableView()->cellForRowAtIndexPath(platform::IndexPath{0, r});
    }

    std::unique_ptr<RootViewController> root;
};

TEST_F(PackageComposerTest, SavingAddsTheSetMealAndCancellingWritesNothing) {
    for (const auto& pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        DBChooseFees::clear();
        DBPackageSelected::clear();
        InputDriver input(root.get(), pointer);

        select("S1");
        root->clickfeesAddOrAlertFromFlipperPage();
        ASSERT_NE(composer(), nullptr);
        EXPECT_EQ(composer()->addOrAlert(), 1);
        EXPECT_EQ(platform::View::frame(composer()->backView()), QRectF(84, 152, 600, 700));
        EXPECT_EQ(composer()->titleLabel()->text(), "套餐S1");
        input.tap(composer()->plusButton());
        input.tap(composer()->plusButton());
        input.tap(composer()->minusButton());
        EXPECT_EQ(composer()->totalAmountLabel()->text(), "2");
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 60 元");

        // Slot 02 takes its replacement from the panel; the add row chooses A2.
        auto* slots = qobject_cast<PackageDefaultItemsCell*>(row(composer(), 1));
        ASSERT_NE(slots, nullptr);
        input.tap(slots->replaceButton(1));
        ASSERT_NE(composer()->alphaButton(), nullptr);
        ASSERT_EQ(composer()->replaceEntries().size(), 1);
        input.tap(composer()->replaceEntries()[0]);
        flushDeletes();
        EXPECT_EQ(composer()->alphaButton(), nullptr);
        auto* adds = qobject_cast<PackageAddItemsCell*>(row(composer(), 3));
        ASSERT_NE(adds, nullptr);
        input.tap(adds->nameLabel(1));
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 76 元"); // (30 + 4 + 4) x 2
        EXPECT_EQ(composer()->dishesAmountLabel()->text(), "单品数量: (3)");

        input.tap(composer()->doneButton());
        flushDeletes();
        EXPECT_EQ(composer(), nullptr);
        const QList<EChooseFees> lines = DBChooseFees::findWithFeesCode("S1", bill());
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].money, "76");
        EXPECT_EQ(
            valuesOf(DBPackageSelected::findWithBillName(bill(), lines[0].code), &EPackageSelected::feesCode),
            QStringList({"D1", "R3", "A2"}));

        // Reopened from the bill screen and cancelled: nothing changes.
        select("S1", lines[0].code);
        root->clickfeesAddOrAlertFromChooseFees();
        ASSERT_NE(composer(), nullptr);
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 76 元");
        input.tap(composer()->plusButton());
        input.tap(composer()->backButton());
        flushDeletes();
        EXPECT_EQ(composer(), nullptr);
        EXPECT_EQ(DBChooseFees::findCode(lines[0].code)->amount, "2");
        EXPECT_EQ(DBPackageSelected::count(), 3);
    }
}

TEST_F(PackageComposerTest, AMissingLineClosesTheComposerAtOnce) {
    select("S1", "4711");
    root->clickfeesAddOrAlertFromChooseFees();
    flushDeletes();
    EXPECT_EQ(composer(), nullptr);
    EXPECT_TRUE(root->findChildren<PackageMainView*>().isEmpty());
}

TEST_F(PackageComposerTest, RendersAddAndAlterModeAndTheReplacementPanelInBothOrientations) {
    const QString line = insertLine(setMealLine("S1", bill(), "2"));
    DBPackageSelected::insert(selection(bill(), line, "S1", "01", "01", "R1", "2"));
    DBPackageSelected::insert(selection(bill(), line, "S1", "02", "00", "D2"));
    DBPackageSelected::insert(selection(bill(), line, "S1", "00", "01", "A1", "3"));
    const std::pair<int, const char*> sides[] = {{1, "portrait"}, {3, "landscape"}};
    for (const auto& [orientation, side] : sides) {
        ASSERT_TRUE(platform::Device::instance().requestOrientation(orientation));
        const QSizeF screen = platform::Device::screenSize(orientation);

        select("S1");
        root->clickfeesAddOrAlertFromFlipperPage();
        ASSERT_NE(composer(), nullptr);
        EXPECT_EQ(platform::View::frame(composer()->backView()).center(), QRectF(QPointF(), screen).center());
        ImageHelper::imageFromView(root.get()).save(QString("/tmp/terminal-setmeal-add-%1.png").arg(side));
        InputDriver input(root.get());
        input.tap(qobject_cast<PackageDefaultItemsCell*>(row(composer(), 1))->replaceButton(0));
        ImageHelper::imageFromView(root.get())
            .save(QString("/tmp/terminal-setmeal-replace-%1.png").arg(side));
        root->closePaketSelected();

        select("S1", line);
        root->clickfeesAddOrAlertFromChooseFees();
        ASSERT_NE(composer(), nullptr);
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 102 元"); // (30 + 6 + 15) x 2
        const QImage alter = ImageHelper::imageFromView(root.get());
        EXPECT_EQ(alter.size(), screen.toSize());
        alter.save(QString("/tmp/terminal-setmeal-alter-%1.png").arg(side));
        root->closePaketSelected();
        flushDeletes();
    }
    // A rotation while it is open puts the box back in the middle.
    select("S1");
    root->clickfeesAddOrAlertFromFlipperPage();
    ASSERT_TRUE(platform::Device::instance().requestOrientation(1));
    EXPECT_EQ(composer()->interfaceOrientation(), 1);
    EXPECT_EQ(platform::View::frame(composer()->backView()), QRectF(84, 152, 600, 700));
}
