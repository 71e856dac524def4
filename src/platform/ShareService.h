#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// A picture message for the messaging service: a title, the picture's bytes
// (none when there is no picture) and the scene the service is to post it in.
struct ShareMessage {
    QString title;
    std::optional<QByteArray> imageData;
    int scene = 0;
};

// A request the messaging app starts on its side.
struct ShareRequest {
    enum class Kind { GetContent, ShowContent, Other };
    Kind kind = Kind::Other;
};

// What the messaging app answers, later, about something sent to it.
struct ShareResponse {
    enum class Kind { SendMessage, Authorization, Other };
    Kind kind = Kind::Other;
    int errorCode = 0;
    QString errorText;
};

// Hears the requests and responses that come back from the messaging app.
class ShareServiceDelegate {
public:
    virtual ~ShareServiceDelegate() = default;
    virtual void onReq(const ShareRequest& request) = 0;
    virtual void onResp(const ShareResponse& response) = 0;
};

// The share SDK of the messaging service. The service has no client on this
// platform, so every call answers that it is not installed and nothing is
// sent. A test puts a Backend in its place to play an installed service.
class ShareService {
public:
    // An installed service, as a test plays it.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool registerApp(const QString& appId) = 0;
        virtual bool isInstalled() = 0;
        virtual bool supportsSharing() = 0;
        virtual bool handleOpenUrl(const QUrl& url, ShareServiceDelegate* delegate) = 0;
        virtual bool send(const ShareMessage& message) = 0;
    };

    // Registration with the application identifier (a setting); false: not installed.
    static bool registerApp(const QString& appId);
    static bool isInstalled();
    static bool supportsSharing();
    // An address handed over by the messaging app; what it carries goes to the delegate.
    static bool handleOpenUrl(const QUrl& url, ShareServiceDelegate* delegate = nullptr);
    // Hands a message to the messaging app; false when there is none.
    static bool send(const ShareMessage& message);
    static QString notInstalledReason();

    // nullptr goes back to the service that is not installed.
    static void setBackend(Backend* backend);
};

// The tests' messaging service: installed, it records what it is sent and
// delivers requests and responses to the delegate it was last handed with
// an address (or the one a test names). Installs itself while it lives.
class RecordingShareService : public ShareService::Backend {
public:
    RecordingShareService();
    ~RecordingShareService() override;

    bool registerApp(const QString& appId) override;
    bool isInstalled() override { return installed; }
    bool supportsSharing() override { return installed; }
    bool handleOpenUrl(const QUrl& url, ShareServiceDelegate* delegate) override;
    bool send(const ShareMessage& message) override;

    void setDelegate(ShareServiceDelegate* delegate) { m_delegate = delegate; }
    void deliverRequest(ShareRequest::Kind kind);
    void deliverResponse(ShareResponse::Kind kind, int errorCode, const QString& errorText);

    bool installed = true;
    QString registeredAppId;
    QList<QUrl> openedUrls;
    QList<ShareMessage> sent;

private:
    ShareServiceDelegate* m_delegate = nullptr;
};

} // namespace platform
