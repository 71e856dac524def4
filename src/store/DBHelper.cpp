#include "store/DBHelper.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "store/BaseHelper.h"
#include "store/DBLog.h"
#include "store/DBSchema.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr auto kConnection = "terminal";

enum class Status { closed, open, failed };

struct State {
    Status status = Status::closed;
    // The file that failed to open: not tried again until close().
    QString failedPath;
    int transactionDepth = 0;
    bool transactionFailed = false;
    bool batch = false;
    int batchScopes = 0;
    // Side effects waiting for the outermost scope's commit.
    std::vector<std::function<void()>> afterCommit;
    // Statements prepared once and run again with new values: a menu
    // download runs the same insert thousands of times. An empty entry is a
    // statement lent out (LentQuery).
    std::unordered_map<QString, std::optional<QSqlQuery>> prepared;
};

// What outlives a connection: a lost batch is still to be told to its owner,
// and a problem is told once per cause and path.
struct Lasting {
    bool batchLost = false;
    QSet<QString> reported;
    std::function<void(const DBProblem&)> handler;
};

constexpr qsizetype kPreparedLimit = 64;

State& state() {
    static State s;
    return s;
}

Lasting& lasting() {
    static Lasting l;
    return l;
}

bool isOpen() {
    return state().status == Status::open;
}

// Opens the connection where needed; false when it cannot be used. Inside a
// transaction or a batch the file cannot have changed and nothing is checked.
bool ready() {
    const State& s = state();
    if (isOpen() && (s.transactionDepth > 0 || s.batch))
        return true;
    DBHelper::setup();
    return isOpen();
}

void report(DBProblem::Kind kind, const QString& path, const QString& detail) {
    const QString key = QString::number(int(kind)) + '|' + path;
    if (lasting().reported.contains(key))
        return;
    lasting().reported.insert(key);
    if (kind == DBProblem::Kind::damagedFileKept)
        qWarning().noquote() << "database file damaged (" + detail + "), kept as" << path;
    else
        qWarning().noquote() << "database cannot be used in" << path + ":" << detail;
    if (lasting().handler)
        lasting().handler({kind, path, detail});
}

// SQLite's answer for a file that is not a database or is cut short.
bool isDamage(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */;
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

// A statement's prepared query, lent out of the cache while it runs: a
// statement that runs inside another (a log entry, a look-up inside a
// select's rows) gets one of its own. The cache keeps its entry, so that
// running a statement again costs no allocation of the cache's own.
class LentQuery {
public:
    LentQuery(const QString& sql, bool forwardOnly) : m_sql(sql) {
        State& s = state();
        const auto cached = s.prepared.find(sql);
        if (cached != s.prepared.end() && cached->second) {
            m_query.emplace(std::move(*cached->second));
            cached->second.reset();
            return;
        }
        m_query.emplace(connection());
        m_query->setForwardOnly(forwardOnly);
        m_prepared = m_query->prepare(sql);
    }
    LentQuery(const LentQuery&) = delete;
    LentQuery& operator=(const LentQuery&) = delete;
    // Back into the cache, unless the statement failed or the connection
    // went meanwhile.
    ~LentQuery() {
        m_query->finish();
        State& s = state();
        if (!m_keep || !isOpen())
            return;
        auto& slot = s.prepared[m_sql];
        if (slot)
            return; // another of the same statement ran meanwhile and went back first
        if (s.prepared.size() > kPreparedLimit) {
            s.prepared.clear();
            s.prepared[m_sql].emplace(std::move(*m_query));
            return;
        }
        slot.emplace(std::move(*m_query));
    }

    bool prepared() const { return m_prepared; }
    QSqlQuery& query() { return *m_query; }
    // A query that ran as it should goes back into the cache.
    void keep() { m_keep = true; }

private:
    const QString& m_sql;
    std::optional<QSqlQuery> m_query;
    bool m_prepared = true;
    bool m_keep = false;
};

bool bindAndExec(LentQuery& lent, const QVariantList& values) {
    if (!lent.prepared())
        return false;
    QSqlQuery& query = lent.query();
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), bindable(values.at(i)));
    return query.exec();
}

} // namespace

DBRow::DBRow(const QSqlQuery& query) : m_query(query) {
    const QSqlRecord record = query.record();
    QSet<QString> seen;
    for (int i = 0; i < record.count(); ++i) {
        m_columns.append(record.fieldName(i));
        const QString folded = record.fieldName(i).toCaseFolded();
        if (seen.contains(folded))
            m_unique = false;
        seen.insert(folded);
    }
}

