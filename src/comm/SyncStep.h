#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One step of the menu download ("DOWN"): its request code, how its replies
// are read and stored, and the texts the user sees while it runs. The steps
// run in the order of chain(); SocketWork drives them.
struct SyncStep {
    enum class Kind {
        Start, // "TB_": the download proper begins, the device's settings and bills are reset
        Text,  // one text into a settings row
        Paged, // a list in pages of records
    };

    QString code;
    Kind kind = Kind::Paged;
    // Paged steps: records per page and fields per record.
    int pageSize = 0;
    int fieldsPerRecord = 0;
    QString beginText;
    // Paged steps: the progress text, "%1 - %2" being the range asked for next.
    QString progressText;
    // The reply field that carries the server's message on a refusal.
    int failureField = 4;
    // Text steps: the settings row that receives the reply's field 4.
    QString settingItem;
    // Runs after the begin event, before the first request.
    void (*prepare)() = nullptr;
    // Paged steps: stores one record (exactly fieldsPerRecord fields) at its position.
    void (*store)(const QStringList& record, int position) = nullptr;
    // Runs once when the last page has been stored.
    void (*complete)() = nullptr;

    bool isPaged() const { return kind == Kind::Paged; }
    // The range of the first request: "1|3", "1|1" for the dishes.
    QString firstRange() const { return QStringLiteral("1|%1").arg(pageSize); }

    // Stores count records that begin at fields[from], the first at position
    // first, as one transaction.
    void storePage(const QStringList& fields, qsizetype from, qsizetype count, int first) const;

    // "TB_" to "TBCALL", in order.
    static const QList<SyncStep>& chain();
    static const SyncStep* find(const QString& code);
    // The step after this one; nothing after the last.
    static const SyncStep* next(const SyncStep& step);
};
