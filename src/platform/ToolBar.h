#pragma once

#include "platform/View.h"

#include <QList>
#include <QPointer>

namespace platform {

class Button;

// A bar along a screen's foot, in the navigation bar's look, with its
// buttons in a row from the left.
class ToolBar : public View {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;

    explicit ToolBar(QWidget* parent = nullptr);

    // A bar button owned by this bar; placed by setItems.
    Button* makeButton(const QString& title);
    // The bar's buttons from the left; the ones left out are hidden.
    void setItems(const QList<Button*>& items);
    QList<Button*> items() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutItems();

    QList<QPointer<Button>> m_items;
};

} // namespace platform