QVariant DBRow::value(const QString& column) const {
    // Records read their columns in order: the one after the last is the
    // likely one, and a wide row then costs no search at all.
    const qsizetype next = m_last + 1;
    if (m_unique && next < m_columns.size() && m_columns.at(next) == column) {
        m_last = next;
        return m_query.value(int(next));
    }
    qsizetype index = m_columns.indexOf(column);
    if (index < 0) {
        // Column names are matched without regard to case, as SQLite does.
        for (index = m_columns.size() - 1; index >= 0; --index) {
            if (m_columns.at(index).compare(column, Qt::CaseInsensitive) == 0)
                break;
        }
    }
    if (index < 0)
        return QVariant();
    m_last = index;
    return m_query.value(int(index));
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

namespace {

// A copy of the template where the mode has no database file yet.
bool provideFromTemplate(const QString& path, QString* error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("the folder cannot be created");
        return false;
    }
    QFile copy(platform::Paths::resourcePath("Pelican2.sqlite"));
    // Without a template SQLite starts an empty file, which createTable fills.
    if (!copy.exists())
        return true;
    if (!copy.copy(path)) {
        *error = copy.errorString();
        return false;
    }
    // A copy out of the resources is read-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    return true;
}

const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

// Moves the file and its companions aside under one dated name; returns the
// new name of the file, or nothing when it could not be moved.
std::optional<QString> keepAside(const QString& path) {
    const QString stamp = platform::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = path + QStringLiteral(".damaged-") + stamp + '-' + QString::number(n);
    if (!QFile::rename(path, kept))
        return std::nullopt;
    // The companions keep SQLite's naming next to the kept file, so that it
    // can still be opened with its journal.
    for (const char* suffix : kCompanions) {
        if (*suffix && QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, kept + suffix);
    }
    return kept;
}

enum class Opened { ok, damaged, failed };

// A file that does not start as every SQLite database does is kept aside
// before SQLite opens it: opening would replay or drop its journal files.
bool looksLikeDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // not ours to judge: the open reports it
    return file.size() == 0 || file.read(16) == QByteArray("SQLite format 3", 16);
}

// Opens the connection and checks that the file reads as a database and
// takes writes.
Opened openConnection(const QString& path, QString* error) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        return Opened::failed;
    }
    QSqlQuery query(db);
    const auto run = [&](const char* sql) {
        if (query.exec(QString::fromLatin1(sql)))
            return Opened::ok;
        *error = query.lastError().text();
        return isDamage(query.lastError()) ? Opened::damaged : Opened::failed;
    };
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA quick_check"}) {
        if (const Opened opened = run(sql); opened != Opened::ok)
            return opened;
    }
    if (query.next() && query.value(0).toString() != QLatin1String("ok")) {
        *error = query.value(0).toString();
        return Opened::damaged;
    }
    // A read-only file or folder shows only at the first write: one is made
    // (the header's own value written back) and undone.
    if (const Opened opened = run("PRAGMA user_version"); opened != Opened::ok)
        return opened;
    const QByteArray version = query.next() ? query.value(0).toString().toLatin1() : QByteArray("0");
    query.finish();
    for (const QByteArray& sql :
         {QByteArray("BEGIN IMMEDIATE"), QByteArray("PRAGMA user_version=" + version)}) {
        if (const Opened opened = run(sql.constData()); opened != Opened::ok)
            return opened;
    }
    return run("ROLLBACK");
}

