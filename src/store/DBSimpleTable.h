#pragma once

#include "store/DBHelper.h"
#include "store/DBRecord.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// One table whose rows map column by column onto a record of text members.
// The small option tables all read, bind, insert, clear and dump the same
// way; a table class describes its columns and log labels here once and
// keeps only its own statements.
template <typename E> struct DBSimpleTable {
    QString table;
    DBRecord<E> columns;
    // How a refused insert is logged; no sender: not logged.
    DBLogAs insertLog = {};
    // Sender label of a failed clear (its log text is the statement); empty: not logged.
    QString clearLabel = {};
    // Order of findAll. Ties fall back to insertion order.
    QString order = QStringLiteral("Sortno");

    E read(const DBRow& row) const { return columns(row); }

    QVariantList values(const E& record) const { return columns.values(record); }

    QString insertStatement() const {
        return QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
            .arg(table, columns.columnNames(), columns.placeholders());
    }

    void insert(const E& record) const { DBHelper::exec(insertStatement(), values(record), insertLog); }

    void clear() const {
        DBHelper::exec(QStringLiteral("DELETE FROM ") + table, {}, {QString(), clearLabel});
    }

    // Every row of a statement that selects whole rows of this table.
    QList<E> list(const QString& sql, const QVariantList& bound = {}) const {
        return DBHelper::list(sql, bound, [this](const DBRow& row) { return read(row); });
    }

    std::optional<E> first(const QString& sql, const QVariantList& bound = {}) const {
        return DBHelper::first(sql, bound, [this](const DBRow& row) { return read(row); });
    }

    std::optional<E> findCode(const QString& code) const {
        return first(QStringLiteral("SELECT * FROM %1 WHERE Code=?").arg(table), {code});
    }

    QList<E> findAll() const {
        return list(QStringLiteral("SELECT * FROM %1 ORDER BY %2, rowid").arg(table, order));
    }

    // Debug dump to the console: the row count (countFormat with "%1") and one line per row.
    void showAll(const QString& countFormat) const {
        const QList<E> rows = findAll();
        qDebug().noquote() << countFormat.arg(rows.size());
        for (const E& row : rows) {
            QStringList parts;
            for (const auto& c : columns.columns())
                parts.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.name), row.*c.member));
            qDebug().noquote() << parts.join(QLatin1String("   "));
        }
    }
};

// A list of codes for "Code IN (...)", one bound parameter per code.
struct DBCodeList {
    QString placeholders;
    QVariantList values;

    explicit DBCodeList(const QStringList& codes) {
        QStringList marks;
        for (const QString& code : codes) {
            marks.append(QStringLiteral("?"));
            // An empty piece of a list is an empty code, not NULL.
            values.append(code.isNull() ? QString(QLatin1String("")) : code);
        }
        placeholders = marks.join(QLatin1Char(','));
    }
};
