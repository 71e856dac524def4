/*
 * Runs DBChooseFees against a SQLite database to pin down which lines each query counts, which
 * lines each change reaches, and what is left after a failed write. Lines belong to a bill by its
 * name; the lines of a set meal point to their owner's Code through linkPaketCode, and its
 * selections are kept under bill name and Code. Operations that touch several rows or both tables
 * are tested twice, once succeeding and once with a trigger from failWhen refusing the write. Many
 * expectations name Codes directly and rely on numbering from 1 in a fresh table, so the order of
 * the inserts matters.
 */
#include "BillRows.h"

#include "store/DBLog.h"
#include "store/DBManufacture.h"

TEST_F(BillTest, InsertHandsBackTheCodeSqliteAssigned) {
    EXPECT_EQ(insertLine(billLine("A01", "临时账单")), "1");
    EXPECT_EQ(insertLine(billLine("A02", "临时账单")), "2");

    EChooseFees noDish = billLine("x", "临时账单");
    // Null is refused where empty text is accepted. The refused insert uses up no number, so the
    // next line still gets 3.
    noDish.feesCode = QString();
    EXPECT_FALSE(DBChooseFees::insert(noDish).has_value());
    EXPECT_EQ(insertLine(billLine("", "临时账单")), "3"); // an empty dish code is stored
    EXPECT_EQ(DBChooseFees::count(), 3);

    // A newer line always has a larger Code than every line still stored.
    DBChooseFees::deleteCode("2");
    EXPECT_EQ(insertLine(billLine("A04", "临时账单")), "4");
    EXPECT_EQ(valuesOf(DBChooseFees::findAll(), &EChooseFees::code), (QStringList{"1", "3", "4"}));
}

TEST_F(BillTest, FindCodeComparesAsANumberAndReadsNullAsEmptyText) {
    EChooseFees row = billLine("A01", "临时账单");
    // Overrides the builder's empty text, to get a real NULL into the table.
    row.servingMode = QString(); // left unset: stored as NULL
    row.timeSpot = QString();
    const QString code = insertLine(row);

    EXPECT_FALSE(DBChooseFees::findCode("0").has_value());
    EXPECT_FALSE(DBChooseFees::findCode("").has_value());
    const auto found = DBChooseFees::findCode("0" + code);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->code, code);
    EXPECT_EQ(found->feesName, "菜A01");
    // isEmpty alone would also hold for a null string, so both questions are needed.
    EXPECT_TRUE(found->servingMode.isEmpty() && !found->servingMode.isNull());
    EXPECT_TRUE(found->timeSpot.isEmpty() && !found->timeSpot.isNull());
    // Asks the table itself, to show that the NULL was stored and became empty text only on
    // reading.
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabChooseFees WHERE ServingMode IS NULL"), 1);
}

TEST_F(BillTest, UpdateRewritesTheWholeLine) {
    const QString code = insertLine(billLine("A01", "临时账单"));
    insertLine(billLine("A02", "临时账单"));
    EChooseFees changed = billLine("A01", "临时账单", "3");
    // The line to rewrite is found by this Code alone; the other fields are new content.
    changed.code = code;
    changed.tempMake = "少辣";
    changed.money = "30";
    DBChooseFees::update(changed);
    const auto found = DBChooseFees::findCode(code);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->amount, "3");
    EXPECT_EQ(found->tempMake, "少辣");
    EXPECT_EQ(found->money, "30");
    // The neighbour keeps its amount, so the update is limited to one Code.
    EXPECT_EQ(DBChooseFees::findCode("2")->amount, "1");
}

TEST_F(BillTest, AnEmptyBillHasNothing) {
    // A line in another bill makes sure that the empty answers come from the bill name and not
    // from an empty table.
    insertLine(billLine("A01", "其他"));
    const QString bill = "空账单";
    EXPECT_EQ(DBChooseFees::countBillName(bill), 0);
    EXPECT_EQ(DBChooseFees::countSendBillName(bill), 0);
    EXPECT_TRUE(DBChooseFees::findBillName(bill).isEmpty());
    EXPECT_EQ(DBChooseFees::findTimeSpotWithBillName(bill), "");
    EXPECT_FALSE(DBChooseFees::lockingWithBillName(bill));
    // No match is reported as the text "-1", not as an empty string or an empty optional.
    EXPECT_EQ(DBChooseFees::findCodeWithFeesCode("A01", bill), "-1");
    for (int index : {0, 1, 4})
        EXPECT_EQ(DBChooseFees::sendStringWithBillName(bill, index, 3, 2), "");
}

