/*
 * Answers the login and setup questions from the stored settings, keeping no state of its own. The
 * setup check tests the address, then the device number, and stops at the first failure after
 * showing its alert, so a caller that gets false need not explain why. The log-out sheet is only
 * built here; showing it and calling logOut are left to the caller.
 */
#include "menubook/StaffAccess.h"

#include "platform/AlertPresenter.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

bool StaffAccess::loggedIn() {
    // A missing setting and an empty one both count as logged out, which is why logOut can simply
    // blank the name.
    return !DBSetting::find(QStringLiteral("系统用户名")).value_or(QString()).isEmpty();
}

bool StaffAccess::configured() {
    // Show mode is tested first, so no setup alert appears there.
    return BaseHelper::getShowMode() || existsIPAndCode();
}

bool StaffAccess::CheckInput(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == '+' || text.at(i) == '-'))
        ++i;
    // Marks where the digits must begin. "+7" gives digits 1 and ends at 2, so it passes; a lone
    // "+" leaves i at digits and fails.
    const qsizetype digits = i;
    while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '9')
        ++i;
    if (i == digits)
        return false;
    // The scanner counts trailing blanks as read.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i == text.size();
}

bool StaffAccess::existsIPAndCode() {
    const QString ip = BaseHelper::getIP();
    if (ip.isEmpty() || ip == QLatin1String("192.168.x.x")) {
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("请设置服务器IP"),
                                              QStringLiteral("好"));
        return false;
    }
    const QString index = BaseHelper::getDeviceIndex();
    const int number = BaseHelper::intValue(index);
    // The length covers blanks and sign as well, so "+12" is refused for its three characters.
    // "1a" has a fitting length, but CheckInput stops at the letter and refuses it.
    if (index.size() < 1 || index.size() > 2 || !CheckInput(index) || number < 1 || number > 99) {
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("请设置设备序号(1~99)"),
                                              QStringLiteral("好"));
        return false;
    }
    return true;
}

platform::Alert StaffAccess::logOutQuestion() {
    platform::Alert sheet;
    sheet.title = QStringLiteral("确定要注销当前用户吗?");
    sheet.buttons = {QStringLiteral("注销!"), QStringLiteral("取消")};
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.destructiveIndex = 0;
    sheet.cancelIndex = 1;
    return sheet;
}

void StaffAccess::logOut() {
    DBSetting::updateWithItem(QStringLiteral("系统用户编号"), QString(""));
    DBSetting::updateWithItem(QStringLiteral("系统用户名"), QString(""));
    DBSetting::updateWithItem(QStringLiteral("系统用户密码"), QString(""));
}
