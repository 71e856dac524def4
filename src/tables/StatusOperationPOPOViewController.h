#pragma once

#include "platform/View.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

class StatusOperationPOPODelegate;
namespace platform {
class Button;
}

// The content of a popover with eight operations on the table selected on
// the board, one button a row. It only reports the button tapped; whoever
// shows it in a platform::Popover also closes it.
class StatusOperationPOPOViewController : public platform::View {
    Q_OBJECT
public:
    static constexpr int firstTag = 1000;
    static constexpr qreal rowHeight = 50;

    // Builds the buttons at once.
    explicit StatusOperationPOPOViewController(QWidget* parent = nullptr);

    // The table selected on the board, read when the popover was built.
    QString title() const { return m_title; }
    static QSizeF contentSize() { return {200, 400}; }
    static QStringList buttonTitles();
    // Every orientation will do.
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }

    StatusOperationPOPODelegate* statusOperationPOPODelegate() const { return m_statusOperationPOPODelegate; }
    void setStatusOperationPOPODelegate(StatusOperationPOPODelegate* delegate) {
        m_statusOperationPOPODelegate = delegate;
    }
    const QList<platform::Button*>& buttons() const { return m_buttons; }

    // A button was tapped: its index goes to the delegate.
    void operClick(platform::Button* button);

private:
    StatusOperationPOPODelegate* m_statusOperationPOPODelegate = nullptr;
    QString m_title;
    QList<platform::Button*> m_buttons;
};