TEST_F(BillTest, CountsForTheBadgeAndTheFiftyLineLimit) {
    const QString bill = "临时账单";
    for (int i = 0; i < 50; ++i)
        insertLine(billLine(QString("D%1").arg(i), bill));
    for (int i = 0; i < 3; ++i)
        insertLine(setMealLine(QString("P%1").arg(i), bill));
    // The send count leaves set-meal lines out and gives 50; the bill count takes them in and
    // gives 53.
    EXPECT_EQ(DBChooseFees::countSendBillName(bill), 50);
    EXPECT_EQ(DBChooseFees::countBillName(bill), 53);

    // "2" is left out of the badge but not of the limit; a NULL flag is
    // neither equal nor unequal to anything, so it is counted by neither.
    EChooseFees flagTwo = billLine("Z1", bill);
    flagTwo.paketFlag = "2";
    insertLine(flagTwo);
    EChooseFees flagNull = billLine("Z2", bill);
    flagNull.paketFlag = QString();
    insertLine(flagNull);
    // The line flagged "2" raises the send count from 50 to 51 but leaves the bill count at 53.
    // The line with the NULL flag changes neither.
    EXPECT_EQ(DBChooseFees::countSendBillName(bill), 51);
    EXPECT_EQ(DBChooseFees::countBillName(bill), 53);
    // The list follows the bill count: both Z lines are missing from it.
    EXPECT_EQ(valuesOf(DBChooseFees::findBillName(bill), &EChooseFees::feesCode).filter("Z").size(), 0);

    insertLine(billLine("S1", "保存1"));
    insertLine(billLine("S2", "保存2"));
    // Over all bills, 50 dishes, 3 set meals, S1 and S2 make 55. The lines flagged "2" and NULL
    // are left out again; the plain count below includes them and gives 57.
    EXPECT_EQ(DBChooseFees::countNotPaket(), 55);
    EXPECT_EQ(DBChooseFees::count(), 57);
    // Just S1 and S2: the 55 lines of 临时账单 are not counted.
    EXPECT_EQ(DBChooseFees::countAllBillName(), 2);
}

TEST_F(BillTest, LinesOfOneDishInTheCurrentBill) {
    // The sum below takes no bill name and works on the current bill from the settings, so the
    // lines have to be stored under that name.
    const QString bill = currentBill();
    insertLine(billLine("A01", bill, "1"));       // 1
    insertLine(billLine("A01", "别的账单", "4")); // 2
    insertLine(billLine("A01", bill, "1.5"));     // 3
    insertLine(billLine("A01", bill, "abc"));     // 4, reads as 0
    EChooseFees left = billLine("A01", bill, "7");
    left.paketFlag = "2";
    insertLine(left); // 5
    EChooseFees nullFlag = billLine("A01", bill, "9");
    nullFlag.paketFlag = QString();
    insertLine(nullFlag); // 6

    // 1 + 1.5 + 0 for "abc" gives 2.5. The 4 belongs to another bill, and the 7 and 9 are dropped
    // for their flags "2" and NULL.
    EXPECT_DOUBLE_EQ(DBChooseFees::countSumChooseFeesWithFeesCode("A01"), 2.5);
    EXPECT_DOUBLE_EQ(DBChooseFees::countSumChooseFeesWithFeesCode("B01"), 0.0);
    EXPECT_EQ(DBChooseFees::findCodeWithFeesCode("A01", bill), "6");
    EXPECT_EQ(DBChooseFees::findCodeWithFeesCode("A01", "别的账单"), "2");
    EXPECT_EQ(valuesOf(DBChooseFees::findWithFeesCode("A01", bill), &EChooseFees::code),
              (QStringList{"1", "3", "4", "5", "6"}));
}

