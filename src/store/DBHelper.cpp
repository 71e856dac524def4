#include "store/DBHelper.h"

#include "platform/Paths.h"
#include "store/BaseHelper.h"
#include "store/DBLog.h"
#include "store/DBSchema.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <unordered_map>

namespace {

constexpr auto kConnection = "terminal";

struct State {
    bool open = false;
    int transactionDepth = 0;
    bool transactionFailed = false;
    bool batch = false;
    // Write statements prepared once and run again with new values: a menu
    // download runs the same insert thousands of times.
    std::unordered_map<QString, QSqlQuery> prepared;
};

constexpr qsizetype kPreparedLimit = 64;

State& state() {
    static State s;
    return s;
}

QSqlDatabase connection() {
    return QSqlDatabase::database(kConnection, false);
}

bool isAbsent(const QVariant& v) {
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull());
}

// A null QString is absent and goes to SQLite as NULL.
QVariant bindable(const QVariant& v) {
    return isAbsent(v) ? QVariant(QMetaType::fromType<QString>()) : v;
}

void bindAll(QSqlQuery& query, const QVariantList& values) {
    for (const QVariant& v : values)
        query.addBindValue(bindable(v));
}

bool prepareAndExec(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    if (!query.prepare(sql))
        return false;
    bindAll(query, values);
    return query.exec();
}

// Runs a write statement on its prepared query, preparing it on first use.
// The query is taken out of the cache while it runs, so a statement that
// runs inside another (a log entry) gets its own.
bool execPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    State& s = state();
    const auto cached = s.prepared.find(sql);
    if (cached != s.prepared.end()) {
        query = std::move(cached->second);
        s.prepared.erase(cached);
    } else if (!query.prepare(sql)) {
        return false;
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), bindable(values.at(i)));
    return query.exec();
}

void keepPrepared(const QString& sql, QSqlQuery& query) {
    State& s = state();
    if (!s.open)
        return;
    query.finish();
    if (s.prepared.size() >= kPreparedLimit)
        s.prepared.clear();
    s.prepared.insert_or_assign(sql, std::move(query));
}

} // namespace

DBRow::DBRow(const QSqlQuery& query) : m_query(query) {
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        m_columns.append(record.fieldName(i));
}

QVariant DBRow::value(const QString& column) const {
    qsizetype index = m_columns.indexOf(column);
    if (index < 0) {
        // Column names are matched without regard to case, as SQLite does.
        for (index = m_columns.size() - 1; index >= 0; --index) {
            if (m_columns.at(index).compare(column, Qt::CaseInsensitive) == 0)
                break;
        }
    }
    return index < 0 ? QVariant() : m_query.value(int(index));
}

QString DBRow::text(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return QString();
    return v.toString();
}

QString DBRow::number(const QString& column) const {
    return QString::number(integer(column));
}

qint64 DBRow::integer(const QString& column) const {
    return value(column).toLongLong();
}

QString DBHelper::databasePath() {
    if (BaseHelper::getShowMode())
        return platform::Paths::documentsDir() + "/show/Pelican2_show.sqlite";
    return platform::Paths::documentsDir() + "/Pelican2.sqlite";
}

QSqlDatabase DBHelper::setup() {
    // Inside a transaction or a batch the file cannot have changed.
    if (state().open && (state().transactionDepth > 0 || state().batch))
        return connection();
    const QString path = databasePath();
    const bool missing = !QFileInfo::exists(path);
    if (missing) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (QFile::copy(platform::Paths::resourcePath("Pelican2.sqlite"), path)) {
            // A copy out of the resources is read-only.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
    }
    if (!state().open || missing) {
        close();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery pragma(db);
            pragma.exec("PRAGMA journal_mode=WAL");
            pragma.exec("PRAGMA synchronous=NORMAL");
        } else {
            qWarning() << "cannot open database" << path << db.lastError().text();
        }
        state().open = true;
    }
    return connection();
}

