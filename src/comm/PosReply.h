#pragma once

#include <QString>
#include <QStringList>

// A decoded reply split on "|": field 0 echoes the request's time id, field 2
// is the reply's code, field 3 usually the status and field 4 the message.
class PosReply {
public:
    explicit PosReply(const QString& text) : m_fields(text.split(QLatin1Char('|'))) {}

    qsizetype size() const { return m_fields.size(); }
    bool has(qsizetype index) const { return index >= 0 && index < m_fields.size(); }
    // The field, or the empty text when the reply is shorter.
    QString field(qsizetype index) const { return has(index) ? m_fields.at(index) : QString(""); }
    const QStringList& fields() const { return m_fields; }

    QString timeId() const { return field(0); }
    QString code() const { return field(2); }

private:
    QStringList m_fields;
};
