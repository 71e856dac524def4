/*
 * Runs DBHelper against real SQLite files in the documents folder of a TestEnvironment: how the
 * database file is created, replaced and closed, and how statements, transactions and batches
 * behave on the one connection that setup() hands out. Tests that build their own TestEnvironment
 * set showmode before the first call that opens the store, because an open handle stays on its
 * file until close(). Reads through DBHelper also see uncommitted rows of that connection, so the
 * batch tests compare them with committedRows, which tells what has reached the file. Failures are
 * checked through DBLog rows, the problem handler and captured log lines.
 */
#include "store/DBHelper.h"
#include "platform/Paths.h"
#include "store/DBLog.h"
#include "store/DBSchema.h"
#include "store/DBSetting.h"
#include "platform/Clock.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <functional>
#include <unistd.h>

namespace {

// Asks SQLite's own catalogue. Internal tables such as sqlite_sequence are listed there as well
// and would count towards the expected totals.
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

// The second createTable() runs over a filled database: 32 tables and 80 settings afterwards show
// that it neither added tables nor dropped the rows written in between.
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
    // SQLite takes a leftover "-journal" for the trace of an interrupted write and may play it
    // back into whatever database has that name. uninstall() must therefore remove it together
    // with the main file.
    QFile journal(path + "-journal");
    journal.open(QIODevice::WriteOnly);
    journal.write("stale");
    journal.close();

    DBHelper::uninstall();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    EXPECT_FALSE(QFile::exists(path + "-wal"));

    // Settings were written before the uninstall, so an empty table here proves that the file is
    // new. createTable() makes the tables but puts no settings into them.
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
    // The file is chosen when the connection opens. After the close, showmode YES leads back to
    // the show file, while "probe" was written to the normal one.
    EXPECT_FALSE(DBSetting::find("probe").has_value());
}

// Adds nothing to DatabaseTest; it gives the statement tests a suite name of their own.
class StatementHelper : public DatabaseTest {};

// A null QString and an empty one must stay distinct both ways: Name goes in as SQL NULL and comes
// back null, OName goes in as '' and comes back empty but not null.
TEST_F(StatementHelper, NullTextIsStoredAsSqlNullAndReadBackAsNull) {
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabType(Code, Name, OName, Sortno) VALUES (?,?,?,?)",
                               {"7", QString(), "", 3}));
    QSqlQuery q(DBHelper::setup());
    q.exec("SELECT Name IS NULL, OName IS NULL FROM TabType");
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
    EXPECT_FALSE(q.value(1).toBool());
    // The SELECT was stepped just once and would otherwise stay active on the shared connection.
    q.finish();

    const auto row = DBHelper::first("SELECT * FROM TabType WHERE Code=?", {"7"}, [](const DBRow& r) {
        return QStringList{r.text("Name"), r.text("OName"), r.number("Sortno")};
    });
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->at(0).isNull());
    EXPECT_TRUE(row->at(1).isEmpty() && !row->at(1).isNull());
    EXPECT_EQ(row->at(2), "3");
}

// Columns are found by name whatever order they are read in; where a join
// brings two of one name, the first one answers, on every row.
TEST_F(StatementHelper, ColumnsAreFoundByNameInAnyOrderAndTheFirstOfTwoNamesAnswers) {
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabType(Code, Name, OName, Sortno) VALUES ('T1','凉菜','B1',1)"));
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabType(Code, Name, OName, Sortno) VALUES ('T2','热菜','B1',2)"));
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabBigType(Code, Name, Sortno) VALUES ('B1','中餐',1)"));
    // The join yields two Code and two Name columns. Asking for Code again after Name must still
    // give T1, not B1, and the second row checks that whatever was remembered from the first still
    // holds.
    const QStringList joined = DBHelper::list(
        "SELECT TabType.Code, TabType.Name, TabBigType.Code, TabBigType.Name FROM TabType "
        "JOIN TabBigType ON TabType.OName=TabBigType.Code ORDER BY TabType.Sortno",
        {}, [](const DBRow& r) -> QString { return r.text("Code") + "/" + r.text("Name") + "/" + r.text("Code"); });
    EXPECT_EQ(joined, QStringList({"T1/凉菜/T1", "T2/热菜/T2"}));
    // Reads the columns against their SELECT order and Name twice, so a lookup that only moved
    // forward from its last hit would fail.
    const QStringList backwards =
        DBHelper::list("SELECT Code, Name, OName FROM TabType ORDER BY Sortno", {},
                       [](const DBRow& r) -> QString { return r.text("OName") + r.text("Name") + r.text("Code") + r.text("Name"); });
    EXPECT_EQ(backwards, QStringList({"B1凉菜T1凉菜", "B1热菜T2热菜"}));
}

