/*
 * Turns listing and download calls into jobs for two single-thread pools, runs each through a
 * blocking libcurl transfer and posts the result back to the client's thread. A job carries copies
 * of all its settings, so the worker reads no changeable member of the client. The link between
 * them is a shared stop flag, polled during the transfer and checked again before the completion
 * runs. A bad address or name travels the same path as a job with an empty address, so its failure
 * also arrives later and not inside the call.
 */
#include "platform/FtpClient.h"

#include "platform/Paths.h"

#include <QDir>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace platform {

struct FtpClient::Job {
    QByteArray url;
    QString target; // empty for a listing
    QByteArray userName;
    QByteArray password;
    int stallSeconds = defaultStallSeconds;
    // Shared, so the flag outlives its replacement in cancelAll() while this job still polls it.
    std::shared_ptr<std::atomic_bool> stop;
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // Both lanes can get here at the same moment, and curl's global setup must run just once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    QSaveFile* file = nullptr; // null: the bytes are read and dropped
};

size_t writeBytes(char* data, size_t size, size_t count, void* user) {
    const size_t bytes = size * count;
    auto* sink = static_cast<Sink*>(user);
    if (sink->file && sink->file->write(data, qint64(bytes)) != qint64(bytes))
        return 0; // curl stops the transfer with a write error
    return bytes;
}

int stopRequested(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes curl abort the transfer, which then counts as failed.
    return static_cast<std::atomic_bool*>(user)->load() ? 1 : 0;
}

// Runs on a worker thread.
FtpResult transfer(const QByteArray& url, QSaveFile* file, const QByteArray& userName,
                   const QByteArray& password, int stallSeconds, std::atomic_bool* stop) {
    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
        return {false, QStringLiteral("no transfer handle")};
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{file};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps curl from using signals for its timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Despite its purpose here, this is the progress switch: curl calls stopRequested only while
    // progress is on.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopRequested);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
    // No phase may wait longer than the stall limit: connecting, a reply on
    // the control connection, or bytes on the data connection.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(stallSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(stallSeconds));
    // Fewer than 1 byte per second over stallSeconds ends the transfer; a slow one that keeps
    // moving may take as long as it needs.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(stallSeconds));
    if (!userName.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK)
        return {true, {}};
    QString error = QString::fromUtf8(curl_easy_strerror(code));
    // The buffer was zeroed, so it stays empty when curl has no detail to add.
    if (errorText[0])
        error += QStringLiteral(": ") + QString::fromUtf8(errorText);
    return {false, error};
}

FtpResult runJob(const QByteArray& url, const QString& target, const QByteArray& userName,
                 const QByteArray& password, int stallSeconds, std::atomic_bool* stop) {
    if (target.isEmpty())
        return transfer(url, nullptr, userName, password, stallSeconds, stop);
    QSaveFile file(target);
    // Never written in place: without a temporary file there is no download.
    file.setDirectWriteFallback(false);
    // Opened before the transfer, so an unwritable folder fails without any network traffic.
    if (!file.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("cannot write %1: %2").arg(target, file.errorString())};
    FtpResult result = transfer(url, &file, userName, password, stallSeconds, stop);
    if (!result.ok) {
        file.cancelWriting();
        return result;
    }
    // The rename happens here, so even a complete transfer can still fail.
    if (!file.commit())
        return {false, QStringLiteral("cannot write %1: %2").arg(target, file.errorString())};
    return result;
}

QString lastPathComponent(const QString& name) {
    // Without a slash lastIndexOf gives -1 and the whole name is kept; "a/b.txt" gives "b.txt",
    // and "a/" gives an empty text.
    return name.mid(name.lastIndexOf('/') + 1);
}

} // namespace

FtpClient::FtpClient(int port, QObject* parent)
    : QObject(parent), m_port(port), m_stop(std::make_shared<std::atomic_bool>(false)),
      m_listLane(new QThreadPool(this)), m_downloadLane(new QThreadPool(this)) {
    m_listLane->setMaxThreadCount(1);
    m_downloadLane->setMaxThreadCount(1);
}

FtpClient::~FtpClient() {
    // The flag goes up before the waits, so running and queued jobs end early. The waits are
    // needed because the workers use this client to post their results.
    m_stop->store(true);
    m_listLane->waitForDone();
    m_downloadLane->waitForDone();
}

QString FtpClient::targetFolder() const {
    return m_targetFolder.isEmpty() ? Paths::documentsDir() : m_targetFolder;
}

QString FtpClient::resolvedUrl(const QString& text) const {
    QUrl url(text, QUrl::StrictMode);
    // User info in the address is refused; credentials come only from the setters. An empty result
    // means unusable to the callers.
    if (!url.isValid() || url.scheme().compare("ftp", Qt::CaseInsensitive) != 0 || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return QString();
    if (url.port() == -1)
        url.setPort(m_port);
    return url.toString(QUrl::FullyEncoded);
}

QString FtpClient::urlForName(const QString& name) const {
    QString base = resolvedUrl(m_serverUrl);
    if (base.isEmpty())
        return base;
    // Trailing slashes go, so that exactly one joins base and name.
    while (base.endsWith('/'))
        base.chop(1);
    // A slash inside the name is escaped too: "a/b c.txt" becomes "a%2Fb%20c.txt".
    return base + '/' + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

void FtpClient::list(const QString& url, Completion done) {
    QString resolved = resolvedUrl(url);
    // A directory is listed only when its address ends with "/".
    if (!resolved.isEmpty() && !resolved.endsWith('/'))
        resolved += '/';
    Job job;
    job.url = resolved.toUtf8();
    start(m_listLane, std::move(job), std::move(done));
}

void FtpClient::download(const QString& name, Completion done) {
    const QString fileName = lastPathComponent(name);
    Job job;
    // A refused name leaves the address empty, which the worker reports as an error.
    if (Paths::isBareFileName(fileName)) {
        job.url = urlForName(name).toUtf8();
        job.target = QDir(targetFolder()).filePath(fileName);
    }
    start(m_downloadLane, std::move(job), std::move(done));
}

void FtpClient::start(QThreadPool* lane, Job job, Completion done) {
    // Credentials, stall limit and flag are fixed now; later setter calls affect only later jobs.
    job.userName = m_userName.toUtf8();
    job.password = m_password.toUtf8();
    job.stallSeconds = m_stallSeconds;
    job.stop = m_stop;
    ++m_pending;
    lane->start([this, job = std::move(job), done = std::move(done)] {
        FtpResult result;
        if (job.url.isEmpty())
            result.error = QStringLiteral("not an ftp address or not a file name");
        else
            result =
                runJob(job.url, job.target, job.userName, job.password, job.stallSeconds, job.stop.get());
        // Queued to the main thread; dropped with the client, or when cancelled.
        QMetaObject::invokeMethod(
            this,
            [this, stop = job.stop, done, result] {
                // Catches a cancel that came after the transfer ended but before this ran. The
                // count is left alone, as cancelAll() has already set it to 0.
                if (stop->load())
                    return;
                // Counted down first, so the completion sees a count without its own job and may
                // start another.
                --m_pending;
                if (done)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

void FtpClient::cancelAll() {
    m_stop->store(true);
    // A fresh flag, not a reset one: lowering the old flag would let the cancelled jobs go on.
    m_stop = std::make_shared<std::atomic_bool>(false);
    m_pending = 0;
}

} // namespace platform
