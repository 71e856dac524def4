/*
 * Tests the composing of a set meal without a screen: choosing among the dishes of each slot,
 * adding extra items, counting portions and writing the result to the bill. select() names the
 * meal and perhaps a saved line, load(1) starts a new composition and load(2) reopens that line,
 * changes follow, and save() writes one bill line plus its member rows. The tests then read
 * labels, rows and tables back. Index 0 of a slot is the dish currently chosen, and prices, saved
 * members and reopened choices rest on it.
 */
#include "order/PackageComposition.h"
#include "PackageFixture.h"
#include "support/LogCapture.h"

namespace {
// The chosen items are indexes into addItems(), kept in an order of their own; as codes they can
// be compared at a glance.
QStringList chosenItems(const PackageComposition& meal) {
    QStringList codes;
    for (int index : meal.chosenAddItems())
        codes << meal.addItems()[index].feesCode;
    return codes;
}

QStringList slotOrder(const PackageComposition& meal, int slot) {
    QStringList codes;
    for (const EPackageContent& item : meal.slots()[slot])
        codes << item.feesCode;
    return codes;
}

// Chooses an add item with an amount, as its row does before it reports.
void choose(PackageComposition& meal, int index, const QString& amount) {
    // The amount has to be in the meal's own list before the report, because the sums are worked
    // out from it.
    meal.addItems()[index].feesAmount = amount;
    meal.selectedAddItem(index);
}

using Kind = PackageComposition::Row::Kind;
} // namespace

using PackageCompositionTest = PackageTest;

TEST_F(PackageCompositionTest, PortionsChoicesAndTheTwoLabels) {
    PackageComposition meal;
    // No select() here: the fixture has S1 chosen already, with slots D1, R1, R2 and D2, R3 and
    // with add items A1, A2, A3.
    ASSERT_TRUE(meal.load(1));
    EXPECT_EQ(meal.title(), "套餐S1");
    EXPECT_EQ(meal.portions(), 1);

    struct Step {
        const char* name;
        std::function<void(PackageComposition&)> change;
        int portions;
        QString sum;
        QString count;
    };
    // The steps build on one another in a single meal. One portion reaches 30 + 4 + 4 + 6 + 15 =
    // 59; the last step takes off 6 and 15 and adds 2.5, giving 40.5 a portion and 81 for two. The
    // count is slots plus chosen add items. Neither an item's amount nor the portions raise it, so
    // 3 of one item still count as one more.
    const Step steps[] = {
        {"as loaded", [](PackageComposition&) {}, 1, "总金额: 30 元", "单品数量: (2)"},
        {"minus at one portion", [](PackageComposition& m) { m.minusPortion(); }, 1, "总金额: 30 元",
         "单品数量: (2)"},
        {"a replacement counted once", [](PackageComposition& m) { m.replace(1, 1); }, 1, "总金额: 34 元",
         "单品数量: (2)"},
        {"a fixed add item", [](PackageComposition& m) { choose(m, 1, "1"); }, 1, "总金额: 38 元",
         "单品数量: (3)"},
        {"a replacement by its amount", [](PackageComposition& m) { m.replace(0, 1); }, 1, "总金额: 44 元",
         "单品数量: (3)"},
        {"an add item by its amount, counted once", [](PackageComposition& m) { choose(m, 0, "3"); }, 1,
         "总金额: 59 元", "单品数量: (4)"},
        {"plus without limit",
         [](PackageComposition& m) {
             m.plusPortion();
             m.plusPortion();
         },
         3, "总金额: 177 元", "单品数量: (4)"},
        {"minus", [](PackageComposition& m) { m.minusPortion(); }, 2, "总金额: 118 元", "单品数量: (4)"},
        {"a half surcharge",
         [](PackageComposition& m) {
             m.replace(0, 2);
             m.noSelectedAddItem(0);
         },
         2, "总金额: 81 元", "单品数量: (3)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(meal);
        EXPECT_EQ(meal.portions(), step.portions);
        EXPECT_EQ(meal.sumText(), step.sum);
        EXPECT_EQ(meal.countText(), step.count);
    }
}

TEST_F(PackageCompositionTest, ASetMealWithoutSlotsOrAddItems) {
    // Items of group "00" are add items, the other groups are slots, so S3 gets extras and no slot
    // while S2 gets neither.
    DBFees::insert(setMeal("S2", "12.5"));
    DBFees::insert(setMeal("S3", "10"));
    item("00", "01", "A9", "2", "1", "0", "1", "S3");
    item("00", "02", "A8", "2", "1", "0", "1", "S3");

    select("S2");
    PackageComposition bare;
    ASSERT_TRUE(bare.load(1));
    EXPECT_EQ(bare.sumText(), "总金额: 12.5 元");
    EXPECT_EQ(bare.countText(), "单品数量: (0)");
    EXPECT_TRUE(bare.rows().isEmpty());
    bare.plusPortion();
    EXPECT_EQ(bare.sumText(), "总金额: 25 元");

    // Without slots the add section starts the list.
    select("S3");
    PackageComposition addOnly;
    ASSERT_TRUE(addOnly.load(1));
    const QList<PackageComposition::Row> rows = addOnly.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].kind, Kind::addHeading);
    EXPECT_EQ(rows[1].kind, Kind::addItems);
    EXPECT_EQ(rows[1].count, 2);
}