void dropConnection() {
    state().prepared.clear();
    {
        QSqlDatabase db = connection();
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

} // namespace

QSqlDatabase DBHelper::setup() {
    State& s = state();
    // Inside a transaction or a batch the file cannot have changed.
    if (isOpen() && (s.transactionDepth > 0 || s.batch))
        return connection();
    const QString path = databasePath();
    if (s.status == Status::failed && s.failedPath == path)
        return QSqlDatabase();
    const bool missing = !QFileInfo::exists(path);
    if (isOpen() && !missing)
        return connection();

    close();
    QString error;
    Opened opened = Opened::failed;
    if (!missing && !looksLikeDatabase(path)) {
        error = QStringLiteral("file is not a database");
        opened = Opened::damaged;
    } else if (!missing || provideFromTemplate(path, &error)) {
        opened = openConnection(path, &error);
    }
    if (opened == Opened::damaged) {
        dropConnection();
        if (const std::optional<QString> kept = keepAside(path)) {
            report(DBProblem::Kind::damagedFileKept, *kept, error);
            // Once only: a fresh copy that fails too is not kept again.
            opened = provideFromTemplate(path, &error) ? openConnection(path, &error) : Opened::failed;
        } else {
            opened = Opened::failed;
        }
    }
    if (opened != Opened::ok) {
        dropConnection();
        state().status = Status::failed;
        state().failedPath = path;
        report(DBProblem::Kind::cannotOpen, QFileInfo(path).absolutePath(), error);
        return QSqlDatabase();
    }
    state().status = Status::open;
    return connection();
}

bool DBHelper::close() {
    if (state().status == Status::closed)
        return true;
    const bool committed = commitBatch();
    dropConnection();
    state() = State{};
    if (!committed)
        lasting().batchLost = true;
    return committed;
}

void DBHelper::setProblemHandler(std::function<void(const DBProblem&)> handler) {
    lasting().handler = std::move(handler);
}

void DBHelper::uninstall() {
    close();
    const QString path = databasePath();
    for (const char* suffix : kCompanions)
        QFile::remove(path + suffix);
}

void DBHelper::createTable() {
    QSqlDatabase db = setup();
    if (!isOpen())
        return;
    for (const char* statement : DBSchema::createStatements) {
        QSqlQuery query(db);
        query.exec(QString::fromUtf8(statement));
    }
}

namespace {

// One statement on the open connection, without regard to a batch.
DBExec runStatement(const QString& sql, const QVariantList& values, const DBLogAs& logAs) {
    DBExec result;
    if (!ready())
        return result; // told once by setup()
    {
        LentQuery lent(sql, false);
        result.ok = bindAndExec(lent, values);
        if (result.ok) {
            QSqlQuery& query = lent.query();
            result.rowsAffected = query.numRowsAffected();
            const QVariant id = query.lastInsertId();
            result.lastInsertId = id.isValid() ? id.toLongLong() : -1;
            lent.keep();
        } else if (state().transactionDepth > 0) {
            state().transactionFailed = true;
        }
    }
    // Logged once the statement is finished: the log entry is a write of its own.
    if (!result.ok)
        DBHelper::log(logAs, sql, values);
    return result;
}

// A write from outside the batch's scopes: the batch is committed first, so
// that this write is on its own. A failed commit is kept for the batch's owner.
void leaveBatchForOutsideWrite() {
    const State& s = state();
    if (s.batch && s.batchScopes == 0 && s.transactionDepth == 0 && !DBHelper::commitBatch())
        lasting().batchLost = true;
}

void runAfterCommit() {
    std::vector<std::function<void()>> pending;
    pending.swap(state().afterCommit);
    for (const auto& fn : pending)
        fn();
}

} // namespace

DBExec DBHelper::run(const QString& sql, const QVariantList& values, const DBLogAs& logAs) {
    leaveBatchForOutsideWrite();
    return runStatement(sql, values, logAs);
}

bool DBHelper::select(const QString& sql, const QVariantList& values,
                      const std::function<bool(const DBRow&)>& onRow, const DBLogAs& logAs) {
    if (!ready())
        return false;
    {
        LentQuery lent(sql, true);
        if (bindAndExec(lent, values)) {
            QSqlQuery& query = lent.query();
            const DBRow row(query);
            while (query.next()) {
                if (!onRow(row))
                    break;
            }
            lent.keep();
            return true;
        }
    }
    log(logAs, sql, values);
    return false;
}

qint64 DBHelper::scalar(const QString& sql, const QVariantList& values, qint64 fallback) {
    if (!ready())
        return fallback;
    LentQuery lent(sql, true);
    if (!bindAndExec(lent, values))
        return fallback;
    lent.keep();
    QSqlQuery& query = lent.query();
    return query.next() && !query.value(0).isNull() ? query.value(0).toLongLong() : fallback;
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

DBHelper::BatchScope::BatchScope() {
    // Opened first: opening the connection starts its state afresh.
    ready();
    State& s = state();
    if (s.batchScopes++ > 0 || s.batch || s.transactionDepth > 0)
        return;
    s.batch = runStatement(QStringLiteral("BEGIN"), {}, {"", "DBHelper beginBatch"}).ok;
}

DBHelper::BatchScope::~BatchScope() {
    --state().batchScopes;
}

bool DBHelper::commitBatch() {
    bool ok = !std::exchange(lasting().batchLost, false);
    if (!state().batch)
        return ok;
    state().batch = false;
    if (runStatement(QStringLiteral("COMMIT"), {}, {}).ok)
        return ok;
    runStatement(QStringLiteral("ROLLBACK"), {}, {});
    // Logged after the rollback, so that the entry is kept.
    log({"", "DBHelper commitBatch"}, QStringLiteral("COMMIT"), {});
    return false;
}

bool DBHelper::inBatch() {
    return state().batch;
}

void DBHelper::afterCommit(std::function<void()> fn) {
    if (state().transactionDepth == 0) {
        fn();
        return;
    }
    state().afterCommit.push_back(std::move(fn));
}

namespace {

// The one savepoint name: only the outermost scope of a batch takes one.
const QString kSavepoint = QStringLiteral("scope");

void undoScope(bool savepoint) {
    state().afterCommit.clear();
    if (savepoint) {
        runStatement("ROLLBACK TO " + kSavepoint, {}, {});
        runStatement("RELEASE " + kSavepoint, {}, {});
    } else {
        runStatement(QStringLiteral("ROLLBACK"), {}, {});
    }
}

} // namespace

DBHelper::Transaction::Transaction() {
    if (state().transactionDepth == 0) {
        m_owner = true;
        leaveBatchForOutsideWrite();
        DBHelper::setup();
        m_savepoint = state().batch;
        ++state().transactionDepth;
        state().transactionFailed =
            !runStatement(m_savepoint ? "SAVEPOINT " + kSavepoint : QStringLiteral("BEGIN"), {}, {}).ok;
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
                    runStatement(m_savepoint ? "RELEASE " + kSavepoint : QStringLiteral("COMMIT"), {}, {}).ok;
    if (!ok)
        undoScope(m_savepoint);
    state().transactionFailed = false;
    if (ok) {
        // Out of the scope before the side effects run: they may write too.
        --state().transactionDepth;
        runAfterCommit();
        ++state().transactionDepth;
    }
    return ok;
}
