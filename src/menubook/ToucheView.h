#pragma once

#include <QWidget>

class ToucheViewDelegate;

namespace platform {
class TouchClassifier;
}

// A plain view, always open to several fingers, that tells its delegate one
// gesture code per touch sequence when the sequence ends.
class ToucheView : public QWidget {
    Q_OBJECT
public:
    explicit ToucheView(QWidget* parent = nullptr);

    ToucheViewDelegate* toucheDelegate() const { return m_toucheDelegate; }
    void setToucheDelegate(ToucheViewDelegate* delegate) { m_toucheDelegate = delegate; }
    platform::TouchClassifier* classifier() const { return m_classifier; }

private:
    ToucheViewDelegate* m_toucheDelegate = nullptr;
    platform::TouchClassifier* m_classifier;
};
