#pragma once

#include <QByteArray>
#include <QObject>

// The peer session with a paired terminal (互动), one per process. A terminal
// counts as connected only while a session with a peer is open; none is open
// until pairing has happened.
class GameKitHelper : public QObject {
    Q_OBJECT
public:
    static GameKitHelper& sharedInstance();
    bool isConnected() const { return m_connected; }
    // Ends the session with the peer. Nothing to end until pairing exists.
    void disconnect();
    // Sends a peer command to every peer. No peer until pairing exists.
    void sendData(const QByteArray& data);

private:
    GameKitHelper() = default;
    bool m_connected = false;
};
