/*
 * Lets the user write a status of limited length and posts it, with a picture if there is one,
 * through a WeiboRequest. The text lives both in the field and in m_statusText, and enableButtons
 * runs after the text is set, edited or cleared. send starts the request and covers the screen
 * with a spinner; the result comes back to one of the two request overloads, which drop the
 * request and tell the delegate.
 */
#include "weibo/ComposeViewController.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Picture.h"
#include "platform/Spinner.h"
#include "platform/TextView.h"
#include "platform/ToolBar.h"
#include "platform/View.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "weibo/ComposeViewDelegate.h"
#include "weibo/StatusText.h"
#include "weibo/WeiboRequest.h"

#include <QTextCursor>

using platform::Button;
using platform::NavigationController;
using platform::View;

namespace {
constexpr qreal margin = 10;
constexpr qreal pictureSide = 120;
} // namespace

ComposeViewController::ComposeViewController(QWidget* parent)
    : QWidget(parent), m_btnSend(NavigationController::barButton(QStringLiteral("Send"), this)),
      m_btnCancel(NavigationController::barButton(QStringLiteral("Cancel"), this)),
      m_messageTextField(new platform::TextView(this)), m_sendingView(new View(this)),
      m_sendingSpinner(new platform::Spinner(platform::Spinner::Style::LargeWhite, m_sendingView)),
      m_imgAttachment(new platform::ImageView(this)), m_toolBar(new platform::ToolBar(this)) {
    // A QWidget subclass paints a style sheet background only with this attribute. The type
    // selector keeps the white from applying to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ComposeViewController { background: white; }"));
    m_btnInsert = m_toolBar->makeButton(QStringLiteral("Insert"));
    m_toolBar->setItems({m_btnInsert});
    connect(m_btnSend, &Button::touchUpInside, this, &ComposeViewController::send);
    connect(m_btnCancel, &Button::touchUpInside, this, &ComposeViewController::cancel);
    connect(m_btnInsert, &Button::touchUpInside, this, &ComposeViewController::insert);
    connect(m_messageTextField, &platform::TextView::textEdited, this, &ComposeViewController::textChanged);

    m_messageTextField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_messageTextField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_imgAttachment->setContentMode(platform::ImageView::ContentMode::AspectFit);
    // Alpha 140 of 255 dims the screen by about 55 percent. The spinner is a child of this view,
    // so it appears and vanishes with it.
    m_sendingView->setBackgroundColor(QColor(0, 0, 0, 140));
    m_sendingView->hide();
    // The field is still empty here, so Send and Insert start disabled.
    enableButtons();
}

ComposeViewController::~ComposeViewController() = default;

void ComposeViewController::presentModallyOver(QWidget* screen) {
    m_navigation =
        NavigationController::presentModally(screen, this, NavigationController::Transition::CoverVertical);
    m_navigation->setLeftButton(m_btnCancel);
    m_navigation->setRightButton(m_btnSend);
    viewDidAppear();
}

platform::NavigationController* ComposeViewController::navigation() const {
    return m_navigation;
}

void ComposeViewController::setStatusText(const QString& text) {
    // Kept beside the field because viewDidAppear writes it into the field again when the screen
    // is presented.
    m_statusText = text;
    m_messageTextField->setText(text);
    enableButtons();
}

void ComposeViewController::viewDidAppear() {
    m_messageTextField->setText(m_statusText);
    enableButtons();
    m_messageTextField->takeFocus();
}

void ComposeViewController::textChanged() {
    QString text = m_messageTextField->text();
    if (text.size() > StatusText::limit) {
        text = StatusText::cut(text);
        m_messageTextField->setText(text);
        // Typing goes on after the kept text, even when the cut followed an insertion in the
        // middle.
        m_messageTextField->moveCursor(QTextCursor::End);
    }
    m_statusText = text;
    enableButtons();
}

void ComposeViewController::enableButtons() {
    // Blanks alone count as text; a picture without text does not enable Send.
    const bool any = !m_messageTextField->text().isEmpty();
    m_btnSend->setEnabled(any);
    m_btnInsert->setEnabled(any);
}

void ComposeViewController::send() {
    postNewStatus();
    m_sendingView->show();
    // Sibling widgets made later lie above earlier ones, so the cover has to be raised to hide the
    // text, picture and tool bar.
    m_sendingView->raise();
    m_sendingSpinner->startAnimating();
}

