/*
 * Acts on the customisation screen and checks both what it shows and what it has written to the
 * bill. The usual pattern is to put lines on the bill, open the screen, act, and read the bill
 * again. A recurring rule is that a save rewrites the dish's lines together, so their codes can
 * change and both the selection and the screen's own list have to follow. The parameterised tests
 * repeat pointer input with mouse and touch, and the last test leaves pictures to look at.
 */
#include "CustomFeesFixture.h"
#include "support/RenderPath.h"

class CustomFeesInputTest : public CustomFeesTest, public ::testing::WithParamInterface<Pointer> {};

TEST_F(CustomFeesTest, ADishNotOnTheBillOpensOneUnfinishedLine) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "保存" : "删除");
        DBChooseFees::clear();
        add("1", "份", "", "0", "X9"); // another dish stays as it is
        closes = 0;
        open();
        EXPECT_TRUE(screen->isNewIndex());
        EXPECT_EQ(tabTexts(), QStringList{"未完成"});
        EXPECT_EQ(labels(), QStringList({"12.8/份", "x1", "", "¥12.8", "1", "0"}));
        EXPECT_EQ(screen->feesNameLabel()->text(), "菜D1");
        tap(save ? screen->closeButton() : screen->deleteAllButton());
        EXPECT_EQ(closes, 1);
        const QList<EChooseFees> stored = lines();
        // 保存 turns the unfinished line into one stored line, 删除 leaves none of D1. Neither touches
        // the line of X9, and neither selects a line, so the setting stays at "0".
        ASSERT_EQ(stored.size(), save ? 1 : 0);
        EXPECT_EQ(lines("X9").size(), 1);
        EXPECT_EQ(selectedLine(), "0");
        if (save) {
            // The expected line is built directly, for one portion at 12.8. Only the fields listed
            // below are compared; the line's code, which the store gives out, is not among them.
            const EChooseFees expected = DBChooseFees::newLineWithFees(dish("D1"), "12.8", "1", "12.8");
            for (auto field : {&EChooseFees::feesCode, &EChooseFees::feesName, &EChooseFees::unit,
                               &EChooseFees::price, &EChooseFees::amount, &EChooseFees::money,
                               &EChooseFees::quantity, &EChooseFees::correspondCode, &EChooseFees::discount,
                               &EChooseFees::typeCode, &EChooseFees::changeFlag, &EChooseFees::billName,
                               &EChooseFees::remark, &EChooseFees::tempTaste})
                EXPECT_EQ(stored[0].*field, expected.*field);
            EXPECT_EQ(stored[0].addMakeFee, "0");
        }
    }
}

TEST_F(CustomFeesTest, OpeningSelectsTheSelectedLinesTab) {
    const QString a = add("1"), b = add("2", "盘", "C2"), c = add("3");
    // Once deleted, its code names no stored line any more. Being of dish X9, it would also show
    // up if the screen took the dish from it.
    const QString gone = add("1", "份", "", "0", "X9");
    DBChooseFees::deleteCode(gone);
    struct Case {
        QString feesCode, lineCode;
        int topIndex;
    };
    const Case cases[] = {
        {"D1", "0", 0},
        {"D1", b, 1},
        {"X9", c, 2},    // the line decides the dish
        {"D1", gone, 0}, // a line that has gone: the selected dish, first tab
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lineCode.toStdString());
        select(k.feesCode, k.lineCode);
        open();
        EXPECT_EQ(screen->efees().code, "D1");
        EXPECT_EQ(screen->topIndex(), k.topIndex);
        EXPECT_FALSE(screen->isNewIndex());
        EXPECT_EQ(tabTexts(), QStringList({"份×1", "盘×2", "份×3"}));
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(screen->tabLabel(t)->textColor(),
                      t == k.topIndex ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(screen->topImageView()->image().toImage(),
                  picture(QString("top3%1.png").arg(k.topIndex + 1)));
    }
    EXPECT_EQ(valuesOf(lines(), &EChooseFees::code), QStringList({a, b, c}));
}

