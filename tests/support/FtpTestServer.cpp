/*
 * Runs a Python FTP server as a child process and talks to it through a temporary folder. The
 * constructor makes the served folder, start() writes the script and learns the port from the
 * child's first output line, and the child notes downloads in a log that retrieved() parses. The
 * script and log lie beside the served folder, not in it.
 */
#include "support/FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// The server program: anonymous and read-only over the root folder; every
// RETR is noted in the log file before it is served.
const char* const kServerScript = R"PY(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, FileProducer, _FileReadWriteError
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
root, log_path = sys.argv[1], sys.argv[2]
log = open(log_path, "a", buffering=1)

class HalfThenAbort(FileProducer):
    def __init__(self, file, type):
        FileProducer.__init__(self, file, type)
        self.left = os.fstat(file.fileno()).st_size // 2
    def more(self):
        if self.left <= 0:
            raise _FileReadWriteError(5)
        data = self.file.read(min(self.left, 4096))
        self.left -= len(data)
        return data

class Handler(FTPHandler):
    use_sendfile = False
    def ftp_RETR(self, file):
        name = os.path.basename(file)
        log.write("RETR %s\n" % name)
        if name.startswith("stall"):
            return None
        if name.startswith("cut"):
            try:
                fd = self.run_as_current_user(self.fs.open, file, "rb")
            except Exception as err:
                self.respond("550 %s." % err)
                return None
            self.push_dtp_data(HalfThenAbort(fd, self._current_type), isproducer=True, file=fd, cmd="RETR")
            return file
        return FTPHandler.ftp_RETR(self, file)

authorizer = DummyAuthorizer()
authorizer.add_anonymous(root)
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

// Debian's package installs the module for the system interpreter, which a
// python3 earlier on PATH may not see.
QStringList interpreters() {
    // Candidates in the order start() tries them; a python3 on PATH that is the same file is not
    // tried twice.
    QStringList found;
    if (QFile::exists("/usr/bin/python3"))
        found << "/usr/bin/python3";
    const QString onPath = QStandardPaths::findExecutable("python3");
    if (!onPath.isEmpty() && !found.contains(onPath))
        found << onPath;
    return found;
}

} // namespace

FtpTestServer::FtpTestServer() {
    QDir().mkpath(root());
}

FtpTestServer::~FtpTestServer() {
    stop();
}

bool FtpTestServer::start() {
    const QString script = m_folder.filePath("ftp_server.py");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(kServerScript) < 0) {
        m_error = "cannot write the server script";
        return false;
    }
    file.close();
    // Stays as the reason if there is no interpreter to try; otherwise each failed attempt
    // replaces it.
    m_error = "no python3 found";
    for (const QString& python : interpreters()) {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(python, {script, root(), m_folder.filePath("retrieved.log")});
        if (!m_process.waitForStarted(60000)) {
            m_error = python + ": " + m_process.errorString();
            continue;
        }
        // The first line is the port the server listens on.
        QDeadlineTimer deadline(60000);
        // Waits in short slices so that a child that exits early, for example because the module
        // cannot be imported, is noticed at once and not after the full minute.
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
            m_process.waitForReadyRead(100);
        bool ok = false;
        // With no output the line is empty, the conversion fails and ok stays false, which leads
        // on to the next interpreter.
        const quint16 port = m_process.readLine().trimmed().toUShort(&ok);
        if (ok && port != 0) {
            m_port = port;
            return true;
        }
        m_error = python + ": " + QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
        // A child that still runs without having given a port must end before the same QProcess
        // can be started again.
        stop();
    }
    m_error += " (python3-pyftpdlib is installed by scripts/install-deps)";
    return false;
}

void FtpTestServer::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The script serves forever, so it is killed; waiting for its end means the port is closed
    // when this returns.
    m_process.kill();
    m_process.waitForFinished(10000);
}

void FtpTestServer::put(const QString& name, const QByteArray& bytes) {
    QFile file(QDir(root()).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QStringList FtpTestServer::retrieved() const {
    QFile file(m_folder.filePath("retrieved.log"));
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    // "RETR menu.txt" gives "menu.txt". The empty piece after the last line break fails the prefix
    // test. The script appends to its log, so names from before a restart remain.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("RETR "))
            names << QString::fromUtf8(line.mid(5));
    }
    return names;
}