void ComposeViewController::cancel() {
    m_messageTextField->setText(QString());
    m_statusText.clear();
    // A null image empties both the preview and m_attachment, so the picture does not carry over
    // to a later status.
    attach(QImage());
    m_sendingView->hide();
    m_sendingSpinner->stopAnimating();
    enableButtons();
    dismiss();
}

void ComposeViewController::insert() {
    attach(platform::Picture::named(QStringLiteral("Icon.png")).toImage());
}

void ComposeViewController::attach(const QImage& picture) {
    m_attachment = picture;
    m_imgAttachment->setImage(QPixmap::fromImage(picture));
}

QImage ComposeViewController::selectedDishPicture() {
    const QString code = DBSetting::find(QStringLiteral("当前选择菜品编号")).value_or(QString());
    // The file alone decides: a dish gone from the menu since still has its picture.
    if (code.isEmpty())
        return {};
    // Code 12 gives fa12.jpg. A missing code or file ends in a null image, which postNewStatus
    // takes as no dish picture.
    const QString name = QStringLiteral("fa%1.jpg").arg(code);
    if (!BaseHelper::existsImageWithName(name))
        return {};
    return BaseHelper::loadImageWithName(name);
}

void ComposeViewController::postNewStatus() {
    // The selected dish's picture replaces one put in with Insert, because attach overwrites the
    // single attachment.
    if (const QImage dish = selectedDishPicture(); !dish.isNull())
        attach(dish);
    // Held in a member so that the request outlives this call and is still there when the reply
    // comes.
    m_request = std::make_unique<WeiboRequest>(this);
    WeiboRequest::Params params{{QStringLiteral("status"), m_messageTextField->text()}};
    if (!m_attachment.isNull())
        params.append({QStringLiteral("pic"), m_attachment});
    // Path and parameters must agree: a status with a picture goes to the upload path, plain text
    // to the update path.
    m_request->postToPath(m_attachment.isNull() ? QStringLiteral("statuses/update.json")
                                                : QStringLiteral("statuses/upload.json"),
                          params);
}

void ComposeViewController::request(WeiboRequest*, const QJsonDocument& reply) {
    m_sendingView->hide();
    m_sendingSpinner->stopAnimating();
    dismiss();
    // The request is gone from here on, so the delegate gets null in its place.
    m_request.reset();
    // Last: the delegate may take this screen away.
    if (m_composeViewDelegate)
        m_composeViewDelegate->request(nullptr, reply);
}

void ComposeViewController::request(WeiboRequest*, const WeiboError& error) {
    m_request.reset();
    if (m_composeViewDelegate)
        m_composeViewDelegate->request(nullptr, error);
}

void ComposeViewController::dismiss() {
    // Kept hidden inside another screen, it only reports.
    if (m_navigation)
        m_navigation->dismiss();
}

void ComposeViewController::resizeEvent(QResizeEvent*) {
    const QRectF all = View::bounds(this);
    const qreal bar = platform::ToolBar::barHeight;
    const qreal textHeight = std::max<qreal>(0, all.height() - bar - 2 * margin);
    // At a width of 600 the text runs from 10 to 460 and the picture from 470 to 590, which leaves
    // 10 between them and at each edge. The lower bound of zero keeps a very small window from
    // giving negative sizes.
    View::setFrame(
        m_messageTextField,
        QRectF(margin, margin, std::max<qreal>(0, all.width() - 3 * margin - pictureSide), textHeight));
    View::setFrame(m_imgAttachment,
                   QRectF(all.width() - margin - pictureSide, margin, pictureSide, pictureSide));
    View::setFrame(m_toolBar, QRectF(0, std::max<qreal>(0, all.height() - bar), all.width(), bar));
    View::setFrame(m_sendingView, all);
    const qreal wheel = m_sendingSpinner->wheelSize();
    // Half the wheel's size is taken off the centre to get its top left corner. The cover fills
    // the whole widget, so the same coordinates hold inside it.
    View::setFrame(m_sendingSpinner, QRectF(all.center() - QPointF(wheel, wheel) / 2, QSizeF(wheel, wheel)));
}
