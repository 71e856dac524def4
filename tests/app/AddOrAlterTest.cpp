/*
 * Drives a RootViewController through its order, keypad, set-meal and customisation calls and
 * compares the outcome with the stored bill lines, the open screens and the log. The tests share
 * one pattern: put dishes and lines in the store, write the selection into the settings, make the
 * call, then read back what changed. The selection travels through DBSetting and not through
 * arguments, so it has to be written before the call. Which screens were refreshed, and in what
 * order, is read from the "terminal.app" log, so those checks depend on the logged method names.
 * Tables of cases run on one controller, so state left by one row can reach the next unless the
 * loop clears it.
 */
#include "AppFixture.h"
#include "app/RootViewController.h"
#include "order/DigitalKeyboardPOPOController.h"
#include "order/PackageMainView.h"
#include "platform/Button.h"
#include "platform/Popover.h"
#include "platform/TextField.h"
#include "store/BillRows.h"
#include "store/DBFees.h"
#include "store/DBPage.h"
#include "store/DBType.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"

#include <memory>

// The add-or-alter decision: what a tap on a dish's order button opens or adds.
class AddOrAlterTest : public AppTest {
protected:
    // The controller is built last, when the fixture, the mode and the data already exist, so
    // nothing it reads while being constructed can be missing.
    void SetUp() override {
        AppTest::SetUp();
        useNormalMode();
        createData();
        root = std::make_unique<RootViewController>();
    }
    // The reverse of SetUp: the controller and its child widgets go first, while what the base
    // fixture set up is still there.
    void TearDown() override {
        root.reset();
        AppTest::TearDown();
    }
    // By default a plain dish that is added at once: no set meal, plural flag "0". The page "P1"
    // and position "2" matter to the keypad anchor test, and the price keeps a trailing zero so
    // that its text can be told from the computed money, "28.5".
    static EFees dish(const QString& code, const QString& pluralFlag = "0", const QString& paketFlag = "0") {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.oName = "Dish " + code;
        fees.unit = "份";
        fees.price = "28.50";
        fees.typeCode = "T1";
        fees.change = "1";
        fees.pluralFlag = pluralFlag;
        fees.paketFlag = paketFlag;
        fees.pageCode = "P1";
        fees.sortno = "2";
        return fees;
    }
    // Writes the two settings a request starts from. A line code of "0" means that no bill line is
    // selected; a real code comes from insertLine, so the line must be inserted before this is
    // called.
    static void select(const QString& feesCode, const QString& lineCode = "0") {
        DBSetting::updateWithItem("当前选择菜品编号", feesCode);
        DBSetting::updateWithItem("当前选择已点菜品编号", lineCode);
    }
    static QString bill() { return DBSetting::find("已点菜品账单名称").value_or(QString()); }
    // Counts on the current bill alone: a line of the same dish stored under another bill name is
    // not in the result.
    static QList<EChooseFees> lines(const QString& feesCode) {
        return DBChooseFees::findWithFeesCode(feesCode, bill());
    }
    // What the tap opened: the keypad's popover or a screen.
    QString opened(const QStringList& /*log*/) const {
        // The checks run in a fixed order and the first match wins, so a screen left open by an
        // earlier step would hide what the latest tap did. Callers therefore close everything
        // between two requests.
        if (root->chooseFeesView())
            return "chooseFeesView";
        if (root->screens().isOpen(Screen::customFeesView))
            return "customFeesView";
        if (const auto* composer = root->screens().get<PackageMainView>(Screen::packageMainView)) {
            // A composer that is registered but hidden does not count as opened; the search then
            // goes on to the popover.
            if (!composer->isHidden())
                return QString("packageMainView with mode %1").arg(composer->addOrAlert());
        }
        // The popover's existence is not enough: one dismissed by an outside tap is kept until the
        // next request, so it has to be presented as well.
        if (root->popoverController() && root->popoverController()->isPresented())
            return "digitalKeyboard";
        return "nothing";
    }
    // The refreshes of open screens that the log shows, in order.
    static QStringList refreshes(const QStringList& log) {
        // Matches by substring and keeps repeats, so a screen refreshed twice gives two entries
        // and fails a comparison with a list that names it once. Renaming one of these methods in
        // the log output would make its refresh vanish from the result.
        QStringList steps;
        for (const QString& line : log) {
            for (const char* step : {"refreshlViewWithFlipperPage", "fullImageResetShowChooseFeesSumNumber",
                                     "floatingRefreshView", "chooseFeesRefreshlView"}) {
                if (line.contains(step))
                    steps << step;
            }
        }
        return steps;
    }
    DigitalKeyboardPOPOController* keypad() const {
        // Null both without a popover and when the popover holds some other content, so one null
        // check in a test covers the two.
        return root->popoverController()
                   ? qobject_cast<DigitalKeyboardPOPOController*>(root->popoverController()->content())
                   : nullptr;
    }

