#pragma once

#include "weibo/WeiboRequestDelegate.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {
class Button;
class ImageView;
class NavigationController;
class Spinner;
class TextView;
class ToolBar;
class View;
} // namespace platform
class ComposeViewDelegate;
class WeiboRequest;

// Writes and posts a status of the current account, with the selected dish's
// picture when it has one. Presented, it shows Cancel and Send in its bar and
// Insert in its tool bar; the sharing screen keeps one hidden and only asks
// it to send.
class ComposeViewController : public QWidget, public WeiboRequestDelegate {
    Q_OBJECT
public:
    explicit ComposeViewController(QWidget* parent = nullptr);
    ~ComposeViewController() override;

    // Presents the screen over another, rising from the foot, and runs viewDidAppear.
    void presentModallyOver(QWidget* screen);
    // The bar it was presented in; none while kept hidden.
    platform::NavigationController* navigation() const;

    // Puts the text, whole, into the text view too: a screen never shown posts it.
    void setStatusText(const QString& text);
    QString statusText() const { return m_statusText; }
    void setComposeViewDelegate(ComposeViewDelegate* delegate) { m_composeViewDelegate = delegate; }

    void viewDidAppear();
    void send();
    void cancel();
    void insert();
    void postNewStatus();

    void request(WeiboRequest* request, const QJsonDocument& reply) override;
    void request(WeiboRequest* request, const WeiboError& error) override;

    platform::Button* btnSend() const { return m_btnSend; }
    platform::Button* btnCancel() const { return m_btnCancel; }
    platform::Button* btnInsert() const { return m_btnInsert; }
    platform::TextView* messageTextField() const { return m_messageTextField; }
    platform::View* sendingView() const { return m_sendingView; }
    platform::ImageView* imgAttachment() const { return m_imgAttachment; }
    // The picture that goes with the post; null when none.
    QImage attachment() const { return m_attachment; }
    bool isPosting() const { return m_request != nullptr; }

    // The dish picture ("fa" + the selected dish code + ".jpg"), when a dish is
    // selected, the file exists and the code makes a safe name; null otherwise.
    static QImage selectedDishPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void textChanged();
    void enableButtons();
    void attach(const QImage& picture);
    void dismiss();

    platform::Button* m_btnSend;
    platform::Button* m_btnCancel;
    platform::Button* m_btnInsert;
    platform::TextView* m_messageTextField;
    platform::View* m_sendingView;
    platform::Spinner* m_sendingSpinner;
    platform::ImageView* m_imgAttachment;
    platform::ToolBar* m_toolBar;
    QString m_statusText;
    QImage m_attachment;
    ComposeViewDelegate* m_composeViewDelegate = nullptr;
    std::unique_ptr<WeiboRequest> m_request;
    QPointer<platform::NavigationController> m_navigation;
};