TEST_F(CustomFeesTest, TheAddButtonSavesAndAddsUpToThreeLines) {
    add("2");
    open();
    // The click saves the shown line and puts up an unfinished one with the dish's defaults, which
    // the labels show: one portion of the first unit at 12.8.
    screen->addFeesButtonClick();
    EXPECT_EQ(tabTexts(), QStringList({"份×2", "未完成"}));
    EXPECT_EQ(screen->topIndex(), 1);
    EXPECT_EQ(labels(), QStringList({"12.8/份", "x1", "", "¥12.8", "1", "0"}));
    EXPECT_EQ(lines().size(), 1); // the new line waits for the next save
    screen->addFeesButtonClick();
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(tabTexts(), QStringList({"份×2", "份×1", "未完成"}));
    const QList<EChooseFees> before = lines();
    // The refusal also leaves the unfinished third line unstored: the bill still has the two lines
    // from before, under the same codes.
    screen->addFeesButtonClick(); // a fourth line is refused
    EXPECT_EQ(tabTexts(), QStringList({"份×2", "份×1", "未完成"}));
    EXPECT_EQ(valuesOf(lines(), &EChooseFees::code), valuesOf(before, &EChooseFees::code));
    EXPECT_EQ(View::frame(screen->topView()), QRectF(0, 0, 345, 50));
    EXPECT_EQ(View::frame(screen->addFeesButton()), QRectF(362, 10, 40, 40));
}

TEST_F(CustomFeesTest, MoreThanThreeStoredLinesAllGetTabs) {
    for (const char* amount : {"1", "2", "3", "4"})
        add(amount);
    open();
    EXPECT_EQ(tabTexts(), QStringList({"份×1", "份×2", "份×3", "份×4"}));
    // Tabs are 115 wide, so the fourth starts at 3 x 115 = 345, where the strip ends. The limit of
    // three holds for adding, not for showing what a bill already has.
    EXPECT_EQ(View::frame(screen->tabButton(3)), QRectF(345, 0, 115, 50)); // outside the strip
    EXPECT_EQ(View::frame(screen->topView()), QRectF(0, 0, 345, 50));
    EXPECT_TRUE(screen->topImageView()->image().isNull()); // no strip picture for four
    screen->addFeesButtonClick();
    EXPECT_EQ(tabTexts().size(), 4);
    EXPECT_EQ(lines().size(), 4);
}

TEST_F(CustomFeesTest, RemovingLines) {
    // The only line: the screen closes and no bill line stays selected.
    const QString only = add("2");
    select("D1", only);
    open();
    screen->delclickfees1(screen->tabDeleteSpot(0));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(selectedLine(), "0");

    // A middle line with a new line present: the rest is written as it
    // stands, the new line with it, and the last line is selected.
    closes = 0;
    add("1");
    const QString b = add("2", "盘", "C2");
    select("D1", b);
    open();
    screen->addFeesButtonClick();
    ASSERT_EQ(tabTexts(), QStringList({"份×1", "盘×2", "未完成"}));
    // What remains is the stored portion and the new line, which is written in the same step. That
    // gives two lines of one portion each, both in 份, and the new line's tab changes from 未完成 to
    // 份×1.
    screen->delclickfees1(screen->tabDeleteSpot(1));
    EXPECT_EQ(closes, 0);
    const QList<EChooseFees> stored = lines();
    EXPECT_EQ(valuesOf(stored, &EChooseFees::amount), QStringList({"1", "1"}));
    EXPECT_EQ(valuesOf(stored, &EChooseFees::unit), QStringList({"份", "份"}));
    EXPECT_EQ(tabTexts(), QStringList({"份×1", "份×1"}));
    EXPECT_EQ(screen->topIndex(), 1);
    EXPECT_FALSE(screen->isNewIndex());
    EXPECT_EQ(selectedLine(), stored[1].code);
    // The screen's list has to carry the codes of the rewritten lines, or it and the bill would no
    // longer name the same lines.
    EXPECT_EQ(valuesOf(screen->topArray(), &EChooseFees::code), valuesOf(stored, &EChooseFees::code));
}