TEST_F(StatementHelper, ValuesNeverBecomeSql) {
    // Pasted into the statement, the quote would end the literal and the rest would be read as
    // SQL. Bound, it is plain text: the count of 1 shows that the table survived and the value is
    // unchanged.
    const QString hostile = "x'); DROP TABLE TabType; --";
    ASSERT_TRUE(DBHelper::exec("INSERT INTO TabType(Code, Name) VALUES (?,?)", {hostile, hostile}));
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType WHERE Name=?", {hostile}), 1);
}

TEST_F(StatementHelper, FailedStatementLandsInTheLogInReadableForm) {
    DBSetting::create();
    // The last argument says how a failure is logged. With an empty text the statement itself is
    // logged with its values filled in, a null one as (null).
    EXPECT_FALSE(
        DBHelper::exec("INSERT INTO NoSuchTable(A, B) VALUES (?,?)", {"a", QString()}, {"", "Probe insert"}));
    // Here a text of its own replaces the statement, and {0} names the position of the value to
    // mask, so "pw" appears as ******.
    EXPECT_FALSE(
        DBHelper::exec("UPDATE NoSuchTable SET A=?", {"pw"}, {"UPDATE X SET A=%@", "Probe secret", {0}}));
    const QList<ELog> log = DBLog::findAll();
    ASSERT_EQ(log.size(), 2);
    // The newest entry comes first, so the earlier failure is at index 1.
    EXPECT_EQ(log[1].sender, "Probe insert");
    EXPECT_EQ(log[1].logValue, "INSERT INTO NoSuchTable(A, B) VALUES (a,(null))");
    EXPECT_EQ(log[0].logValue, "UPDATE X SET A=******");
}

TEST_F(StatementHelper, TransactionIsAllOrNothing) {
    {
        // One failed statement spoils the whole scope: commit() returns false and rolls back
        // although the result of exec was ignored. Row "2" goes too, since the inner commit() only
        // hands its work to the outer scope.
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
    {
        // Leaving a BatchScope does not commit. The batch stays open until commitBatch() or
        // close(), so the next scope adds to the same one.
        DBHelper::BatchScope pages;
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
    }
    {
        DBHelper::BatchScope pages;
        insert("4");
        {
            DBHelper::Transaction left; // left without commit
            insert("5");
        }
    }
    // Read on this connection before the commit; nothing is on file yet.
    EXPECT_TRUE(DBHelper::inBatch());
    // "1" and "2" come from the first page and "4" was written straight into the batch; "3" and
    // "5" went with their undone scopes, which leaves 3.
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 3);
    EXPECT_TRUE(committedRows("SELECT Code FROM TabType ORDER BY Code").isEmpty());
    EXPECT_TRUE(DBHelper::commitBatch());
    EXPECT_FALSE(DBHelper::inBatch());
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "2", "4"}));

    // Inside a transaction there is no batch to begin.
    {
        // The outer transaction already decides when its rows are committed, so the BatchScope
        // inside it has no effect.
        DBHelper::Transaction t;
        DBHelper::BatchScope pages;
        EXPECT_FALSE(DBHelper::inBatch());
        EXPECT_TRUE(t.commit());
    }
    // Closing the connection commits an open batch.
    {
        DBHelper::BatchScope pages;
        insert("6");
    }
    EXPECT_TRUE(DBHelper::close());
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "2", "4", "6"}));
}

