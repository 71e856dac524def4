#include "app/GameKitHelper.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

GameKitHelper& GameKitHelper::sharedInstance() {
    static GameKitHelper helper;
    return helper;
}

void GameKitHelper::disconnect() {
    qCDebug(lcApp) << "peer session ends";
}

void GameKitHelper::sendData(const QByteArray& data) {
    qCDebug(lcApp) << "peer command" << data;
}
