/*
 * Writes log entries to TabLog, where a "file" is the set of rows sharing one FileName. The name
 * in use is kept in the settings, so the ring goes on where it stood after a restart. log() picks
 * the file, moves on when it is full, then inserts.
 */
#include "store/DBLog.h"

#include "platform/Clock.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"

#include <QDebug>

namespace {

constexpr auto kFileItem = "日志文件名称";
constexpr int kEntriesPerFile = 100;

QString currentFile() { return DBSetting::find(kFileItem).value_or(QString()); }

} // namespace

void DBLog::log(const QString& logValue, const QString& sender) {
    // Nothing here writes to the log on failure, so a log entry never leads to another.
    if (currentFile().isEmpty()) {
        DBHelper::exec("DELETE FROM TabLog");
        DBSetting::updateWithItem(kFileItem, "文件1");
    }

    // Counted before the insert: with 99 entries the new one still goes into this file, with 100
    // it goes into the next.
    const qint64 count =
        DBHelper::scalar("SELECT COUNT(*) AS ECount FROM TabLog WHERE FileName=?", {currentFile()});
    if (count >= kEntriesPerFile) {
        static const QStringList ring = {QStringLiteral("文件1"), QStringLiteral("文件2"),
                                         QStringLiteral("文件3")};
        const qsizetype at = ring.indexOf(currentFile());
        if (at >= 0) {
            // The remainder closes the ring: from "文件3" at position 2, (2 + 1) % 3 is 0, which is
            // "文件1".
            const QString next = ring.at((at + 1) % ring.size());
            // The next file may still be full from the last round and must be emptied before it is
            // written to.
            DBHelper::exec("DELETE FROM TabLog WHERE FileName=?", {next});
            DBSetting::updateWithItem(kFileItem, next);
        }
    }

    // The calendar year: the week-based year is wrong around New Year.
    const QString time = platform::Clock::now().toString("yyyyMMddHHmmsszzz");
    DBHelper::exec("INSERT INTO TabLog(CreateTime, Sender, LogValue, FileName) VALUES (?,?,?,?)",
                   {time, sender, logValue, currentFile()});
}

QList<ELog> DBLog::findAll() {
    return DBHelper::list("SELECT * FROM TabLog Order By Id DESC", {}, [](const DBRow& row) {
        return ELog{row.text("CreateTime"), row.text("Sender"), row.text("LogValue")};
    });
}

void DBLog::testShowAll() {
    const QList<ELog> entries = findAll();
    qDebug().noquote() << QString("log count :  %1").arg(entries.size());
    for (const ELog& e : entries)
        qDebug().noquote() << QString("  %1     %2      %3     ").arg(e.createTime, e.sender, e.logValue);
}
