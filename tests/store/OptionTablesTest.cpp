/*
 * Checks the options that can be added to a dish: cooking methods, tastes and requests, with their
 * categories. The fixture stores eight methods that differ mainly in flag, short form and
 * category, and the tests reach them by category, by a list of codes and by short form, each with
 * its own rule about the flag. Tastes and requests are inserted by the tests that use them. The
 * last test drops the six tables and compares the log with the order of the calls.
 */
#include "TableTest.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBRequest.h"
#include "store/DBRequestType.h"
#include "store/DBTaste.h"
#include "store/DBTasteType.h"

#include <QFile>

namespace {

// Takes the values the tests vary and fills in the rest. Note that the category comes last here,
// but before the place in the record.
EManufacture method(const QString& code, const QString& shortening, const QString& flag,
                    const QString& sortno, const QString& type = "T1") {
    return {code, "做法" + code, shortening, flag, type, "1", "2.50", sortno};
}

} // namespace

class OptionTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Only a flag of exactly "0" makes a method general. 04 to 07 come close with "00", " 0",
        // an empty text and null, and must not be listed.
        DBManufacture::insert(method("03", "HSS", "0", "3"));
        DBManufacture::insert(method("01", "qz", "0", "1"));
        DBManufacture::insert(method("02", "hs", "1", "2"));
        DBManufacture::insert(method("04", QString(), "00", "4"));
        DBManufacture::insert(method("05", "x", " 0", "5"));
        DBManufacture::insert(method("06", "y", "", "6"));
        DBManufacture::insert(method("07", "z", QString(), "7"));
        DBManufacture::insert(method("08", "w", "0", "8", "T2"));
    }
};

TEST_F(OptionTables, CategoriesListOnlyGeneralMethods) {
    // Of the seven methods in T1 only 01 and 03 have flag "0", and they come back sorted although
    // 03 was stored first.
    EXPECT_EQ(codes(DBManufacture::findWithType("T1")), (QStringList{"01", "03"}));
    EXPECT_EQ(DBManufacture::countWithType("T1"), 2);
    EXPECT_EQ(codes(DBManufacture::findWithType("T2")), (QStringList{"08"}));
    // Categories are compared with case, unlike the short forms.
    EXPECT_TRUE(DBManufacture::findWithType("t1").isEmpty());
    EXPECT_EQ(DBManufacture::countWithType("none"), 0);
    // The dish-only method 02 is still reached through a code list and the mnemonic search.
    EXPECT_EQ(codes(DBManufacture::findWithFees("02").value()), (QStringList{"02"}));
    EXPECT_TRUE(codes(DBManufacture::findWithTextString("hs")).contains("02"));
}

TEST_F(OptionTables, CodeListsOfADish) {
    struct Case {
        QString list;
        int count;
        QStringList found;
    };
    // A list is cut at the commas and its parts are used unchanged: in "01, 03" the second part is
    // " 03" with a space and matches nothing. Repeated and unknown codes add nothing, so
    // "03,01,99,01" counts 2, and the result is sorted rather than in list order.
    const Case cases[] = {
        {"03,01,99,01", 2, {"01", "03"}},
        {"01, 03", 1, {"01"}},
        {",02,", 1, {"02"}},
        {"99", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.list));
        EXPECT_EQ(DBManufacture::countWithFees(c.list), c.count);
        const auto found = DBManufacture::findWithFees(c.list);
        // A list whose codes are all unknown still gives a result, an empty one. Only an empty
        // list gives no result at all.
        ASSERT_TRUE(found);
        EXPECT_EQ(codes(*found), c.found);
    }
}

TEST_F(OptionTables, AnEmptyCodeListNeverReachesTheDatabase) {
    // Takes the database away, so the last line can show that none of the three calls brought its
    // file back.
    DBHelper::uninstall();
    EXPECT_EQ(DBManufacture::countWithFees(""), 0);
    EXPECT_EQ(DBManufacture::countWithFees(QString()), 0);
    EXPECT_FALSE(DBManufacture::findWithFees(""));
    EXPECT_FALSE(QFile::exists(DBHelper::databasePath()));
}

TEST_F(OptionTables, MnemonicSearchIgnoresCaseAndTheFlag) {
    EXPECT_EQ(codes(DBManufacture::findWithTextString("hs")), (QStringList{"02", "03"}));
    EXPECT_EQ(codes(DBManufacture::findWithTextString("HS")), (QStringList{"02", "03"}));
    // An empty search text matches any short form that is present. 04 is missing because its short
    // form is null, and in SQL a null does not match even a pattern that accepts everything.
    EXPECT_EQ(codes(DBManufacture::findWithTextString("")),
              (QStringList{"01", "02", "03", "05", "06", "07", "08"}));
    EXPECT_TRUE(DBManufacture::findWithTextString("'").isEmpty());
}

