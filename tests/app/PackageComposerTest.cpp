/*
 * Exercises the set-meal composer: the controller opens it over the book or from a bill line, taps
 * change portions, slots and add items, and closing either stores the result or leaves the bill
 * alone. select() names the meal, and if need be the bill line, for the controller's next open
 * call. The totals on screen are compared with the stored lines and members. A second fixture adds
 * an open book and repeats its tests with mouse and touch, including saves and deletes that a
 * database trigger makes fail.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "menubook/FeesItemView.h"
#include "menubook/FlipperPage.h"
#include "order/PackageAddItemsCell.h"
#include "order/PackageDefaultItemsCell.h"
#include "order/PackageFixture.h"
#include "order/PackageItemView.h"
#include "order/PackageMainView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "store/DBPage.h"
#include "store/DBType.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"

#include <memory>
#include <optional>

// The set-meal composer as the controller opens it over the book and closes it.
class PackageComposerTest : public AppTest, public SetMealRows {
protected:
    // The set meal's rows are in the store before the controller is created and shown.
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
    // Asks the controller anew each time and gives null once the composer is closed, so a test
    // need not keep a pointer that may have gone stale.
    PackageMainView* composer() const {
        return root->screens().get<PackageMainView>(Screen::packageMainView);
    }
    // The name of the current bill, taken from the settings, or an empty string if none is stored.
    static QString bill() { return DBSetting::find("已点菜品账单名称").value_or(QString()); }
    // Callers cast the result to the cell they expect: row 1 holds the default slots, row 3 the
    // add items.
    static QWidget* row(PackageMainView* view, int r) {
        return view->packageTableView()->cellForRowAtIndexPath(platform::IndexPath{0, r});
    }

    std::unique_ptr<RootViewController> root;
};

TEST_F(PackageComposerTest, SavingAddsTheSetMealAndCancellingWritesNothing) {
    for (const auto& pointer : {InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch}) {
        // Both pointers share one controller and one store, so each pass first clears what the
        // pass before it saved.
        DBChooseFees::clear();
        DBPackageSelected::clear();
        InputDriver input(root.get(), pointer);

        select("S1");
        root->clickfeesAddOrAlertFromFlipperPage();
        ASSERT_NE(composer(), nullptr);
        EXPECT_EQ(composer()->addOrAlert(), 1);
        // The 600 by 700 box is centred: (768 - 600) / 2 = 84 and (1004 - 700) / 2 = 152.
        EXPECT_EQ(platform::View::frame(composer()->backView()), QRectF(84, 152, 600, 700));
        EXPECT_EQ(composer()->titleLabel()->text(), "套餐S1");
        input.tap(composer()->plusButton());
        input.tap(composer()->plusButton());
        input.tap(composer()->minusButton());
        // Starting from one portion, two plus taps and one minus tap leave 2, and 2 x 30 = 60.
        EXPECT_EQ(composer()->totalAmountLabel()->text(), "2");
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 60 元");

        // Slot 02 takes its replacement from the panel; the add row chooses A2.
        auto* slots = qobject_cast<PackageDefaultItemsCell*>(row(composer(), 1));
        ASSERT_NE(slots, nullptr);
        input.tap(slots->replaceButton(1));
        ASSERT_NE(composer()->alphaButton(), nullptr);
        // The second slot has one item besides its chosen one, and the panel offers just the items
        // that are not chosen.
        ASSERT_EQ(composer()->replaceEntries().size(), 1);
        input.tap(composer()->replaceEntries()[0]);
        flushDeletes();
        EXPECT_EQ(composer()->alphaButton(), nullptr);
        auto* adds = qobject_cast<PackageAddItemsCell*>(row(composer(), 3));
        ASSERT_NE(adds, nullptr);
        input.tap(adds->nameLabel(1));
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 76 元"); // (30 + 4 + 4) x 2
        // Counts the two slots and the one chosen add item. The portions do not multiply it.
        EXPECT_EQ(composer()->dishesAmountLabel()->text(), "单品数量: (3)");

        input.tap(composer()->doneButton());
        flushDeletes();
        EXPECT_EQ(composer(), nullptr);
        // The line stores the total for both portions, 76, and the members come back with the
        // slots first and the add items after them.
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
        // The plus tap had raised the portions to 3 in the open composer only; the stored amount
        // is still 2.
        EXPECT_EQ(DBChooseFees::findCode(lines[0].code)->amount, "2");
        EXPECT_EQ(DBPackageSelected::count(), 3);
    }
}

// A replacement refills its slot's row where it stands: the list then
// shows what a rebuild of every row shows.
TEST_F(PackageComposerTest, AReplacementShowsInTheListAsARebuiltListShowsIt) {
    select("S1");
    root->clickfeesAddOrAlertFromFlipperPage();
    ASSERT_NE(composer(), nullptr);
    InputDriver input(root.get());
    platform::TableView* list = composer()->packageTableView();
    struct Step {
        const char* name;
        int slot;
        int entry; // among the panel's entries: the slot's items but its chosen one
        QString chosen;
        QString label;
        bool replaced;
    };
    // The entry index depends on what is chosen at that moment. With D1 chosen the first slot
    // offers R1 and R2, so 0 is R1. With R1 chosen it offers D1 and R2, so 1 is R2. With R2
    // chosen, 0 is D1 again. The steps must therefore run in this order.
    const Step steps[] = {
        {"a replacement of the first slot", 0, 0, "R1", "菜R1[替换]", true},
        {"another replacement of it", 0, 1, "R2", "菜R2[替换]", true},
        {"its default back", 0, 0, "D1", "菜D1", false},
        {"a replacement of the second slot", 1, 0, "R3", "菜R3[替换]", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        auto* slots = qobject_cast<PackageDefaultItemsCell*>(row(composer(), 1));
        ASSERT_NE(slots, nullptr);
        input.tap(slots->replaceButton(step.slot));
        ASSERT_GT(composer()->replaceEntries().size(), step.entry);
        input.tap(composer()->replaceEntries()[step.entry]);
        flushDeletes();
        // A slot keeps its chosen item at index 0.
        EXPECT_EQ(composer()->composition().slots()[step.slot][0].feesCode, step.chosen);

        // Fetched again, since the cell from before the replacement need not be the one now in the
        // list.
        slots = qobject_cast<PackageDefaultItemsCell*>(row(composer(), 1));
        ASSERT_NE(slots, nullptr);
        EXPECT_EQ(slots->nameLabel(step.slot)->text(), step.label);
        // isVisibleTo() asks whether the label itself is hidden within the cell, whatever the
        // state of the widgets further up.
        EXPECT_EQ(slots->surchargeLabel(step.slot)->isVisibleTo(slots), step.replaced);
        // The picture is taken before reloadData() and compared pixel by pixel with one taken
        // after it, so a leftover of the earlier choice anywhere in the visible list would show.
        const QImage shown = ImageHelper::imageFromView(list);
        list->reloadData();
        EXPECT_EQ(shown, ImageHelper::imageFromView(list));
    }
}

// No line with the code "4711" was stored, so there is nothing to alter. The search through the
// controller's children makes sure that the composer was deleted and not just hidden.
TEST_F(PackageComposerTest, AMissingLineClosesTheComposerAtOnce) {
    select("S1", "4711");
    root->clickfeesAddOrAlertFromChooseFees();
    flushDeletes();
    EXPECT_EQ(composer(), nullptr);
    EXPECT_TRUE(root->findChildren<PackageMainView*>().isEmpty());
}

TEST_F(PackageComposerTest, RendersAddAndAlterModeAndTheReplacementPanelInBothOrientations) {
    // A stored line of two portions for the alter pictures: R1 in the first slot adds 6, D2 in the
    // second adds nothing, and three of A1 at 5 each add 15.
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
        // Compares centres instead of frames, so the same check serves both screen sizes.
        EXPECT_EQ(platform::View::frame(composer()->backView()).center(), QRectF(QPointF(), screen).center());
        ImageHelper::imageFromView(root.get())
            .save(QString(renderDir() + "/terminal-setmeal-add-%1.png").arg(side));
        InputDriver input(root.get());
        // Opens the replacement panel so that the next picture shows it. The composer is then
        // closed without saving, which leaves the stored line as it was for the alter picture.
        input.tap(qobject_cast<PackageDefaultItemsCell*>(row(composer(), 1))->replaceButton(0));
        ImageHelper::imageFromView(root.get())
            .save(QString(renderDir() + "/terminal-setmeal-replace-%1.png").arg(side));
        root->closePaketSelected();

        select("S1", line);
        root->clickfeesAddOrAlertFromChooseFees();
        ASSERT_NE(composer(), nullptr);
        EXPECT_EQ(composer()->totalSumLabel()->text(), "总金额: 102 元"); // (30 + 6 + 15) x 2
        const QImage alter = ImageHelper::imageFromView(root.get());
        EXPECT_EQ(alter.size(), screen.toSize());
        alter.save(QString(renderDir() + "/terminal-setmeal-alter-%1.png").arg(side));
        root->closePaketSelected();
        flushDeletes();
    }
    // A rotation while it is open puts the box back in the middle.
    select("S1");
    root->clickfeesAddOrAlertFromFlipperPage();
    // The loop ended in landscape, so asking for orientation 1 here really turns the screen under
    // the open composer.
    ASSERT_TRUE(platform::Device::instance().requestOrientation(1));
    EXPECT_EQ(composer()->interfaceOrientation(), 1);
    EXPECT_EQ(platform::View::frame(composer()->backView()), QRectF(84, 152, 600, 700));
}

// The composer's buttons under each pointer, over the open book, whose bill
// badge follows what the composer stores or deletes.
class PackageComposerInputTest : public PackageComposerTest,
                                 public testing::WithParamInterface<InputDriver::Pointer> {
protected:
    // The category and page are inserted after the base fixture has built the controller, so the
    // slide to the next page is what brings the book up. The assertion stops a test from going on
    // without it.
    void SetUp() override {
        PackageComposerTest::SetUp();
        DBType::insert({"T1", "套餐", "", "1"});
        insertPage("P1", "1", "4", "T1");
        root->nextPageFromFlipperSlide();
        ASSERT_NE(root->flipperPage(), nullptr);
        input = std::make_unique<InputDriver>(root.get(), GetParam());
    }
    void TearDown() override {
        input.reset();
        PackageComposerTest::TearDown();
    }
    // Without a point the driver picks where to tap. Pending deletions are run after each tap, so
    // a view that the tap closed is gone before the next lookup.
    void tap(QWidget* view, std::optional<QPointF> at = {}) {
        at ? input->tap(view, *at) : input->tap(view);
        flushDeletes();
    }
    // The book's bill badge: its number, empty while it is hidden.
    QString badge() const {
        FlipperPage* book = root->flipperPage();
        // Asks about the badge relative to its page, so the answer depends on the badge being
        // hidden and not on whether the page itself is on screen.
        return book->redCircleImageView()->isVisibleTo(book) ? book->redCircleLabel()->text() : QString();
    }
    // Portions, total and dish count, in that order; the expected lists below are written the same
    // way.
    static QStringList labels(PackageMainView* view) {
        return {view->totalAmountLabel()->text(), view->totalSumLabel()->text(),
                view->dishesAmountLabel()->text()};
    }
    // Every line and member, as far as saving or deleting could change them.
    static QStringList billRows() {
        // Lines come first and members after them, each flattened to one string, so a single
        // comparison of two snapshots covers both tables.
        QStringList rows;
        for (const EChooseFees& l : DBChooseFees::findAll())
            rows << QStringList{l.billName, l.code, l.feesCode, l.amount, l.price, l.money}.join(' ');
        for (const EPackageSelected& m : DBPackageSelected::findAll())
            rows << QStringList{m.billId, m.packetId, m.feesCode, m.feesAmount, m.packetAmount}.join(' ');
        return rows;
    }
    // Also answers the alert, so that the next failure is checked against a new one. A failed
    // assertion in here ends this helper but not the test that called it.
    void expectSaveFailedAlert() {
        const platform::Alert* alert = alerts.open();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "提示");
        EXPECT_EQ(alert->message, "保存失败");
        EXPECT_EQ(alert->buttons, QStringList{"好"});
        EXPECT_TRUE(alerts.answer("好"));
    }

    std::unique_ptr<InputDriver> input;
};

TEST_P(PackageComposerInputTest, ASetMealTappedInTheBookIsComposedWithEveryButton) {
    FeesItemView* tile = nullptr;
    for (FeesItemView* t : root->flipperPage()->findChildren<FeesItemView*>()) {
        // The page may hold several tiles, so the set meal's is found by its code, and only if it
        // is not hidden inside the controller.
        if (t->entityFees().code == "S1" && t->isVisibleTo(root.get()))
            tile = t;
    }
    ASSERT_NE(tile, nullptr);
    tap(tile->clickAddDelButton());
    PackageMainView* view = composer();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->addOrAlert(), 1);
    EXPECT_EQ(badge(), "");

    // Names the widget that a step taps. The entry is the first one in the panel, and choose0 and
    // choose2 are the first and third add items.
    enum class Press { plus, minus, replace, beside, entry, addPlus, addMinus, choose0, choose2 };
    // One tap and the state expected right after it. Portions and total are strings because they
    // are compared with label texts.
    struct Step {
        const char* name;
        Press press;
        QString portions;
        QString total;
        int count;
        bool panelOpen;
        QString firstSlot; // the chosen item of slot 01
    };
    // All steps act on the same composer, so each starts where the one before ended. The total
    // goes from 30 to 36 with R1, to 41 and 46 with one and two of the first add item, back to 41,
    // to 42.5 with the third, and to 37.5 when the first is dropped. The count is two slots plus
    // the chosen add items, so a second piece of the same item leaves it at 3.
    const Step steps[] = {
        {"portion plus", Press::plus, "2", "60", 2, false, "D1"},
        {"portion minus", Press::minus, "1", "30", 2, false, "D1"},
        {"minus at one portion", Press::minus, "1", "30", 2, false, "D1"},
        {"a slot with replacements opens the panel", Press::replace, "1", "30", 2, true, "D1"},
        {"a tap beside the entries closes it unchanged", Press::beside, "1", "30", 2, false, "D1"},
        {"the panel again", Press::replace, "1", "30", 2, true, "D1"},
        {"an entry replaces", Press::entry, "1", "36", 2, false, "R1"},
        {"plus on an unchosen add item takes one", Press::addPlus, "1", "41", 3, false, "R1"},
        {"add-item plus", Press::addPlus, "1", "46", 3, false, "R1"},
        {"add-item minus", Press::addMinus, "1", "41", 3, false, "R1"},
        {"choosing a set amount of 0 takes one", Press::choose2, "1", "42.5", 4, false, "R1"},
        {"choosing a chosen item drops it", Press::choose0, "1", "37.5", 3, false, "R1"},
        {"minus on a dropped item leaves it out", Press::addMinus, "1", "37.5", 3, false, "R1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Rows are looked up at each step: a replacement rebuilds the list.
        auto* slots = qobject_cast<PackageDefaultItemsCell*>(row(view, 1));
        auto* adds = qobject_cast<PackageAddItemsCell*>(row(view, 3));
        ASSERT_TRUE(slots && adds);
        switch (step.press) {
        case Press::plus:
            tap(view->plusButton());
            break;
        case Press::minus:
            tap(view->minusButton());
            break;
        case Press::replace:
            tap(slots->replaceButton(0));
            break;
        case Press::beside:
            // Taps near the corner of the button that lies behind the entries, so the tap reaches
            // the button and not an entry.
            tap(view->alphaButton(), QPointF(20, 20));
            break;
        case Press::entry:
            ASSERT_FALSE(view->replaceEntries().isEmpty());
            tap(view->replaceEntries()[0]);
            break;
        case Press::addPlus:
            tap(adds->plusButton(0));
            break;
        case Press::addMinus:
            tap(adds->minusButton(0));
            break;
        case Press::choose0:
            tap(adds->chooseButton(0));
            break;
        case Press::choose2:
            tap(adds->chooseButton(2));
            break;
        }
        // The same object throughout: no step may close the composer or open a new one.
        ASSERT_EQ(composer(), view);
        EXPECT_EQ(labels(view), QStringList({step.portions, "总金额: " + step.total + " 元",
                                             QString("单品数量: (%1)").arg(step.count)}));
        EXPECT_EQ(view->alphaButton() != nullptr, step.panelOpen);
        EXPECT_EQ(view->composition().slots()[0][0].feesCode, step.firstSlot);
    }

    tap(view->doneButton());
    EXPECT_EQ(composer(), nullptr);
    const QList<EChooseFees> lines = DBChooseFees::findWithFeesCode("S1", bill());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].money, "37.5");
    // The replaced first slot, the untouched second one and the add item still chosen; the dropped
    // A1 is not stored.
    EXPECT_EQ(
        valuesOf(DBPackageSelected::findWithBillName(bill(), lines[0].code), &EPackageSelected::feesCode),
        QStringList({"R1", "D2", "A3"}));
    EXPECT_EQ(badge(), "1");
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_P(PackageComposerInputTest, AFailedSaveShowsTheAlertAndKeepsTheComposerAndTheBill) {
    const QString saved = insertLine(setMealLine("S1", bill(), "2"));
    DBPackageSelected::insert(selection(bill(), saved, "S1", "01", "00", "D1"));
    DBPackageSelected::insert(selection(bill(), saved, "S1", "02", "00", "D2"));
    // The rows went straight into the store, so the controller has to be told to bring the book's
    // badge up to date.
    root->refreshlViewWithFlipperPage();
    ASSERT_EQ(badge(), "1");

    // Mode 1 adds a new line from the book, mode 2 alters the stored one. Both go through the same
    // failed save and the same retry.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        select("S1", mode == 1 ? "0" : saved);
        mode == 1 ? root->clickfeesAddOrAlertFromFlipperPage() : root->clickfeesAddOrAlertFromChooseFees();
        PackageMainView* view = composer();
        ASSERT_NE(view, nullptr);
        tap(view->plusButton());
        tap(qobject_cast<PackageDefaultItemsCell*>(row(view, 1))->replaceButton(1));
        ASSERT_EQ(view->replaceEntries().size(), 1);
        tap(view->replaceEntries()[0]);
        tap(qobject_cast<PackageAddItemsCell*>(row(view, 3))->chooseButton(1));
        // Snapshots taken after the choices and before the save, so the comparisons below show
        // that the failure changed neither the composer nor the bill.
        const QStringList shown = labels(view);
        const QStringList before = billRows();
        const QString badgeBefore = badge();

        // Sets up a trigger that rejects the member D1. It is the first slot's item in both modes,
        // so either save runs into it, and whatever was written before that point has to be
        // undone.
        failWhen("INSERT", "TabPackageSelected", "NEW.FeesCode='D1'");
        tap(view->doneButton());
        expectSaveFailedAlert();
        EXPECT_EQ(composer(), view);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(labels(view), shown);
        EXPECT_EQ(billRows(), before);
        EXPECT_EQ(badge(), badgeBefore);

        // Once the write goes through, the choices kept are the ones stored.
        ASSERT_TRUE(DBHelper::exec("DROP TRIGGER failing"));
        // The same composer saves again without any choice being repeated, so what gets stored is
        // what survived the failure.
        tap(view->doneButton());
        EXPECT_EQ(composer(), nullptr);
        const QList<EChooseFees> lines = DBChooseFees::findWithFeesCode("S1", bill());
        // Two lines in both modes: the first pass added one next to the saved line, and the second
        // alters the saved line where it is. The new line comes second in the list.
        ASSERT_EQ(lines.size(), 2);
        const QString code = mode == 1 ? lines[1].code : saved;
        EXPECT_EQ(valuesOf(DBPackageSelected::findWithBillName(bill(), code), &EPackageSelected::feesCode),
                  QStringList({"D1", "R3", "A2"}));
        EXPECT_EQ(badge(), "2");
    }
    // One alert for each failed save; the two successful retries raised none.
    EXPECT_EQ(alerts.shown().size(), 2);
}

// Deleting works on the meal within the current bill, not on a single line: both lines of this
// bill go, while the same meal on the bill "午餐" stays with its member.
TEST_P(PackageComposerInputTest, TheHiddenDeleteRemovesTheSetMealFromTheBillOrKeepsItWhole) {
    const QString first = insertLine(setMealLine("S1", bill()));
    const QString second = insertLine(setMealLine("S1", bill(), "2"));
    const QString elsewhere = insertLine(setMealLine("S1", "午餐"));
    DBPackageSelected::insert(selection(bill(), first, "S1", "01", "00", "D1"));
    DBPackageSelected::insert(selection(bill(), second, "S1", "01", "01", "R1"));
    DBPackageSelected::insert(selection("午餐", elsewhere, "S1", "01", "00", "D1"));
    root->refreshlViewWithFlipperPage();
    ASSERT_EQ(badge(), "2");
    const QStringList before = billRows();

    select("S1");
    // Opened in add mode, with no line selected, so the delete cannot depend on a line's code.
    root->clickfeesAddOrAlertFromFlipperPage();
    PackageMainView* view = composer();
    ASSERT_NE(view, nullptr);
    // Nothing shows the button; shown here, a finger reaches it.
    EXPECT_TRUE(view->deleteButton()->isHidden());
    view->deleteButton()->show();

    // The lines refuse to go: the members deleted before them come back.
    failWhen("DELETE", "TabChooseFees", "OLD.FeesCode='S1'");
    tap(view->deleteButton());
    expectSaveFailedAlert();
    EXPECT_EQ(composer(), view);
    EXPECT_EQ(billRows(), before);
    EXPECT_EQ(badge(), "2");

    ASSERT_TRUE(DBHelper::exec("DROP TRIGGER failing"));
    // The composer left open by the failed attempt is used again, and this time the delete closes
    // it.
    tap(view->deleteButton());
    EXPECT_EQ(composer(), nullptr);
    EXPECT_TRUE(DBChooseFees::findWithFeesCode("S1", bill()).isEmpty());
    EXPECT_EQ(DBChooseFees::findWithFeesCode("S1", "午餐").size(), 1);
    EXPECT_EQ(valuesOf(DBPackageSelected::findAll(), &EPackageSelected::billId), QStringList({"午餐"}));
    // With no line left on the current bill the badge is hidden, not shown as zero.
    EXPECT_EQ(badge(), "");
    EXPECT_EQ(alerts.shown().size(), 1);
}

// Runs every test of the parameterised fixture once with the mouse and once with touch.
INSTANTIATE_TEST_SUITE_P(Package, PackageComposerInputTest,
                         ::testing::Values(InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch),
                         [](const auto& info) {
                             // Ends the test names in Mouse or Touch; without a name function
                             // GoogleTest would number them 0 and 1.
                             return info.param == InputDriver::Pointer::Mouse ? "Mouse" : "Touch";
                         });
