#include "weibo/WeiboRedaction.h"

#include <QRegularExpression>

QString WeiboRedaction::redacted(const QString& text) {
    // A member or parameter whose name holds "token" or "secret", quoted or
    // not, followed by ":" or "="; its value, quoted or bare, becomes "***".
    static const QRegularExpression member(
        QStringLiteral(R"(((?:"[^"]*(?:token|secret)[^"]*"|[\w.-]*(?:token|secret)[\w.-]*)\s*[:=]\s*))"
                       R"(("(?:[^"\\]|\\.)*"?|[^\s,&;}\]]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked;
    qsizetype last = 0;
    for (auto it = member.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        masked += QStringView(text).mid(last, m.capturedStart(2) - last);
        masked +=
            m.captured(2).startsWith(QLatin1Char('"')) ? QStringLiteral("\"***\"") : QStringLiteral("***");
        last = m.capturedEnd(2);
    }
    masked += QStringView(text).mid(last);
    return masked;
}