    std::unique_ptr<RootViewController> root;
};

// Each row rebuilds the dishes and the bill, taps once from the book page and checks four things:
// what opened, how many lines the dish gained, how many lines the whole store gained, and which
// line is selected afterwards.
TEST_F(AddOrAlterTest, TheDecisionOpensOrAddsByLockLineSetMealAmountAndPluralFlag) {
    // What the request starts from: the tapped dish, a bill line of another
    // dish, a line that does not exist, a dish that does not exist, or a line
    // whose dish has gone from the menu.
    enum class Line { none, ofOther, missing, noDish, ofGoneDish };
    struct Case {
        const char* name;
        bool locked;
        Line selected;
        QString paketFlag;
        QString amountHere;  // ordered amount of the tapped dish on the current bill
        QString amountSaved; // the same dish on a saved bill
        QString pluralFlag;
        QString opened;
        int added; // new lines of the tapped dish
    };
    // The rows also fix the precedence. A locked bill beats a set meal, since the locked set meal
    // opens the bill screen. A set meal beats an ordered amount, since 2 on the bill still opens
    // the composer. An amount on the current bill beats the plural flag, since a keypad dish with
    // 1 ordered opens customisation. The plural flag decides when none of these applies.
    const Case cases[] = {
        {"locked bill", true, Line::none, "0", "", "", "0", "chooseFeesView", 0},
        {"locked set meal", true, Line::none, "1", "", "", "2", "chooseFeesView", 0},
        {"set meal", false, Line::none, "1", "", "", "0", "packageMainView with mode 1", 0},
        {"set meal on the bill", false, Line::none, "1", "2", "", "0", "packageMainView with mode 1", 0},
        {"on the bill", false, Line::none, "0", "1.5", "", "0", "customFeesView", 0},
        {"on the bill, keypad dish", false, Line::none, "0", "1", "", "1", "customFeesView", 0},
        {"only on a saved bill", false, Line::none, "0", "", "3", "0", "nothing", 1},
        {"plural 0", false, Line::none, "0", "", "", "0", "nothing", 1},
        {"plural empty", false, Line::none, "0", "", "", "", "nothing", 1},
        {"plural 1", false, Line::none, "0", "", "", "1", "digitalKeyboard", 0},
        {"plural 2", false, Line::none, "0", "", "", "2", "customFeesView", 0},
        {"plural 3", false, Line::none, "0", "", "", "3", "nothing", 0},
        {"line of another dish decides", false, Line::ofOther, "0", "", "", "0", "customFeesView", 0},
        {"missing line", false, Line::missing, "0", "", "", "0", "nothing", 0},
        {"missing dish", false, Line::noDish, "0", "", "", "0", "nothing", 0},
        {"line of a dish gone", false, Line::ofGoneDish, "0", "", "", "0", "nothing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bill lines and dishes both go, because an amount or a lock left from the previous row
        // would change the decision in this one.
        DBChooseFees::clear();
        DBFees::clear();
        DBFees::insert(dish("A1", c.pluralFlag, c.paketFlag));
        // B2 carries plural flag "3", which by itself opens and adds nothing. When B2 is tapped
        // with a line of A1 selected, the customisation screen can therefore come only from that
        // line.
        DBFees::insert(dish("B2", "3"));
        if (!c.amountHere.isEmpty())
            insertLine(billLine("A1", bill(), c.amountHere));
        if (!c.amountSaved.isEmpty())
            insertLine(billLine("A1", "午餐", c.amountSaved));
        // A single line with operation flag "11111" locks the bill. It belongs to a third dish, so
        // the lock is not mistaken for an ordered amount of A1.
        if (c.locked) {
            EChooseFees sent = billLine("C3", bill());
            sent.operationFlag = "11111";
            insertLine(sent);
        }
        QString lineCode = "0";
        if (c.selected == Line::ofOther)
            lineCode = insertLine(billLine("A1", bill(), "1")); // B2 alone would do nothing
        else if (c.selected == Line::missing)
            lineCode = "9999";
        else if (c.selected == Line::ofGoneDish)
            lineCode = insertLine(billLine("G7", bill(), "1")); // A1 alone would be added
        // "Z9" is not inserted anywhere, which makes it the dish that does not exist. In the row
        // of the gone dish the tapped A1 is still on the menu, and the selected line of G7 is what
        // stops the add.
        select(c.selected == Line::ofOther ? "B2" : c.selected == Line::noDish ? "Z9" : "A1", lineCode);
        // Counted after the row's own lines are in, so the differences below show the tap alone.
        // The second count spans all bills: with 3 on a saved bill, A1 goes from 0 to 1 here and
        // the whole store from 1 to 2, and a line written to a wrong bill or dish would show.
        const int before = lines("A1").size();
        const qsizetype allBefore = DBChooseFees::findAll().size();

        LogCapture log("terminal.app");
        root->clickfeesAddOrAlertFromFlipperPage();
        log.stop();

        EXPECT_EQ(opened(log.lines()), c.opened) << log.lines().join('\n').toStdString();
        EXPECT_EQ(lines("A1").size() - before, c.added);
        EXPECT_EQ(DBChooseFees::findAll().size() - allBefore, c.added);
        // Opening the bill screen resets the selected line to "0". In the other rows the setting
        // stays as it was, even the code "9999" that matches no line.
        EXPECT_EQ(DBSetting::find("当前选择已点菜品编号"), c.opened == "chooseFeesView" ? "0" : lineCode);
        if (c.opened == "digitalKeyboard") {
            EXPECT_EQ(root->popoverController()->title(), "菜A1");
        }
        // Close whatever the row opened. The empty answer ends a keypad without adding a dish; the
        // other calls take the screens off, so that opened() cannot report them for the next row.
        root->returnDigitalKeyboardPOPO("");
        root->screens().remove(Screen::chooseFeesView);
        root->screens().remove(Screen::customFeesView);
        root->closePaketSelected();
    }
}

// Compares a freshly added line field by field with the fixture's standard line, changed only
// where the price, the language or the dish makes a difference.
TEST_F(AddOrAlterTest, AnImmediateAddStoresTheWholeNewLine) {
    struct Case {
        const char* name;
        QString price;
        QString languageMode;
        QString feesName;
        QString money;
    };
    // The price is stored as the dish has it while the money is computed: "28.50" stays "28.50"
    // and gives "28.5". An empty price stays empty and gives "0". In language mode "2" the line
    // takes the dish's second name.
    const Case cases[] = {
        {"price with a trailing zero", "28.50", "1", "菜A1", "28.5"},
        {"market price", "0", "1", "菜A1", "0"},
        {"no price", "", "1", "菜A1", "0"},
        {"large price", "9999.99", "1", "菜A1", "9999.99"},
        {"second language", "12", "2", "Dish A1", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBChooseFees::clear();
        DBFees::clear();
        EFees fees = dish("A1");
        fees.price = c.price;
        DBFees::insert(fees);
        DBSetting::updateWithItem("语言模式", c.languageMode);
        select("A1");

        root->clickfeesAddOrAlertFromFlipperPage();

        const QList<EChooseFees> added = lines("A1");
        // Stops the test here on a wrong count, because added[0] is read next.
        ASSERT_EQ(added.size(), 1);
        EChooseFees expected = billLine("A1", bill());
        // The line's own code is taken over from the stored line and is not among the fields
        // compared below, so it cannot cause a difference.
        expected.code = added[0].code;
        expected.feesName = c.feesName;
        expected.price = c.price;
        expected.money = c.money;
        expected.changeFlag = "1";
        // Pointers to members let one loop compare all the listed fields and report the failing
        // one by its position from zero: "field 5" is the money. A field that is not in this list
        // goes unchecked, so a new one has to be added here.
        const QList<QString EChooseFees::*> fields = {
            &EChooseFees::feesCode,   &EChooseFees::feesName,       &EChooseFees::unit,
            &EChooseFees::price,      &EChooseFees::amount,         &EChooseFees::money,
            &EChooseFees::quantity,   &EChooseFees::correspondCode, &EChooseFees::servingMode,
            &EChooseFees::remark,     &EChooseFees::manufacture,    &EChooseFees::addMakeFee,
            &EChooseFees::tempMake,   &EChooseFees::taste,          &EChooseFees::tempTaste,
            &EChooseFees::request,    &EChooseFees::tempRequest,    &EChooseFees::discount,
            &EChooseFees::typeCode,   &EChooseFees::tempFeesFlag,   &EChooseFees::tempFeesCode,
            &EChooseFees::changeFlag, &EChooseFees::handselFlag,    &EChooseFees::paketFlag,
            &EChooseFees::paketCode,  &EChooseFees::linkPaketCode,  &EChooseFees::billName,
            &EChooseFees::timeSpot,   &EChooseFees::operationFlag,
        };
        for (qsizetype i = 0; i < fields.size(); ++i)
            EXPECT_EQ(added[0].*fields[i], expected.*fields[i]) << "field " << i;
    }
}

// The dish and the selected line stay the same for the four calls, so the difference in mode can
// come only from the entry point. The first three give mode 1 although a bill line is selected.
TEST_F(AddOrAlterTest, TheComposerGetsModeOneFromBookFinderAndViewerAndTwoFromTheBillScreen) {
    DBFees::insert(dish("S1", "0", "1"));
    // The bill screen alters its selected set-meal line.
    EChooseFees line = billLine("S1", bill());
    line.paketFlag = "1";
    select("S1", insertLine(line));
    const std::pair<std::function<void()>, QString> entries[] = {
        {[&] { root->clickfeesAddOrAlertFromFlipperPage(); }, "packageMainView with mode 1"},
        {[&] { root->clickfeesAddOrAlertFromFloating(); }, "packageMainView with mode 1"},
        {[&] { root->clickfeesAddOrAlertFromFullImage(); }, "packageMainView with mode 1"},
        {[&] { root->clickfeesAddOrAlertFromChooseFees(); }, "packageMainView with mode 2"},
    };
    for (const auto& [entry, screen] : entries) {
        LogCapture log("terminal.app");
        entry();
        log.stop();
        EXPECT_EQ(opened(log.lines()), screen) << log.lines().join('\n').toStdString();
        // The composer is closed before the next entry point is tried, otherwise its mode could be
        // read from the one still open.
        root->closePaketSelected();
    }
}

// This goes to the composer directly, with no dish selected, so the lock has to be caught there
// and not by the decision on a tapped dish. Here the answer is an alert, where a tapped dish would
// open the bill screen.
TEST_F(AddOrAlterTest, TheComposerRefusesALockedBill) {
    EChooseFees sent = billLine("C3", bill());
    sent.operationFlag = "11111";
    insertLine(sent);
    LogCapture log("terminal.app");
    root->clickPaketFees();
    log.stop();
    EXPECT_EQ(opened(log.lines()), "nothing");
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].title, "提示");
    EXPECT_EQ(alerts.shown()[0].message, "发送数据已锁定! 只能做以下操作:\n发送或者保存或者清空数据.");
}

