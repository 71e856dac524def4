#include "store/DBSetting.h"

#include "platform/SecretStore.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"

#include <QDebug>
#include <algorithm>

namespace {

constexpr auto kLogFileItem = "日志文件名称";
// Waiter passwords and the authorisation code of the send form.
const QString kSecretItems[] = {QStringLiteral("系统用户密码"), QStringLiteral("nowUserPWD"),
                                QStringLiteral("nowAttorneyCode")};

QString secretKey(const QString& item) { return QStringLiteral("setting/") + item; }

// The secret goes with its row: a reset that is rolled back leaves both.
void writeSecretWhenCommitted(const QString& item, const QString& value) {
    DBHelper::afterCommit([key = secretKey(item), value] { platform::SecretStore::instance().write(key, value); });
}

} // namespace

const QList<ESetting>& DBSetting::defaults() {
    static const QList<ESetting> rows = {
    {"日志文件名称", "文件1"},
    {"应用语言模式", "cn"},
    {"当前选择类别编号", "0"},
    {"当前选择大类类别编号", "0"},
    {"当前选择小类类别编号", "0"},
    {"当前选择菜品编号", "0"},
    {"已点菜品账单名称", "临时账单"},
    {"已点菜品账单默认名称", "临时账单"},
    {"当前选择已点菜品编号", "0"},
    {"当前选择页编号", "0"},
    {"菜品特效模式", "0"},
    {"菜品查找模式", "类别"},
    {"菜品查找排序模式", "0"},
    {"系统用户编号", ""},
    {"系统用户密码", ""},
    {"系统用户名", ""},
    {"酒店名称", ""},
    {"版权信息", ""},
    {"当前图片下载次数", "1"},
    {"是否重新加载", "0"},
    {"是否发送蓝牙指令", "0"},
    {"语言模式", "1"},
    {"音乐状态", "1"},
    {"音乐原来状态", "0"},
    {"旋转状态", "0"},
    {"页设置状态", "0"},
    {"方向调整", "3"},
    {"目录动画", "0"},
    {"FTP下载内容模式", "0"},
    {"记忆餐台号", ""},
    {"是否锁定餐台号", "0"},
    {"显示模式", "1"},
    {"蓝牙连接状态", "0"},
    {"目录元素偏移量", "0"},
    {"全图点击作用", "0"},
    {"大类小类选择", "0"},
    {"当前选择的桌台编号", ""},
    {"operationing", ""},
    {"parametering", ""},
    {"operationStart", ""},
    {"parameterStart", ""},
    {"SocketOrFtp", ""},
    {"MinFtpFeesIndex", "0"},
    {"是否重写发送信息", "1"},
    {"nowDeskCode", ""},
    {"nowUserCode", ""},
    {"nowUserPWD", ""},
    {"nowManCount", ""},
    {"nowBillRemark", ""},
    {"nowBillRemarkSend", ""},
    {"nowGiftFlag", ""},
    {"nowAttorneyCode", " "},
    {"目录样式", "0"},
    {"餐台号", ""},
    {"餐台名称", ""},
    {"人数", ""},
    {"服务员编号", ""},
    {"服务员姓名", ""},
    {"客座信息", ""},
    {"合计金额", ""},
    {"全单备注", ""},
    {"开单时间", ""},
    {"服务费", ""},
    {"客户名称", ""},
    {"票据张数", ""},
    {"开单pos", ""},
    {"包房费", ""},
    {"呼叫服务员0", ""},
    {"呼叫服务员1", ""},
    {"呼叫服务员2", ""},
    {"呼叫服务员3", ""},
    {"呼叫服务员4", ""},
    {"呼叫服务员5", ""},
    {"呼叫服务员6", ""},
    {"呼叫服务员7", ""},
    {"呼叫服务员8", ""},
    {"呼叫服务员9", ""},
    {"加单桌台号", ""},
    {"弹出开台界面", "0"},
    {"新建临时菜名称", ""},
    };
    return rows;
}

bool DBSetting::isSecretItem(const QString& item) {
    return std::find(std::begin(kSecretItems), std::end(kSecretItems), item) != std::end(kSecretItems);
}

void DBSetting::create() {
    for (const ESetting& row : defaults())
        insertWithItem(row.item, row.nowValue);
}

void DBSetting::insertWithItem(const QString& item, const QString& nowValue) {
    const bool secret = isSecretItem(item);
    const bool ok = DBHelper::exec("INSERT INTO TabSetting(Item, NowValue) VALUES (?,?)",
                                   {item, secret ? QString("") : nowValue});
    if (ok && secret)
        writeSecretWhenCommitted(item, nowValue);
    if (!ok && item != kLogFileItem) {
        DBHelper::log({"INSERT INTO TabSetting(Item, NowValue) VALUES (%@,%@)",
                       "DBSetting insertWithItem NowValue", secret ? QList<int>{1} : QList<int>{}},
                      {}, {item, nowValue});
    }
}

void DBSetting::updateWithItem(const QString& item, const QString& nowValue) {
    const bool secret = isSecretItem(item);
    const DBExec r = DBHelper::run("UPDATE TabSetting SET NowValue=? WHERE Item=? ",
                                   {secret ? QString("") : nowValue, item},
                                   {"UPDATE TabSetting SET NowValue=%@ WHERE Item=%@",
                                    "DBSetting updateWithItem NowValue", secret ? QList<int>{0} : QList<int>{}});
    if (secret && r.ok && r.rowsAffected > 0)
        writeSecretWhenCommitted(item, nowValue);
}

void DBSetting::clear() {
    if (DBHelper::exec("DELETE FROM TabSetting", {}, {"", "DBSetting clear"})) {
        for (const QString& item : kSecretItems)
            writeSecretWhenCommitted(item, QString());
    }
}

std::optional<QString> DBSetting::find(const QString& item) {
    const DBLogAs missing = item == kLogFileItem
                                ? DBLogAs{}
                                : DBLogAs{"SELECT NowValue FROM TabSetting WHERE Item=%@ ", "DBSetting find"};
    auto value = DBHelper::first("SELECT NowValue FROM TabSetting WHERE Item=? ", {item},
                                 [](const DBRow& row) { return row.text("NowValue"); }, missing);
    if (value && isSecretItem(item))
        value = platform::SecretStore::instance().read(secretKey(item));
    return value;
}

QString DBSetting::value(const QString& item) {
    return find(item).value_or(QString());
}

int DBSetting::findInt(const QString& item) { return BaseHelper::intValue(find(item).value_or(QString())); }

QList<ESetting> DBSetting::findAll() {
    return DBHelper::list("SELECT * FROM TabSetting", {}, [](const DBRow& row) {
        return ESetting{row.text("Item"), row.text("NowValue")};
    });
}

void DBSetting::testShowAll() {
    const QList<ESetting> rows = findAll();
    qDebug().noquote() << QString("setting count :  %1").arg(rows.size());
    for (const ESetting& row : rows)
        qDebug().noquote() << QString("item:   %1   nowvalue:  %2    ").arg(row.item, row.nowValue);
}
