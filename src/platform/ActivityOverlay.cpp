/*
 * Covers its parent with a dark box holding a spinner and a text, until it is hidden at once or by
 * a scheduled call. show(), hide() and hideAfter() first cancel a pending hide, so a delay left
 * from an earlier round can't close a later one. The delayed way ends in hide() too, which is the
 * one place the listener is told. Painting and child layout both take the box from boxFrame(), so
 * they agree after a resize.
 */
#include "platform/ActivityOverlay.h"

#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Spinner.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace platform {

namespace {
constexpr qreal boxSide = 160;
}

ActivityOverlay::ActivityOverlay(QWidget* parent)
    : View(parent), m_spinner(new Spinner(Spinner::Style::LargeWhite, this)), m_label(new Label(this)) {
    m_label->setTextColor(Qt::white);
    m_label->setFont(Fonts::boldSystem(16));
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setNumberOfLines(2);
    // Calls the base directly: the class's own hide(bool) is for an overlay that was shown, and
    // would do nothing here.
    QWidget::hide();
    if (parent)
        setFrame(this, bounds(parent));
    layoutBox();
}

void ActivityOverlay::setLabelText(const QString& text) {
    m_label->setText(text);
}

QString ActivityOverlay::labelText() const {
    return m_label->text();
}

QRectF ActivityOverlay::boxFrame() const {
    const QRectF all = bounds(this);
    return QRectF(all.center().x() - boxSide / 2, all.center().y() - boxSide / 2, boxSide, boxSide);
}

void ActivityOverlay::layoutBox() {
    const QRectF box = boxFrame();
    // With a wheel size of 40 this is 48, so the label runs from 96 to 144 down the box of 160.
    const qreal wheel = m_spinner->wheelSize() + 8;
    setFrame(m_spinner, QRectF(box.center().x() - wheel / 2, box.top() + 36, wheel, wheel));
    setFrame(m_label, QRectF(box.left() + 8, box.top() + 36 + wheel + 12, box.width() - 16, 48));
}

void ActivityOverlay::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutBox();
}

void ActivityOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(boxFrame(), 10, 10);
    painter.fillPath(path, QColor(0, 0, 0, 204));
}

void ActivityOverlay::show(bool) {
    Scheduler::cancel(m_pendingHide);
    m_pendingHide = 0;
    if (parentWidget())
        setFrame(this, bounds(parentWidget()));
    m_showing = true;
    m_spinner->startAnimating();
    QWidget::show();
    raise();
}

void ActivityOverlay::hide(bool) {
    Scheduler::cancel(m_pendingHide);
    m_pendingHide = 0;
    // A second hide() stops here, so the listener hears of each showing once.
    if (!m_showing)
        return;
    m_showing = false;
    m_spinner->stopAnimating();
    QWidget::hide();
    // The listener may drop this overlay; nothing here runs after it.
    if (m_onHidden) {
        // The copy keeps the function alive while it runs, even if it replaces the listener or
        // deletes the overlay that holds it.
        const std::function<void()> hidden = m_onHidden;
        hidden();
    }
}

void ActivityOverlay::hideAfter(double seconds) {
    Scheduler::cancel(m_pendingHide);
    m_pendingHide = Scheduler::callAfter(this, seconds, [this] {
        m_pendingHide = 0;
        hide(true);
    });
}

} // namespace platform