TEST_F(CustomFeesTest, SavingRewritesTheLinesInOrderAndTheSelectionFollows) {
    add("1");
    add("2", "盘", "C2");
    add("3");
    // No bill line selected (the first tab shows), then the second line.
    for (const int selected : {-1, 1}) {
        SCOPED_TRACE(selected);
        add("1", "份", "", "0", "X9"); // so that the store cannot hand the same Codes out again
        const QStringList before = valuesOf(lines(), &EChooseFees::code);
        select("D1", selected < 0 ? "0" : before[selected]);
        open();
        ASSERT_TRUE(screen->saveNowFees());
        const QList<EChooseFees> after = lines();
        EXPECT_EQ(valuesOf(after, &EChooseFees::amount), QStringList({"1", "2", "3"}));
        EXPECT_EQ(valuesOf(after, &EChooseFees::unit), QStringList({"份", "盘", "份"}));
        // A save puts the lines in as new rows, so each one comes back under a new code while the
        // order stays.
        for (const EChooseFees& line : after)
            EXPECT_FALSE(before.contains(line.code));
        EXPECT_EQ(valuesOf(screen->topArray(), &EChooseFees::code), valuesOf(after, &EChooseFees::code));
        // The old code would point to a line that is gone, so the selection moves to the line at
        // the same place. Where nothing was selected, "0" stays, although the first tab was shown.
        EXPECT_EQ(selectedLine(), selected < 0 ? "0" : after[selected].code);
        // The shown line takes its option's price; the others stay as stored.
        const EChooseFees& shown = after[qMax(selected, 0)];
        // With nothing selected the first line is shown: 12.8 x 1 = 12.8. With the second
        // selected, it takes the plate's price: 20 x 2 = 40. The third was stored at 10 and is
        // shown in neither round, so its 10 remains.
        EXPECT_EQ(shown.price, selected < 0 ? "12.8" : "20");
        EXPECT_EQ(shown.money, selected < 0 ? "12.8" : "40");
        EXPECT_EQ(after[2].price, "10");
    }
}

TEST_F(CustomFeesTest, SavingKeepsTheChoicesAndTheLinesOwnFields) {
    insertOptions();
    EChooseFees line = billLine("D1", currentBill(), "2");
    line.servingMode = "S1";
    line.manufacture = "M1,M2";
    line.addMakeFee = "8";
    line.tempMake = "少盐";
    line.taste = "K1";
    line.tempTaste = "微辣";
    line.request = "R1";
    line.tempRequest = "快";
    // Holds the names of the methods, the taste and the request and the free text, but not the
    // serving mode; the text on the screen has that in front.
    line.remark = "爆炒,清炒,微辣,快,少盐";
    line.handselFlag = "1";
    line.timeSpot = "12:00";
    insertLine(line);
    open();
    EXPECT_EQ(screen->feesAddPriceLabel()->text(), "+¥8"); // 3 x 2 portions + 2 once
    EXPECT_EQ(screen->feesJineLabel()->text(), "¥33.6");   // 8 + 12.8 x 2
    EXPECT_EQ(screen->feesSynopsisTextView()->text(), "先上,爆炒,清炒,微辣,快,少盐");
    ASSERT_TRUE(screen->saveNowFees());
    const EChooseFees saved = lines().value(0);
    for (auto field :
         {&EChooseFees::servingMode, &EChooseFees::manufacture, &EChooseFees::addMakeFee,
          &EChooseFees::tempMake, &EChooseFees::taste, &EChooseFees::tempTaste, &EChooseFees::request,
          &EChooseFees::tempRequest, &EChooseFees::remark, &EChooseFees::handselFlag, &EChooseFees::timeSpot})
        EXPECT_EQ(saved.*field, line.*field);
    EXPECT_EQ(saved.price, "12.8"); // the option's price replaces the stored one
    // The line's money covers the dish alone, 12.8 x 2 = 25.6. The 8 for the methods stays in
    // addMakeFee, so the 33.6 on the screen is not stored as one figure.
    EXPECT_EQ(saved.money, "25.6");
}

