#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace platform {

// What one listing or download came to.
struct FtpResult {
    bool ok = false;
    QString error; // empty when ok
};

// FTP downloads and directory listings over libcurl (FTP only). Every call
// returns at once; the transfer runs on a worker thread and its completion
// runs later on the main thread, exactly once, unless the client is destroyed
// or cancelAll() is called first.
//
// Downloads run one at a time in call order; listings run in a lane of their
// own beside them, so a listing probe never waits for a file. A transfer that
// moves no byte for stallSeconds fails like any other failed transfer.
//
// A download is written to a temporary file in the target folder and renamed
// into place only when complete: a failed or cut transfer leaves an older file
// of that name untouched and no temporary file behind.
class FtpClient : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const FtpResult&)>;
    static constexpr int defaultPort = 21;
    static constexpr int defaultStallSeconds = 30;

    // port is used for every server address that names none.
    explicit FtpClient(int port = defaultPort, QObject* parent = nullptr);
    ~FtpClient() override;

    // Empty user name and password log in anonymously.
    void setUserName(const QString& userName) { m_userName = userName; }
    void setPassword(const QString& password) { m_password = password; }
    // "ftp://" and the host; download names are fetched below it.
    void setServerUrl(const QString& url) { m_serverUrl = url; }
    QString serverUrl() const { return m_serverUrl; }
    // Where downloads land; the documents folder unless set.
    void setTargetFolder(const QString& folder) { m_targetFolder = folder; }
    QString targetFolder() const;
    void setStallSeconds(int seconds) { m_stallSeconds = seconds; }
    int port() const { return m_port; }

    // Reads the directory listing of url (the listing itself is not kept).
    void list(const QString& url, Completion done);
    // Fetches the server address, "/" and the name (percent-escaped as UTF-8)
    // into the target folder under the name's last path component; a name
    // whose last component is not a bare file name fails without a transfer.
    void download(const QString& name, Completion done);

    // The full address of a name below the server address, or an empty text
    // when the server address is no usable ftp:// address.
    QString urlForName(const QString& name) const;

    int pending() const { return m_pending; }
    // Stops every transfer; their completions never run.
    void cancelAll();

private:
    struct Job;
    void start(QThreadPool* lane, Job job, Completion done);
    QString resolvedUrl(const QString& url) const;

    int m_port;
    QString m_userName;
    QString m_password;
    QString m_serverUrl;
    QString m_targetFolder;
    int m_stallSeconds = defaultStallSeconds;
    int m_pending = 0;
    // Raised to stop the transfers started under it; replaced by cancelAll().
    std::shared_ptr<std::atomic_bool> m_stop;
    QThreadPool* m_listLane;
    QThreadPool* m_downloadLane;
};

} // namespace platform
