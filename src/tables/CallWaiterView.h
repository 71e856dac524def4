#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QStringList>

class CallWaiterDelegate;
namespace platform {
class Button;
class TableView;
} // namespace platform

// The list of call texts offered when a waiter is called: a grey veil over
// the screen with a box in its middle, a row per text and "取消". It only
// reports the choice; the delegate takes it away.
class CallWaiterView : public platform::View,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 45;
    static constexpr QSizeF boxSize{400, 500};

    explicit CallWaiterView(const QRectF& frame, QWidget* parent = nullptr);

    CallWaiterDelegate* callWaiterDelegate() const { return m_callWaiterDelegate; }
    void setCallWaiterDelegate(CallWaiterDelegate* delegate) { m_callWaiterDelegate = delegate; }

    // Builds the box and reads the call texts, once.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // The screen's frame for the orientation; the box centred again.
    void reSetFrameWithInterfaceOrientation(int orientation);
    // "取消": reports the empty text.
    void backClick();

    const QStringList& callArray() const { return m_callArray; }
    platform::View* callShowView() const { return m_callShowView; }
    platform::TableView* callTableView() const { return m_callTableView; }
    platform::Button* cancelButton() const { return m_cancelButton; }

    // TableViewDataSource
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

private:
    CallWaiterDelegate* m_callWaiterDelegate = nullptr;
    QStringList m_callArray;
    platform::View* m_callShowView = nullptr;
    platform::TableView* m_callTableView = nullptr;
    platform::Button* m_cancelButton = nullptr;
};