TEST_F(CustomFeesTest, PortionsAndPiecesFromTheKeypad) {
    struct Case {
        QString portions, pieces; // keys, then "ok" or "close"
        QString amount, money, quantity;
        QStringList labels;
    };
    // The line starts with one portion and two pieces. 2.5 portions cost 12.8 x 2.5 = 32. A
    // trailing point stays in the labels but is stored as "2", giving 25.6. Closing the keypad
    // drops what was typed, zero pieces are accepted and clear the piece label, and ok without a
    // digit keeps the old number.
    const Case cases[] = {
        {"2.5 ok", "3 ok", "2.5", "32", "3", {"12.8/份", "x2.5", "[3只]", "¥32", "2.5", "3"}},
        {"2. ok", "0 ok", "2", "25.6", "0", {"12.8/份", "x2.", "", "¥25.6", "2.", "0"}},
        {"7 close", "4 close", "1", "12.8", "2", {"12.8/份", "x1", "[2只]", "¥12.8", "1", "2"}},
        {"0 ok", " ok", "1", "12.8", "2", {"12.8/份", "x1", "[2只]", "¥12.8", "1", "2"}}, // zero portions
                                                                                          // refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portions.toStdString());
        DBChooseFees::clear();
        add("1", "份", "", "2");
        open();
        const QStringList portions = c.portions.split(' '), pieces = c.pieces.split(' ');
        // typeOnKeypad expects the keypad to be gone after ok, so the refused zero is typed step
        // by step here.
        if (portions[1] == "ok" && portions[0] == "0") {
            // The keypad keeps a zero it refuses; the owner closes it.
            tap(screen->changeFeesButton());
            tap(screen->digitalKeyboard()->digital(0));
            tap(screen->digitalKeyboard()->okDigital());
            ASSERT_TRUE(screen->digitalKeyboard());
            tap(screen->digitalKeyboard()->returnDigital());
        } else {
            typeOnKeypad(screen->yidianfenshushuziLabel(), portions[0], portions[1]);
        }
        typeOnKeypad(screen->yidianzhishuLabel(), pieces[0], pieces[1]);
        EXPECT_EQ(labels(), c.labels);
        tap(screen->closeButton());
        const EChooseFees saved = lines().value(0);
        EXPECT_EQ(saved.amount, c.amount);
        EXPECT_EQ(saved.money, c.money);
        EXPECT_EQ(saved.quantity, c.quantity);
    }
}

