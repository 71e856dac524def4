/*
 * Covers the settings table together with the log and the language texts that depend on it. Each
 * test starts from the rows made by DBSetting::create(). The log reads its current file name from
 * a settings row, while failed settings reads are themselves logged, so the two stores call each
 * other and must not loop. Password values are kept outside the table but have to follow its rows
 * through clearing, recreation and rollback.
 */
#include "store/DBSetting.h"
#include "platform/Clock.h"
#include "store/DBHelper.h"
#include "store/DBLanguage.h"
#include "store/DBLog.h"
#include "support/TestEnvironment.h"

class Settings : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
    }
    static qint64 entriesIn(const QString& file) {
        return DBHelper::scalar("SELECT COUNT(*) FROM TabLog WHERE FileName=?", {file});
    }
};

TEST_F(Settings, CreateMakesTheEightyRowsWithTheirDefaultsInOrder) {
    const QList<ESetting> rows = DBSetting::findAll();
    ASSERT_EQ(rows.size(), 80);
    EXPECT_EQ(rows.first().item, "日志文件名称");
    EXPECT_EQ(rows.first().nowValue, "文件1");
    EXPECT_EQ(rows.last().item, "新建临时菜名称");
    EXPECT_EQ(DBSetting::find("已点菜品账单名称").value_or(""), "临时账单");
    EXPECT_EQ(DBSetting::find("菜品查找模式").value_or(""), "类别");
    EXPECT_EQ(DBSetting::find("方向调整").value_or(""), "3");
    EXPECT_EQ(DBSetting::find("nowAttorneyCode").value_or(""), " ");
    // The fallback "x" tells a row with an empty value from a missing row.
    EXPECT_EQ(DBSetting::find("呼叫服务员9").value_or("x"), "");
    EXPECT_TRUE(DBLog::findAll().isEmpty());
}

TEST_F(Settings, MissingItemsAreNeitherReadNorWritten) {
    EXPECT_FALSE(DBSetting::find("不存在").has_value());
    ASSERT_EQ(DBLog::findAll().size(), 1);
    EXPECT_EQ(DBLog::findAll().first().sender, "DBSetting find");
    // The logged statement has its parameters filled in, and the space at its end belongs to the
    // expected text.
    EXPECT_EQ(DBLog::findAll().first().logValue, "SELECT NowValue FROM TabSetting WHERE Item=不存在 ");

    // Updating an unknown item does not create it and, unlike reading one, adds no log entry.
    DBSetting::updateWithItem("也不存在", "1");
    EXPECT_EQ(DBLog::findAll().size(), 1);
    EXPECT_FALSE(DBSetting::find("也不存在").has_value());
    EXPECT_EQ(DBSetting::findInt("不存在"), 0);
}

TEST_F(Settings, CreatingTwiceKeepsValuesAndLogsEveryDuplicateButTheLogRow) {
    DBSetting::updateWithItem("语言模式", "2");
    DBSetting::create();
    EXPECT_EQ(DBSetting::find("语言模式").value_or(""), "2");
    const QList<ELog> log = DBLog::findAll();
    // Each of the 80 inserts hits an existing row and leaves its value alone. The duplicate of the
    // row that names the log file is not logged, which gives 79. The log lists newest first, so
    // last() is the first duplicate logged, that of the second item.
    EXPECT_EQ(log.size(), 79);
    EXPECT_EQ(log.last().sender, "DBSetting insertWithItem NowValue");
    EXPECT_EQ(log.last().logValue, "INSERT INTO TabSetting(Item, NowValue) VALUES (应用语言模式,cn)");
}

TEST_F(Settings, PasswordRowsLiveInTheSecretStoreOnly) {
    for (const QString item : {"系统用户密码", "nowUserPWD", "nowAttorneyCode"}) {
        DBSetting::updateWithItem(item, "s3cret");
        EXPECT_EQ(DBSetting::find(item).value_or(""), "s3cret");
        // The row itself must exist with an empty NowValue, while find() still returns the
        // password.
        EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabSetting WHERE Item=? AND NowValue=''", {item}),
                  1);
    }
    DBSetting::clear();
    DBSetting::create(); // creating again logs nothing of the password either
    // Clearing must also drop the stored secret; otherwise the recreated row would show the old
    // password again.
    EXPECT_EQ(DBSetting::find("nowUserPWD").value_or("x"), "");
    DBSetting::create();
    for (const ELog& e : DBLog::findAll())
        EXPECT_FALSE(e.logValue.contains("s3cret"));
}