TEST_F(AddOrAlterTest, TheKeypadAnswerAddsTheDishItWasOpenedFor) {
    // A price of 12 makes the money easy to follow: 2.5 gives 30, 12 gives 144 and 2 gives 24.
    EFees twelve = dish("K1", "1");
    twelve.price = "12";
    DBFees::insert(twelve);
    // K2 is a keypad dish on the menu too, so an answer that wrongly followed the current
    // selection could be stored and would show up in lines("K2").
    DBFees::insert(dish("K2", "1"));
    root->show();

    struct Case {
        const char* name;
        QString keys; // "<" back, "x" close, "o" OK
        bool selectionMoves;
        QString amount; // empty: nothing added
        QString money;
    };
    const Case cases[] = {
        {"amount with a trailing zero", "2.50o", false, "2.5", "30"},
        {"amount with a trailing point", "12.o", false, "12", "144"},
        {"closed without a value", "3x", false, "", ""},
        {"the selection moved meanwhile", "2o", true, "2", "24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the amount of the previous row would still be on the bill, and the tap
        // would open customisation in place of the keypad.
        DBChooseFees::clear();
        select("K1");
        root->clickfeesAddOrAlertFromFlipperPage();
        DigitalKeyboardPOPOController* keys = keypad();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(root->popoverController()->title(), "菜K1");
        // Changes the settings while the keypad is open. The answer must still go to K1, the dish
        // the keypad was opened for, and not to what is selected when OK is tapped.
        if (c.selectionMoves)
            select("K2");

        InputDriver input(root.get(), InputDriver::Pointer::Touch);
        // Taps the keys one at a time: "2.50o" is 2, the point, 5, 0 and OK, and the stored amount
        // drops the trailing zero.
        for (QChar k : c.keys) {
            input.tap(k == '.'   ? keys->digitald()
                      : k == 'x' ? keys->returnDigital()
                      : k == 'o' ? keys->okDigital()
                                 : keys->digital(k.digitValue()));
        }

        EXPECT_EQ(root->popoverController(), nullptr); // answered: dismissed and dropped
        EXPECT_TRUE(lines("K2").isEmpty());
        const QList<EChooseFees> added = lines("K1");
        if (c.amount.isEmpty()) {
            EXPECT_TRUE(added.isEmpty());
            continue;
        }
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0].amount, c.amount);
        EXPECT_EQ(added[0].money, c.money);
        EXPECT_EQ(added[0].price, "12");
    }
    // The answered keypads are deleted later, not on the spot, so the deletes are run here before
    // the fixture is taken down.
    flushDeletes();
}