TEST_F(PackageCompositionTest, RowsHoldFourEntriesEach) {
    // Three more groups make five slots with the fixture's two: four in the first row, one in the
    // second.
    for (int group = 3; group <= 5; ++group)
        item(QString("0%1").arg(group), "00", QString("D%1").arg(group), "0", "1", "0");
    PackageComposition meal;
    ASSERT_TRUE(meal.load(1));
    const QList<PackageComposition::Row> rows = meal.rows();
    ASSERT_EQ(rows.size(), 5);
    // Columns are kind, first entry, count and row number within the section. The second slot row
    // therefore begins at entry 4 with number 1, and the add items count from 0 again.
    const std::tuple<Kind, int, int, int> expected[] = {
        {Kind::defaultHeading, 0, 0, 0}, {Kind::slots, 0, 4, 0},    {Kind::slots, 4, 1, 1},
        {Kind::addHeading, 0, 0, 0},     {Kind::addItems, 0, 3, 0},
    };
    for (int r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const auto [kind, first, count, index] = expected[r];
        EXPECT_EQ(rows[r].kind, kind);
        EXPECT_EQ(rows[r].first, first);
        EXPECT_EQ(rows[r].count, count);
        EXPECT_EQ(rows[r].indexInSection, index);
    }
}

TEST_F(PackageCompositionTest, AReplacementThenTheDefaultAgainRestoresTheSlot) {
    PackageComposition meal;
    ASSERT_TRUE(meal.load(1));
    // replace() swaps the chosen position with the first and moves nothing else, so the same call
    // a second time undoes it.
    meal.replace(0, 2);
    EXPECT_EQ(slotOrder(meal, 0), QStringList({"R2", "R1", "D1"}));
    meal.replace(0, 2);
    EXPECT_EQ(slotOrder(meal, 0), QStringList({"D1", "R1", "R2"}));
    // Positions past the end or below 0 and a slot that does not exist are ignored.
    meal.replace(0, 3);
    meal.replace(2, 0);
    meal.replace(0, -1);
    EXPECT_EQ(slotOrder(meal, 0), QStringList({"D1", "R1", "R2"}));
}

