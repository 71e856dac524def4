/*
 * Keeps the list of signed-in accounts in memory, in a JSON file and, for the tokens, in the
 * secret store. Public methods take m_mutex, change m_accounts and write the whole file again; the
 * helpers ending in Locked, and indexOf, rely on the caller holding the lock. Construction loads
 * the file and then fetches each token by user id. A new sign-in goes through addAccount, which
 * stores the account first and then asks the service for its name and avatar; updateProfile fills
 * them in when the answer comes.
 */
#include "weibo/WeiboAccounts.h"

#include "platform/SecretStore.h"
#include "weibo/PathHelper.h"
#include "weibo/UserQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(accountsLog, "terminal.weibo")

constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit, or its owner could not open the files in it.
constexpr QFileDevice::Permissions ownerFolder = ownerFile | QFileDevice::ExeOwner;

// A static inside a function exists by its first use, whatever the order in which other globals
// are set up.
WeiboAccounts*& replacement() {
    static WeiboAccounts* accounts = nullptr;
    return accounts;
}

// The accounts of a file of ours, or nothing when it is not one.
std::optional<QList<WeiboAccount>> readArchive(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonValue list = root.value(QLatin1String("accounts"));
    // The version must match exactly; an older or newer file counts as unreadable.
    if (root.value(QLatin1String("version")) != QJsonValue(WeiboAccounts::archiveVersion) || !list.isArray())
        return std::nullopt;
    QList<WeiboAccount> accounts;
    for (const QJsonValue& entry : list.toArray()) {
        std::optional<WeiboAccount> account = WeiboAccount::fromArchive(entry.toObject());
        // One bad entry refuses the whole file, which loadWeiboAccounts then moves aside. toObject
        // above turns a non-object into an empty object, so the earlier call does no harm.
        if (!entry.isObject() || !account)
            return std::nullopt;
        // One entry per user id, as the store keeps them.
        if (std::none_of(accounts.cbegin(), accounts.cend(),
                         [&](const WeiboAccount& held) { return held.userId == account->userId; }))
            accounts.append(*account);
    }
    return accounts;
}
} // namespace

WeiboAccounts::WeiboAccounts(QObject* parent) : QObject(parent) {
    loadWeiboAccounts();
}

// The replacement is looked up on each call and wins over the built-in store, which is only
// constructed, and its file only loaded, when no replacement is set.
WeiboAccounts& WeiboAccounts::shared() {
    if (WeiboAccounts* accounts = replacement())
        return *accounts;
    static WeiboAccounts accounts;
    return accounts;
}

// The pointer is not owned, so the caller must keep the object alive while it is set. Null brings
// back the built-in store.
void WeiboAccounts::setShared(WeiboAccounts* accounts) {
    replacement() = accounts;
}

QString WeiboAccounts::getWeiboAccountsStoragePath() {
    const QString folder = PathHelper::documentDirectoryPathWithName(QStringLiteral("db"));
    // The tokens are not in it, but whom the terminal signed in as is nobody else's business.
    QFile::setPermissions(folder, ownerFolder);
    return QDir(folder).filePath(QStringLiteral("accounts.db"));
}

void WeiboAccounts::loadWeiboAccounts() {
    const QMutexLocker lock(&m_mutex);
    m_accounts.clear();
    const QString path = getWeiboAccountsStoragePath();
    QFile file(path);
    // On a first run an empty list is written at once, so the file exists from then on.
    if (!file.exists()) {
        saveLocked();
        return;
    }
    // Stays empty both when the file cannot be opened and when its content is refused, so the two
    // cases are handled alike below.
    std::optional<QList<WeiboAccount>> read;
    if (file.open(QIODevice::ReadOnly))
        read = readArchive(file.readAll());
    file.close();
    if (!read) {
        // Kept for a person to look at; the store starts again empty.
        const QString aside = path + QStringLiteral(".bad");
        // QFile::rename does not overwrite, so an earlier .bad file has to go first; only the
        // latest one is kept.
        QFile::remove(aside);
        if (QFile::rename(path, aside))
            qCWarning(accountsLog) << "the accounts file cannot be read; moved aside as" << aside;
        else
            qCWarning(accountsLog) << "the accounts file cannot be read nor moved aside:" << path;
        saveLocked();
        return;
    }
    m_accounts = *read;
    // Tokens are not in the file and come from the secret store, under the prefix followed by the
    // user id.
    for (WeiboAccount& account : m_accounts)
        account.accessToken = platform::SecretStore::instance().read(tokenKeyPrefix + account.userId);
    QFile::setPermissions(path, ownerFile);
}

void WeiboAccounts::saveWeiboAccounts() {
    const QMutexLocker lock(&m_mutex);
    saveLocked();
}

// The caller must hold m_mutex, since this reads m_accounts without locking.
void WeiboAccounts::saveLocked() {
    QJsonArray list;
    for (const WeiboAccount& account : m_accounts)
        list.append(account.toArchive());
    const QJsonObject root{{QStringLiteral("version"), archiveVersion}, {QStringLiteral("accounts"), list}};
    const QString path = getWeiboAccountsStoragePath();
    // QSaveFile writes to a temporary file and replaces the old one on commit. If a step fails,
    // the former file stays in place, the failure is logged and the list in memory keeps its
    // changes.
    QSaveFile file(path);
    // Owner-only from the first byte: the file is made with these permissions
    // before anything is written into it.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(ownerFile) &&
                         file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
    if (!written)
        qCWarning(accountsLog) << "cannot write the accounts file" << path << file.errorString();
}

