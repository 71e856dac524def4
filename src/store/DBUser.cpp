/*
 * Keeps the user rows in TabUser through the shared table code and, apart from them, one login
 * name and one password. The name goes to the user defaults and the password to the secret store,
 * each under a fixed key, so setting either one replaces the previous value and clear touches
 * neither.
 */
#include "store/DBUser.h"

#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "store/DBSimpleTable.h"

namespace {

// Values already stored are found only under these exact keys; after renaming one, the earlier
// value is no longer read.
constexpr auto kUserNameKey = "UserName";
constexpr auto kPassWordKey = "PassWord";

const DBSimpleTable<EUser> kTable{
    .table = "TabUser",
    .columns = {{"Code", &EUser::code},
                {"Name", &EUser::name},
                {"Sortno", &EUser::sortno, DBColumnKind::Integer}},
    .insertLog = {"INSERT INTO TabUser(Code, Name,  Sortno) VALUES ('%@','%@',%@);", "DBUser insert"},
    .clearLabel = "DBUser clear",
};

} // namespace

void DBUser::insert(const EUser& user) {
    kTable.insert(user);
}

void DBUser::clear() {
    kTable.clear();
}

std::optional<EUser> DBUser::findCode(const QString& code) {
    return kTable.findCode(code);
}

QList<EUser> DBUser::findAll() {
    return kTable.findAll();
}

void DBUser::testCreate() {
    static const char* const names[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨勇", "赵敏"};
    for (int i = 0; i < 7; ++i)
        insert({QString("%1").arg(i + 1, 3, 10, QChar('0')), QString::fromUtf8(names[i]),
                QString::number(i + 1)});
}

void DBUser::testShowAll() {
    kTable.showAll("User count :  %1");
}

// Only null removes the name; an empty text that is not null is passed on to be stored.
void DBUser::setUserName(const QString& userName) {
    if (userName.isNull())
        platform::UserDefaults::remove(kUserNameKey);
    else
        platform::UserDefaults::setValue(kUserNameKey, userName);
}

std::optional<QString> DBUser::getUserName() {
    const QVariant value = platform::UserDefaults::value(kUserNameKey);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void DBUser::setPassWord(const QString& passWord) {
    // An empty value removes the item.
    platform::SecretStore::instance().write(kPassWordKey, passWord);
}

std::optional<QString> DBUser::getPassWord() {
    const QString passWord = platform::SecretStore::instance().read(kPassWordKey);
    // An empty result stands for no password, so callers never receive an empty one.
    if (passWord.isEmpty())
        return std::nullopt;
    return passWord;
}
