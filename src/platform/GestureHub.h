#pragma once

#include "platform/GestureRecognizer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

class QTouchEvent;

namespace platform {

// Reads every touch sequence where it enters a window, before any widget has
// it, and hands it to the recognisers of the view it begins on and of that
// view's ancestors. One sequence at a time: one mouse, or the fingers of one
// touch.
class GestureHub : public QObject {
public:
    // Made with the first recogniser; gone with the application.
    static GestureHub* instance(bool make = true);

    void add(GestureRecognizer* recognizer) { m_all.append(recognizer); }
    void remove(GestureRecognizer* recognizer) { m_all.removeAll(recognizer); }
    // A recogniser of the sequence began a continuous gesture and takes it
    // over, together with those that recognise simultaneously with it.
    void claim(GestureRecognizer* recognizer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GestureHub(QObject* parent);

    void windowEvent(QWindow* window, QEvent* event);
    bool widgetEvent(QEvent* event);
    void begin(QWindow* window, const QPointF& position, bool touch);
    void feed(GestureRecognizer::Step step, const QList<QPointF>& fingers, qint64 time);
    void finish();
    // The sequence ends without a release: its recognisers cancel.
    void abandon();
    QList<QPointF> fingers(const QTouchEvent* event) const;

    QList<GestureRecognizer*> m_all;
    // The sequence under way.
    bool m_active = false;
    bool m_touch = false;
    int m_firstFinger = -1;
    QPointer<QWindow> m_window;
    QPointer<QWidget> m_hit;
    QList<QPointer<GestureRecognizer>> m_recognizers;
    // The recogniser that took the sequence over and those that recognise
    // simultaneously with it.
    QList<QPointer<GestureRecognizer>> m_owners;
    bool m_claimed = false;
    // After a take-over the widgets get nothing more of the sequence.
    bool m_swallow = false;
};

} // namespace platform
