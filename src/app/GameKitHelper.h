#pragma once

#include "platform/PeerLink.h"
#include "platform/PeerPicker.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

// What the peer session reports to its user; every method is optional.
class GameKitHelperDataDelegate {
public:
    virtual ~GameKitHelperDataDelegate() = default;
    virtual void connectionEstablished() {}
    virtual void connectionLost() {}
    // Empty after a send that left; the reason after one that failed.
    virtual void sentData(const QString& error) {}
    virtual void receivedData(const QByteArray& data) {}
};

// The peer session with a paired terminal (互动), one per process, over
// platform::PeerLink. startConnection shows the picker of nearby terminals
// that announce the same session; this terminal is listed to them, and asked
// before it pairs, only while its own picker is open.
class GameKitHelper : public QObject, private platform::PeerLinkDelegate {
    Q_OBJECT
public:
    static GameKitHelper& sharedInstance();
    static void connect() { sharedInstance().startConnection(); }

    bool isConnected() const { return m_connected; }
    // The session both terminals must share; "测试会话" when none is set.
    QString sessionID() const;
    void setSessionID(const QString& id) { m_sessionID = id; }
    // This terminal's name in the other's picker; "测试员" when none is set.
    QString playName() const;
    void setPlayName(const QString& name) { m_playName = name; }
    // The receiver of session events. It is not owned: once the object is
    // gone it hears nothing, and the next receiver sets itself.
    void setDataDelegate(QObject* object, GameKitHelperDataDelegate* delegate);
    GameKitHelperDataDelegate* dataDelegate() const;
    // Where the picker is laid; without one it opens as a window of its own.
    void setPresentingView(QWidget* view) { m_presentingView = view; }

    // Shows the picker; nothing while paired or while it is open.
    void startConnection();
    // Ends the session. A pairing ended here is over at once: the flag is
    // cleared and connectionLost reported once.
    void disconnect();
    // Sends a peer command to the paired terminal.
    void sendData(const QByteArray& data) { sendDataToPeers(data); }
    void sendDataToPeers(const QByteArray& data);

    platform::PeerPicker* picker() const { return m_picker; }
    platform::PeerLink* link() const { return m_link.get(); }

    // Tests put their own link in place of the network one; an empty
    // function gives it back.
    using LinkFactory = std::function<std::unique_ptr<platform::PeerLink>(const platform::PeerLinkConfig&,
                                                                          platform::PeerLinkDelegate*)>;
    void setLinkFactory(LinkFactory factory) { m_factory = std::move(factory); }

private:
    GameKitHelper() = default;

    void peerListChanged() override;
    void peerConnectionAsked(const platform::PeerInfo& peer, int request) override;
    void peerConnectionWithdrawn(int request) override;
    void peerConnected(const platform::PeerInfo& peer) override;
    void peerConnectFailed(const QString& reason) override;
    void peerLost() override;
    void peerReceived(const QByteArray& message) override;

    void dropPicker();
    void dropLink();
    void dropQuestion();

    bool m_connected = false;
    QString m_sessionID;
    QString m_playName;
    QPointer<QObject> m_delegateObject;
    GameKitHelperDataDelegate* m_dataDelegate = nullptr;
    QPointer<QWidget> m_presentingView;
    QPointer<platform::PeerPicker> m_picker;
    // The pairing question on screen, if any, and the request it answers:
    // the alert goes when this object goes.
    QPointer<QObject> m_question;
    int m_questionRequest = 0;
    std::unique_ptr<platform::PeerLink> m_link;
    LinkFactory m_factory;
};
