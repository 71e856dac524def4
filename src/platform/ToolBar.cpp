/*
 * Lays out buttons in a row from the left, with those after an optional flexible space packed
 * against the right end. Making a button only creates and colours it; setItems gives it its place
 * and hides the buttons left out. The layout runs again on resize, since the right-hand group
 * depends on the width. Buttons are held through QPointer, so one deleted elsewhere leaves an
 * empty slot that is passed over.
 */
#include "platform/ToolBar.h"

#include "platform/Button.h"
#include "platform/NavigationController.h"

#include <QPainter>

namespace platform {

namespace {
constexpr qreal margin = 6;
} // namespace

ToolBar::ToolBar(QWidget* parent) : View(parent) {}

void ToolBar::setBarStyle(BarStyle style) {
    m_barStyle = style;
    update();
}

Button* ToolBar::makeButton(const QString& title, ItemStyle style) {
    Button* button = NavigationController::barButton(title, this);
    // Done wins over the black style. The colour follows the bar style of this moment: setBarStyle
    // does not recolour buttons made earlier, so set the style first.
    if (style == ItemStyle::Done)
        button->setBackgroundColor(QColor(38, 104, 214));
    else if (m_barStyle == BarStyle::Black)
        button->setBackgroundColor(QColor(58, 58, 58));
    return button;
}

void ToolBar::setItems(const QList<Button*>& items) {
    for (const QPointer<Button>& item : m_items) {
        if (item && !items.contains(item.data()))
            item->hide();
    }
    m_items.clear();
    m_space = -1;
    for (Button* item : items) {
        // The space is an index into the list without nulls: A, null, B gives two items and a
        // space of 1. Further nulls are dropped.
        if (item)
            m_items.append(item);
        else if (m_space < 0)
            m_space = m_items.size();
    }
    layoutItems();
}

QList<Button*> ToolBar::items() const {
    QList<Button*> items;
    for (const QPointer<Button>& item : m_items) {
        if (item)
            items.append(item);
    }
    return items;
}

void ToolBar::layoutItems() {
    const auto place = [](Button* item, qreal x) {
        const QSizeF size = View::frame(item).size();
        View::setFrame(item, QRectF(x, (barHeight - size.height()) / 2, size.width(), size.height()));
        item->show();
    };
    const qsizetype leading = m_space < 0 ? m_items.size() : m_space;
    qreal x = margin;
    for (qsizetype i = 0; i < leading; ++i) {
        if (Button* item = m_items.at(i)) {
            place(item, x);
            x += View::frame(item).width() + margin;
        }
    }
    qreal right = View::bounds(this).width() - margin;
    // Going backwards keeps the last item rightmost. On a bar 320 wide, a last button of width 50
    // stands at 264, and the one before it ends at 258.
    for (qsizetype i = m_items.size() - 1; i >= leading; --i) {
        if (Button* item = m_items.at(i)) {
            right -= View::frame(item).width();
            place(item, right);
            right -= margin;
        }
    }
}

void ToolBar::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutItems();
}

void ToolBar::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    QPainter painter(this);
    if (m_barStyle == BarStyle::Black)
        painter.fillRect(View::bounds(this), Qt::black);
    else
        NavigationController::paintBar(painter, View::bounds(this));
}

} // namespace platform
