/*
 * Runs one peer pairing at a time: startConnection creates the link and opens the picker, the link
 * reports back through the private delegate methods, and the outcome goes on to the data delegate.
 * The connected flag, the picker and the link are the shared state; an ending clears them before
 * the delegate hears of it, so its handler may start a new pairing at once. Picker and link are
 * let go with deleteLater, because an ending can begin inside one of their own callbacks.
 */
#include "app/GameKitHelper.h"

#include "platform/AlertPresenter.h"
#include "platform/PeerPicker.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

GameKitHelper& GameKitHelper::sharedInstance() {
    // Allocated once and not deleted, so its destructor does not run while the process shuts down.
    static GameKitHelper* helper = new GameKitHelper;
    return *helper;
}

QString GameKitHelper::sessionID() const {
    return m_sessionID.isEmpty() ? QStringLiteral("测试会话") : m_sessionID;
}

QString GameKitHelper::playName() const {
    return m_playName.isEmpty() ? QStringLiteral("测试员") : m_playName;
}

void GameKitHelper::setDataDelegate(QObject* object, GameKitHelperDataDelegate* delegate) {
    m_delegateObject = object;
    // The interface is no QObject, so the object stands guard for it: dataDelegate() gives null
    // once the object is destroyed. A null object drops the delegate as well.
    m_dataDelegate = object ? delegate : nullptr;
}

GameKitHelperDataDelegate* GameKitHelper::dataDelegate() const {
    return m_delegateObject ? m_dataDelegate : nullptr;
}

void GameKitHelper::startConnection() {
    if (m_connected || m_picker)
        return;
    // A link that is still there is used again, so a changed session or name takes effect only
    // when the next link is created.
    if (!m_link) {
        platform::PeerLinkConfig config;
        config.sessionId = sessionID();
        config.displayName = playName();
        m_link = m_factory ? m_factory(config, this) : platform::PeerLink::create(config, this);
        if (!m_link->start())
            qCWarning(lcApp) << "peer link cannot start";
    }
    auto* picker = new platform::PeerPicker(m_presentingView);
    m_picker = picker;
    picker->chosen = [this](const platform::PeerInfo& peer) {
        // The picker is tested after connectToPeer, since a pairing reported from within that call
        // would have dropped it.
        if (m_link && m_link->connectToPeer(peer.peerId) && m_picker)
            m_picker->setStatus(QStringLiteral("正在连接..."));
    };
    picker->cancelled = [this] {
        // Nobody to pair with: this terminal stops being listed.
        dropPicker();
        if (!m_connected)
            dropLink();
    };
    // peerListChanged passes over peers found before the picker existed, so the list is filled
    // here.
    picker->setPeers(m_link->peers());
    if (!m_presentingView)
        picker->resize(768, 1004);
    picker->show();
    picker->raise();
}

void GameKitHelper::disconnect() {
    qCDebug(lcApp) << "peer session ends";
    const bool wasConnected = m_connected;
    // With the flag down peerLost returns early, so the loss is reported once, from the end of
    // this method.
    m_connected = false;
    dropPicker();
    dropLink();
    if (wasConnected)
        if (GameKitHelperDataDelegate* d = dataDelegate())
            d->connectionLost();
}

void GameKitHelper::sendDataToPeers(const QByteArray& data) {
    QString error;
    const bool sent = m_link ? m_link->send(data, &error) : (error = QStringLiteral("not connected"), false);
    if (!sent)
        qCWarning(lcApp).noquote() << QStringLiteral("Error sending data to peers: %1").arg(error);
    if (GameKitHelperDataDelegate* d = dataDelegate())
        d->sentData(sent ? QString() : error);
}

void GameKitHelper::peerListChanged() {
    if (m_picker && m_link)
        m_picker->setPeers(m_link->peers());
}

void GameKitHelper::peerConnectionAsked(const platform::PeerInfo& peer, int request) {
    if (m_question) {
        // One question at a time: a request that comes while one stands is busy.
        if (m_link)
            m_link->answerConnection(request, false);
        return;
    }
    m_question = new QObject(this);
    m_questionRequest = request;
    platform::Alert ask;
    ask.title = QStringLiteral("互动");
    ask.message = QStringLiteral("“%1”请求与本机互动").arg(peer.name);
    ask.buttons = {QStringLiteral("拒绝"), QStringLiteral("接受")};
    ask.boundTo = m_question;
    ask.answered = [this, request](int index) {
        if (m_questionRequest == request)
            dropQuestion();
        // The request number ties the answer to the terminal it named.
        if (m_link)
            m_link->answerConnection(request, index == 1);
    };
    platform::AlertPresenter::current().show(ask);
}

void GameKitHelper::peerConnectionWithdrawn(int request) {
    qCInfo(lcApp) << "pairing request withdrawn";
    // A request already refused as busy may be withdrawn too; comparing the numbers keeps another
    // terminal's question on screen.
    if (m_questionRequest == request)
        dropQuestion();
}

void GameKitHelper::peerConnected(const platform::PeerInfo& peer) {
    qCInfo(lcApp) << "paired with" << peer.name;
    dropPicker();
    m_connected = true;
    if (GameKitHelperDataDelegate* d = dataDelegate())
        d->connectionEstablished();
}

void GameKitHelper::peerConnectFailed(const QString& reason) {
    qCInfo(lcApp) << "pairing failed:" << reason;
    // The link stays, so the waiting picker can be used for another choice.
    if (m_picker)
        m_picker->setStatus(QStringLiteral("连接失败"), false);
}

void GameKitHelper::peerLost() {
    if (!m_connected)
        return;
    m_connected = false;
    // The link is dropped on a later turn: this call comes from inside it.
    if (platform::PeerLink* link = m_link.release())
        link->deleteLater();
    if (GameKitHelperDataDelegate* d = dataDelegate())
        d->connectionLost();
}

void GameKitHelper::peerReceived(const QByteArray& message) {
    if (GameKitHelperDataDelegate* d = dataDelegate())
        d->receivedData(message);
}

void GameKitHelper::dropPicker() {
    if (m_picker) {
        m_picker->hide();
        m_picker->deleteLater();
    }
    // deleteLater leaves the pointer set until the event loop turns; emptied now, it no longer
    // stops startConnection.
    m_picker = nullptr;
}

void GameKitHelper::dropQuestion() {
    delete m_question;
    m_question = nullptr;
    m_questionRequest = 0;
}

void GameKitHelper::dropLink() {
    // A question the link put can no longer be answered.
    dropQuestion();
    if (platform::PeerLink* link = m_link.release()) {
        // Detached first, so the disconnect cannot call peerLost on this object.
        link->setDelegate(nullptr);
        link->disconnect();
        link->deleteLater();
    }
}