TEST_F(StatementHelper, WritesBesideABatchAreOnFileAtOnceAndOutliveItsFailure) {
    createDanglingChildTable();
    // The table argument carries its column list and is pasted in, because names cannot be bound;
    // the value is bound.
    const auto insert = [](const char* table, const char* value) {
        return DBHelper::exec(QString("INSERT INTO %1 VALUES (?)").arg(table), {value});
    };
    {
        DBHelper::BatchScope pages;
        insert("TabType(Code)", "1");
    }
    // A plain write from elsewhere commits the batch first and stands alone.
    EXPECT_TRUE(insert("TabType(Code)", "9"));
    EXPECT_FALSE(DBHelper::inBatch());
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "9"}));
    // With no batch open and no loss to report, this has nothing to do and succeeds.
    EXPECT_TRUE(DBHelper::commitBatch());

    // The batch cannot commit: the write beside it is kept all the same, and
    // the batch's owner hears of the loss at its own next commit.
    {
        DBHelper::BatchScope pages;
        insert("TabType(Code)", "2");
        insert("DanglingChild(ParentId)", "7");
    }
    {
        // A connection holds one SQLite transaction at a time, so the pending batch must end
        // before this one can stand alone. Its commit fails and drops "2", while "8" is kept.
        DBHelper::Transaction edit;
        insert("TabType(Code)", "8");
        EXPECT_TRUE(edit.commit());
    }
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "8", "9"}));
    // The loss is reported once: the first call returns false and clears it, the second returns
    // true.
    EXPECT_FALSE(DBHelper::commitBatch());
    EXPECT_TRUE(DBHelper::commitBatch());

    // The same for the commit that closing the connection makes.
    {
        DBHelper::BatchScope pages;
        insert("TabType(Code)", "3");
        insert("DanglingChild(ParentId)", "7");
    }
    // close() reports the failure to its own caller and still keeps it for the batch's owner, so
    // the report outlives the connection.
    EXPECT_FALSE(DBHelper::close());
    EXPECT_FALSE(DBHelper::commitBatch());
    EXPECT_TRUE(DBHelper::commitBatch());
    EXPECT_EQ(committedRows("SELECT Code FROM TabType ORDER BY Code"), QStringList({"1", "8", "9"}));
}

TEST_F(StatementHelper, SideEffectsWaitForTheCommitOfTheirRows) {
    QStringList done;
    // With no transaction open there is nothing to wait for, so the callback runs at once.
    DBHelper::afterCommit([&] { done << "outside"; });
    {
        DBHelper::Transaction undone;
        // Dropped with the rollback, so "undone" does not appear in the list.
        DBHelper::afterCommit([&] { done << "undone"; });
    }
    {
        DBHelper::Transaction t;
        {
            DBHelper::Transaction inner;
            DBHelper::afterCommit([&] { done << "inner"; });
            EXPECT_TRUE(inner.commit());
        }
        // The inner commit only passes its callback outwards, because the outer scope could still
        // roll the rows back.
        EXPECT_EQ(done, QStringList({"outside"}));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(done, QStringList({"outside", "inner"}));
}

TEST_F(StatementHelper, ABatchWhoseCommitFailsKeepsNothingAndSaysSo) {
    createDanglingChildTable();
    {
        DBHelper::BatchScope pages;
        DBHelper::exec("INSERT INTO TabType(Code) VALUES ('1')");
        DBHelper::exec("INSERT INTO DanglingChild(ParentId) VALUES (7)");
    }
    EXPECT_FALSE(DBHelper::commitBatch());
    EXPECT_FALSE(DBHelper::inBatch());
    EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType"), 0);
    EXPECT_TRUE(committedRows("SELECT Code FROM TabType").isEmpty());
    const QList<ELog> log = DBLog::findAll();
    ASSERT_FALSE(log.isEmpty());
    // The last entry is the oldest, so the failed commit was the first thing logged and both
    // inserts before it went through.
    EXPECT_EQ(log.last().sender, "DBHelper commitBatch");
    // Later statements are back on their own commits.
    DBHelper::exec("INSERT INTO TabType(Code) VALUES ('2')");
    EXPECT_EQ(committedRows("SELECT Code FROM TabType"), QStringList({"2"}));
}

namespace {

// The problems the store reports while it lives.
struct RecordedProblems {
    // The handler holds a pointer to this object, so the destructor must take it out again, or the
    // store would call into a dead object.
    RecordedProblems() {
        DBHelper::setProblemHandler([this](const DBProblem& p) { problems.append(p); });
    }
    ~RecordedProblems() { DBHelper::setProblemHandler({}); }
    QList<DBProblem> problems;
};

// A missing or unreadable file gives empty bytes, which a comparison with real content then
// reports.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this function only, which must therefore be void; the calling test runs
// on after a failure. The bytes are flushed when f closes at the end.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A real database of the settings rows, cut to its first half.
QByteArray truncatedDatabase(const TestEnvironment& env) {
    DBHelper::createTable();
    DBSetting::create();
    // 400 rows of 200 characters are at least 80,000 bytes, so cutting the file in half takes away
    // many whole pages.
    for (int i = 0; i < 400; ++i)
        DBHelper::exec("INSERT INTO TabLog(CreateTime, Sender, LogValue) VALUES (?,?,?)",
                       {QString::number(i), "test", QString(200, 'x')});
    // Closed before reading, so that no handle stays on the path that the test overwrites next.
    DBHelper::close();
    const QByteArray whole = readAll(env.documents() + "/Pelican2.sqlite");
    return whole.left(whole.size() / 2);
}

} // namespace

TEST(DBHelper, AFileThatIsNoDatabaseIsKeptAsideWithItsCompanions) {
    const struct {
        const char* name;
        std::function<QByteArray(const TestEnvironment&)> bytes;
    } cases[] = {
        {"junk", [](const TestEnvironment&) { return QByteArray(5000, '\x5a'); }},
        {"truncated", truncatedDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment env;
        env.setSettingsApp("showmode", "NO");
        // The name of the kept file contains the current time, so the clock is fixed to make it
        // predictable.
        platform::Clock::setNowFunction([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 15)); });
        // Must come before the write below: the truncated case builds its database at this same
        // path, and writeFile then replaces it with the half.
        const QByteArray damaged = c.bytes(env);
        const QString path = env.documents() + "/Pelican2.sqlite";
        QDir().mkpath(env.documents());
        writeFile(path, damaged);
        writeFile(path + "-journal", "journal");
        // Registered after the damaged bytes are made, so that only problems from the setup()
        // below are counted.
        RecordedProblems recorded;

        ASSERT_TRUE(DBHelper::setup().isOpen());
        const QString kept = path + ".damaged-20261217-101500";
        EXPECT_EQ(readAll(kept), damaged);
        // A journal that SQLite could read it would have played back; one
        // beside a file that is no database at all stays as it was.
        if (QByteArray(c.name) == "junk")
            EXPECT_EQ(readAll(kept + "-journal"), "journal");
        // A journal left here would belong to the old file, yet SQLite would apply it to the fresh
        // one.
        EXPECT_FALSE(QFile::exists(path + "-journal"));
        ASSERT_EQ(recorded.problems.size(), 1);
        EXPECT_EQ(recorded.problems[0].kind, DBProblem::Kind::damagedFileKept);
        EXPECT_EQ(recorded.problems[0].path, kept);
        // The fresh database in its place works.
        DBSetting::create();
        EXPECT_EQ(DBSetting::find("方向调整").value_or(""), "3");
        EXPECT_EQ(recorded.problems.size(), 1);
    }
}

