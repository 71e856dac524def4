/*
 * Converts one account to and from its entry in the accounts file. Reading is strict: a member of
 * the wrong type refuses the whole entry. The token takes no part in either direction, so whoever
 * loads an entry must fill it in separately.
 */
#include "weibo/WeiboAccount.h"

#include <QJsonValue>

namespace {
// Keeps a null text apart from an empty one, so that both come back as they were.
QJsonValue textOrNull(const QString& text) {
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A text member, or none when it is null; false when it is something else.
bool readText(const QJsonObject& archive, const char* key, QString* text) {
    const QJsonValue value = archive.value(QLatin1String(key));
    // The target is left untouched, so it stays null if it was null before.
    if (value.isNull() || value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    *text = value.toString();
    return true;
}
} // namespace

QJsonObject WeiboAccount::toArchive() const {
    // The date is written in UTC with milliseconds: 10:00 at UTC+8 is stored as 02:00:00.000Z. An
    // invalid date becomes null.
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("expirationDate"),
             expirationDate.isValid() ? QJsonValue(expirationDate.toUTC().toString(Qt::ISODateWithMs))
                                      : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("screenName"), textOrNull(screenName)},
            {QStringLiteral("profileImageUrl"), textOrNull(profileImageUrl)},
            {QStringLiteral("selected"), selected}};
}

std::optional<WeiboAccount> WeiboAccount::fromArchive(const QJsonObject& archive) {
    WeiboAccount account;
    const QJsonValue userId = archive.value(QLatin1String("userId"));
    // The id identifies the account, so an entry without one is refused.
    if (!userId.isString() || userId.toString().isEmpty())
        return std::nullopt;
    account.userId = userId.toString();
    QString expiry;
    if (!readText(archive, "expirationDate", &expiry) ||
        !readText(archive, "screenName", &account.screenName) ||
        !readText(archive, "profileImageUrl", &account.profileImageUrl))
        return std::nullopt;
    // No date is acceptable, but a text that does not parse refuses the entry.
    if (!expiry.isNull()) {
        account.expirationDate = QDateTime::fromString(expiry, Qt::ISODateWithMs);
        if (!account.expirationDate.isValid())
            return std::nullopt;
    }
    const QJsonValue selected = archive.value(QLatin1String("selected"));
    if (!selected.isBool())
        return std::nullopt;
    account.selected = selected.toBool();
    return account;
}
