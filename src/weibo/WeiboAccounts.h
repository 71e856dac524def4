#pragma once

#include "weibo/WeiboAccount.h"
#include "weibo/WeiboAuthentication.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <optional>

// Every account that signed in on this terminal, one of them current. The
// list lives in "accounts.db" in Documents/"db" (a JSON file of our own,
// owner-only, rewritten whole after every change); each token lives in the
// secret store under tokenKeyPrefix + the user id. Operations are serialised,
// so a background task may use the store too; accounts() hands out copies and
// a screen changes an account only through the operations here.
class WeiboAccounts : public QObject {
    Q_OBJECT
public:
    static constexpr const char* tokenKeyPrefix = "microblog/token/";
    static constexpr int archiveVersion = 1;

    // Loads the file (see loadWeiboAccounts).
    explicit WeiboAccounts(QObject* parent = nullptr);

    // The store of the program, made and loaded on first use.
    static WeiboAccounts& shared();
    // Puts a store in place of the program's (tests); nullptr goes back to it.
    static void setShared(WeiboAccounts* accounts);

    static QString getWeiboAccountsStoragePath();
    // A missing file is written at once with no accounts; a file that cannot
    // be read is moved aside as "accounts.db.bad" first.
    void loadWeiboAccounts();
    void saveWeiboAccounts();

    // A new user id goes in front, current only when it is the first account;
    // a known one takes the new token and expiry and keeps the rest. Without a
    // screen name or avatar the account is synced.
    void addAccount(const WeiboAccount& account);
    // Removes the account with that user id, and its token; the first account
    // left becomes current when the current one went.
    void removeWeiboAccount(const WeiboAccount& account);
    void setCurrentAccount(const WeiboAccount& account);
    std::optional<WeiboAccount> currentAccount() const;
    // Removes the current account; nothing without one.
    void signOut();
    QList<WeiboAccount> accounts() const;
    void addAccountWithAuthentication(const WeiboAuthentication& authentication);
    // Fetches the account's screen name and large avatar address (main thread).
    void syncAccount(const WeiboAccount& account);
    // What a screen learnt of an account; an unknown user id changes nothing.
    void updateProfile(const QString& userId, const QString& screenName, const QString& profileImageUrl);

private:
    qsizetype indexOf(const QString& userId) const;
    // By value: callers pass the id of a stored account, which the removal destroys.
    void removeLocked(QString userId);
    void saveLocked();
    void writeToken(const QString& userId, const QString& token);

    mutable QMutex m_mutex;
    QList<WeiboAccount> m_accounts; // the most recently added new account first
};