TEST_F(BillTest, BillListIsByDishCodeAsTextThenCode) {
    const QString bill = "临时账单";
    insertLine(billLine("B2", bill));  // 1
    insertLine(billLine("A10", bill)); // 2
    insertLine(billLine("B2", bill));  // 3
    insertLine(billLine("A9", bill));  // 4
    // As text A10 sorts before A9, because 1 comes before 9. The two B2 lines share a dish code
    // and follow in Code order.
    EXPECT_EQ(valuesOf(DBChooseFees::findBillName(bill), &EChooseFees::code),
              (QStringList{"2", "4", "1", "3"}));
}

TEST_F(BillTest, ChangesTouchOnlyTheirLines) {
    const QString owner = insertLine(setMealLine("P01", "临时账单"));
    EChooseFees member = billLine("A01", "临时账单");
    // This link is what makes the line a member: it holds the owner's Code, not its dish code.
    member.linkPaketCode = owner;
    const QString memberCode = insertLine(member);
    const QString other = insertLine(billLine("B01", "临时账单"));
    const QString saved = insertLine(billLine("B01", "保存"));

    // Called with the owner's Code, the change also reaches the member linked to it, while the
    // unrelated line keeps its empty mode.
    DBChooseFees::changeServingModeWithCode(owner, "S1");
    EXPECT_EQ(DBChooseFees::findCode(memberCode)->servingMode, "S1");
    EXPECT_EQ(DBChooseFees::findCode(other)->servingMode, "");

    DBChooseFees::changeServingModeWithBillName("保存", "S2");
    EXPECT_EQ(DBChooseFees::findCode(saved)->servingMode, "S2");
    EXPECT_EQ(DBChooseFees::findCode(other)->servingMode, "");

    DBChooseFees::changeQuantityWithCode(other, "3");
    DBChooseFees::changeHandselWithCode(other, "1");
    DBChooseFees::changeAmountWithCode(other, "2", "20");
    // Read back before the price changes, because the next call writes the money as well and would
    // hide the 20.
    EChooseFees afterAmount = *DBChooseFees::findCode(other);
    DBChooseFees::changePriceWithCode(other, "12", "24");
    EChooseFees afterPrice = *DBChooseFees::findCode(other);
    // The form with four arguments writes amount, price and money together.
    DBChooseFees::changeAmountWithCode(owner, "3", "40", "120");
    EXPECT_EQ(
        QStringList({afterAmount.quantity, afterAmount.handselFlag, afterAmount.amount, afterAmount.money}),
        (QStringList{"3", "1", "2", "20"}));
    EXPECT_EQ(QStringList({afterPrice.price, afterPrice.money}), (QStringList{"12", "24"}));
    const EChooseFees setMeal = *DBChooseFees::findCode(owner);
    EXPECT_EQ(QStringList({setMeal.amount, setMeal.price, setMeal.money}), (QStringList{"3", "40", "120"}));
    // The same dish in another bill keeps its amount, since the change goes by Code and not by
    // dish.
    EXPECT_EQ(DBChooseFees::findCode(saved)->amount, "1");

    DBChooseFees::changeTimeSpotWithBillName("临时账单", "09:15:00");
    EXPECT_EQ(DBChooseFees::findTimeSpotWithBillName("临时账单"), "09:15:00");
    EXPECT_EQ(DBChooseFees::findTimeSpotWithBillName("保存"), "");
}

