#pragma once

#include "store/EUser.h"

#include <QList>
#include <QString>
#include <optional>

// The users table and the login name and password of the last login attempt.
// The name is kept in the user defaults; the password only in the secret store.
class DBUser {
public:
    static void insert(const EUser& user);
    static void clear();
    static std::optional<EUser> findCode(const QString& code);
    static QList<EUser> findAll();
    static void testCreate();
    static void testShowAll();

    // A null text removes the stored value.
    static void setUserName(const QString& userName);
    static std::optional<QString> getUserName();
    // A null or empty text removes the stored password.
    static void setPassWord(const QString& passWord);
    // Nothing when no password is stored.
    static std::optional<QString> getPassWord();
};