void DBHelper::close() {
    if (!state().open)
        return;
    commitBatch();
    state().prepared.clear();
    {
        QSqlDatabase db = connection();
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    state() = State{};
}

void DBHelper::uninstall() {
    close();
    const QString path = databasePath();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
}

void DBHelper::createTable() {
    QSqlDatabase db = setup();
    for (const char* statement : DBSchema::createStatements) {
        QSqlQuery query(db);
        query.exec(QString::fromUtf8(statement));
    }
}

DBExec DBHelper::run(const QString& sql, const QVariantList& values, const DBLogAs& logAs) {
    DBExec result;
    QSqlQuery query(setup());
    result.ok = execPrepared(query, sql, values);
    if (result.ok) {
        result.rowsAffected = query.numRowsAffected();
        result.lastInsertId = query.lastInsertId().isValid() ? query.lastInsertId().toLongLong() : -1;
        keepPrepared(sql, query);
    } else {
        if (state().transactionDepth > 0)
            state().transactionFailed = true;
        query.finish();
        log(logAs, sql, values);
    }
    return result;
}

bool DBHelper::select(const QString& sql, const QVariantList& values,
                      const std::function<bool(const DBRow&)>& onRow, const DBLogAs& logAs) {
    QSqlQuery query(setup());
    query.setForwardOnly(true);
    if (!prepareAndExec(query, sql, values)) {
        query.finish();
        log(logAs, sql, values);
        return false;
    }
    const DBRow row(query);
    while (query.next()) {
        if (!onRow(row))
            break;
    }
    query.finish();
    return true;
}

qint64 DBHelper::scalar(const QString& sql, const QVariantList& values, qint64 fallback) {
    QSqlQuery query(setup());
    query.setForwardOnly(true);
    qint64 result = fallback;
    if (prepareAndExec(query, sql, values) && query.next() && !query.value(0).isNull())
        result = query.value(0).toLongLong();
    query.finish();
    return result;
}

QString DBHelper::readable(const QString& format, const QVariantList& values) {
    QString out;
    out.reserve(format.size() + 16 * values.size());
    qsizetype from = 0;
    int next = 0;
    for (;;) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
        if (at < 0)
            break;
        out += QStringView(format).mid(from, at - from);
        if (next < values.size()) {
            const QVariant& v = values.at(next);
            out += isAbsent(v) ? QStringLiteral("(null)") : v.toString();
        }
        ++next;
        from = at + 2;
    }
    out += QStringView(format).mid(from);
    return out;
}

void DBHelper::log(const DBLogAs& as, const QString& sql, const QVariantList& values) {
    if (as.sender.isEmpty())
        return;
    QVariantList shown = values;
    for (int i : as.secretValues) {
        if (i >= 0 && i < shown.size())
            shown[i] = QStringLiteral("******");
    }
    QString format = as.format;
    if (format.isEmpty())
        format = QString(sql).replace('?', QLatin1String("%@"));
    DBLog::log(readable(format, shown), as.sender);
}

void DBHelper::beginBatch() {
    if (state().batch || state().transactionDepth > 0)
        return;
    setup();
    state().batch = run(QStringLiteral("BEGIN"), {}, {"", "DBHelper beginBatch"}).ok;
}

bool DBHelper::commitBatch() {
    if (!state().batch)
        return true;
    state().batch = false;
    if (run(QStringLiteral("COMMIT")).ok)
        return true;
    run(QStringLiteral("ROLLBACK"));
    // Logged after the rollback, so that the entry is kept.
    log({"", "DBHelper commitBatch"}, QStringLiteral("COMMIT"), {});
    return false;
}

bool DBHelper::inBatch() {
    return state().batch;
}

namespace {

// The one savepoint name: only the outermost scope of a batch takes one.
const QString kSavepoint = QStringLiteral("scope");

void undoScope(bool savepoint) {
    if (savepoint) {
        DBHelper::run("ROLLBACK TO " + kSavepoint);
        DBHelper::run("RELEASE " + kSavepoint);
    } else {
        DBHelper::run(QStringLiteral("ROLLBACK"));
    }
}

} // namespace

DBHelper::Transaction::Transaction() {
    if (state().transactionDepth == 0) {
        m_owner = true;
        DBHelper::setup();
        m_savepoint = state().batch;
        ++state().transactionDepth;
        state().transactionFailed =
            !DBHelper::run(m_savepoint ? "SAVEPOINT " + kSavepoint : QStringLiteral("BEGIN")).ok;
        return;
    }
    ++state().transactionDepth;
}

DBHelper::Transaction::~Transaction() {
    if (state().transactionDepth == 0)
        return; // the connection was closed inside the scope
    --state().transactionDepth;
    if (m_done)
        return;
    // Left without commit: the whole transaction is undone.
    if (m_owner) {
        undoScope(m_savepoint);
        state().transactionFailed = false;
    } else {
        state().transactionFailed = true;
    }
}

bool DBHelper::Transaction::commit() {
    if (m_done)
        return false;
    m_done = true;
    if (!m_owner)
        return !state().transactionFailed;
    const bool ok = !state().transactionFailed &&
                    DBHelper::run(m_savepoint ? "RELEASE " + kSavepoint : QStringLiteral("COMMIT")).ok;
    if (!ok)
        undoScope(m_savepoint);
    state().transactionFailed = false;
    return ok;
}