// A new amount carries the make fees of the line's methods at it, in the same
// statement: per portion (a flag of 1 or more) they follow, once they stay.
// Both writers of Amount do it: the bill's steps and the set-meal composer.
TEST_F(BillTest, ANewAmountCarriesItsMakeFees) {
    // The sixth value is the per-portion flag and the seventh the fee, so M1 costs 3 for each
    // portion, M2 costs 2 once and M3 costs 0.35 for each portion.
    DBManufacture::insert({"M1", "爆炒", "bc", "0", "MT1", "1", "3", "1"});
    DBManufacture::insert({"M2", "清炒", "qc", "0", "MT1", "0", "2", "2"});
    DBManufacture::insert({"M3", "清蒸", "qz", "0", "MT1", "2", "0.35", "3"});
    // For "both", 3 x 2.5 + 2 gives 9.5. For "flag 2, exact cents", 0.35 x 1.5 is 0.525 and with
    // the 2 of M2 makes 2.53. Fractional amounts are multiplied as they are, not rounded to whole
    // portions.
    const struct {
        const char* name;
        QString methods;
        bool withPrice; // the composer's writer
        QString amount, fee;
    } cases[] = {
        {"per portion", "M1", false, "4", "12"},
        {"once", "M2", true, "4", "2"},
        {"both", "M1,M2", true, "2.5", "9.5"},
        {"flag 2, exact cents", "M3,M2", false, "1.5", "2.53"}, // 0.525 rounds up
        {"a method gone from the menu counts nothing", "M9,M2", false, "3", "2"},
        {"no methods", "", true, "3", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DBChooseFees::clear();
        EChooseFees line = billLine("A01", "临时账单", "1");
        line.manufacture = c.methods;
        // No case expects 99, so a fee that was not worked out again would be noticed.
        line.addMakeFee = "99";
        const QString code = insertLine(line);
        EChooseFees other = billLine("A02", "临时账单", "1");
        // Uses M1 as well, so that an update reaching beyond its own Code would change this line's
        // fee.
        other.manufacture = "M1";
        other.addMakeFee = "3";
        const QString otherCode = insertLine(other);
        if (c.withPrice)
            EXPECT_TRUE(DBChooseFees::changeAmountWithCode(code, c.amount, "10", "30"));
        else
            DBChooseFees::changeAmountWithCode(code, c.amount, "30");
        const EChooseFees after = *DBChooseFees::findCode(code);
        EXPECT_EQ(QStringList({after.amount, after.addMakeFee}), QStringList({c.amount, c.fee}));
        EXPECT_EQ(DBChooseFees::findCode(otherCode)->addMakeFee, "3");

        // A failed write changes neither.
        failWhen("UPDATE", "TabChooseFees", "1");
        // Only the form with a price has its result checked; for the other, the stored row read
        // back below is the evidence.
        if (c.withPrice)
            EXPECT_FALSE(DBChooseFees::changeAmountWithCode(code, "7", "10", "70"));
        else
            DBChooseFees::changeAmountWithCode(code, "7", "70");
        // Has to go before the next round, which creates a trigger of the same name and needs its
        // updates to succeed.
        DBHelper::exec("DROP TRIGGER failing");
        const EChooseFees kept = *DBChooseFees::findCode(code);
        EXPECT_EQ(QStringList({kept.amount, kept.addMakeFee}), QStringList({c.amount, c.fee}));
    }
}

TEST_F(BillTest, TimeSpotIsTheOneOfTheOldestLine) {
    insertLine(billLine("A01", "临时账单"));
    insertLine(billLine("A02", "临时账单"));
    DBHelper::exec("UPDATE TabChooseFees SET TimeSpot='01:02:03' WHERE Code=2");
    EXPECT_EQ(DBChooseFees::findTimeSpotWithBillName("临时账单"), "");
    DBHelper::exec("UPDATE TabChooseFees SET TimeSpot='11:22:33' WHERE Code=1");
    EXPECT_EQ(DBChooseFees::findTimeSpotWithBillName("临时账单"), "11:22:33");
}

TEST_F(BillTest, EmptyCodeChangesAndDeletesNothing) {
    // Lines made by the system have an empty LinkPaketCode: an empty Code
    // must not reach them as their "owner".
    insertLine(billLine("A01", "临时账单"));
    insertLine(billLine("A02", "临时账单"));
    DBChooseFees::changeServingModeWithCode("", "S1");
    DBChooseFees::deleteCode("");
    DBChooseFees::deletePaketWithLinkPaketCode("");
    EXPECT_EQ(DBChooseFees::count(), 2);
    EXPECT_TRUE(DBChooseFees::findPaketWithLinkPaketCode("").isEmpty());
    // Line A01 has an empty paketCode and an empty linkPaketCode, so a plain comparison would
    // answer true. The empty owner Code has to be turned away before that.
    EXPECT_FALSE(DBChooseFees::isHasPaketValueWithPaketCode("", "A01", ""));
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabChooseFees WHERE ServingMode='S1'"), 0);
}

TEST_F(BillTest, MemberLinesFollowTheirOwner) {
    const QString owner = insertLine(setMealLine("P01", "临时账单"));
    // Stored in reverse dish order, so the expected result shows that members come in the order of
    // their Codes, unlike the lines of a bill.
    for (const QString dish : {"A02", "A01"}) {
        EChooseFees member = billLine(dish, "临时账单");
        member.paketCode = "P01";
        member.linkPaketCode = owner;
        insertLine(member);
    }
    insertLine(billLine("B01", "临时账单"));
    EXPECT_EQ(valuesOf(DBChooseFees::findPaketWithLinkPaketCode(owner), &EChooseFees::feesCode),
              (QStringList{"A02", "A01"}));
    EXPECT_TRUE(DBChooseFees::isHasPaketValueWithPaketCode("P01", "A01", owner));
    EXPECT_FALSE(DBChooseFees::isHasPaketValueWithPaketCode("P01", "B01", owner));

    // Deleting the owner takes its members along; B01 has no link to it and stays.
    DBChooseFees::deleteCode(owner);
    EXPECT_EQ(valuesOf(DBChooseFees::findAll(), &EChooseFees::feesCode), QStringList{"B01"});
}

TEST_F(BillTest, LockAndUnlockABillWithMixedLines) {
    const QString bill = "临时账单";
    insertLine(billLine("A01", bill));
    insertLine(setMealLine("P01", bill));
    EChooseFees nullFlag = billLine("A02", bill);
    nullFlag.operationFlag = QString();
    insertLine(nullFlag);
    insertLine(billLine("B01", "保存"));
    EXPECT_FALSE(DBChooseFees::lockingWithBillName(bill)); // NULL counts as empty

    // A single locked line, here the set meal, is enough to lock the whole bill.
    DBHelper::exec("UPDATE TabChooseFees SET OperationFlag='11111' WHERE Code=2");
    EXPECT_TRUE(DBChooseFees::lockingWithBillName(bill));

    DBChooseFees::lockFeesWithBillName(bill, true);
    // The three lines of the bill, including the one whose flag was NULL. The line under 保存 is not
    // touched.
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabChooseFees WHERE OperationFlag='11111'"), 3);
    // A line added to a locked bill leaves it locked.
    insertLine(billLine("A03", bill));
    EXPECT_TRUE(DBChooseFees::lockingWithBillName(bill));

    // Locks the second bill first, so that unlocking the other can be seen to stop at its own
    // name.
    DBChooseFees::lockFeesWithBillName("保存", true);
    DBChooseFees::lockFeesWithBillName(bill, false);
    EXPECT_FALSE(DBChooseFees::lockingWithBillName(bill));
    EXPECT_TRUE(DBChooseFees::lockingWithBillName("保存"));

    DBHelper::exec("UPDATE TabChooseFees SET OperationFlag='x' WHERE Code=1"); // any non-empty flag locks
    EXPECT_TRUE(DBChooseFees::lockingWithBillName(bill));
}

TEST_F(BillTest, SaveUnderANameAndLoadIt) {
    const QString working = "临时账单";
    const QString line = insertLine(billLine("A01", working));
    const QString setMeal = insertLine(setMealLine("P01", working));
    // The selection is tied to the bill's name as well as to the line's Code, so a rename has to
    // change it too.
    DBPackageSelected::insert(selection(working, setMeal, "P01", "01", "00", "A05"));
    insertLine(billLine("C01", "午餐"));
    DBChooseFees::lockFeesWithBillName(working, true);

    ASSERT_TRUE(DBChooseFees::renameBillWithOldBillName(working, "晚餐"));
    EXPECT_EQ(DBChooseFees::countBillName(working), 0);
    // The lines are moved by renaming, not by copying, so they keep their Codes and the
    // selection's link stays valid.
    EXPECT_EQ(valuesOf(DBChooseFees::findBillName("晚餐"), &EChooseFees::code), (QStringList{line, setMeal}));
    EXPECT_EQ(DBPackageSelected::countBillName("晚餐", setMeal), 1);
    EXPECT_TRUE(DBChooseFees::lockingWithBillName("晚餐")); // flags travel with the lines
    // 午餐 comes first although its line was stored last, so the names are not listed in the order
    // of their Codes.
    EXPECT_EQ(DBChooseFees::findAllBillName(), (QStringList{"午餐", "晚餐"}));

    // Saving under a name already taken merges the lines into that bill.
    insertLine(billLine("B01", working));
    ASSERT_TRUE(DBChooseFees::renameBillWithOldBillName(working, "午餐"));
    EXPECT_EQ(DBChooseFees::findAllBillName(), (QStringList{"午餐", "晚餐"}));
    EXPECT_EQ(DBChooseFees::countBillName("午餐"), 2);
    // Counts lines, not names: two bills with two lines each.
    EXPECT_EQ(DBChooseFees::countAllBillName(), 4);

    // Loading in place of the working bill drops the working bill's lines.
    insertLine(billLine("D01", working));
    ASSERT_TRUE(DBChooseFees::deleteBillWithSelections(working));
    // The rename moved the only selection to 晚餐, so it is this call that empties the selections
    // checked below.
    ASSERT_TRUE(DBChooseFees::deleteBillWithSelections("晚餐"));
    EXPECT_EQ(DBChooseFees::countBillName(working), 0);
    EXPECT_EQ(DBPackageSelected::count(), 0);
    EXPECT_EQ(DBChooseFees::findAllBillName(), QStringList{"午餐"});
}

TEST_F(BillTest, QuotesAndSeparatorsAreStoredAsTyped) {
    // Quotes of both kinds go through an insert and through searches by bill name, where a
    // statement pasted together from text would break.
    const QString bill = "王's \"VIP\" 桌|1^2";
    EChooseFees row = billLine("A'1", bill);
    row.tempMake = "don't \"burn\" | it ^ please";
    row.remark = "a'b\"c";
    const QString code = insertLine(row);
    const auto found = DBChooseFees::findCode(code);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->billName, bill);
    EXPECT_EQ(found->tempMake, row.tempMake);
    EXPECT_EQ(found->remark, row.remark);
    EXPECT_EQ(DBChooseFees::countBillName(bill), 1);
    EXPECT_EQ(DBChooseFees::findAllBillName(), QStringList{bill});
    // The bar and the caret are removed from the free text in the send string, where the bar
    // separates fields. The blanks around them remain, which leaves two in a row. The quotes are
    // kept.
    EXPECT_EQ(DBChooseFees::sendStringWithBillName(bill, 1, 5, 2),
              "A'1|1|0||@don't \"burn\"  it  please||||1|0|");
}

