/*
 * Feeds raw record fields to the SyncRecords converters and compares what comes back. The first
 * three tests call converters directly with text, so they need no database. The set meal test runs
 * on a database fixture, because packageContent looks up both dishes by code and takes their names
 * from the stored rows.
 */
#include "comm/SyncRecords.h"
#include "store/DBFees.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(SyncRecordsTest, StatusCodesGetTwoDigits) {
    // The number is read from the front of the field: " 3x" gives 3 and then "03", while "A" has
    // no digits and counts as 0. A minus sign stays in front of the padding, so "-3" becomes
    // "-03". Eleven nines come back whole, so the result must not be squeezed into 32 bits.
    const std::pair<QString, QString> cases[] = {
        {"1", "01"},   {"02", "02"},  {"A", "00"},  {"12", "12"}, {"123", "123"},
        {" 3x", "03"}, {"-3", "-03"}, {"+4", "04"}, {"", "00"},   {"99999999999", "99999999999"},
    };
    for (const auto& [field, code] : cases)
        EXPECT_EQ(SyncRecords::deskStaticCode(field), code) << field.toStdString();
}

TEST(SyncRecordsTest, PictureKindsThatReadAsNothingBecomeZero) {
    // A field that reads as a nonzero number keeps its spelling, so "1x" stays "1x" here. Eleven
    // nines turn into "0", unlike in the status codes.
    const std::pair<QString, QString> cases[] = {
        {"00", "0"}, {"10", "10"}, {"", "0"},    {"31", "31"},
        {"x", "0"},  {"-0", "0"},  {"1x", "1x"}, {"99999999999", "0"},
    };
    for (const auto& [field, kind] : cases)
        EXPECT_EQ(SyncRecords::hasImage(field), kind) << field.toStdString();
}

TEST(SyncRecordsTest, ServingModesOfBlanksOnlyAreLeftOut) {
    EXPECT_FALSE(SyncRecords::servingMode({"2", " "}, 2));
    EXPECT_FALSE(SyncRecords::servingMode({"2", ""}, 2));
    // Blanks around real text are part of the value and are not trimmed.
    const auto mode = SyncRecords::servingMode({"3", " 叫起 "}, 3);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->serValue, " 叫起 ");
    EXPECT_EQ(mode->sortno, "3");
}

class SyncPackageContentTest : public DatabaseTest {};

TEST_F(SyncPackageContentTest, SetMealItemsAreNamedByTheLanguageModeAndNeedBothDishes) {
    const auto dish = [](const QString& code, const QString& name, const QString& oName) {
        EFees f;
        f.code = code;
        f.name = name;
        f.oName = oName;
        return f;
    };
    DBFees::insert(dish("9001", "双人套餐", "Set for Two"));
    DBFees::insert(dish("1001", "宫保鸡丁", "Kung Pao Chicken"));
    const QStringList item = {"9001", "1001", "1", "0", "份", "01", "00", "0", ""};

    const struct {
        int languageMode;
        QString packageName, feesName;
    } cases[] = {{1, "双人套餐", "宫保鸡丁"}, {2, "Set for Two", "Kung Pao Chicken"}, {3, {}, {}}};
    // Mode 3 still yields a row, but both names stay null, which isNull tells apart from an empty
    // name.
    for (const auto& tc : cases) {
        const auto row = SyncRecords::packageContent(item, tc.languageMode);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->packageName, tc.packageName) << tc.languageMode;
        EXPECT_EQ(row->feesName, tc.feesName) << tc.languageMode;
        EXPECT_EQ(row->feesName.isNull(), tc.feesName.isNull()) << tc.languageMode;
        EXPECT_EQ(row->addFeesEditAmount, "0");
        EXPECT_EQ(row->isChange, "");
    }

    // Each copy replaces one code by 7777, which was never inserted, so each of the two lookups is
    // seen to fail by itself.
    QStringList missingMember = item;
    missingMember[1] = "7777";
    EXPECT_FALSE(SyncRecords::packageContent(missingMember, 1));
    QStringList missingSetMeal = item;
    missingSetMeal[0] = "7777";
    EXPECT_FALSE(SyncRecords::packageContent(missingSetMeal, 1));
}