TEST(DBHelper, AFolderThatCannotHoldTheDatabaseIsToldOnceAndNotRetried) {
    TestEnvironment env;
    env.setSettingsApp("showmode", "NO");
    // A file where the folder should be: no user, root included, can create it.
    writeFile(env.documents(), "in the way");
    RecordedProblems recorded;
    LogCapture log;
    // 50 rounds of three calls must still give one log line and one problem, while each call
    // returns its failure value.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"1"}));
        EXPECT_FALSE(DBSetting::find("方向调整").has_value());
        // The last argument is what scalar() returns when the query fails; -1 cannot be mistaken
        // for a count.
        EXPECT_EQ(DBHelper::scalar("SELECT COUNT(*) FROM TabType", {}, -1), -1);
    }
    DBHelper::close(); // the return to the foreground tries once more, quietly
    EXPECT_FALSE(DBHelper::exec("INSERT INTO TabType(Code) VALUES (?)", {"1"}));
    log.stop();
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    ASSERT_EQ(recorded.problems.size(), 1);
    EXPECT_EQ(recorded.problems[0].kind, DBProblem::Kind::cannotOpen);
    EXPECT_EQ(recorded.problems[0].path, env.documents());
}

TEST(DBHelper, AReadOnlyDatabaseIsToldAtOpeningNotAtTheFirstWrite) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    TestEnvironment env;
    env.setSettingsApp("showmode", "NO");
    DBHelper::createTable();
    DBHelper::close();
    const QString path = env.documents() + "/Pelican2.sqlite";
    // Both lose write permission, the folder because SQLite creates its journal there. The folder
    // keeps the execute bit, without which the file could not be reached at all.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile::setPermissions(env.documents(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    RecordedProblems recorded;
    EXPECT_FALSE(DBHelper::setup().isOpen());
    // Given back before the ASSERT, which can leave the test early; the files in a locked folder
    // could not be deleted.
    QFile::setPermissions(env.documents(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(recorded.problems.size(), 1);
    EXPECT_EQ(recorded.problems[0].kind, DBProblem::Kind::cannotOpen);
}