TEST_F(BillTest, RewritingADishsLinesIsAllOrNothing) {
    const QString bill = "临时账单";
    insertLine(billLine("A01", bill, "1"));
    insertLine(billLine("B01", bill));
    insertLine(billLine("A01", bill, "2"));

    const QList<EChooseFees> rewritten = {billLine("A01", bill, "5"), billLine("A01", bill, "6")};
    const auto codes = DBChooseFees::replaceFeesCode("A01", bill, rewritten);
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(*codes, (QStringList{"3", "4"})); // one more than the largest Code left
    QStringList amounts;
    for (const EChooseFees& r : DBChooseFees::findWithFeesCode("A01", bill))
        amounts << r.amount;
    EXPECT_EQ(amounts, (QStringList{"5", "6"}));

    // The second insert fails: the lines of before are all still there.
    const QList<EChooseFees> before = DBChooseFees::findAll();
    EChooseFees refused = billLine("A01", bill, "8");
    refused.remark = "boom";
    // Only the second new row meets the condition. By then the old lines are deleted and the first
    // new row is in, so both steps have to be undone.
    failWhen("INSERT", "TabChooseFees", "NEW.Remark='boom'");
    EXPECT_FALSE(
        DBChooseFees::replaceFeesCode("A01", bill, {billLine("A01", bill, "7"), refused}).has_value());
    const QList<EChooseFees> after = DBChooseFees::findAll();
    EXPECT_EQ(valuesOf(after, &EChooseFees::code), valuesOf(before, &EChooseFees::code));
    // Stops the test here on a wrong size, because last() may not be called on an empty list.
    ASSERT_EQ(after.size(), 3);
    // 6 is the amount from before; a 7 would mean that the first insert had survived the failure.
    EXPECT_EQ(after.last().amount, "6");
}

