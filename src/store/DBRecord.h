#pragma once

#include "store/DBHelper.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <initializer_list>

// How one column reaches its record member.
enum class DBColumnKind {
    Text,    // copied as stored
    Integer, // read as an integer and kept as decimal text (Sortno, Rankings)
    RowId,   // an INTEGER PRIMARY KEY that SQLite assigns: read like Integer, never inserted
};

// How a row record lies on its table: one entry per column, in column order.
// A mapping is itself the map function of DBHelper::list and DBHelper::first.
template <typename E> class DBRecord {
public:
    struct Column {
        const char* name;
        QString E::*member;
        DBColumnKind kind = DBColumnKind::Text;
    };

    DBRecord(std::initializer_list<Column> columns) : m_columns(columns) {
        for (const Column& c : m_columns)
            m_names.append(QString::fromLatin1(c.name));
    }

    E operator()(const DBRow& row) const {
        E record;
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            const Column& c = m_columns.at(i);
            record.*c.member = c.kind == DBColumnKind::Text ? row.text(m_names.at(i)) : row.number(m_names.at(i));
        }
        return record;
    }

    // The record's values in column order, as bound to an INSERT (row ids left out).
    QVariantList values(const E& record) const {
        QVariantList out;
        out.reserve(m_columns.size());
        for (const Column& c : m_columns) {
            if (c.kind != DBColumnKind::RowId)
                out.append(record.*c.member);
        }
        return out;
    }

    // "Code, Name, ..." in column order (row ids left out).
    QString columnNames() const {
        QStringList names;
        for (const Column& c : m_columns) {
            if (c.kind != DBColumnKind::RowId)
                names.append(QString::fromLatin1(c.name));
        }
        return names.join(QStringLiteral(", "));
    }

    // "?,?,..." with one marker per inserted column.
    QString placeholders() const {
        QStringList marks;
        for (const Column& c : m_columns) {
            if (c.kind != DBColumnKind::RowId)
                marks.append(QStringLiteral("?"));
        }
        return marks.join(QLatin1Char(','));
    }

    const QList<Column>& columns() const { return m_columns; }

private:
    QList<Column> m_columns;
    // The column names as Qt strings, made once rather than at every row.
    QStringList m_names;
};

// Rows a finder skips to reach the 1-based position n; positions below 1 count as 1.
inline int rowsBeforePosition(int position) {
    return position > 1 ? position - 1 : 0;
}
