// The older table-operations panel: where it opens. Its operations run
// through returnOperationWithOper and closeOperation (RootViewControllerSend.cpp).
#include "app/RootViewController.h"
#include "tables/OperationView.h"

OperationView* RootViewController::operationView() const {
    return m_screens.get<OperationView>(Screen::operationView);
}

void RootViewController::openOperationView(const QRectF& frame, int orientation) {
    m_screens.remove(Screen::operationView);
    auto* panel = new OperationView(frame, this);
    m_screens.put(Screen::operationView, panel);
    panel->setOperationSource(this);
    panel->initalizeViewsWithInterfaceOrientation(orientation);
    panel->show();
    panel->raise();
}
