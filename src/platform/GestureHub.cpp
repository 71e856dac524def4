/*
 * Watches every event of the application and gives gesture recognisers the pointer sequences
 * before widgets act on them. A press or touch on a window collects the recognisers of the view
 * under it and of its ancestors; moves and the release are then fed to them until the sequence
 * finishes or is abandoned. Once a recogniser claims the sequence, only it and those that work
 * alongside it are fed. From then on the matching widget events are swallowed, which has to
 * outlast the sequence itself, because the window sees the release before the widget does.
 */
#include "platform/GestureHub.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>

namespace platform {

GestureHub::GestureHub(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

GestureHub* GestureHub::instance(bool make) {
    // The application owns the hub; the guarded pointer turns null when the hub dies, so a later
    // call can make a new one.
    static QPointer<GestureHub> hub;
    if (!hub && make && qApp)
        hub = new GestureHub(qApp);
    return hub;
}

namespace {

QWidget* topLevelOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window)
            return w;
    }
    return nullptr;
}

bool isPointerEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

} // namespace

bool GestureHub::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && m_active && m_window &&
        watched == topLevelOf(m_window)) {
        // The window lost the pointer: nothing of the sequence will come.
        abandon();
        return false;
    }
    if (!isPointerEvent(event->type()))
        return false;
    if (watched->isWindowType()) {
        // Window events are only observed. Returning true here would keep Qt from passing them on
        // to the widgets at all.
        windowEvent(static_cast<QWindow*>(watched), event);
        return false;
    }
    return watched->isWidgetType() && widgetEvent(event);
}

bool GestureHub::widgetEvent(QEvent* event) {
    // Only events from the window system are swallowed; those that code sends to a widget get
    // through.
    if (!m_swallow || !event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // With another button still held the sequence of widget events goes on, so swallowing does
        // too.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            m_swallow = false;
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_swallow = false;
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchUpdate:
        break;
    default:
        // A new press belongs to a new sequence.
        return false;
    }
    // Qt offers an unaccepted mouse event to the parent widget next, so it is accepted as well as
    // filtered.
    event->accept();
    return true;
}

void GestureHub::windowEvent(QWindow* window, QEvent* event) {
    using Step = GestureRecognizer::Step;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Qt made these from touches that came here as touches.
        if (e->source() == Qt::MouseEventSynthesizedByQt)
            return;
        const QList<QPointF> at{e->position()};
        const qint64 time = qint64(e->timestamp());
        if (event->type() == QEvent::MouseButtonPress) {
            if (e->button() != Qt::LeftButton)
                return;
            // The end of the last sequence went elsewhere (another window, a popup).
            if (m_active)
                abandon();
            begin(window, e->position(), false);
            feed(Step::Press, at, time);
        } else if (m_active && !m_touch && window == m_window) {
            if (event->type() == QEvent::MouseMove) {
                feed(Step::Move, at, time);
            } else if (e->button() == Qt::LeftButton) {
                // Fed before finish(), which clears the recognisers that the release must reach.
                feed(Step::Release, at, time);
                finish();
            }
        }
        return;
    }
    case QEvent::TouchBegin: {
        auto* e = static_cast<QTouchEvent*>(event);
        if (e->points().isEmpty())
            return;
        if (m_active)
            abandon();
        // Set before the first call of fingers(), which sorts by it.
        m_firstFinger = e->points().first().id();
        begin(window, e->points().first().position(), true);
        feed(Step::Press, fingers(e), qint64(e->timestamp()));
        return;
    }
    // While one finger stays down, others that join or lift arrive as updates and are fed as
    // moves; the release comes only with the end of the whole touch.
    case QEvent::TouchUpdate:
        if (m_active && m_touch && window == m_window) {
            auto* e = static_cast<QTouchEvent*>(event);
            feed(Step::Move, fingers(e), qint64(e->timestamp()));
        }
        return;
    case QEvent::TouchEnd:
        if (m_active && m_touch && window == m_window) {
            auto* e = static_cast<QTouchEvent*>(event);
            feed(Step::Release, fingers(e), qint64(e->timestamp()));
            finish();
        }
        return;
    case QEvent::TouchCancel:
        if (m_active && m_touch)
            abandon();
        return;
    default:
        return;
    }
}

