#include "support/TestPorts.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

RefusingPort::RefusingPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// The first port the kernel hands out by itself; ours stay below it.
int firstAssignedPort() {
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    if (range.open(QIODevice::ReadOnly)) {
        const int first =
            QString::fromLatin1(range.readAll()).split(QRegularExpression("\\s+")).value(0).toInt();
        if (first > 20000)
            return first;
    }
    return 32768;
}

} // namespace

quint16 portForListening() {
    // Processes start at different places of the range, so that tests running
    // side by side do not try the same ports; each try is checked by binding.
    static std::atomic<int> next{int(::getpid() % 997) * 11};
    const int low = 10000;
    const int span = firstAssignedPort() - low;
    for (int tries = 0; tries < span; ++tries) {
        const quint16 port = quint16(low + next.fetch_add(1) % span);
        QTcpServer tcp;
        QUdpSocket udp;
        if (tcp.listen(QHostAddress::LocalHost, port) && udp.bind(QHostAddress::LocalHost, port))
            return port;
    }
    return 0;
}