TEST_F(PackageCompositionTest, AddItemReportsKeepTheOrderOfTheLastChange) {
    PackageComposition meal;
    ASSERT_TRUE(meal.load(1));
    struct Step {
        const char* report;
        int index;
        QString amount; // as the row wrote it before reporting
        QStringList chosen;
    };
    // Adding to an item, or lowering one that keeps an amount, moves it to the end: A1, A2 becomes
    // A2, A1. A minus down to "0" removes it, and an add report brings in an item that was not
    // chosen before, as with A3.
    const Step steps[] = {
        {"selected", 0, "2", {"A1"}}, {"selected", 1, "1", {"A1", "A2"}}, {"add", 0, "3", {"A2", "A1"}},
        {"minus", 1, "0", {"A1"}},    {"minus", 2, "0", {"A1"}}, // an item not chosen stays out
        {"minus", 0, "2", {"A1"}},    {"add", 2, "1", {"A1", "A3"}},      {"minus", 0, "1", {"A3", "A1"}},
        {"none", 0, "0", {"A3"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.report << " " << step.index);
        meal.addItems()[step.index].feesAmount = step.amount;
        // As a QString it is compared by content; comparing the const char* with == would compare
        // addresses.
        const QString report = step.report;
        if (report == "selected")
            meal.selectedAddItem(step.index);
        else if (report == "add")
            meal.addItem(step.index);
        else if (report == "minus")
            meal.minusItem(step.index);
        else
            meal.noSelectedAddItem(step.index);
        EXPECT_EQ(chosenItems(meal), step.chosen);
    }
}

TEST_F(PackageCompositionTest, SavingAddsALinePerSaveAndReopeningRestoresAndRewritesIt) {
    PackageComposition first;
    ASSERT_TRUE(first.load(1));
    first.replace(0, 1);
    choose(first, 2, "1");
    choose(first, 0, "2");
    first.plusPortion();
    ASSERT_TRUE(first.save());
    PackageComposition second;
    ASSERT_TRUE(second.load(1));
    ASSERT_TRUE(second.save());

    const QList<EChooseFees> lines = DBChooseFees::findWithFeesCode("S1", currentBill());
    ASSERT_EQ(lines.size(), 2);
    const EChooseFees& line = lines[0];
    EXPECT_EQ(line.paketFlag, "1");
    EXPECT_EQ(line.paketCode, "S1");
    EXPECT_EQ(line.feesName, "套餐S1");
    // price is for one portion and money for all of them: 47.5 * 2 = 95.
    EXPECT_EQ(line.amount, "2");
    EXPECT_EQ(line.price, "47.5"); // 30 + 6 + 1.5 + 10
    EXPECT_EQ(line.money, "95");
    const QList<EPackageSelected> members = DBPackageSelected::findWithBillName(currentBill(), line.code);
    // Slots come first, then add items in the order of choosing, A3 before A1. feesAmount is for
    // one portion; packetAmount repeats the number of portions on each member.
    EXPECT_EQ(valuesOf(members, &EPackageSelected::feesCode), QStringList({"R1", "D2", "A3", "A1"}));
    EXPECT_EQ(valuesOf(members, &EPackageSelected::feesAmount), QStringList({"2", "1", "1", "2"}));
    EXPECT_EQ(valuesOf(members, &EPackageSelected::packetAmount), QStringList({"2", "2", "2", "2"}));
    EXPECT_EQ(valuesOf(DBPackageSelected::findWithBillName(currentBill(), lines[1].code),
                       &EPackageSelected::feesCode),
              QStringList({"D1", "D2"}));

    // Reopened: the saved choices come back, and a save keeps the line's code.
    select("S1", line.code);
    PackageComposition reopened;
    ASSERT_TRUE(reopened.load(2));
    EXPECT_EQ(reopened.title(), "套餐S1");
    EXPECT_EQ(reopened.portions(), 2);
    // The saved choice comes back as the same swap, so D1 waits where R1 stood.
    EXPECT_EQ(slotOrder(reopened, 0), QStringList({"R1", "D1", "R2"}));
    EXPECT_EQ(chosenItems(reopened), QStringList({"A1", "A3"})); // in add-item order
    EXPECT_EQ(reopened.addItems()[0].feesAmount, "2");
    EXPECT_EQ(reopened.sumText(), first.sumText());
    // Dropping A1 takes 5 * 2 = 10 off 47.5; three portions of 37.5 make 112.5.
    reopened.noSelectedAddItem(0);
    reopened.addItems()[0].feesAmount = "0";
    reopened.plusPortion();
    ASSERT_TRUE(reopened.save());
    const std::optional<EChooseFees> altered = DBChooseFees::findCode(line.code);
    ASSERT_TRUE(altered);
    EXPECT_EQ(altered->amount, "3");
    EXPECT_EQ(altered->price, "37.5");
    EXPECT_EQ(altered->money, "112.5");
    EXPECT_EQ(DBChooseFees::findWithFeesCode("S1", currentBill()).size(), 2);
    EXPECT_EQ(
        valuesOf(DBPackageSelected::findWithBillName(currentBill(), line.code), &EPackageSelected::feesCode),
        QStringList({"R1", "D2", "A3"}));
}

TEST_F(PackageCompositionTest, ASavedOrderThatIsNoPositionOfItsSlotKeepsTheDefault) {
    const QString code = insertLine(setMealLine("S1", currentBill()));
    for (const QString order : {"07", "-1", "x"}) {
        SCOPED_TRACE(order.toStdString());
        // Each round reuses the same line, so the members of the round before have to go.
        DBPackageSelected::deleteBillNamePacketId(currentBill(), code);
        DBPackageSelected::insert(selection(currentBill(), code, "S1", "01", order, "R9"));
        // A valid choice for the second slot shows that the one refused in the first does not stop
        // the rest from being restored.
        DBPackageSelected::insert(selection(currentBill(), code, "S1", "02", "01", "R3"));
        select("S1", code);
        PackageComposition meal;
        ASSERT_TRUE(meal.load(2));
        EXPECT_EQ(slotOrder(meal, 0), QStringList({"D1", "R1", "R2"}));
        EXPECT_EQ(slotOrder(meal, 1), QStringList({"R3", "D2"}));
    }
}

// A slot whose numbers have gaps (an item taken off the menu) or repeat: a
// saved choice comes back as the same dish with the same surcharge.
TEST_F(PackageCompositionTest, AChoiceInASlotWithGapsOrRepeatedNumbersSurvivesReopening) {
    DBFees::insert(setMeal("S2", "20"));
    // In slot 01 number "02" stands at position 1 and "03" at position 2; in slot 02 two dishes
    // share "01". A saved number used as a position would bring back X3 for X2, and the number
    // alone could not tell Y1 from Y2, so the dish code has to take part.
    item("01", "00", "D1", "0", "1", "0", "1", "S2");
    item("01", "02", "X2", "2", "1", "0", "1", "S2");
    item("01", "03", "X3", "3.5", "1", "0", "1", "S2");
    item("02", "00", "D2", "0", "1", "0", "1", "S2");
    item("02", "01", "Y1", "1", "1", "0", "1", "S2");
    item("02", "01", "Y2", "4", "1", "0", "1", "S2");
    const struct {
        int first, second; // positions chosen in the two slots
        QStringList members;
        QString price;
    } cases[] = {
        {2, 2, {"X3", "Y2"}, "27.5"},
        {1, 1, {"X2", "Y1"}, "23"},
        {2, 0, {"X3", "D2"}, "23.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members.join(' ').toStdString());
        select("S2");
        PackageComposition meal;
        ASSERT_TRUE(meal.load(1));
        meal.replace(0, c.first);
        meal.replace(1, c.second);
        ASSERT_TRUE(meal.save());
        // Each round adds a line for S2; the last one found is the one just saved.
        const QString code = DBChooseFees::findWithFeesCode("S2", currentBill()).last().code;
        // Reopened and saved again, untouched.
        select("S2", code);
        PackageComposition reopened;
        ASSERT_TRUE(reopened.load(2));
        EXPECT_EQ(reopened.slots()[0][0].feesCode, c.members[0]);
        EXPECT_EQ(reopened.slots()[1][0].feesCode, c.members[1]);
        EXPECT_EQ(reopened.sumText(), meal.sumText());
        ASSERT_TRUE(reopened.save());
        EXPECT_EQ(DBChooseFees::findCode(code)->price, c.price);
        EXPECT_EQ(
            valuesOf(DBPackageSelected::findWithBillName(currentBill(), code), &EPackageSelected::feesCode),
            c.members);
    }
}

TEST_F(PackageCompositionTest, ASavedItemNoLongerInItsSlotKeepsTheStandardAndIsLogged) {
    const QString code = insertLine(setMealLine("S1", currentBill()));
    // Gone from the menu: a number the slot lacks, or a repeated number under another dish.
    item("02", "01", "R4", "6", "1", "0");
    const struct { QString group, order, feesCode; } cases[] = {{"01", "07", "R9"}, {"02", "01", "R8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.group + '/' + c.order).toStdString());
        DBPackageSelected::deleteBillNamePacketId(currentBill(), code);
        DBPackageSelected::insert(selection(currentBill(), code, "S1", c.group, c.order, c.feesCode));
        select("S1", code);
        // Capturing begins before load(), which writes the message, and stops before the lines are
        // read. One line is expected: the slot that has no saved member keeps its default
        // silently.
        LogCapture log;
        PackageComposition meal;
        ASSERT_TRUE(meal.load(2));
        log.stop();
        EXPECT_EQ(meal.slots()[0][0].feesCode, "D1");
        EXPECT_EQ(meal.slots()[1][0].feesCode, "D2");
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].contains(c.feesCode));
    }
}

TEST_F(PackageCompositionTest, AMissingSetMealOrLineLoadsNothing) {
    PackageComposition meal;
    select("S9");
    EXPECT_FALSE(meal.load(1));
    // S1 itself exists and only the line is missing; the slots must still be empty, not half
    // loaded.
    select("S1", "4711");
    EXPECT_FALSE(meal.load(2));
    EXPECT_TRUE(meal.slots().isEmpty());
}

TEST_F(PackageCompositionTest, AFailedSaveLeavesTheBillAsItWas) {
    const QString saved = insertLine(setMealLine("S1", currentBill(), "2"));
    DBPackageSelected::insert(selection(currentBill(), saved, "S1", "01", "00", "D1"));
    DBPackageSelected::insert(selection(currentBill(), saved, "S1", "02", "00", "D2"));
    const auto lines = [] {
        return valuesOf(DBChooseFees::findAll(), &EChooseFees::amount);
    };
    const auto members = [] {
        return valuesOf(DBPackageSelected::findAll(), &EPackageSelected::feesCode);
    };
    const QStringList linesBefore = lines();
    const QStringList membersBefore = members();
    // Inserting a D2 member fails from here on, so this comes after the rows above, one of which
    // is D2. As D2 is the second slot's default, each save() below runs into it.
    failWhen("INSERT", "TabPackageSelected", "NEW.FeesCode='D2'");

    // Mode 1 would add a line, mode 2 would raise the saved one from 2 to 3 and rewrite its
    // members. Neither may leave a trace, so amounts and members are compared over the whole
    // tables.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        select("S1", mode == 1 ? "0" : saved);
        PackageComposition meal;
        ASSERT_TRUE(meal.load(mode));
        meal.plusPortion();
        EXPECT_FALSE(meal.save());
        EXPECT_EQ(lines(), linesBefore);
        EXPECT_EQ(members(), membersBefore);
    }
}