TEST_F(CustomFeesTest, UnitOptionsAndThePriceLabel) {
    struct Case {
        const char* name;
        EFees fees;
        QString lineCorrespondCode;
        QStringList titles;
        int chosen;
        QString priceLabel;
    };
    EFees three = dish("D1", "0", "份", "20", "盘", "");
    three.price3 = "35.50";
    three.unit3 = "大盘";
    three.correspondCode3 = "C3";
    // The line's correspond code picks the option, and the first option has the empty one. In
    // three the second has an empty code too, so "" matches both and index 1 stands. C9 matches
    // none and falls back to index 0, whose price of 0 reads 时价 in the price label but 0 in the
    // title. Titles also drop the trailing zero of "35.50".
    const Case cases[] = {
        {"second unit", dish("D1"), "C2", {"12.8/份", "20/盘"}, 1, "20/盘"},
        {"first unit", dish("D1"), "", {"12.8/份", "20/盘"}, 0, "12.8/份"},
        {"unknown code", dish("D1"), "C9", {"12.8/份", "20/盘"}, 0, "12.8/份"},
        {"empty code matches twice, last wins", three, "", {"0/份", "20/盘", "35.5/大盘"}, 1, "20/盘"},
        {"market price", three, "C9", {"0/份", "20/盘", "35.5/大盘"}, 0, "时价/份"},
        {"incomplete options left out", dish("D1", "12.8", "份", "20", ""), "", {"12.8/份"}, 0, "12.8/份"},
        {"no complete option", dish("D1", "9", "", "", ""), "", {}, 0, "9/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBChooseFees::clear();
        DBFees::clear();
        DBFees::insert(c.fees);
        add("1", "份", c.lineCorrespondCode);
        open();
        EXPECT_EQ(screen->priceunitArray(), c.titles);
        EXPECT_EQ(screen->priceUnitIndex(), c.chosen);
        EXPECT_EQ(screen->feesPriceLabel()->text(), c.priceLabel);
        platform::SegmentedControl* control = screen->mySegmentedControl();
        // One option leaves nothing to choose, so the control exists from two up. It is centred in
        // a width of 534: two segments give x = (534 - 200) / 2 = 167, three give 117.
        EXPECT_EQ(control != nullptr, c.titles.size() >= 2);
        if (control) {
            EXPECT_EQ(View::frame(control),
                      QRectF((534 - c.titles.size() * 100) / 2.0, 300, c.titles.size() * 100, 40));
            EXPECT_EQ(control->selectedIndex(), c.chosen);
        }
        ASSERT_TRUE(screen->saveNowFees());
        const EChooseFees saved = lines().value(0);
        if (c.titles.isEmpty()) {
            // The dish's own unit and price stand.
            EXPECT_EQ(saved.unit, "");
            EXPECT_EQ(saved.price, "9");
            EXPECT_EQ(saved.money, "9");
        } else {
            // Saving writes the code of the chosen option, so the unknown C9 becomes the empty
            // code of the first one.
            EXPECT_EQ(saved.correspondCode, c.chosen == 0 ? "" : c.fees.correspondCode2);
        }
    }
}

TEST_F(CustomFeesTest, ChoosingAnOptionOfPriceZeroShowsZero) {
    DBFees::clear();
    DBFees::insert(dish("D1", "12.8", "份", "0", "盘", "C2"));
    add("2", "份");
    open();
    platform::SegmentedControl* control = screen->mySegmentedControl();
    ASSERT_TRUE(control);
    // Two segments of 100 make the control 200 wide, so x = 150 falls in the middle of the second.
    InputDriver(screen.get()).tap(control, QPointF(150, 20)); // the second segment
    // A zero price reads 0 when the option has just been picked, but 时价 when the screen opens on a
    // line that already has it. The total stays empty instead of showing a zero.
    EXPECT_EQ(screen->feesPriceLabel()->text(), "0/盘");
    EXPECT_EQ(screen->feesJineLabel()->text(), "");
    ASSERT_TRUE(screen->saveNowFees());
    EXPECT_EQ(lines().value(0).correspondCode, "C2");
    open();
    EXPECT_EQ(screen->feesPriceLabel()->text(), "时价/盘");
}

TEST_F(CustomFeesTest, NumbersThatAreNotNumbersReadAsZero) {
    EChooseFees line = billLine("D1", currentBill(), "abc");
    line.quantity = "x";
    line.price = "?";
    insertLine(line);
    DBFees::clear();
    DBFees::insert(dish("D1", "n/a", "份", "", ""));
    open();
    // The price and portions labels repeat the text as it is, while the total and the two rows
    // work with numbers, so the total is empty and the rows read 0. Saving replaces the text with
    // that number: "abc" becomes "0".
    EXPECT_EQ(labels(), QStringList({"n/a/份", "xabc", "", "", "0", "0"}));
    ASSERT_TRUE(screen->saveNowFees());
    EXPECT_EQ(lines().value(0).amount, "0");
    EXPECT_EQ(lines().value(0).money, "0");
}

TEST_F(CustomFeesTest, AFailedRewriteLeavesTheOldLinesWhole) {
    const QString a = add("1"), b = add("2", "盘", "C2");
    select("D1", a);
    open();
    // This edit is not saved yet; each failing step below must leave it on the screen while the
    // bill and the tab keep 1.
    typeOnKeypad(screen->changeFeesButton(), "5", "ok");
    const QList<EChooseFees> before = lines();
    // Only the second line has amount 2, so the rewrite breaks after the first line, now with 5
    // portions, has had its turn. The old lines can survive that only if the whole rewrite is
    // undone.
    failWhen("INSERT", "TabChooseFees", "NEW.Amount = '2'");
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"保存",
         [&] {
             tap(screen->closeButton());
         }},
        {"another tab",
         [&] {
             tap(screen->tabButton(1));
         }},
        {"add",
         [&] {
             screen->addFeesButtonClick();
         }},
        {"remove",
         [&] {
             screen->delclickfees1(screen->tabDeleteSpot(0));
         }},
    };
    // The screen is not reopened between the steps, so each one also depends on the failure before
    // it having left the screen as it was.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        alerts.clear();
        step.act();
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(lines().size(), 2);
        EXPECT_EQ(valuesOf(lines(), &EChooseFees::code), valuesOf(before, &EChooseFees::code));
        EXPECT_EQ(valuesOf(lines(), &EChooseFees::amount), QStringList({"1", "2"}));
        EXPECT_EQ(selectedLine(), a);
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].title, "提示");
        EXPECT_EQ(alerts.shown()[0].message, "保存失败");
        EXPECT_EQ(alerts.shown()[0].buttons, QStringList{"好"});
        EXPECT_EQ(tabTexts(), QStringList({"份×1", "盘×2"}));
        EXPECT_EQ(screen->topIndex(), 0);
        EXPECT_EQ(screen->yidianfenshushuziLabel()->text(), "5");
    }
    // 删除 that fails keeps the screen open too.
    DBHelper::exec("DROP TRIGGER failing");
    // The condition "1" is true for each row, so deleting any line of the bill fails.
    failWhen("DELETE", "TabChooseFees", "1");
    alerts.clear();
    tap(screen->deleteAllButton());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(alerts.shown().size(), 1);
    Q_UNUSED(b);
}

