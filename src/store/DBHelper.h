#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QSqlQuery;

// One result row, read column by column by name.
class DBRow {
public:
    // The columns are looked up once per result, not once per read.
    explicit DBRow(const QSqlQuery& query);
    // The column's text; SQL NULL reads as the null QString.
    QString text(const QString& column) const;
    // An INTEGER column (Sortno, Rankings) as decimal text; NULL reads as "0".
    QString number(const QString& column) const;
    qint64 integer(const QString& column) const;

private:
    QVariant value(const QString& column) const;

    const QSqlQuery& m_query;
    QStringList m_columns;
    // The column read last, where the search for the next one starts; only
    // when no two columns share a name (a join's "Code"), as the search
    // would then find the first of them.
    mutable qsizetype m_last = -1;
    bool m_unique = true;
};

// How a failed statement is written into the database log ring. format is the
// statement in readable form with "%@" where each value goes (empty: the SQL
// text with every "?" in its place); sender labels the operation ("DBSetting
// clear"). Without a sender nothing is logged.
struct DBLogAs {
    QString format;
    QString sender;
    // Positions in the value list whose text must never reach the log.
    QList<int> secretValues;
};

// The outcome of a write statement.
struct DBExec {
    bool ok = false;
    int rowsAffected = 0;
    qint64 lastInsertId = -1;
};

// Why the database of the moment cannot be used as it was found.
struct DBProblem {
    enum class Kind {
        // The file could not be read as a database and was moved aside; a
        // fresh database took its place.
        damagedFileKept,
        // The file cannot be created, opened or written (a read-only folder,
        // a full disk): statements fail quietly until the next close().
        cannotOpen,
    };
    Kind kind;
    // The kept file, or the folder that cannot be used.
    QString path;
    // What SQLite or the file system said.
    QString detail;
};

// Owner of the one database connection of the program and of the helpers that
// every table class runs its statements through.
class DBHelper {
public:
    // The open connection to the database file of the current mode, provided
    // from the template and (re)opened when needed. A file that is no database
    // is kept aside under "<name>.damaged-<yyyyMMdd-HHmmss>" (its -wal, -shm
    // and -journal companions beside it) before a fresh one is made. A file
    // that cannot be opened or written is reported once and not tried again
    // until close(); the connection returned is then not open.
    static QSqlDatabase setup();
    // Closes the connection, committing an open batch; false when that commit
    // failed (the batch's owner also hears it from its next commitBatch()).
    static bool close();
    // Receives each problem once per cause and path (after its log line).
    static void setProblemHandler(std::function<void(const DBProblem&)> handler);
    // Closes the connection and deletes the mode's database file with its
    // -wal, -shm and -journal companions.
    static void uninstall();
    static void createTable();
    static QString databasePath();

    // Runs one write statement with its values bound to "?"; logs a failure.
    static DBExec run(const QString& sql, const QVariantList& values = {}, const DBLogAs& log = {});
    static bool exec(const QString& sql, const QVariantList& values = {}, const DBLogAs& log = {}) {
        return run(sql, values, log).ok;
    }

    // Runs a query and hands each row to onRow until it returns false. Returns
    // false when the statement could not run (then logged as log says).
    static bool select(const QString& sql, const QVariantList& values,
                       const std::function<bool(const DBRow&)>& onRow, const DBLogAs& log = {});

    // Every row of a query, mapped to a record.
    template <typename Map>
    static auto list(const QString& sql, const QVariantList& values, Map map)
        -> QList<std::invoke_result_t<Map, const DBRow&>> {
        QList<std::invoke_result_t<Map, const DBRow&>> rows;
        select(sql, values, [&](const DBRow& row) {
            rows.append(map(row));
            return true;
        });
        return rows;
    }

    // The first row of a query, mapped; when there is none, logs missing (if
    // it names a sender) and returns nothing.
    template <typename Map>
    static auto first(const QString& sql, const QVariantList& values, Map map, const DBLogAs& missing = {})
        -> std::optional<std::invoke_result_t<Map, const DBRow&>> {
        std::optional<std::invoke_result_t<Map, const DBRow&>> result;
        select(sql, values, [&](const DBRow& row) {
            result = map(row);
            return false;
        });
        if (!result)
            log(missing, sql, values);
        return result;
    }

    // An integer from the first row's first column, or fallback when there is none.
    static qint64 scalar(const QString& sql, const QVariantList& values = {}, qint64 fallback = 0);

    // The statement in readable form: each "%@" of format replaced by the next value.
    static QString readable(const QString& format, const QVariantList& values);
    // Writes one log entry; nothing when it has no sender.
    static void log(const DBLogAs& as, const QString& sql, const QVariantList& values);

    // A long writer's many small transactions sharing one commit (a menu
    // download's pages). The writer makes its writes inside a BatchScope: the
    // first scope opens the batch, which stays open after the scope until
    // commitBatch(). Inside a scope the outermost Transaction is a savepoint
    // (still all or nothing, undone alone) and plain statements join the
    // batch. A write made outside any scope while the batch is open (another
    // screen's edit, a log line) first commits the batch and then runs on its
    // own: it is durable when it returns and never lost to a later failure of
    // the batch. A scope inside a Transaction opens no batch.
    class BatchScope {
    public:
        BatchScope();
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;
    };
    // Commits an open batch. False when that commit failed, or when a commit
    // of the batch forced by an outside write or by close() failed since the
    // last call: pages of the batch are then not on file.
    static bool commitBatch();
    static bool inBatch();

    // Runs fn once the writes made so far are on file: at once outside a
    // transaction, else when the outermost scope commits; never when it is
    // undone. Side effects beyond the database (the secret store) wait here
    // for the rows they belong to.
    static void afterCommit(std::function<void()> fn);

    // Statements that must succeed together. Nested scopes join the outer one;
    // a scope left without commit() rolls the whole transaction back.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool commit();

    private:
        bool m_owner = false;
        // The owner inside a batch: a savepoint rather than a transaction.
        bool m_savepoint = false;
        bool m_done = false;
    };
};