TEST_F(OptionTables, RecordsCarryTheirOwnColumns) {
    const auto m = DBManufacture::findCode("02");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->manufacture, "做法02");
    EXPECT_EQ(m->shortening, "hs");
    EXPECT_EQ(m->itemMMFlg, "1");
    EXPECT_EQ(m->manufactureType, "T1");
    EXPECT_EQ(m->relateQtyFlg, "1");
    EXPECT_EQ(m->makeFee, "2.50");
    EXPECT_EQ(m->sortno, "2");
    // A null flag is kept as null, apart from the empty text stored for 06.
    EXPECT_TRUE(DBManufacture::findCode("07")->itemMMFlg.isNull());
    EXPECT_EQ(DBManufacture::findAll().size(), 8);

    // Category records for tastes and requests hold a single-choice flag before the place. Those
    // for methods have no such flag, so they take four values instead of five.
    DBTasteType::insert({"K1", "口味", "kw", "1", "1"});
    DBTaste::insert({"t1", "微辣", "wl", "K1", "2"});
    DBManufactureType::insert({"T1", "烹调", "pt", "1"});
    DBRequestType::insert({"R1", "要求", "yq", "0", "1"});
    DBRequest::insert({"r1", "打包", "db", "R1", "3"});
    // The result is used without a check, so the insert above must have succeeded.
    const ETasteType tt = *DBTasteType::findCode("K1");
    EXPECT_EQ(QStringList({tt.TasteType, tt.Shortening, tt.SingleFlg, tt.sortno}),
              (QStringList{"口味", "kw", "1", "1"}));
    const ETaste t = *DBTaste::findCode("t1");
    EXPECT_EQ(QStringList({t.Taste, t.Shortening, t.TasteType, t.sortno}),
              (QStringList{"微辣", "wl", "K1", "2"}));
    const EManufactureType mt = *DBManufactureType::findCode("T1");
    EXPECT_EQ(QStringList({mt.ManufactureType, mt.Shortening, mt.sortno}), (QStringList{"烹调", "pt", "1"}));
    const ERequestType rt = *DBRequestType::findCode("R1");
    EXPECT_EQ(QStringList({rt.RequestType, rt.Shortening, rt.SingleFlg, rt.sortno}),
              (QStringList{"要求", "yq", "0", "1"}));
    const ERequest r = *DBRequest::findCode("r1");
    EXPECT_EQ(QStringList({r.Request, r.Shortening, r.RequestType, r.sortno}),
              (QStringList{"打包", "db", "R1", "3"}));
}

TEST_F(OptionTables, ItemsByCategory) {
    // Stored with t2 first, so that the sorted result differs from the insertion order.
    DBTaste::insert({"t2", "麻", "m", "K1", "2"});
    DBTaste::insert({"t1", "辣", "l", "K1", "1"});
    DBTaste::insert({"t3", "甜", "t", "K2", "3"});
    DBRequest::insert({"r1", "打包", "db", "R1", "1"});
    EXPECT_EQ(codes(DBTaste::findWithType("K1")), (QStringList{"t1", "t2"}));
    EXPECT_EQ(DBTaste::countWithType("K1"), 2);
    EXPECT_TRUE(DBTaste::findWithType("K9").isEmpty());
    EXPECT_EQ(DBTaste::countWithType("K9"), 0);
    EXPECT_EQ(codes(DBRequest::findWithType("R1")), (QStringList{"r1"}));
    EXPECT_EQ(DBRequest::countWithType("R1"), 1);
    EXPECT_EQ(codes(DBTaste::findAll()), (QStringList{"t1", "t2", "t3"}));
}

TEST_F(OptionTables, RefusedInsertsAreSilentAndFailedClearsLogged) {
    DBTaste::insert({"t1", "辣", "l", "K1", "1"});
    // The code is already taken, so this insert is refused, the first row stays and nothing is
    // logged.
    DBTaste::insert({"t1", "麻", "m", "K1", "2"});
    DBManufacture::insert(method("01", "again", "0", "9"));
    EXPECT_EQ(DBTaste::findCode("t1")->Taste, "辣");
    EXPECT_EQ(DBManufacture::findCode("01")->shortening, "qz");
    EXPECT_TRUE(logLines().isEmpty());

    // The expected log lines are built from this list, so its order must match the order of the
    // clear calls below.
    const QStringList tables{"TabTasteType",   "TabTaste",       "TabManufactureType",
                             "TabManufacture", "TabRequestType", "TabRequest"};
    for (const QString& table : tables)
        dropTable(table);
    DBTasteType::clear();
    DBTaste::clear();
    DBManufactureType::clear();
    DBManufacture::clear();
    DBRequestType::clear();
    DBRequest::clear();
    QStringList expected;
    for (const QString& table : tables)
        expected << table + " clear: DELETE FROM " + table;
    EXPECT_EQ(logLines(), expected);
    // On a dropped table the count is 0 and the search gives an empty list, not the missing result
    // that stands for an empty code list.
    EXPECT_EQ(DBManufacture::countWithFees("01"), 0);
    EXPECT_TRUE(DBManufacture::findWithFees("01")->isEmpty());
}
