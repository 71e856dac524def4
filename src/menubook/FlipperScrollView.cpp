#include "menubook/FlipperScrollView.h"

#include "menubook/FlipperScrollDelegate.h"

FlipperScrollView::FlipperScrollView(QWidget* parent) : platform::View(parent) {}

FlipperScrollView::~FlipperScrollView() = default;

void FlipperScrollView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
}

void FlipperScrollView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
}

void FlipperScrollView::refreshlView(int fadeMode) {
    Q_UNUSED(fadeMode);
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

void FlipperScrollView::refreshlLoopMov(int code) {
    Q_UNUSED(code);
}