// The line went (deleted on the bill screen) while its composer was open:
// nothing is written, no members under a code no line has.
TEST_F(PackageCompositionTest, ALineGoneBeforeSavingWritesNothing) {
    const QString saved = insertLine(setMealLine("S1", currentBill(), "2"));
    DBPackageSelected::insert(selection(currentBill(), saved, "S1", "01", "00", "D1"));
    select("S1", saved);
    PackageComposition meal;
    ASSERT_TRUE(meal.load(2));
    meal.replace(0, 1);
    // Line and members are deleted behind the back of the open composition, which was loaded from
    // them.
    ASSERT_TRUE(DBChooseFees::deleteCodeWithSelections(currentBill(), saved));
    EXPECT_FALSE(meal.save());
    EXPECT_TRUE(DBChooseFees::findAll().isEmpty());
    EXPECT_TRUE(DBPackageSelected::findAll().isEmpty());
}

TEST_F(PackageCompositionTest, DeletingRemovesTheSetMealsLinesAndMembersOfTheCurrentBillOnly) {
    const QString here = insertLine(setMealLine("S1", currentBill()));
    const QString other = insertLine(setMealLine("S1", "午餐"));
    DBPackageSelected::insert(selection(currentBill(), here, "S1", "01", "00", "D1"));
    DBPackageSelected::insert(selection("午餐", other, "S1", "01", "00", "D1"));
    PackageComposition meal;
    // Loaded as a new composition, so what is deleted depends on the meal's code and the current
    // bill, not on an opened line.
    ASSERT_TRUE(meal.load(1));
    ASSERT_TRUE(meal.deleteFromBill());
    EXPECT_TRUE(DBChooseFees::findWithFeesCode("S1", currentBill()).isEmpty());
    EXPECT_EQ(DBChooseFees::findWithFeesCode("S1", "午餐").size(), 1);
    EXPECT_EQ(valuesOf(DBPackageSelected::findAll(), &EPackageSelected::billId), QStringList({"午餐"}));
}

