#pragma once

#include "platform/View.h"

#include <QList>
#include <QPointer>

namespace platform {

class Button;

// A bar of buttons along a screen's edge, in the navigation bar's look or
// black, with its buttons in a row from the left.
class ToolBar : public View {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;
    enum class BarStyle { Default, Black };
    // Bordered: a plain button; done: the bar's main action, in blue.
    enum class ItemStyle { Bordered, Done };

    explicit ToolBar(QWidget* parent = nullptr);

    void setBarStyle(BarStyle style);
    BarStyle barStyle() const { return m_barStyle; }

    // A bar button owned by this bar; placed by setItems.
    Button* makeButton(const QString& title, ItemStyle style = ItemStyle::Bordered);
    // The bar's buttons from the left; the ones left out are hidden. A null
    // item is a flexible space: the buttons after it stand at the right end.
    void setItems(const QList<Button*>& items);
    QList<Button*> items() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutItems();

    QList<QPointer<Button>> m_items;
    // Where the flexible space stands among the items; -1 without one.
    qsizetype m_space = -1;
    BarStyle m_barStyle = BarStyle::Default;
};

} // namespace platform
