#include "platform/GestureRecognizer.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace platform {

namespace {
// Qt sends the rest of a touch only to a view that accepted its beginning.
// The acceptor is the view's first filter, so it runs after every recogniser
// of the view has seen the beginning, and accepts it for all of them.
class TouchAcceptor : public QObject {
public:
    explicit TouchAcceptor(QWidget* view) : QObject(view) { setObjectName(name); }
    static constexpr const char* name = "platformTouchAcceptor";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::TouchBegin ||
            !static_cast<QWidget*>(watched)->testAttribute(Qt::WA_AcceptTouchEvents))
            return false;
        event->accept();
        return true;
    }
};
} // namespace

GestureRecognizer::GestureRecognizer(QWidget* view) : QObject(view), m_view(view) {
    if (!view->findChild<QObject*>(TouchAcceptor::name, Qt::FindDirectChildrenOnly))
        view->installEventFilter(new TouchAcceptor(view));
    view->installEventFilter(this);
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled && (m_down || m_touching)) {
        m_down = m_touching = false;
        cancel();
    }
}

void GestureRecognizer::cancel() {
    if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    else
        m_state = State::Possible;
}

void GestureRecognizer::setState(State state) {
    m_state = state;
    if (state != State::Possible && state != State::Failed)
        Q_EMIT stateChanged(state);
}

bool GestureRecognizer::touch(QEvent* event) {
    auto* e = static_cast<QTouchEvent*>(event);
    if (event->type() == QEvent::TouchCancel) {
        if (m_touching) {
            m_touching = false;
            cancel();
        }
        return true;
    }
    const auto& points = e->points();
    if (points.isEmpty())
        return false;
    if (points.size() > m_maximumTouches) {
        if (m_touching) {
            m_touching = false;
            cancel();
        }
        return true;
    }
    // The scene position is what every touch event carries reliably; the view maps it.
    const QPointF scene = points.first().scenePosition();
    const QPointF position =
        m_view->window() == m_view ? scene : QPointF(m_view->mapFrom(m_view->window(), scene));
    const qint64 time = qint64(e->timestamp());
    m_location = position;
    switch (event->type()) {
    case QEvent::TouchBegin:
        m_touching = true;
        press(position, time);
        break;
    case QEvent::TouchUpdate:
        if (m_touching)
            move(position, time);
        break;
    case QEvent::TouchEnd:
        if (m_touching) {
            m_touching = false;
            release(position, time);
        }
        break;
    default:
        break;
    }
    event->accept();
    return true;
}

bool GestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view || !m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(event);
        // Other recognisers of the view see the touch as well.
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (m_down || m_touching) {
            m_down = m_touching = false;
            cancel();
        }
        return false;
    default:
        return false;
    }
    auto* e = static_cast<QMouseEvent*>(event);
    // A touch that was handled as a touch must not come round again as a mouse event.
    if (m_touching && e->source() != Qt::MouseEventNotSynthesized)
        return false;
    const QPointF position = e->position();
    const qint64 time = qint64(e->timestamp());
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        e->button() == Qt::LeftButton) {
        m_down = true;
        m_location = position;
        press(position, time);
        // The view takes the press, so that the moves and the release come to it.
        e->accept();
    } else if (event->type() == QEvent::MouseMove && m_down) {
        m_location = position;
        move(position, time);
    } else if (event->type() == QEvent::MouseButtonRelease && m_down && e->button() == Qt::LeftButton) {
        m_down = false;
        m_location = position;
        release(position, time);
    }
    return false;
}

} // namespace platform
