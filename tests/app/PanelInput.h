#pragma once

// The input these tests send to the login panel, kept in one place so that
// it can move to the shared input driver of tests/support. Mouse input uses
// the platform tests' helpers; touch goes through the window, where Qt turns
// an unhandled touch into mouse events.
#include "platform/InputEvents.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace panelinput {

inline void tap(QWidget* widget) {
    input::click(widget);
}

// A one-finger touch at the widget's centre; the widget's window must be shown.
inline void touchTap(QWidget* widget) {
    static QPointingDevice* screen = QTest::createTouchDevice();
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QTest::touchEvent(window, screen).press(0, at, window);
    QTest::touchEvent(window, screen).release(0, at, window);
}

inline void type(QWidget* field, const QString& text) {
    input::type(field, text);
}

inline void backspace(QWidget* field) {
    input::key(field, Qt::Key_Backspace);
}

// Ctrl+V: pastes the clipboard's text.
inline void paste(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(field, &up);
}

// Shift+Home: selects from the cursor back to the start.
inline void selectToStart(QWidget* field) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Home, Qt::ShiftModifier);
    QCoreApplication::sendEvent(field, &down);
}

inline void pressReturn(QWidget* field) {
    input::key(field, Qt::Key_Return, "\r");
}

} // namespace panelinput