void WeiboAccounts::writeToken(const QString& userId, const QString& token) {
    platform::SecretStore::instance().write(tokenKeyPrefix + userId, token);
}

// The index holds only while the caller keeps the lock; -1 means the id is not known.
qsizetype WeiboAccounts::indexOf(const QString& userId) const {
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts.at(i).userId == userId)
            return i;
    }
    return -1;
}

void WeiboAccounts::addAccount(const WeiboAccount& account) {
    if (account.userId.isEmpty()) {
        qCWarning(accountsLog) << "an account without a user id is not stored";
        return;
    }
    WeiboAccount stored;
    {
        const QMutexLocker lock(&m_mutex);
        const qsizetype index = indexOf(account.userId);
        // A repeated sign-in renews only the token and the expiry. The stored name, avatar,
        // position and selection stay.
        if (index >= 0) {
            WeiboAccount& known = m_accounts[index];
            known.accessToken = account.accessToken;
            known.expirationDate = account.expirationDate;
            stored = known;
        } else {
            // A new account goes to the front, but is selected only when it is the first one; the
            // flag passed in is overridden.
            stored = account;
            stored.selected = m_accounts.isEmpty();
            m_accounts.prepend(stored);
        }
        writeToken(stored.userId, stored.accessToken);
        saveLocked();
    }
    // Tests the argument and not the stored copy, so a sign-in without profile data refreshes the
    // profile even of a known account.
    if (!account.screenName.isEmpty() && !account.profileImageUrl.isEmpty())
        return;
    // The query is started on the store's own thread, by a queued call when the caller is on
    // another. The lock is already released here.
    if (QThread::currentThread() == thread())
        syncAccount(stored);
    else
        QMetaObject::invokeMethod(
            this, [this, stored] { syncAccount(stored); }, Qt::QueuedConnection);
}

void WeiboAccounts::removeWeiboAccount(const WeiboAccount& account) {
    const QMutexLocker lock(&m_mutex);
    removeLocked(account.userId);
    saveLocked();
}

// The id is taken by value because signOut passes one that lives inside m_accounts; a reference
// would dangle after removeAt, before the token is cleared.
void WeiboAccounts::removeLocked(QString userId) {
    const qsizetype index = indexOf(userId);
    if (index < 0)
        return;
    const bool wasSelected = m_accounts.at(index).selected;
    m_accounts.removeAt(index);
    writeToken(userId, QString());
    // If the current account was removed, the first remaining one takes over, so removal alone
    // does not leave a filled list without a selection.
    if (wasSelected && !m_accounts.isEmpty())
        m_accounts.first().selected = true;
}

// Clears and sets the flags in one pass. An id that is not in the list leaves no account selected.
void WeiboAccounts::setCurrentAccount(const WeiboAccount& account) {
    const QMutexLocker lock(&m_mutex);
    for (WeiboAccount& stored : m_accounts)
        stored.selected = stored.userId == account.userId;
    saveLocked();
}

std::optional<WeiboAccount> WeiboAccounts::currentAccount() const {
    const QMutexLocker lock(&m_mutex);
    for (const WeiboAccount& account : m_accounts) {
        if (account.selected)
            return account;
    }
    return std::nullopt;
}

// Finds and removes the current account under one lock, so that no other thread can change the
// selection in between.
void WeiboAccounts::signOut() {
    const QMutexLocker lock(&m_mutex);
    const auto current = std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                                      [](const WeiboAccount& account) { return account.selected; });
    if (current == m_accounts.cend())
        return;
    removeLocked(current->userId);
    saveLocked();
}

QList<WeiboAccount> WeiboAccounts::accounts() const {
    const QMutexLocker lock(&m_mutex);
    return m_accounts;
}

// Name and avatar are left unset, which makes addAccount query the profile.
void WeiboAccounts::addAccountWithAuthentication(const WeiboAuthentication& authentication) {
    WeiboAccount account;
    account.accessToken = authentication.accessToken;
    account.userId = authentication.userId;
    account.expirationDate = authentication.expirationDate;
    addAccount(account);
}

// The completion holds a QPointer and the id, so an answer that comes after the store is gone does
// nothing. An error leaves the profile as it was.
void WeiboAccounts::syncAccount(const WeiboAccount& account) {
    const QString userId = account.userId;
    const std::shared_ptr<UserQuery> query = UserQuery::query();
    query->setCompletionBlock(
        [store = QPointer<WeiboAccounts>(this), userId](WeiboRequest*, const std::optional<User>& user,
                                                        const std::optional<WeiboError>&) {
            if (store && user)
                store->updateProfile(userId, user->screenName, user->profileLargeImageUrl);
        });
    query->queryWithUserId(userId.toLongLong());
}

void WeiboAccounts::updateProfile(const QString& userId, const QString& screenName,
                                  const QString& profileImageUrl) {
    const QMutexLocker lock(&m_mutex);
    const qsizetype index = indexOf(userId);
    // The account may have been removed while the query was running; it is not added again.
    if (index < 0)
        return;
    m_accounts[index].screenName = screenName;
    m_accounts[index].profileImageUrl = profileImageUrl;
    saveLocked();
}
