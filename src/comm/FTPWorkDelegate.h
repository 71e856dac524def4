#pragma once

#include <QString>

// What FTPWork reports about a picture download; SocketWork passes it on to
// the application controller.
class FTPWorkDelegate {
public:
    virtual ~FTPWorkDelegate() = default;
    // The FTP server's listing probe failed; the download is dropped.
    virtual void FTPListingError(const QString& message) = 0;
    // A download starts, a file arrived (YES) or failed (NO).
    virtual void FTPDownLoadIngSender(const QString& sender, bool succes, const QString& message) = 0;
    // The list is done.
    virtual void FTPDownLoadEnd() = 0;
    // A file past the skip limit failed; the download waits for downLoadFailed().
    virtual void FTPDownLoadError() = 0;
};