// Prices and amounts as a download may leave them: what is empty or no number
// counts 0 and the labels and the line still show numbers; a large price
// keeps its cents.
TEST_F(PackageCompositionTest, PricesAndAmountsThatAreNoNumberCountZeroAndLargeOnesStayExact) {
    struct Case {
        const char* name;
        QString dishPrice;
        QString replacementPrice;
        QString replacementAmount;
        QString addPrice;
        QString addAmount; // as its row would have written it
        QString price;     // of one portion: dish + replacement + add item
        QString total;     // two portions
    };
    // The first case is 30 + 3 * 2 + 5 * 2 = 46. A factor that is no number makes its product 0:
    // replacement amount "x" gives 30 + 0 + 10 = 40. The large one is 123456789.25 + 0.2 + 10 for
    // one portion.
    const Case cases[] = {
        {"all numbers", "30", "3", "2", "5", "2", "46", "92"},
        {"empty dish price", "", "3", "2", "5", "2", "16", "32"},
        {"dish price no number", "abc", "3", "2", "5", "2", "16", "32"},
        {"empty replacement price", "30", "", "2", "5", "2", "40", "80"},
        {"replacement amount no number", "30", "3", "x", "5", "2", "40", "80"},
        {"add-item price no number", "30", "3", "2", "-", "2", "36", "72"},
        {"empty add-item amount", "30", "3", "2", "5", "", "36", "72"},
        // Read in single precision it would be 123456792.
        {"a large price", "123456789.25", "0.1", "2", "5", "2", "123456799.45", "246913598.9"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case has a meal and dishes of its own, because the earlier ones stay in the
        // database.
        const QString code = QString("E%1").arg(i);
        DBFees::insert(setMeal(code, c.dishPrice));
        item("01", "00", "D" + code, "0", "1", "0", "1", code);
        item("01", "01", "R" + code, c.replacementPrice, c.replacementAmount, "1", "1", code);
        item("00", "01", "A" + code, c.addPrice, "1", "1", "1", code);
        select(code);
        PackageComposition meal;
        ASSERT_TRUE(meal.load(1));
        meal.replace(0, 1);
        choose(meal, 0, c.addAmount);
        meal.plusPortion();
        EXPECT_EQ(meal.sumText(), "总金额: " + c.total + " 元");
        // One slot and one chosen item, which counts even where its amount is empty.
        EXPECT_EQ(meal.countText(), "单品数量: (2)");
        ASSERT_TRUE(meal.save());
        const QList<EChooseFees> lines = DBChooseFees::findWithFeesCode(code, currentBill());
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].price, c.price);
        EXPECT_EQ(lines[0].money, c.total);
    }
}