TEST_F(AddOrAlterTest, ASecondRequestReplacesTheKeypadAndAnOutsideTapAddsNothing) {
    DBFees::insert(dish("K1", "1"));
    DBFees::insert(dish("K2", "1"));
    root->show();
    select("K1");
    root->clickfeesAddOrAlertFromFlipperPage();
    // A QPointer turns null when its object is destroyed, which is how the test sees that the
    // second request got rid of the first popover. The pending deletes have to run before that
    // check.
    const QPointer<platform::Popover> first = root->popoverController();
    select("K2");
    root->clickfeesAddOrAlertFromFlipperPage();
    flushDeletes();
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(root->popoverController(), nullptr);
    EXPECT_EQ(root->popoverController()->title(), "菜K2");

    InputDriver input(root.get());
    // A tap near the left edge, low on the screen and outside the keypad. It dismisses the popover
    // without an answer, so the controller keeps the object, whereas a tap on OK or close drops
    // it.
    input.tap(root.get(), QPointF(5, 990));
    EXPECT_FALSE(root->popoverController()->isPresented());
    EXPECT_NE(root->popoverController(), nullptr); // kept until the next request
    EXPECT_TRUE(DBChooseFees::findAll().isEmpty());
}

// Builds a page with four dishes, opens it, and types on the keypad upright and turned, saving a
// picture of each.
TEST_F(AddOrAlterTest, RendersTheKeypadOverABookPageInBothOrientations) {
    DBType::insert({"T1", "热菜", "", "1"});
    insertPage("P1", "1", "4", "T1");
    // Positions 1 to 4 fill the four slots of the page. dish() already puts them on "P1", and
    // plural flag "1" makes them keypad dishes.
    for (int slot = 1; slot <= 4; ++slot) {
        EFees fees = dish(QString("D%1").arg(slot), "1");
        fees.name = QString("香煎银鳕鱼配时蔬%1").arg(slot);
        fees.sortno = QString::number(slot);
        DBFees::insert(fees);
    }
    platform::Device::instance().setWindow(root.get());
    root->show();
    root->nextPageFromFlipperSlide();
    // The book page must be open, or the pictures would show the keypad over something else.
    ASSERT_NE(root->flipperPage(), nullptr);

    const std::pair<int, QString> sides[] = {{1, renderDir() + "/terminal-keypad-portrait.png"},
                                             {3, renderDir() + "/terminal-keypad-landscape.png"}};
    for (const auto& [orientation, file] : sides) {
        ASSERT_TRUE(platform::Device::instance().requestOrientation(orientation));
        select("D2");
        // On the second pass this replaces the keypad of the first, so the text starts empty again
        // and the same three taps must give "1.5" once more.
        root->clickfeesAddOrAlertFromFlipperPage();
        ASSERT_NE(keypad(), nullptr);
        InputDriver input(root.get());
        input.tap(keypad()->digital(1));
        input.tap(keypad()->digitald());
        input.tap(keypad()->digital(5));
        EXPECT_EQ(keypad()->inputDigital()->text(), "1.5");
        // Taken from the whole window and not from the page, so that the popover is in it. The
        // size check also shows that the turn reached the window.
        const QImage shot = ImageHelper::imageFromView(root->window());
        EXPECT_EQ(shot.size(), platform::Device::screenSize(orientation).toSize());
        shot.save(file);
    }
}

