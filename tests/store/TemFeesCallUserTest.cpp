/*
 * Exercises the stores for fee templates, call texts, users and the login by writing through their
 * static functions and reading back. Each test starts with the database and settings table that
 * the fixture sets up. Dropping a table forces statements to fail, and the log then shows which
 * failures are reported.
 */
#include "TableTest.h"
#include "platform/UserDefaults.h"
#include "store/DBCallValue.h"
#include "store/DBTemFees.h"
#include "store/DBUser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

class TemFeesCallUser : public TableTest {};

TEST_F(TemFeesCallUser, TemplatesAreFoundByTheirExactName) {
    DBTemFees::insert({"9", "海鲜", "01", "88", "份", "id9", "hx", "5"});
    DBTemFees::insert({"7", "海鲜", "02", "66", "例", "id7", "hx", "2"});
    DBTemFees::testCreate();
    const auto found = DBTemFees::findName("海鲜");
    ASSERT_TRUE(found);
    // The row inserted second must be found, so insertion order does not decide between equal
    // names. Its code and its sort number are both the lower ones.
    EXPECT_EQ(found->code, "7");
    EXPECT_EQ(QStringList(
                  {found->temType, found->price, found->unit, found->myid, found->shortening, found->sortno}),
              (QStringList{"02", "66", "例", "id7", "hx", "2"}));
    // A trailing space is enough to miss, so names are not trimmed before they are compared.
    EXPECT_FALSE(DBTemFees::findName("海鲜 "));
    EXPECT_TRUE(DBTemFees::findName("热菜临时菜"));
    DBTemFees::insert({"x", "Fish", "", "", "", "", "", "0"});
    EXPECT_FALSE(DBTemFees::findName("fish"));

    const auto sample = DBTemFees::findCode("00003");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->price, "666");
    EXPECT_TRUE(sample->myid.isNull());
    // Inserted last yet listed first: the list does not follow insertion order, and the sort
    // number 0 lies below the 2 and 5 used above.
    EXPECT_EQ(DBTemFees::findAll().first().code, "x");

    DBTemFees::clear();
    EXPECT_TRUE(DBTemFees::findAll().isEmpty());
    dropTable("TabTemFees");
    DBTemFees::clear();
    // This insert has no table to go to either, yet the expected log holds just the line from
    // clear.
    DBTemFees::insert({"1", "a"});
    EXPECT_EQ(logLines(), (QStringList{"DBTemFees clear: DELETE FROM TabTemFees"}));
}

TEST_F(TemFeesCallUser, CallTextsAreStoredOnceInTheOrderGiven) {
    for (const char* text : {"加水", "结账", "加水", "拿纸巾"})
        DBCallValue::insert(text);
    EXPECT_EQ(DBCallValue::findAll(), (QStringList{"加水", "结账", "拿纸巾"}));
    DBCallValue::clear();
    EXPECT_TRUE(DBCallValue::findAll().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TemFeesCallUser, UsersTableAndItsLog) {
    DBUser::testCreate();
    EXPECT_EQ(DBUser::findAll().size(), 7);
    const EUser first = *DBUser::findCode("001");
    // Code 001 is already taken: the stored name must survive, no row may be added at the end, and
    // the refused statement must be logged with its full text.
    DBUser::insert({"001", "别人", "8"});
    EXPECT_EQ(DBUser::findCode("001")->name, first.name);
    EXPECT_EQ(DBUser::findAll().last().code, "007");
    EXPECT_EQ(
        logLines(),
        (QStringList{"DBUser insert: INSERT INTO TabUser(Code, Name,  Sortno) VALUES ('001','别人',8);"}));
    dropTable("TabUser");
    DBUser::clear();
    // Only the newest entry is compared, because the refused insert has already left a line.
    EXPECT_EQ(logLines().last(), "DBUser clear: DELETE FROM TabUser");
}

TEST_F(TemFeesCallUser, LoginNameAndPasswordRoundTripAndReplace) {
    EXPECT_FALSE(DBUser::getUserName());
    EXPECT_FALSE(DBUser::getPassWord());

    DBUser::setUserName("007");
    DBUser::setPassWord("pa|ss^wörd");
    EXPECT_EQ(DBUser::getUserName().value_or(""), "007");
    EXPECT_EQ(DBUser::getPassWord().value_or(""), "pa|ss^wörd");

    DBUser::setUserName("008");
    DBUser::setPassWord("other");
    EXPECT_EQ(DBUser::getUserName().value_or(""), "008");
    EXPECT_EQ(DBUser::getPassWord().value_or(""), "other");

    // A null string must take the stored value away, so that the getters are as empty as before
    // the first login.
    DBUser::setUserName(QString());
    DBUser::setPassWord(QString());
    EXPECT_FALSE(DBUser::getUserName());
    EXPECT_FALSE(DBUser::getPassWord());
}

TEST_F(TemFeesCallUser, ThePasswordReachesOnlyTheSecretStore) {
    DBUser::setUserName("007");
    DBUser::setPassWord("Secr3tPW");
    EXPECT_EQ(env.secrets.read("PassWord"), "Secr3tPW");
    DBHelper::close();
    // No file the program writes (database, user defaults, settings) holds it.
    for (const QString& root : {env.documents(), env.config()}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // An unreadable file ends the test instead of passing as one without the password.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains("Secr3tPW")) << qPrintable(f.fileName());
        }
    }
    EXPECT_EQ(platform::UserDefaults::value("UserName").toString(), "007");
}
