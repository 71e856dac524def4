/*
 * Exercises an account store through its public calls and through what it leaves behind: a JSON
 * archive on disk and tokens in a secret store. Tests get a store from open(), which reads the
 * archive, change accounts through it, then compare the store's list, the ids read straight from
 * the file, and the secrets. A second open() plays the part of a program restart, so whatever is
 * still there must have been saved. Lists are compared as user ids with an asterisk after the
 * selected one, which checks order and selection together. The tests at the end cover file name
 * cleaning and folder creation without a store.
 */
#include "weibo/WeiboAccounts.h"
#include "platform/SecretStore.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"
#include "weibo/PathHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// A file that cannot be opened reads as empty bytes, so a test that must tell a missing file from
// an empty one checks QFile::exists as well.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's mode bits as the system keeps them.
int mode(const QString& path) {
    struct stat info {};
    // The mask drops the file type bits, so the result compares directly with 0600 or 0700. A
    // failed stat gives -1, which equals no mode and so fails the comparison.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

void writeAll(const QString& path, const QByteArray& bytes) {
    // QFile does not create missing folders, and no store may have made "db" yet when a test
    // plants its own file.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE returns from this function alone and needs it to be void; the calling test
    // carries on after a failure here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two accounts "2" and "1" with the second selected become {"2", "1*"}.
QStringList userIds(const QList<WeiboAccount>& accounts) {
    QStringList ids;
    for (const WeiboAccount& account : accounts)
        ids << account.userId + (account.selected ? "*" : "");
    return ids;
}

// Named and with an avatar, so that adding it fetches nothing.
WeiboAccount account(const QString& userId, const QString& token = QString()) {
    WeiboAccount a;
    a.userId = userId;
    // The test is for null, not for empty: leaving the argument out gives "token-of-1" for user
    // "1", while an empty but non-null string would be kept as the token.
    a.accessToken = token.isNull() ? "token-of-" + userId : token;
    // A fixed moment, so that an account read back from disk can be compared with one built afresh
    // by this helper.
    a.expirationDate = QDateTime::fromSecsSinceEpoch(1900000000, Qt::UTC);
    a.screenName = "name-" + userId;
    a.profileImageUrl = "https://avatar.example/" + userId + ".jpg";
    return a;
}

class WeiboAccountsTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the shared pointer is cleared
    // while the store it points to still exists.
    void TearDown() override { WeiboAccounts::setShared(nullptr); }

    // Spelled out by hand, so that the first test has something independent to compare
    // getWeiboAccountsStoragePath() with.
    QString path() const { return env.documents() + "/db/accounts.db"; }
    QString tokenKey(const QString& userId) const { return WeiboAccounts::tokenKeyPrefix + userId; }
    // The accounts the file holds, as the user ids with "*" for the selected one.
    QStringList fileIds() const {
        // Reads the JSON without going through WeiboAccounts. A missing or malformed file parses
        // to an empty object and gives an empty list, and an entry without "selected" counts as
        // not selected.
        QStringList ids;
        const QJsonObject root = QJsonDocument::fromJson(readAll(path())).object();
        for (const QJsonValue& entry : root.value("accounts").toArray())
            ids << entry.toObject().value("userId").toString() +
                       (entry.toObject().value("selected").toBool() ? "*" : "");
        return ids;
    }
    // A store as the program makes it on first use: from the file.
    WeiboAccounts& open() {
        // The order matters: emplace() destroys the previous store before it builds the next, so
        // the shared pointer has to let go first. Lists copied from the earlier store stay usable;
        // the earlier store itself is gone.
        WeiboAccounts::setShared(nullptr);
        store.emplace();
        WeiboAccounts::setShared(&*store);
        return *store;
    }

    // Declared before store, so it is built first and destroyed last, and the folders and secrets
    // outlast the store that uses them.
    TestEnvironment env;
    std::optional<WeiboAccounts> store;
};

TEST_F(WeiboAccountsTest, WithoutAFileTheStoreStartsEmptyAndWritesAnOwnerOnlyArchive) {
    ASSERT_FALSE(QFile::exists(path()));
    WeiboAccounts& accounts = open();
    EXPECT_TRUE(accounts.accounts().isEmpty());
    EXPECT_FALSE(accounts.currentAccount());
    EXPECT_EQ(WeiboAccounts::getWeiboAccountsStoragePath(), path());
    // No account has been added at this point: opening the store is enough to write an archive.
    ASSERT_TRUE(QFile::exists(path()));
    const QJsonObject root = QJsonDocument::fromJson(readAll(path())).object();
    EXPECT_EQ(root.value("version").toInt(), WeiboAccounts::archiveVersion);
    EXPECT_EQ(root.value("accounts").toArray().size(), 0);
    EXPECT_EQ(mode(path()), 0600);
    // A folder needs the execute bit to be entered, hence 0700 here against 0600 for the file.
    EXPECT_EQ(mode(env.documents() + "/db"), 0700);
}

TEST_F(WeiboAccountsTest, TheFirstAccountIsCurrentAndNewOnesGoInFront) {
    WeiboAccounts& accounts = open();
    // The list grows from {"1*"} to {"2", "1*"} to {"3", "2", "1*"}: new accounts go in front, and
    // the selection stays where it was.
    accounts.addAccount(account("1"));
    ASSERT_TRUE(accounts.currentAccount());
    EXPECT_EQ(accounts.currentAccount()->userId, "1");
    // Selected when handed in, still not current.
    WeiboAccount second = account("2");
    second.selected = true;
    accounts.addAccount(second);
    accounts.addAccount(account("3"));
    EXPECT_EQ(userIds(accounts.accounts()), QStringList({"3", "2", "1*"}));
    EXPECT_EQ(fileIds(), QStringList({"3", "2", "1*"}));

    // The argument is built afresh rather than taken from the store. The selection moves to "2"
    // while the order of the list stays as it is.
    accounts.setCurrentAccount(account("2"));
    EXPECT_EQ(userIds(accounts.accounts()), QStringList({"3", "2*", "1"}));
    // A copy changed by a screen changes nothing stored.
    QList<WeiboAccount> copies = accounts.accounts();
    copies.first().screenName = "changed";
    EXPECT_EQ(accounts.accounts().first().screenName, "name-3");

    // A restart finds the same accounts, the same current one and the tokens.
    WeiboAccounts& reopened = open();
    EXPECT_EQ(userIds(reopened.accounts()), QStringList({"3", "2*", "1"}));
    // The archive holds no tokens, so this one must have come back from the secret store under the
    // key for user "2".
    EXPECT_EQ(reopened.currentAccount()->accessToken, "token-of-2");
    EXPECT_EQ(reopened.currentAccount()->screenName, "name-2");
    EXPECT_EQ(reopened.currentAccount()->profileImageUrl, "https://avatar.example/2.jpg");
    EXPECT_EQ(reopened.currentAccount()->expirationDate, account("2").expirationDate);
}

TEST_F(WeiboAccountsTest, AReAddedUserIdTakesTheNewTokenAndExpiryAndKeepsTheRest) {
    WeiboAccounts& accounts = open();
    accounts.addAccount(account("1"));
    accounts.addAccount(account("2"));
    // Token, expiry, name and picture all differ from the stored ones, so the checks below can
    // tell which fields were replaced and which were kept.
    WeiboAccount again = account("1", "fresh-token");
    again.expirationDate = QDateTime::fromSecsSinceEpoch(1950000000, Qt::UTC);
    again.screenName = "other name";
    again.profileImageUrl = "https://elsewhere.example/x.jpg";
    accounts.addAccount(again);

    const QList<WeiboAccount> list = accounts.accounts();
    // Adding "1" again neither moves it to the front nor creates a second entry, and it remains
    // the current account.
    EXPECT_EQ(userIds(list), QStringList({"2", "1*"}));
    EXPECT_EQ(list.last().accessToken, "fresh-token");
    EXPECT_EQ(list.last().expirationDate, again.expirationDate);
    EXPECT_EQ(list.last().screenName, "name-1");
    EXPECT_EQ(list.last().profileImageUrl, "https://avatar.example/1.jpg");
    EXPECT_EQ(env.secrets.read(tokenKey("1")), "fresh-token");
    EXPECT_EQ(userIds(open().accounts()), QStringList({"2", "1*"}));
}

TEST_F(WeiboAccountsTest, RemovingTheCurrentAccountMakesTheFirstLeftCurrent) {
    WeiboAccounts& accounts = open();
    for (const char* id : {"1", "2", "3"})
        accounts.addAccount(account(id));
    // The list is {"3", "2", "1*"} here. Without "1" the first one left is "3", and the selection
    // passes to it.
    accounts.removeWeiboAccount(account("1"));
    EXPECT_EQ(userIds(accounts.accounts()), QStringList({"3*", "2"}));
    EXPECT_EQ(fileIds(), QStringList({"3*", "2"}));
    EXPECT_TRUE(env.secrets.read(tokenKey("1")).isEmpty());
    EXPECT_EQ(env.secrets.read(tokenKey("2")), "token-of-2");

    // Not the current one: the current one stays.
    accounts.removeWeiboAccount(account("2"));
    EXPECT_EQ(userIds(accounts.accounts()), QStringList({"3*"}));
    // Unknown: nothing changes.
    accounts.removeWeiboAccount(account("9"));
    EXPECT_EQ(userIds(accounts.accounts()), QStringList({"3*"}));

    // Signing out removes the current account, its archive entry and its secret. As "3" was the
    // last one, nobody is left to become current.
    accounts.signOut();
    EXPECT_TRUE(accounts.accounts().isEmpty());
    EXPECT_FALSE(accounts.currentAccount());
    EXPECT_TRUE(env.secrets.read(tokenKey("3")).isEmpty());
    EXPECT_TRUE(fileIds().isEmpty());
    EXPECT_TRUE(open().accounts().isEmpty());
}

TEST_F(WeiboAccountsTest, SigningOutWithoutACurrentAccountWritesNothing) {
    WeiboAccounts& accounts = open();
    accounts.addAccount(account("1"));
    accounts.addAccount(account("2"));
    accounts.setCurrentAccount(account("9")); // nobody is current now
    EXPECT_FALSE(accounts.currentAccount());
    // With the file deleted beforehand, a write by signOut() would show itself by bringing the
    // file back.
    ASSERT_TRUE(QFile::remove(path()));
    accounts.signOut();
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(userIds(accounts.accounts()), QStringList({"2", "1"}));
}

TEST_F(WeiboAccountsTest, TokensStayInTheSecretStoreOnly) {
    WeiboAccounts& accounts = open();
    accounts.addAccount(account("1", "2.00SeCrEtToKeN1"));
    accounts.addAccount(account("2", "2.00SeCrEtToKeN2"));
    const QByteArray bytes = readAll(path());
    // Both tokens share this mixed-case part, so one search covers the two of them.
    EXPECT_FALSE(bytes.contains("SeCrEtToKeN"));
    EXPECT_FALSE(bytes.contains("accessToken"));
    EXPECT_EQ(env.secrets.read(tokenKey("1")), "2.00SeCrEtToKeN1");
    EXPECT_EQ(mode(path()), 0600);
    EXPECT_EQ(mode(env.documents() + "/db"), 0700);

    // A lost secret: the account stays, without a token.
    env.secrets.write(tokenKey("2"), QString());
    const QList<WeiboAccount> reopened = open().accounts();
    EXPECT_EQ(userIds(reopened), QStringList({"2", "1*"}));
    EXPECT_TRUE(reopened.first().accessToken.isEmpty());
    EXPECT_EQ(reopened.last().accessToken, "2.00SeCrEtToKeN1");
}

TEST_F(WeiboAccountsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The cases go from bytes that are no JSON to well-formed JSON of the wrong shape or version.
    // One entry without a user id is enough to reject the whole archive.
    const QList<std::pair<const char*, QByteArray>> cases{
        {"empty", ""},
        {"truncated", R"({"version":1,"accounts":[{"userId":"1","selected":tr)"},
        {"foreign", R"({"something":"else"})"},
        {"an array", R"([{"userId":"1"}])"},
        {"another version", R"({"version":7,"accounts":[]})"},
        {"an account without a user id", R"({"version":1,"accounts":[{"selected":true}]})"},
        {"a keyed archive", QByteArray("bplist00\xd4\x01\x02\x03", 12)},
    };
    for (const auto& [name, bytes] : cases) {
        // Clears the copy left by the previous round, so that the ".bad" file checked below
        // belongs to this case.
        QFile::remove(path() + ".bad");
        writeAll(path(), bytes);
        WeiboAccounts& accounts = open();
        EXPECT_TRUE(accounts.accounts().isEmpty()) << name;
        // The rejected file is kept byte for byte under the new name, so its contents are not lost
        // when a fresh archive takes its place.
        EXPECT_EQ(readAll(path() + ".bad"), bytes) << name;
        EXPECT_TRUE(fileIds().isEmpty()) << name;
        // fileIds() is empty for a missing file too; the version number shows that a new archive
        // has really been written.
        EXPECT_EQ(QJsonDocument::fromJson(readAll(path())).object().value("version").toInt(),
                  WeiboAccounts::archiveVersion)
            << name;
    }
}

TEST_F(WeiboAccountsTest, TwoThreadsAddingAtOnceLeaveAConsistentListAndFile) {
    WeiboAccounts& accounts = open();
    constexpr int perThread = 40;
    const auto add = [&accounts](int first) {
        // The threads add 1000 to 1039 and 2000 to 2039. The ranges do not overlap, so 80
        // different ids must be left.
        for (int i = first; i < first + perThread; ++i)
            accounts.addAccount(account(QString::number(i)));
    };
    std::thread one(add, 1000);
    std::thread two(add, 2000);
    one.join();
    two.join();
    // Both threads are joined before this copy is taken, so neither the list nor the file can
    // change during the checks.
    const QList<WeiboAccount> list = accounts.accounts();
    EXPECT_EQ(list.size(), 2 * perThread);
    QSet<QString> ids;
    int selected = 0;
    for (const WeiboAccount& a : list) {
        ids.insert(a.userId);
        selected += a.selected ? 1 : 0;
        EXPECT_EQ(env.secrets.read(tokenKey(a.userId)), "token-of-" + a.userId);
    }
    EXPECT_EQ(ids.size(), 2 * perThread);
    // Which thread adds the first account is open, but exactly one account may end up current.
    EXPECT_EQ(selected, 1);
    // Compares order as well as content: the file on disk must match the final state in memory and
    // not an earlier one.
    EXPECT_EQ(fileIds(), userIds(list));
}

TEST(PathHelper, SanitizedFileNamesLoseExactlyTheNineCharacters) {
    const QList<std::pair<QString, QString>> cases{
        {"a/b:c?d", "ab:cd"},
        {R"(1\2%3*4|5"6<7>8)", "12345678"},
        {"菜单 (v2).jpg", "菜单 (v2).jpg"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PathHelper::sanitizeFileNameString(text), expected) << text.toStdString();
}

TEST(PathHelper, FoldersAreMadeUnderDocumentsAndCaches) {
    TestEnvironment env;
    const QString documents = PathHelper::documentDirectoryPathWithName("db");
    EXPECT_EQ(documents, env.documents() + "/db");
    EXPECT_TRUE(QFileInfo(documents).isDir());
    // With false the path is only worked out. This has to come before the call without the
    // argument, which creates the folder and would hide the difference.
    EXPECT_EQ(PathHelper::cacheDirectoryPathWithName("avatars", false), env.caches() + "/avatars");
    EXPECT_FALSE(QFileInfo::exists(env.caches() + "/avatars"));
    EXPECT_EQ(PathHelper::cacheDirectoryPathWithName("avatars"), env.caches() + "/avatars");
    EXPECT_TRUE(QFileInfo(env.caches() + "/avatars").isDir());
    EXPECT_TRUE(PathHelper::createPathIfNecessary(env.caches() + "/a/b/c"));
    EXPECT_TRUE(QFileInfo(env.caches() + "/a/b/c").isDir());
    // "a" already exists as a parent of "a/b/c", so this checks that an existing folder counts as
    // success.
    EXPECT_TRUE(PathHelper::createPathIfNecessary(env.caches() + "/a"));
}

} // namespace
