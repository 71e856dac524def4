#pragma once

#include "store/DBHelper.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// How one column reaches its record member.
enum class DBColumnKind {
    Text,    // copied as stored; NULL leaves the member null
    Integer, // read as an integer and kept as decimal text (Sortno)
    RowId,   // an INTEGER PRIMARY KEY that SQLite assigns: read like Integer, never inserted
};

template <typename E> struct DBColumn {
    const char* name;
    QString E::*member;
    DBColumnKind kind = DBColumnKind::Text;
};

// One table whose rows map column by column onto a record of text members.
// The small option tables all read, bind, insert, clear and dump the same
// way; a table class describes its columns and log labels here once and
// keeps only its own statements.
template <typename E> struct DBSimpleTable {
    QString table;
    QList<DBColumn<E>> columns;
    // How a refused insert is logged; no sender: not logged.
    DBLogAs insertLog = {};
    // Sender label of a failed clear (its log text is the statement); empty: not logged.
    QString clearLabel = {};
    // Order of findAll. Ties fall back to insertion order.
    QString order = QStringLiteral("Sortno");

    E read(const DBRow& row) const {
        E record;
        for (const DBColumn<E>& c : columns) {
            const QString name = QString::fromLatin1(c.name);
            record.*c.member = c.kind == DBColumnKind::Text ? row.text(name) : row.number(name);
        }
        return record;
    }

    // The record's values in column order, row ids left out.
    QVariantList values(const E& record) const {
        QVariantList out;
        for (const DBColumn<E>& c : columns) {
            if (c.kind != DBColumnKind::RowId)
                out.append(record.*c.member);
        }
        return out;
    }

    QString insertStatement() const {
        QStringList names;
        QStringList marks;
        for (const DBColumn<E>& c : columns) {
            if (c.kind != DBColumnKind::RowId) {
                names.append(QString::fromLatin1(c.name));
                marks.append(QStringLiteral("?"));
            }
        }
        return QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
            .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1Char(',')));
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
            for (const DBColumn<E>& c : columns)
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