// The tabs, the rows and 保存, by mouse and by finger.
TEST_P(CustomFeesInputTest, TabsRowsAndSave) {
    const Pointer pointer = GetParam();
    add("1");
    const QString b = add("2", "盘", "C2");
    select("D1", b);
    open();
    ASSERT_EQ(screen->topIndex(), 1);
    // The row's caption lets the touch through to the row.
    typeOnKeypad(screen->yidianfenshuLabel(), "4", "ok", pointer);
    tap(screen->tabButton(0), pointer); // saves the second line with 4 portions
    EXPECT_EQ(screen->topIndex(), 0);
    EXPECT_EQ(tabTexts(), QStringList({"份×1", "盘×4"}));
    EXPECT_EQ(valuesOf(lines(), &EChooseFees::amount), QStringList({"1", "4"}));
    EXPECT_EQ(selectedLine(), lines()[1].code); // the line that was saved
    typeOnKeypad(screen->changezhishuButton(), "6", "ok", pointer);
    tap(screen->tabButton(0), pointer); // the shown tab again: nothing is written
    // The six pieces are on the screen only; the add button below saves them, as the final
    // quantities show.
    EXPECT_EQ(lines()[0].quantity, "0");
    tap(screen->addFeesButton(), pointer);
    EXPECT_EQ(tabTexts(), QStringList({"份×1", "盘×4", "未完成"}));
    // Removing the plate also stores the unfinished line, which becomes the selected one and is
    // still selected, under its current code, after 保存.
    tap(screen->tabDeleteSpot(1), pointer);
    EXPECT_EQ(tabTexts(), QStringList({"份×1", "份×1"}));
    tap(screen->closeButton(), pointer);
    EXPECT_EQ(closes, 1);
    const QList<EChooseFees> stored = lines();
    EXPECT_EQ(valuesOf(stored, &EChooseFees::quantity), QStringList({"6", "0"}));
    EXPECT_EQ(selectedLine(), stored[1].code);
}

