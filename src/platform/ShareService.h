#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The share SDK of the messaging service. The service has no client on this
// platform, so every call answers that it is not installed and nothing is sent.
class ShareService {
public:
    // Registration with the application identifier (a setting); false: not installed.
    static bool registerApp(const QString& appId);
    static bool isInstalled();
    static bool supportsSharing();
    // An address handed over by the messaging app; never ours to handle here.
    static bool handleOpenUrl(const QUrl& url);
    static QString notInstalledReason();
};

} // namespace platform
