#pragma once

#include "platform/FtpClient.h"

#include <QObject>
#include <QStringList>

class FTPWorkDelegate;

// Fetches a list of files one at a time, anonymously, from the FTP server on
// the POS host into the documents folder, reports each file, and decides
// whether a failed file is skipped (the first "MinFtpFeesIndex" names of the
// list) or stops the download until the user retries or skips it.
//
// Created on first need and kept: its creation starts the listing probe of
// the server, which runs beside the first download; when that probe fails,
// the running download is dropped and reported as a listing error.
class FTPWork : public QObject {
    Q_OBJECT
public:
    // The server used when the Settings app names none.
    static const QString defaultServerAddress;

    // ftpPort serves every address that names no port (tests use a free one).
    explicit FTPWork(FTPWorkDelegate* delegate, int ftpPort = platform::FtpClient::defaultPort,
                     QObject* parent = nullptr);
    ~FTPWork() override;

    // Starts the list (at least one name) from its first file.
    void downLoadWithArray(const QStringList& names);
    // The user's answer to a stopped download: retry the file (YES) or skip
    // it (NO). Ignored unless the download is waiting for it.
    void downLoadFailed(bool retry);

    FTPWorkDelegate* ftpWorkDelegate() const { return m_ftpWorkDelegate; }
    void setFtpWorkDelegate(FTPWorkDelegate* delegate) { m_ftpWorkDelegate = delegate; }

    const QStringList& nameArray() const { return m_nameArray; }
    int nowIndex() const { return m_nowIndex; }
    bool isListingOK() const { return m_isListingOK; }
    bool isWaiting() const { return m_waiting; }
    platform::FtpClient& client() { return m_client; }

private:
    // The client's reports for the file in flight.
    void listingFailed();
    void downloadFinished();
    void dataDownloadFailed(const QString& error);

    void downloadCurrent();
    void finishList();
    QString currentName() const;
    QString countText() const;

    platform::FtpClient m_client;
    FTPWorkDelegate* m_ftpWorkDelegate = nullptr;
    QStringList m_nameArray;
    int m_nowIndex = 0;
    bool m_isListingOK = true;
    bool m_waiting = false;
    // Tells the result of the file in flight from a late result of a list
    // that was dropped or replaced meanwhile.
    quint64 m_transfer = 0;
};
