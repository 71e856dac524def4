/*
 * Puts an alert on screen as a child widget that covers the host window and holds a box sized to
 * its texts and buttons. The constructor stacks title, message and buttons downwards; relayout()
 * then centres the box, and does so again when the host is resized. A button, a tap beside an
 * action sheet or the end of the bound object closes the overlay, and one flag lets only the first
 * of them count. The overlay keeps its own copy of the alert and deletes itself on closing, so
 * show() returns at once and holds no pointer to it.
 */
#include "platform/OverlayAlertPresenter.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <memory>

namespace platform {

namespace {

constexpr qreal boxWidth = 280;
constexpr qreal buttonHeight = 44;
constexpr qreal padding = 16;

// The dimmed layer over the whole window with the alert's panel in its middle.
class AlertOverlay : public QWidget {
public:
    AlertOverlay(QWidget* host, const Alert& alert) : QWidget(host), m_alert(alert) {
        setObjectName(OverlayAlertPresenter::overlayName);
        setAttribute(Qt::WA_DeleteOnClose);
        m_box = new View(this);
        m_box->setObjectName("platformAlertBox");
        m_box->setBackgroundColor(QColor(248, 248, 248));
        m_box->setCornerRadius(12);
        m_box->setBorder(1, QColor(200, 200, 200));

        qreal y = padding;
        if (!alert.title.isEmpty())
            y = addText(alert.title, Fonts::boldSystem(17), y);
        if (!alert.message.isEmpty())
            y = addText(alert.message, Fonts::system(15), y);
        y += padding / 2;
        // Two buttons side by side, more than two one under the other.
        const bool sideBySide = alert.buttons.size() == 2;
        // Two buttons share one row at 140 each; any other number takes the full 280, a row for
        // each button.
        const qreal width = sideBySide ? boxWidth / 2 : boxWidth;
        for (int i = 0; i < alert.buttons.size(); ++i) {
            auto* button = new Button(m_box);
            button->setObjectName(QStringLiteral("platformAlertButton%1").arg(i));
            button->setTitle(alert.buttons.at(i));
            button->setTitleFont(i == alert.cancelIndex ? Fonts::boldSystem(17) : Fonts::system(17));
            button->setTitleColor(i == alert.destructiveIndex ? QColor(220, 40, 40) : QColor(0, 110, 230));
            const qreal x = sideBySide ? i * width : 0;
            const qreal top = sideBySide ? y : y + i * buttonHeight;
            View::setFrame(button, QRectF(x, top, width, buttonHeight));
            connect(button, &Button::touchUpInside, this, [this, i] { answer(i); });
        }
        const qreal rows = sideBySide ? 1 : alert.buttons.size();
        // With the texts ending at y = 100, two buttons give a box 144 high and three give 100 + 3
        // * 44 = 232.
        m_height = y + rows * buttonHeight;
        host->installEventFilter(this);
        relayout();
        // When the object the alert belongs to dies, the alert closes without calling answered, as
        // that callback may refer to the dead object.
        if (alert.boundTo)
            connect(alert.boundTo, &QObject::destroyed, this, [this] {
                if (m_done)
                    return;
                m_done = true;
                close();
            });
    }

    // Marked done before closing, because the overlay lives on until the event loop deletes it and
    // a second tap could still arrive. A negative index closes without calling back.
    void answer(int index) {
        if (m_done)
            return;
        m_done = true;
        // Copied to the stack and called after close(), so the callback may show another alert or
        // tear down the window without needing this overlay.
        const auto answered = m_alert.answered;
        close();
        if (answered && index >= 0)
            answered(index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            relayout();
        // False lets the host handle its own event as well; this filter only listens.
        return false;
    }

    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 100)); }

    void mousePressEvent(QMouseEvent* event) override {
        // A tap beside an action sheet dismisses it; an alert needs a button.
        if (m_alert.style == Alert::Style::ActionSheet && !View::frame(m_box).contains(event->position()))
            answer(m_alert.cancelIndex);
        // An ignored press would be passed on to the parent, which is the window under the dimmed
        // layer.
        event->accept();
    }

private:
    // A centred, wrapping text in the box from y down; answers where the next part starts.
    qreal addText(const QString& text, const QFont& font, qreal y) {
        auto* label = new Label(text, m_box);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(Qt::AlignHCenter);
        // Texts are 280 - 2 * 16 = 248 wide and at least 20 high, even if the label answers -1 for
        // no preferred height. A text 40 high that starts at 16 puts the next part at 62.
        const qreal height = qMax(label->heightForWidth(int(boxWidth - 2 * padding)), 20);
        View::setFrame(label, QRectF(padding, y, boxWidth - 2 * padding, height));
        return y + height + 6;
    }

    void relayout() {
        const QSize size = parentWidget()->size();
        setGeometry(0, 0, size.width(), size.height());
        // A box 200 high in a window of 320 by 480 lands at (20, 140).
        View::setFrame(
            m_box, QRectF((size.width() - boxWidth) / 2, (size.height() - m_height) / 2, boxWidth, m_height));
        // Raised once, when shown: raising on every resize would turn stacked
        // alerts over, as the newest overlay's filter runs first.
    }

    Alert m_alert;
    View* m_box;
    qreal m_height = 0;
    bool m_done = false;
};

} // namespace

OverlayAlertPresenter::OverlayAlertPresenter(QWidget* host) : m_host(host) {}

QWidget* OverlayAlertPresenter::host() const {
    if (m_host)
        return m_host;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Menus are passed over: an open one is a visible top-level window too, but an alert inside it
    // would vanish with it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && !w->inherits("QMenu"))
            return w;
    }
    return nullptr;
}

void OverlayAlertPresenter::show(const Alert& alert) {
    QWidget* window = host();
    if (!window) {
        // With no window to show it in, the alert is only logged, and its answered callback is not
        // called.
        qWarning("alert without a window: %s %s", qPrintable(alert.title), qPrintable(alert.message));
        return;
    }
    auto* overlay = new AlertOverlay(window, alert);
    overlay->show();
    overlay->raise();
}

} // namespace platform
