#pragma once

#include <QWidget>

class PanViewDelegate;

namespace platform {
class SwipeRecognizer;
}

// A plain view that turns a one-finger swipe over it into a direction code and
// reports it once per gesture (the shared swipe rule: senses of translation
// and velocity agree, the larger component over 35 points).
class PanView : public QWidget {
    Q_OBJECT
public:
    explicit PanView(QWidget* parent = nullptr);

    PanViewDelegate* panViewDelegate() const { return m_panViewDelegate; }
    void setPanViewDelegate(PanViewDelegate* delegate) { m_panViewDelegate = delegate; }

private:
    PanViewDelegate* m_panViewDelegate = nullptr;
    platform::SwipeRecognizer* m_swipe;
};
