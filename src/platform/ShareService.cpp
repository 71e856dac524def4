#include "platform/ShareService.h"

namespace platform {

bool ShareService::registerApp(const QString&) {
    return false;
}

bool ShareService::isInstalled() {
    return false;
}

bool ShareService::supportsSharing() {
    return false;
}

bool ShareService::handleOpenUrl(const QUrl&) {
    return false;
}

QString ShareService::notInstalledReason() {
    return QStringLiteral("the messaging service is not installed on this device");
}

} // namespace platform