TEST_F(Settings, AResetThatIsUndoneLeavesThePasswordsWithTheirRows) {
    DBSetting::updateWithItem("系统用户密码", "1234");
    {
        // Leaving the block without commit() rolls the table back. The password is not in the
        // table, so that rollback alone would not restore it; its removal must take effect with
        // the commit and not before.
        DBHelper::Transaction reset;
        DBSetting::clear();
        DBSetting::create();
        // Left without commit, as when the store fails half-way.
    }
    EXPECT_EQ(DBSetting::find("系统用户密码").value_or(""), "1234");
    {
        DBHelper::Transaction reset;
        DBSetting::clear();
        DBSetting::create();
        EXPECT_TRUE(reset.commit());
    }
    EXPECT_EQ(DBSetting::find("系统用户密码").value_or("x"), "");
}

TEST_F(Settings, LogRingRotatesThroughThreeFilesOfAHundred) {
    for (int i = 1; i <= 100; ++i)
        DBLog::log(QString::number(i), "t");
    EXPECT_EQ(entriesIn("文件1"), 100);
    // Entry 101 finds the first file full, switches to the second and records the new name in the
    // settings row.
    DBLog::log("101", "t");
    EXPECT_EQ(entriesIn("文件2"), 1);
    EXPECT_EQ(DBSetting::find("日志文件名称").value_or(""), "文件2");
    for (int i = 102; i <= 300; ++i)
        DBLog::log(QString::number(i), "t");
    EXPECT_EQ(entriesIn("文件3"), 100);
    DBLog::log("301", "t");
    EXPECT_EQ(DBSetting::find("日志文件名称").value_or(""), "文件1");
    // Coming back to the first file empties it before writing. Entries 1 to 100 are lost and 101
    // to 301 remain, which is 201.
    EXPECT_EQ(entriesIn("文件1"), 1);
    const QList<ELog> all = DBLog::findAll();
    EXPECT_EQ(all.size(), 201);
    EXPECT_EQ(all.first().logValue, "301");
    EXPECT_EQ(all.last().logValue, "101");
}

TEST_F(Settings, WithoutTheLogRowAFailureEmptiesTheLogAndDoesNotRecurse) {
    DBLog::log("old", "t");
    // This also removes the row naming the current log file. Logging the failure below looks that
    // name up and misses; if that miss were logged as well, it would need the name again without
    // end. The entry is written with a NULL file name and "old" is gone.
    DBSetting::clear();
    DBHelper::exec("DELETE FROM NoSuchTable", {}, {"", "Probe"});
    const QList<ELog> all = DBLog::findAll();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().sender, "Probe");
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabLog WHERE FileName IS NULL"), 1);
}

TEST_F(Settings, LogTimeUsesTheCalendarYear) {
    // The last day of 2024 falls in the first ISO week of 2025, so a week-based year would print
    // 2025 here. The 7 milliseconds must be padded to "007".
    platform::Clock::setNowFunction([] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 7)); });
    DBLog::log("v", "s");
    EXPECT_EQ(DBLog::findAll().first().createTime, "20241231235958007");
}

TEST_F(Settings, LanguageRowsAndFallbackToTheItem) {
    DBLanguage::create();
    EXPECT_EQ(DBLanguage::findAll().size(), 5);
    EXPECT_EQ(DBLanguage::find("glideleft"), "向左滑动");
    // A missing text falls back to its own key, so callers get something to show, and the miss is
    // logged.
    EXPECT_EQ(DBLanguage::find("nothing"), "nothing");
    EXPECT_EQ(DBLog::findAll().first().sender, "DBLanguage findWithMode Item");
    EXPECT_EQ(DBLog::findAll().first().logValue,
              "SELECT LangValue FROM TabLanguage WHERE Mode=cn AND Item=nothing");
}
