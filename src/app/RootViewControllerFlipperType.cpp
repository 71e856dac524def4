// Requests that no screen of this program sends: the category home screen's,
// which the program never opens, and the slide back to the cover from a
// mirrored command. They are kept answered so that such a screen or command
// needs nothing new here.
#include "app/GameKitHelper.h"
#include "app/RootViewController.h"
#include "menubook/FlipperType.h"
#include "platform/MusicPlayer.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

FlipperType* RootViewController::flipperType() const {
    return m_screens.get<FlipperType>(Screen::flipperType);
}

void RootViewController::previousPageFormFlipperType() {
    backTypeView();
}

void RootViewController::nextPageFormFlipperType() {
    const std::optional<EType> firstType = DBType::findTypeWithIndex(1);
    openBookWithType(firstType ? firstType->code : QStringLiteral("0"), true);
}

void RootViewController::selectTypeFormFlipperType() {
    openBookWithType(DBSetting::find(QStringLiteral("当前选择类别编号")).value_or(QStringLiteral("0")),
                     false);
}

void RootViewController::inquireChooseFeesFormFlipperType() {
    inquireChooseFees();
}

void RootViewController::lookupFormFlipperType() {
    lookupFromePage();
}

void RootViewController::guqingxianlingFormFlipperType() {
    guqingxianling();
}

void RootViewController::hujiaoFWYFormFlipperType() {
    hujiaoFWY();
}

void RootViewController::backTypeViewWithFoldSource() {
    playMusicWithStatic(false);
    if (DBSetting::find(QStringLiteral("是否发送蓝牙指令")) != QStringLiteral("1"))
        return;
    DBSetting::updateWithItem(QStringLiteral("是否发送蓝牙指令"), QStringLiteral("0"));
    GameKitHelper& peer = GameKitHelper::sharedInstance();
    if (peer.isConnected())
        peer.sendData(QStringLiteral("goto|backtype").toUtf8());
}
