#include "platform/ToolBar.h"

#include "platform/Button.h"
#include "platform/NavigationController.h"

#include <QPainter>

namespace platform {

namespace {
constexpr qreal margin = 6;
} // namespace

ToolBar::ToolBar(QWidget* parent) : View(parent) {}

Button* ToolBar::makeButton(const QString& title) {
    return NavigationController::barButton(title, this);
}

void ToolBar::setItems(const QList<Button*>& items) {
    for (const QPointer<Button>& item : m_items) {
        if (item && !items.contains(item.data()))
            item->hide();
    }
    m_items.clear();
    for (Button* item : items)
        m_items.append(item);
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
    qreal x = margin;
    for (Button* item : items()) {
        const QSizeF size = View::frame(item).size();
        View::setFrame(item, QRectF(x, (barHeight - size.height()) / 2, size.width(), size.height()));
        item->show();
        x += size.width() + margin;
    }
}

void ToolBar::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutItems();
}

void ToolBar::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    QPainter painter(this);
    NavigationController::paintBar(painter, View::bounds(this));
}

} // namespace platform