TEST_F(AddOrAlterTest, OnlyOpenScreensRefreshInTheirOrder) {
    DBFees::insert(dish("A1", "0"));
    DBFees::insert(dish("K1", "1"));
    const QString book = "refreshlViewWithFlipperPage";
    const QString viewer = "fullImageResetShowChooseFeesSumNumber";
    const QString billScreen = "chooseFeesRefreshlView";
    const QString finder = "floatingRefreshView";
    const std::pair<Screen, QString> refreshOf[] = {{Screen::flipperPage, book},
                                                    {Screen::fullImageView, viewer},
                                                    {Screen::chooseFeesView, billScreen},
                                                    {Screen::floatingView, finder}};
    // Plain widgets take the place of the screens. Being registered is what counts as open, and
    // the refresh is seen in the log, not in the widget.
    const auto openStandIn = [&](Screen screen) {
        root->screens().set(screen, new QWidget(root.get()), {});
    };

    struct Case {
        const char* name;
        std::function<void()> before; // not logged
        std::function<void()> act;
        QStringList allOpen; // the refreshes with all four screens open, in order
    };
    // The rows depend on their order. The first adds the one line of A1 that is counted at the
    // end, and "customisation closed again" needs the row before it to have removed that screen:
    // with nothing left to close, no refresh follows.
    const Case cases[] = {
        {"added at once",
         [] { select("A1"); },
         [&] { root->clickfeesAddOrAlertFromFullImage(); },
         {book, viewer, finder}},
        {"keypad closed by an outside tap",
         [&] {
             select("K1");
             root->clickfeesAddOrAlertFromFullImage();
         },
         [&] { root->popoverControllerDidDismissPopover(); },
         {book, viewer, billScreen, finder}},
        {"customisation closed",
         [&] { openStandIn(Screen::customFeesView); },
         [&] { root->closeWithCustomFees(); },
         {viewer, billScreen, finder, book}},
        {"customisation closed again", [] {}, [&] { root->closeWithCustomFees(); }, {}},
        {"set meal deleted",
         [&] { openStandIn(Screen::packageMainView); },
         [&] { root->deletePaketSelected(); },
         {viewer, billScreen, book, finder}},
        {"set meal stored",
         [&] { openStandIn(Screen::packageMainView); },
         [&] { root->okPaketSelected(); },
         {viewer, billScreen, book, finder}},
    };
    // Every screen open, then only the bill screen and the finder.
    const QList<Screen> openings[] = {
        {Screen::flipperPage, Screen::fullImageView, Screen::chooseFeesView, Screen::floatingView},
        {Screen::chooseFeesView, Screen::floatingView},
    };
    // A null widget marks a screen as closed, so the second round also takes away the book and the
    // viewer left from the first.
    for (const QList<Screen>& open : openings) {
        for (const auto& [screen, refresh] : refreshOf)
            root->screens().set(screen, open.contains(screen) ? new QWidget(root.get()) : nullptr, {});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (open.size() == 4 ? ", all open" : ", some open"));
            // The closed screens are struck from the full list and the order of the rest is kept.
            // With the bill screen and the finder open, "customisation closed" shrinks from
            // viewer, bill, finder, book to bill, finder.
            QStringList expected = c.allOpen;
            for (const auto& [screen, refresh] : refreshOf) {
                if (!open.contains(screen))
                    expected.removeAll(refresh);
            }
            c.before();
            // The capture starts after before(), so refreshes caused by the preparation are not
            // counted.
            LogCapture log("terminal.app");
            c.act();
            log.stop();
            EXPECT_EQ(refreshes(log.lines()), expected);
        }
        EXPECT_TRUE(lines("K1").isEmpty());
        EXPECT_EQ(lines("A1").size(), 1);
        // The second round needs an empty bill: with A1 still on it, the first row would open
        // customisation and not add at once.
        DBChooseFees::clear();
    }
}

