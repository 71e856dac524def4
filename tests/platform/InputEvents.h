#pragma once

// Synthetic input for the platform tests: mouse and key events with chosen
// timestamps, sent straight to a widget, and a wait for asynchronous work
// that gives up after a cap instead of measuring time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace input {

inline void mouse(QWidget* w, QEvent::Type type, const QPointF& pos, quint64 time = 0) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(w, &e);
}
inline void press(QWidget* w, const QPointF& pos, quint64 time = 0) {
    mouse(w, QEvent::MouseButtonPress, pos, time);
}
inline void move(QWidget* w, const QPointF& pos, quint64 time = 0) {
    mouse(w, QEvent::MouseMove, pos, time);
}
inline void release(QWidget* w, const QPointF& pos, quint64 time = 0) {
    mouse(w, QEvent::MouseButtonRelease, pos, time);
}
inline void click(QWidget* w) {
    const QPointF centre = QRectF(w->rect()).center();
    press(w, centre);
    release(w, centre);
}

inline void key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &up);
}
inline void type(QWidget* w, const QString& text) {
    for (QChar c : text)
        key(w, c.unicode() >= 'a' && c.unicode() <= 'z' ? Qt::Key_A + (c.unicode() - 'a') : c.unicode(),
            QString(c));
}

// Runs the event loop until `done` holds; false when the cap ran out first.
template <typename Condition> bool waitFor(Condition done, int capMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > capMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace input