// The five tabs of the bar each show their own panel.
TEST_P(CustomFeesInputTest, TheTabBarShowsOnePanel) {
    open();
    EXPECT_EQ(screen->tabBarImageView()->image().toImage(), picture("customTab1.png"));
    // Each step goes to another panel than the one shown, and ending at 0 checks that the first
    // panel comes back after having been hidden.
    for (const int i : {2, 4, 1, 3, 0}) {
        SCOPED_TRACE(i);
        tap(screen->tabBarButton(i), GetParam());
        EXPECT_EQ(screen->buttonIndex(), i);
        // isVisible() is true only when the parents are shown as well, so this check depends on
        // the show() in open().
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(screen->panel(p)->isVisible(), p == i);
        EXPECT_EQ(screen->tabBarImageView()->image().toImage(),
                  picture(QString("customTab%1.png").arg(i + 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, CustomFeesInputTest,
                         ::testing::Values(Pointer::Mouse, Pointer::Touch));

TEST_F(CustomFeesTest, ThePanelsPlaceOnRotationAndTheOpenKeypadFollows) {
    open(3);
    // Landscape centres the panel across, (1024 - 600) / 2 = 212, and puts it 20 from the top.
    // Portrait centres it both ways: (768 - 600) / 2 = 84 and (1004 - 560) / 2 = 222.
    EXPECT_EQ(View::frame(screen->showView()), QRectF(212, 20, 600, 560));
    tap(screen->changeFeesButton());
    ASSERT_TRUE(screen->digitalKeyboard());
    // The call below gets an orientation but no size, so the screen's frame is turned first.
    View::setFrame(screen.get(), QRectF(0, 0, 768, 1004));
    screen->reSetFrameWithInterfaceOrientation(1);
    EXPECT_EQ(View::frame(screen->showView()), QRectF(84, 222, 600, 560));
    EXPECT_EQ(screen->digitalKeyboard()->interfaceOrientation(), 1);
    EXPECT_EQ(View::frame(screen->digitalKeyboard()->beijingView()).topLeft(), QPointF(234, 312));
    View::setFrame(screen.get(), QRectF(0, 0, 1024, 748));
    screen->reSetFrameWithInterfaceOrientation(4);
    EXPECT_EQ(View::frame(screen->showView()), QRectF(212, 20, 600, 560));
    EXPECT_EQ(screen->digitalKeyboard()->interfaceOrientation(), 4);
    open(2);
    EXPECT_EQ(View::frame(screen->showView()), QRectF(84, 222, 600, 560));
    EXPECT_EQ(screen->digitalKeyboard(), nullptr);
}

TEST_F(CustomFeesTest, TheDishPictureOrTheFramedText) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(BaseHelper::pictureFolder()));
    // The file name is made of "fa" and the dish code, which gives D1 a picture and D2 none.
    ASSERT_TRUE(red.save(BaseHelper::pictureFolder() + "/faD1.jpg", nullptr, 100));
    DBFees::insert(dish("D2"));
    for (const QString& code : {QString("D1"), QString("D2")}) {
        SCOPED_TRACE(code.toStdString());
        select(code);
        open();
        const bool has = code == "D1";
        EXPECT_EQ(screen->feesImageView() != nullptr, has);
        EXPECT_EQ(screen->noPictureLabel() != nullptr, !has);
        // The source is 8 by 8, so a red pixel at (50, 50) means that it was enlarged for the
        // view. JPEG is lossy, hence a limit of 200 instead of a check for 255.
        if (has)
            EXPECT_GT(qRed(screen->feesImageView()->image().toImage().pixel(50, 50)), 200);
        else
            EXPECT_EQ(screen->noPictureLabel()->text(), "暂无图片");
    }
}

TEST_F(CustomFeesTest, RenderedInBothOrientations) {
    DBFees::clear();
    EFees fees = dish("D1");
    fees.price3 = "35";
    fees.unit3 = "大盘";
    fees.correspondCode3 = "C3";
    DBFees::insert(fees);
    // Without stored lines the screen has its single unfinished tab, hence "one" in the file name.
    // With three, the second is a plate with two pieces, and its tab is the one shown in the
    // picture.
    for (const int lineCount : {0, 3}) {
        DBChooseFees::clear();
        for (int k = 0; k < lineCount; ++k)
            add(QString::number(k + 1), k == 1 ? "盘" : "份", k == 1 ? "C2" : "", k == 1 ? "2" : "0");
        for (const int orientation : {1, 3}) {
            open(orientation);
            if (lineCount)
                screen->selectChoose(screen->tabButton(1));
            const QString name = QString(renderDir() + "/terminal-custom-fees-%1-%2.png")
                                     .arg(lineCount ? "three" : "one")
                                     .arg(orientation == 1 ? "portrait" : "landscape");
            // Only the writing of the file is checked; the picture itself is compared with nothing
            // here.
            EXPECT_TRUE(screen->grab().save(name));
        }
    }
    // The cooking-method panel with its two text boxes.
    screen->buttonClick(screen->tabBarButton(1));
    // The screen is still the one from the last round, landscape with three lines.
    EXPECT_TRUE(screen->grab().save(renderDir() + "/terminal-custom-fees-methods.png"));
}