TEST_F(AddOrAlterTest, TheKeypadPointsAtTheViewerTheFinderOrTheDishsSlot) {
    insertPage("P1", "", "4", "");
    insertPage("P6", "", "6", "");
    EFees onSlots = dish("A1");
    EFees onList = dish("L1");
    onList.pageCode = "P6";
    onList.sortno = "3";
    // Fixed so that the expected points do not depend on what the settings held before.
    DBSetting::updateWithItem("目录元素偏移量", "12.5");
    // These two live on the stack and die before the controller, which is destroyed in TearDown.
    // They are therefore taken off with forget() after use and not with remove(), so that the
    // controller neither deletes them nor keeps a dangling pointer.
    QWidget viewer;
    QWidget finder;

    struct Case {
        const char* name;
        int orientation;
        QWidget* open;
        Screen screen;
        const EFees* fees;
        QPointF anchor;
    };
    const double row = 901.12 / 9; // a list row of the portrait book
    // In both orientations the slot's point lies 23 left of its right edge and 99 below its top:
    // 357 + 345 - 23 = 679 and 6 + 99 = 105 upright, 484 + 472 - 23 = 933 and 4 + 99 = 103 turned.
    // The list dish has position 3, so its point is at the middle of the third row, 2.5 rows down,
    // plus 60.
    const Case cases[] = {
        {"viewer, portrait", 1, &viewer, Screen::fullImageView, &onSlots, {727, 93}},
        {"viewer, landscape", 3, &viewer, Screen::fullImageView, &onSlots, {983, 93}},
        {"finder, portrait", 1, &finder, Screen::floatingView, &onSlots, {380.5, 107}},
        {"finder, landscape", 4, &finder, Screen::floatingView, &onSlots, {566.5, 107}},
        // Slot 2 of style 4: 357, 6, 345 x 446 upright; 484, 4, 472 x 320 turned.
        {"slot, portrait", 1, nullptr, Screen::flipperPage, &onSlots, {679, 105}},
        {"slot, landscape", 3, nullptr, Screen::flipperPage, &onSlots, {933, 103}},
        {"list row, portrait", 1, nullptr, Screen::flipperPage, &onList, {250, 2.5 * row + 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::Device::instance().requestOrientation(c.orientation));
        if (c.open)
            root->screens().set(c.screen, c.open, {});
        const QPointF at = root->digitalKeyboardAnchor(*c.fees);
        // Compared with a tolerance because the list row, 901.12 / 9, has no exact value in
        // floating point.
        EXPECT_NEAR(at.x(), c.anchor.x(), 0.01);
        EXPECT_NEAR(at.y(), c.anchor.y(), 0.01);
        if (c.open)
            root->screens().forget(c.screen);
    }
}

// Runs an outcome twice on the same controller: first with a composer to remove, then with none,
// when it must do nothing.
TEST_F(AddOrAlterTest, TheComposersOutcomesRemoveItAndRefreshOnlyTheOpenScreens) {
    using Outcome = void (RootViewController::*)();
    root->show(); // a fade shows only on a visible screen
    const QStringList none;
    const QStringList allButFinder{"fullImageResetShowChooseFeesSumNumber", "chooseFeesRefreshlView",
                                   "refreshlViewWithFlipperPage"};
    struct Case {
        const char* name;
        Outcome outcome;
        bool othersOpen; // viewer, bill screen and book (never the finder)
        QStringList refreshed;
    };
    // "back" refreshes nothing, since it leaves the bill as it was. The other outcomes refresh the
    // viewer, the bill screen and the book in that order, leaving out those that are closed.
    const Case cases[] = {
        {"back", &RootViewController::closePaketSelected, true, none},
        {"deleted", &RootViewController::deletePaketSelected, true, allButFinder},
        {"stored", &RootViewController::okPaketSelected, true, allButFinder},
        {"stored, nothing else open", &RootViewController::okPaketSelected, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<QWidget> composer = new QWidget(root.get());
        // A new widget counts as hidden until it is shown, so without this the check for
        // isHidden() below would pass even if the outcome left the composer alone.
        composer->show();
        root->screens().set(Screen::packageMainView, composer, {});
        for (Screen screen : {Screen::fullImageView, Screen::chooseFeesView, Screen::flipperPage})
            root->screens().set(screen, c.othersOpen ? new QWidget(root.get()) : nullptr, {});

        LogCapture log("terminal.app");
        (root.get()->*c.outcome)();
        log.stop();

        EXPECT_EQ(refreshes(log.lines()), c.refreshed);
        // Removal goes in stages: the composer leaves the register and is hidden at once, but the
        // object lives on until the pending deletes run. Code still running inside the composer
        // can thus finish.
        EXPECT_FALSE(root->screens().isOpen(Screen::packageMainView));
        EXPECT_TRUE(composer && composer->isHidden());
        flushDeletes();
        EXPECT_TRUE(composer.isNull());
        // A second outcome finds the composer gone: no fade, no refreshes,
        // nothing else removed.
        platform::Animator::setInstant(false);
        // Animations are switched on for the second call, so that a fade, if one started, would
        // leave its snapshot widget to be found. They are made instant again right after, before
        // the checks and the next row.
        LogCapture again("terminal.app");
        (root.get()->*c.outcome)();
        again.stop();
        platform::Animator::setInstant(true);
        EXPECT_FALSE(root->findChild<QWidget*>("platformSnapshot"));
        EXPECT_EQ(refreshes(again.lines()), none);
        // The book must be as open as it was before: a second outcome may not take another screen
        // in the composer's place.
        EXPECT_EQ(root->screens().isOpen(Screen::flipperPage), c.othersOpen);
    }
}
