/*
 * Forwards each code from its classifier unchanged to the delegate, and drops it while no delegate
 * is set.
 */
#include "menubook/ToucheView.h"

#include "menubook/ToucheViewDelegate.h"
#include "platform/TouchClassifier.h"

ToucheView::ToucheView(QWidget* parent) : QWidget(parent), m_classifier(new platform::TouchClassifier(this)) {
    connect(m_classifier, &platform::TouchClassifier::classified, this, [this](int code) {
        if (m_toucheDelegate)
            m_toucheDelegate->toucheMode(code);
    });
}