TEST_F(BillTest, SavingOrDeletingABillIsAllOrNothing) {
    const QString bill = "临时账单";
    const QString setMeal = insertLine(setMealLine("P01", bill));
    DBPackageSelected::insert(selection(bill, setMeal, "P01", "01", "00", "A01"));

    // The lines refuse to move: their selections stay with them.
    failWhen("UPDATE", "TabChooseFees", "1");
    // The rename writes to two tables and only the lines are refused. The selection must still be
    // under the old name, or it would be cut off from its line.
    EXPECT_FALSE(DBChooseFees::renameBillWithOldBillName(bill, "晚餐"));
    EXPECT_EQ(DBPackageSelected::countBillName(bill, setMeal), 1);
    EXPECT_EQ(DBChooseFees::countBillName(bill), 1);
    DBHelper::exec("DROP TRIGGER failing");

    // Again only the lines refuse, so a selection removed by either call below has to come back.
    failWhen("DELETE", "TabChooseFees", "1");
    EXPECT_FALSE(DBChooseFees::deleteBillWithSelections(bill));
    EXPECT_FALSE(DBChooseFees::deleteCodeWithSelections(bill, setMeal));
    EXPECT_EQ(DBPackageSelected::countBillName(bill, setMeal), 1);
    EXPECT_EQ(DBChooseFees::countBillName(bill), 1);
    DBHelper::exec("DROP TRIGGER failing");

    // The same call succeeds once the trigger is gone, so the refusal above was the trigger's
    // doing and not a wrong argument.
    EXPECT_TRUE(DBChooseFees::deleteCodeWithSelections(bill, setMeal));
    EXPECT_EQ(DBPackageSelected::count(), 0);
    EXPECT_EQ(DBChooseFees::count(), 0);
}

