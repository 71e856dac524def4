#pragma once

#include <QtGlobal>

// Ports for tests that cannot let the system assign one while listening.

// A port on 127.0.0.1 that refuses every connection for as long as this object
// lives: the port is bound but never listened on, so nobody else can take it
// and a connection to it is refused (a port merely found free and closed again
// may be handed to a server of another test in the meantime).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A port on 127.0.0.1 for the product itself to listen on (TCP or UDP), where
// the port must be known beforehand (it is part of a configured address). It lies below the
// kernel's range for assigned ports, so no system-assigned listener or outgoing
// connection of another test can hold it, and it differs between processes.
quint16 portForListening();
