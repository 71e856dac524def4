#include "store/DBHelper.h"
#include "platform/Paths.h"
#include "store/DBLog.h"
#include "store/DBSchema.h"
#include "store/DBSetting.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSqlQuery>

namespace {

QStringList tableNames() {
    QStringList names;
    QSqlQuery q(DBHelper::setup());
    q.exec("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList columns(const QString& table) {
    QStringList names;
    QSqlQuery q(DBHelper::setup());
    q.exec("PRAGMA table_info(" + table + ")");
    while (q.next())
        names << q.value("name").toString() + ":" + q.value("type").toString().toUpper();
    return names;
}

} // namespace

TEST(DBHelper, FirstSetupCopiesTheGeneratedTemplateWithAllTables) {
    TestEnvironment env;
    env.setSettingsApp("showmode", "NO");
    DBHelper::setup();
    EXPECT_TRUE(QFile::exists(env.documents() + "/Pelican2.sqlite"));
    // The template is built from our schema, so it already holds every table.
    EXPECT_EQ(tableNames().size(), 32);
    EXPECT_EQ(columns("TabSetting"), (QStringList{"Item:TEXT", "NowValue:TEXT"}));
    // The layout copy and the previous-menu snapshot share the live tables' column order.
    EXPECT_EQ(columns("TabSettingsFees"), columns("TabFees"));
    EXPECT_EQ(columns("TabSettingsPage"), columns("TabPage"));
    EXPECT_EQ(columns("TabChooseFees").first(), "Code:INTEGER");
    EXPECT_EQ(columns("TabChooseFees").size(), 30);
}

TEST(DBHelper, CreateTableFillsAnEmptyTemplateAndIsIdempotent) {
    TestEnvironment env;
    env.useEmptyResources(); // no template: SQLite starts an empty file
    env.setSettingsApp("showmode", "NO");
    DBHelper::createTable();
    EXPECT_EQ(tableNames().size(), 32);
    DBSetting::create();
    DBHelper::createTable();
    EXPECT_EQ(tableNames().size(), 32);
    EXPECT_EQ(DBSetting::findAll().size(), 80);
}

TEST(DBHelper, UninstallThenSetupGivesAFreshFileAndNoStaleJournal) {
    TestEnvironment env;
    env.setSettingsApp("showmode", "NO");
    DBHelper::createTable();
    DBSetting::create();
    const QString path = env.documents() + "/Pelican2.sqlite";
    QFile journal(path + "-journal");
    journal.open(QIODevice::WriteOnly);
    journal.write("stale");
    journal.close();

    DBHelper::uninstall();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    EXPECT_FALSE(QFile::exists(path + "-wal"));

    DBHelper::createTable();
    EXPECT_TRUE(DBSetting::findAll().isEmpty());
}

TEST(DBHelper, ShowModeChangeTakesEffectAfterClose) {
    TestEnvironment env;
    env.setSettingsApp("showmode", "YES");
    DBHelper::createTable();
    EXPECT_TRUE(QFile::exists(env.documents() + "/show/Pelican2_show.sqlite"));
    DBSetting::insertWithItem("日志文件名称", "文件1");
    DBHelper::close();

    env.setSettingsApp("showmode", "NO");
    DBHelper::createTable();
    DBSetting::insertWithItem("probe", "normal");
    env.setSettingsApp("showmode", "YES");
    EXPECT_EQ(DBSetting::find("probe").value_or(""), "normal"); // still the open handle
    DBHelper::close();
    DBHelper::close(); // twice is harmless
    EXPECT_FALSE(DBSetting::find("probe").has_value());
}

class StatementHelper : public DatabaseTest {};

TEST_F(StatementHelper, NullTextIsStoredAsSqlNullAndReadBackAsNull) {
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabType(Code, Name, OName, Sortno) VALUES (?,?,?,?)",
                               {"7", QString(), "", 3}));
    QSqlQuery q(DBHelper::setup());
    q.exec("SELECT Name IS NULL, OName IS NULL FROM TabType");
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
    EXPECT_FALSE(q.value(1).toBool());
    q.finish();

    const auto row = DBHelper::first("SELECT * FROM TabType WHERE Code=?", {"7"}, [](const DBRow& r) {
        return QStringList{r.text("Name"), r.text("OName"), r.number("Sortno")};
    });
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->at(0).isNull());
    EXPECT_TRUE(row->at(1).isEmpty() && !row->at(1).isNull());
    EXPECT_EQ(row->at(2), "3");
}