TEST_F(BillTest, FailedWritesAreLoggedInReadableForm) {
    // The trigger fires only for rows that a statement meets, so without this line the calls below
    // would succeed and log nothing.
    const QString code = insertLine(billLine("A01", "临时账单"));
    failWhen("UPDATE", "TabChooseFees", "1");
    DBChooseFees::changeServingModeWithCode(code, "S9");
    DBChooseFees::changeBillNameWithOldBillName("临时账单", "晚餐");
    DBChooseFees::changeQuantityWithCode(code, "2");
    DBChooseFees::changeAmountWithCode(code, "2", "20"); // not logged
    DBHelper::exec("DROP TRIGGER failing");
    // A trigger of the same name, so the one for updates had to be dropped first.
    failWhen("DELETE", "TabChooseFees", "1");
    DBChooseFees::deleteBillName("临时账单");
    DBChooseFees::deleteFeesCode("A01", "临时账单"); // not logged

    // Six calls fail and four are logged. The values stand in the text without quotes, so an entry
    // is for reading and can't be run again as it is. The delete comes first because it failed
    // last.
    const std::pair<QString, QString> expected[] = {
        {"DELETE FROM TabChooseFees", "DBChooseFees deleteBillName"},
        {"UPDATE TabChooseFees SET Quantity=2 WHERE Code=1 ", "DBChooseFees changeQuantityWithCode"},
        {"UPDATE TabChooseFees SET BillName=晚餐 WHERE BillName=临时账单 ",
         "DBChooseFees changeBillNameWithOldBillName"},
        {"UPDATE TabChooseFees SET ServingMode=S9 WHERE Code=1 ", "DBChooseFees changeServingModeWithCode"},
    };
    const QList<ELog> log = DBLog::findAll(); // newest first
    // The loop indexes the expected entries by the size of the log, so a longer log must end the
    // test here before it reads past the array.
    ASSERT_EQ(log.size(), std::size(expected));
    for (qsizetype i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].logValue, expected[i].first);
        EXPECT_EQ(log[i].sender, expected[i].second);
    }
}