QList<QPointF> GestureHub::fingers(const QTouchEvent* event) const {
    QList<QPointF> positions;
    for (const QEventPoint& point : event->points()) {
        // The finger that began the touch stays at index 0 whatever order Qt reports: with first
        // finger 7, the ids 3, 7, 9 give the positions of 7, 3, 9.
        if (point.id() == m_firstFinger)
            positions.prepend(point.position());
        else
            positions.append(point.position());
    }
    return positions;
}

// Starts from a clean state, including the swallowing left by an earlier claim. The recognisers
// are fixed here: one enabled later in the sequence does not join it.
void GestureHub::begin(QWindow* window, const QPointF& position, bool touch) {
    m_active = true;
    m_touch = touch;
    m_window = window;
    m_claimed = false;
    m_owners.clear();
    m_swallow = false;
    m_recognizers.clear();
    QWidget* top = topLevelOf(window);
    if (!top)
        return;
    // The view the finger is on, as Qt finds it: hidden views and views that
    // let touches through are looked through.
    QWidget* hit = top->childAt(position.toPoint());
    m_hit = hit ? hit : top;
    // Walks from the innermost view outwards, so inner recognisers are fed first, and stops at the
    // window even if that has a parent.
    for (QWidget* w = m_hit; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        for (GestureRecognizer* r : std::as_const(m_all)) {
            if (r->m_view == w && r->isEnabled())
                m_recognizers.append(r);
        }
    }
}

void GestureHub::feed(GestureRecognizer::Step step, const QList<QPointF>& fingers, qint64 time) {
    // A copy, because a handler may finish or abandon the sequence and so clear the member list
    // during the loop.
    const auto recognizers = m_recognizers;
    for (const QPointer<GestureRecognizer>& r : recognizers) {
        // A handler may have closed the window, or another recogniser taken the sequence over.
        if (!m_window || !m_active)
            return;
        // After a claim the losers remain in the list and are passed over here.
        if (!r || (m_claimed && !m_owners.contains(r)))
            continue;
        // A view that vanished or was hidden midway gets no more steps; its recogniser is told to
        // end instead.
        if (!r->m_view || !r->m_view->isVisible()) {
            r->endSequence();
            continue;
        }
        r->feed(step, fingers, time);
    }
}

// Leaves the swallowing on, since the widget's own release is still to come and switches it off.
void GestureHub::finish() {
    m_active = false;
    m_recognizers.clear();
    m_claimed = false;
    m_owners.clear();
}

void GestureHub::abandon() {
    const auto recognizers = m_recognizers;
    // Run before the recognisers are told, so a claim made while they end is refused.
    finish();
    for (const QPointer<GestureRecognizer>& r : recognizers) {
        if (r)
            r->endSequence();
    }
}

// The first claim picks among all recognisers of the sequence, a later one only among the owners.
// If A claims and tolerates B but not C, the owners are A and B, and C ends; if B then claims, A
// stays only if B tolerates it.
void GestureHub::claim(GestureRecognizer* recognizer) {
    if (!m_active || !m_recognizers.contains(recognizer))
        return;
    if (m_claimed && !m_owners.contains(recognizer))
        return;
    const auto candidates = m_claimed ? m_owners : m_recognizers;
    if (!m_claimed) {
        m_claimed = true;
        m_swallow = true;
        // The widget under the finger lets go without firing.
        for (QWidget* w = m_hit; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isDown())
                button->setDown(false);
        }
    }
    m_owners = {recognizer};
    // Collected first and ended after the owners are complete, so endSequence() finds the claim
    // settled. Guarded pointers cover a recogniser that is deleted while another ends.
    QList<QPointer<GestureRecognizer>> ended;
    for (const QPointer<GestureRecognizer>& r : candidates) {
        if (!r || r == recognizer)
            continue;
        if (recognizer->recognizesSimultaneouslyWith(r))
            m_owners.append(r);
        else
            ended.append(r);
    }
    for (const QPointer<GestureRecognizer>& r : std::as_const(ended)) {
        if (r)
            r->endSequence();
    }
}

} // namespace platform
