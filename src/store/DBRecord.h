#pragma once

#include "store/DBHelper.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <initializer_list>

// How a row record lies on its table: one entry per column, in column order.
// Integer columns (Sortno, Rankings) read back as decimal text. A mapping is
// itself the map function of DBHelper::list and DBHelper::first.
template <typename E> class DBRecord {
public:
    struct Column {
        const char* name;
        QString E::*member;
        bool integer = false;
    };

    DBRecord(std::initializer_list<Column> columns) : m_columns(columns) {}

    E operator()(const DBRow& row) const {
        E record;
        for (const Column& c : m_columns)
            record.*c.member = c.integer ? row.number(c.name) : row.text(c.name);
        return record;
    }

    // The record's values in column order, as bound to an INSERT.
    QVariantList values(const E& record) const {
        QVariantList out;
        out.reserve(m_columns.size());
        for (const Column& c : m_columns)
            out.append(record.*c.member);
        return out;
    }

    // "Code, Name, ..." in column order.
    QString columnNames() const {
        QStringList names;
        for (const Column& c : m_columns)
            names.append(QString::fromLatin1(c.name));
        return names.join(QStringLiteral(", "));
    }

    // "?,?,..." with one marker per column.
    QString placeholders() const {
        QStringList marks(m_columns.size(), QStringLiteral("?"));
        return marks.join(QLatin1Char(','));
    }

private:
    QList<Column> m_columns;
};

// Rows a finder skips to reach the 1-based position n; positions below 1 count as 1.
inline int rowsBeforePosition(int position) {
    return position > 1 ? position - 1 : 0;
}
