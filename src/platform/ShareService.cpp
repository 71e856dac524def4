/*
 * Passes each sharing call to the installed backend, and answers false when there is none.
 * RecordingShareService is such a backend: it installs itself when built, records what it is
 * given, and plays the service's answers back to a delegate when told to.
 */
#include "platform/ShareService.h"

namespace platform {

namespace {
// Not owned: whoever sets a backend must clear it before the backend goes.
ShareService::Backend* g_backend = nullptr;
} // namespace

void ShareService::setBackend(Backend* backend) {
    g_backend = backend;
}

bool ShareService::registerApp(const QString& appId) {
    return g_backend && g_backend->registerApp(appId);
}

bool ShareService::isInstalled() {
    return g_backend && g_backend->isInstalled();
}

bool ShareService::supportsSharing() {
    return g_backend && g_backend->supportsSharing();
}

bool ShareService::handleOpenUrl(const QUrl& url, ShareServiceDelegate* delegate) {
    return g_backend && g_backend->handleOpenUrl(url, delegate);
}

bool ShareService::send(const ShareMessage& message) {
    return g_backend && g_backend->send(message);
}

QString ShareService::notInstalledReason() {
    return QStringLiteral("the messaging service is not installed on this device");
}

RecordingShareService::RecordingShareService() {
    ShareService::setBackend(this);
}

RecordingShareService::~RecordingShareService() {
    // Clears whatever backend is set, so keep only one recorder alive at a time.
    ShareService::setBackend(nullptr);
}

bool RecordingShareService::registerApp(const QString& appId) {
    registeredAppId = appId;
    return installed;
}

bool RecordingShareService::handleOpenUrl(const QUrl& url, ShareServiceDelegate* delegate) {
    openedUrls.append(url);
    // A null delegate, the default in ShareService, leaves the earlier one in place. The address
    // is recorded even when the service plays not installed.
    if (delegate)
        m_delegate = delegate;
    return installed;
}

bool RecordingShareService::send(const ShareMessage& message) {
    // A refused message is not recorded, so the list holds just the accepted ones.
    if (!installed)
        return false;
    sent.append(message);
    return true;
}

void RecordingShareService::deliverRequest(ShareRequest::Kind kind) {
    // Without a delegate the request is dropped.
    if (m_delegate)
        m_delegate->onReq(ShareRequest{kind});
}

void RecordingShareService::deliverResponse(ShareResponse::Kind kind, int errorCode, const QString& errorText) {
    if (m_delegate)
        m_delegate->onResp(ShareResponse{kind, errorCode, errorText});
}

} // namespace platform
