/*
 * Provides the bill screen for tests, over a database filled with categories and serving modes,
 * and the doubles it talks to. A test writes its lines with add() or addSetMeal(), then calls
 * open(), and from there works through row(), expand() and badge() on the live screen. What the
 * screen asks of its surroundings lands in the recording source and the alert presenter, while
 * stored() reads a line straight from the database.
 */
#pragma once

#include "order/ChooseFeesSource.h"
#include "order/ChooseFeesView.h"
#include "order/ExpandedBillRowCell.h"
#include "platform/Animator.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/TableView.h"
#include "store/BaseHelper.h"
#include "store/BillRows.h"
#include "store/DBServingMode.h"
#include "store/DBType.h"
#include "support/InputDriver.h"
#include "support/TestWait.h"

#include <memory>

// Stands in for the owner of the bill screen: a request is noted under a short name and goes no
// further. Names pile up until a test clears them.
class RecordingChooseFeesSource : public ChooseFeesSource {
public:
    void closeChooseFees() override { calls << "close"; }
    // The arguments are dropped; a test can see that sending was asked for, but not with what.
    void sendChooseFeesWithDeskCode(const QString&, const QString&, const QString&, const QString&,
                                    const QString&, const QString&, const QString&) override {
        calls << "send";
    }
    void clickfeesAddOrAlertFromChooseFees() override { calls << "alter"; }
    void loginFromChooseFees() override { calls << "login"; }
    void newTempFeesWithName(const QString&, const QString&, const QString&, const QString&) override {
        calls << "newTemp";
    }
    void refreshTempFeesList() override { calls << "tempList"; }
    void chooseFeesViewCallWaiterDelegate() override { calls << "call"; }
    QStringList calls;
};

// The bill screen over bills made line by line, with two categories and
// three serving modes, and the way to its rows and dialogs.
class BillScreenTest : public BillTest {
protected:
    // The base class prepares the store, so it has to run before anything is inserted.
    void SetUp() override {
        BillTest::SetUp();
        env.setSettingsApp("showmode", "NO");
        DBType::insert({"T1", "热菜", "Hot", "1"});
        DBType::insert({"T2", "凉菜", "Cold", "2"});
        DBServingMode::insert({"S1", "叫起", "1"});
        DBServingMode::insert({"S2", "即起", "2"});
        DBServingMode::insert({"S3", "打包", "3"});
        // The piece-count editor pops in; the tests see where it ends.
        platform::Animator::setInstant(true);
    }
    void TearDown() override {
        // The screen goes first, while the database is still there. The instant switch is shared
        // by all animations and is put back for the tests that follow.
        screen.reset();
        platform::Animator::setInstant(false);
        BillTest::TearDown();
    }
    static QString add(const QString& feesCode, const QString& amount = "1", const QString& price = "10",
                       const QString& bill = "临时账单", const QString& typeCode = "T1") {
        EChooseFees line = billLine(feesCode, bill, amount);
        line.typeCode = typeCode;
        line.price = price;
        // Two decimals, just as a starting value; a step of the portions writes the money anew
        // with three.
        line.money = BaseHelper::multiplyMoney(amount, price, 2);
        return insertLine(line);
    }
    // A set meal of the bill with `members` chosen members.
    static QString addSetMeal(const QString& feesCode, int members, const QString& amount = "1",
                              const QString& bill = "临时账单") {
        EChooseFees meal = setMealLine(feesCode, bill, amount);
        meal.feesName = "套餐" + feesCode;
        const QString code = insertLine(meal);
        // Members are numbered from 1 but named from 0, so three of them are M0, M1 and M2. They
        // are tied to the meal by its bill and the code it was given on insertion.
        for (int k = 0; k < members; ++k)
            DBPackageSelected::insert(
                selection(bill, code, feesCode, QString::number(k + 1), "1", "M" + QString::number(k), "1"));
        return code;
    }
    void open(int orientation = 3) {
        // Lets go of an earlier screen before building the next, so a test may call this for each
        // of its cases without two screens at once.
        screen.reset();
        const bool portrait = orientation == 1 || orientation == 2;
        screen =
            std::make_unique<ChooseFeesView>(portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748));
        screen->initalizeViewsWithInterfaceOrientation(orientation);
        screen->setChooseFeesSource(&source);
        // Needed for more than looks: visibility checks, badge() among them, are false on a screen
        // that is not shown.
        screen->show();
    }
    // The cell belongs to the table, so take it again after an action instead of keeping the
    // pointer.
    QWidget* row(int section, int r) const {
        return screen->chooseTableView()->cellForRowAtIndexPath({section, r});
    }
    // Taps the row and answers its expanded form.
    ExpandedBillRowCell* expand(int section, int r,
                                InputDriver::Pointer pointer = InputDriver::Pointer::Mouse) {
        // The row is looked up a second time because the expanded form is another cell. Null means
        // that the tap did not expand it, which callers assert on.
        InputDriver(screen.get(), pointer).tap(row(section, r));
        return qobject_cast<ExpandedBillRowCell*>(row(section, r));
    }
    // A hidden badge reads as empty, even if its label still holds an old number.
    QString badge() const {
        return screen->redCircleImageView()->isVisible() ? screen->redCircleLabel()->text() : QString();
    }
    static EChooseFees stored(const QString& code) {
        // A line that is gone comes back as a blank one, so deletion has to be checked with
        // findCode instead.
        return DBChooseFees::findCode(code).value_or(EChooseFees{});
    }

    platform::RecordingAlertPresenter alerts;
    RecordingChooseFeesSource source;
    // Declared last and so destroyed first, before the source and the presenter declared above it.
    std::unique_ptr<ChooseFeesView> screen;
};
