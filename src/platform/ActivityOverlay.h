#pragma once

#include "platform/Scheduler.h"
#include "platform/View.h"

#include <functional>

namespace platform {

class Label;
class Spinner;

// A dark rounded box with a turning wheel and a label, centred over its
// parent, which it covers so that nothing under it takes a touch while it
// shows. It hides now or after a delay and then reports that it is hidden.
class ActivityOverlay : public View {
    Q_OBJECT
public:
    explicit ActivityOverlay(QWidget* parent);

    void setLabelText(const QString& text);
    QString labelText() const;
    void setOnHidden(std::function<void()> hidden) { m_onHidden = std::move(hidden); }

    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay (on the scheduler's clock).
    void hideAfter(double seconds);
    bool isShowing() const { return m_showing; }
    QRectF boxFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBox();

    Spinner* m_spinner;
    Label* m_label;
    std::function<void()> m_onHidden;
    Scheduler::Id m_pendingHide = 0;
    bool m_showing = false;
};

} // namespace platform