TEST_F(StatementHelper, ValuesNeverBecomeSql) {
    const QString hostile = "x'); DROP TABLE TabType; --";
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabType(Code, Name) VALUES (?,?)", {hostile, hostile}));
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType WHERE Name=?", {hostile}), 1);
}

TEST_F(StatementHelper, FailedStatementLandsInTheLogInReadableForm) {
    DBSetting::create();
    EXPECT_FALSE(
        DBHelper::exec("INSERT INTO NoSuchTable(A, B) VALUES (?,?)", {"a", QString()}, {"", "Probe insert"}));
    EXPECT_FALSE(
        DBHelper::exec("UPDATE NoSuchTable SET A=?", {"pw"}, {"UPDATE X SET A=%@", "Probe secret", {0}}));
    const QList<ELog> log = DBLog::findAll();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].sender, "Probe insert");
    EXPECT_EQ(log[1].logValue, "INSERT INTO NoSuchTable(A, B) VALUES (a,(null))");
    EXPECT_EQ(log[0].logValue, "UPDATE X SET A=******");
}

TEST_F(StatementHelper, TransactionIsAllOrNothing) {
    {
        DBHelper::Transaction t;
        DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"1"});
        {
            DBHelper::Transaction inner;
            DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"2"});
            EXPECT_TRUE(inner.commit());
        }
        DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"1"}); // duplicate key fails
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 0);

    {
        DBHelper::Transaction t;
        DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"1"});
        DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"2"});
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 2);

    {
        DBHelper::Transaction left; // left without commit
        DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"3"});
    }
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 2);
}

TEST_F(StatementHelper, ABatchCommitsOnceAndKeepsEachScopeWhole) {
    const auto insert = [](const char* code) {
        DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {code});
    };
    DBHelper::beginBatch();
    ASSERT_TRUE(DBHelper::inBatch());
    {
        DBHelper::Transaction page;
        insert("1");
        insert("2");
        EXPECT_TRUE(page.commit());
    }
    {
        DBHelper::Transaction page;
        insert("3");
        insert("1"); // duplicate key: this scope alone is undone
        EXPECT_FALSE(page.commit());
    }
    insert("4");
    {
        DBHelper::Transaction left; // left without commit
        insert("5");
    }
    // Read on this connection before the commit; nothing is on file yet.
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 3);
    EXPECT_TRUE(committedRows("SELECT Code FROM TabType ORDER BY Code").isEmpty());
    EXPECT_TRUE(DBHelper::commitBatch());
    EXPECT_FALSE(DBHelper::inBatch());
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "2", "4"}));

    // Inside a transaction there is no batch to begin.
    {
        DBHelper::Transaction t;
        DBHelper::beginBatch();
        EXPECT_FALSE(DBHelper::inBatch());
        EXPECT_TRUE(t.commit());
    }
    // Closing the connection commits an open batch.
    DBHelper::beginBatch();
    insert("6");
    DBHelper::close();
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "2", "4", "6"}));
}

TEST_F(StatementHelper, ABatchWhoseCommitFailsKeepsNothingAndSaysSo) {
    createDanglingChildTable();
    DBHelper::beginBatch();
    DBHelper::exec("INSERT INTO TabType(Code) VALUES ('1')");
    DBHelper::exec("INSERT INTO DanglingChild(ParentId) VALUES (7)");
    EXPECT_FALSE(DBHelper::commitBatch());
    EXPECT_FALSE(DBHelper::inBatch());
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 0);
    EXPECT_TRUE(committedRows("SELECT Code FROM TabType").isEmpty());
    const QList<ELog> log = DBLog::findAll();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().sender, "DBHelper commitBatch");
    // Later statements are back on their own commits.
    DBHelper::exec("INSERT INTO TabType(Code) VALUES ('2')");
    EXPECT_EQ(committedRows("SELECT Code FROM TabType"), QStringList({"2"}));
}
