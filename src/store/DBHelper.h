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

// Owner of the one database connection of the program and of the helpers that
// every table class runs its statements through.
class DBHelper {
public:
    // The open connection to the database file of the current mode, provided
    // from the template and (re)opened when needed.
    static QSqlDatabase setup();
    static void close();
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

    // A long writer's many small transactions sharing one commit: while a
    // batch is open, the outermost Transaction scope is a savepoint (still all
    // or nothing, undone alone), and its changes reach the file when the batch
    // commits. Statements outside a scope run inside the batch as they come.
    // beginBatch() inside a Transaction scope or an open batch does nothing.
    static void beginBatch();
    // Commits an open batch; false when its commit failed (then nothing of
    // the batch is kept). True when no batch was open.
    static bool commitBatch();
    static bool inBatch();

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
