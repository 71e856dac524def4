#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server for tests: pyftpdlib (Debian's python3-pyftpdlib) serving
// a temporary folder to anonymous users on a free port of 127.0.0.1.
//
// Two kinds of file name behave like a broken server: a file whose name begins
// with "cut" is sent half and then aborted (426), and a request for a name
// beginning with "stall" is never answered.
class FtpTestServer {
public:
    FtpTestServer();
    ~FtpTestServer();

    // Starts the server; false (with the reason in error()) when it cannot run.
    bool start();
    // Ends the server process; the port then refuses connections.
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    quint16 port() const { return m_port; }
    QString root() const { return m_folder.path() + "/root"; }
    QString error() const { return m_error; }

    // Puts a file into the served folder.
    void put(const QString& name, const QByteArray& bytes);
    // The names of every download asked for, in order.
    QStringList retrieved() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
