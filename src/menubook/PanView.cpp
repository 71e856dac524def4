/*
 * Hands each recognised swipe to the delegate as the enum's integer, so the recogniser's values
 * must match the codes in PanViewDelegate; without a delegate the swipe is dropped.
 */
#include "menubook/PanView.h"

#include "menubook/PanViewDelegate.h"
#include "platform/SwipeRecognizer.h"

using platform::SwipeRecognizer;

PanView::PanView(QWidget* parent) : QWidget(parent), m_swipe(new SwipeRecognizer(this)) {
    connect(m_swipe, &SwipeRecognizer::swiped, this, [this](SwipeRecognizer::Direction direction) {
        if (m_panViewDelegate)
            m_panViewDelegate->PanedDirection(int(direction));
    });
}
