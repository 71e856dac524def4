/*
 * Works through a list of file names with one transfer in flight at a time. downloadCurrent()
 * requests the file at m_nowIndex, and its result leads to downloadFinished() or
 * dataDownloadFailed(), which move the index on and call downloadCurrent() again until the list is
 * used up. A failure at or past the skip limit breaks this loop, and only downLoadFailed() or a
 * new list resumes it. Results are matched by the m_transfer number, so raising it disowns
 * whatever is still running.
 */
#include "comm/FTPWork.h"

#include "comm/FTPWorkDelegate.h"
#include "platform/Paths.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPos)

const QString FTPWork::defaultServerAddress = QStringLiteral("192.168.1.100");

FTPWork::FTPWork(FTPWorkDelegate* delegate, int ftpPort, QObject* parent)
    : QObject(parent), m_client(ftpPort), m_ftpWorkDelegate(delegate) {
    // Anonymous: empty user name and password.
    m_client.setUserName(QString());
    m_client.setPassword(QString());
    // The address must be set before the probe below, which lists serverUrl().
    const QString address = BaseHelper::getIP();
    m_client.setServerUrl("ftp://" + (address.isEmpty() ? defaultServerAddress : address));
    // The listing probe; a listing that completes is not used.
    m_client.list(m_client.serverUrl(), [this](const platform::FtpResult& result) {
        if (!result.ok)
            listingFailed();
    });
}

FTPWork::~FTPWork() = default;

void FTPWork::downLoadWithArray(const QStringList& names) {
    m_nameArray = names;
    // Clears an earlier listing failure; otherwise both result handlers would return early and the
    // new list would stall after its first file.
    m_isListingOK = true;
    m_nowIndex = 0;
    m_waiting = false;
    DBSetting::updateWithItem("当前图片下载次数", "1");
    if (m_ftpWorkDelegate)
        m_ftpWorkDelegate->FTPDownLoadIngSender("", true, " 准备下载图片 . . . ");
    downloadCurrent();
}

void FTPWork::downLoadFailed(bool retry) {
    if (!m_waiting)
        return;
    // Cleared before the next request, so a second answer to the same failure does nothing. A
    // retry keeps the index and thus asks for the same file.
    m_waiting = false;
    if (!retry)
        ++m_nowIndex;
    downloadCurrent();
}

QString FTPWork::currentName() const {
    return m_nameArray.value(m_nowIndex);
}

QString FTPWork::countText() const {
    return QStringLiteral("%1/%2").arg(m_nowIndex).arg(m_nameArray.size());
}

void FTPWork::downloadCurrent() {
    // Also reached at once for an empty list, which then simply ends.
    if (m_nowIndex >= m_nameArray.size()) {
        finishList();
        return;
    }
    // The callback keeps its own copy of the number: if a new list starts while transfer 4 runs,
    // the new request becomes 5 and the late result of 4 is dropped.
    const quint64 transfer = ++m_transfer;
    const QString name = currentName();
    auto report = [this, transfer](const platform::FtpResult& result) {
        if (transfer != m_transfer)
            return;
        if (result.ok)
            downloadFinished();
        else
            dataDownloadFailed(result.error);
    };
    if (!platform::Paths::isBareFileName(name)) {
        // Never fetched: it fails like a missing file, one turn later.
        BaseHelper::acceptFileName(name, "FTPWork downLoadWithArray");
        // Queued so that a run of bad names does not nest downloadCurrent() calls, and so that the
        // number check still applies if the list is replaced before the report runs.
        QMetaObject::invokeMethod(
            this,
            [report] {
                report({false, QStringLiteral("not a file name")});
            },
            Qt::QueuedConnection);
        return;
    }
    m_client.download(name, report);
}

void FTPWork::finishList() {
    m_nameArray.clear();
    m_nowIndex = 0;
    ++m_transfer;
    // Told last, when the state is already reset, so the delegate can start another list from
    // within this call.
    if (m_ftpWorkDelegate)
        m_ftpWorkDelegate->FTPDownLoadEnd();
}

void FTPWork::downloadFinished() {
    if (!m_isListingOK || m_nameArray.isEmpty())
        return;
    if (m_ftpWorkDelegate) {
        const QString contentMode = DBSetting::find("FTP下载内容模式").value_or(QString());
        if (contentMode == "0")
            m_ftpWorkDelegate->FTPDownLoadIngSender("下载 " + currentName(), true, countText());
        else
            m_ftpWorkDelegate->FTPDownLoadIngSender("下载图片 ", true, contentMode + ".jpg");
    }
    ++m_nowIndex;
    DBSetting::updateWithItem("当前图片下载次数", "1");
    downloadCurrent();
}

void FTPWork::dataDownloadFailed(const QString& error) {
    if (!m_isListingOK || m_nameArray.isEmpty())
        return;
    // The client never leaves a partial file: an older copy stays in place.
    qCDebug(lcPos) << "picture download failed:" << currentName() << error;
    if (m_ftpWorkDelegate)
        m_ftpWorkDelegate->FTPDownLoadIngSender("下载 " + currentName(), false, countText());
    // The index counts from 0: with a limit of 3, failures at indexes 0, 1 and 2 are skipped, and
    // one at index 3 waits for the user.
    if (m_nowIndex < DBSetting::findInt("MinFtpFeesIndex")) {
        ++m_nowIndex;
        downloadCurrent();
        return;
    }
    // Set before the delegate is told, because downLoadFailed() ignores an answer given while this
    // is false, even one made from inside the call.
    m_waiting = true;
    if (m_ftpWorkDelegate)
        m_ftpWorkDelegate->FTPDownLoadError();
}

void FTPWork::listingFailed() {
    m_isListingOK = false;
    m_waiting = false;
    m_nameArray.clear();
    m_nowIndex = 0;
    ++m_transfer; // what is still in flight is ignored
    if (m_ftpWorkDelegate)
        m_ftpWorkDelegate->FTPListingError("FTP服务器连接失败! \n\n " + BaseHelper::getIP());
}
