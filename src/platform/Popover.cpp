/*
 * Builds a framed panel around a given content widget and places it beside an anchor rectangle,
 * with an arrow painted in the gap between them. presentFromRect() moves the popover into the
 * view's window, watches that window for resizes and shows the panel; relayout() repeats the
 * placement from a fresh anchor when the window or the device turns or changes size. layoutPanel()
 * does the geometry and picks the side, which paintEvent() reads back from m_arrow. Until the
 * popover is presented it sets just the inner frames, as there is no anchor to place by.
 */
#include "platform/Popover.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
constexpr qreal arrowSize = 12;
constexpr qreal margin = 10;
constexpr qreal border = 6;
const QColor frameColor(40, 44, 52);
} // namespace

Popover::Popover(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content) {
    setObjectName("platformPopover");
    // Hidden explicitly, the popover does not appear along with its parent when that is shown.
    hide();
    m_panel = new View(this);
    m_panel->setBackgroundColor(frameColor);
    m_panel->setCornerRadius(10);
    m_titleBar = new View(m_panel);
    m_title = new Label(m_titleBar);
    m_title->setFont(Fonts::boldSystem(18));
    m_title->setTextColor(Qt::white);
    m_title->setTextAlignment(Qt::AlignHCenter);
    content->setParent(m_panel);
    // setParent() hides a widget, so the content has to be shown again.
    content->show();
    // Screens may lay out their views after the window has its new size.
    connect(&Device::instance(), &Device::didRotate, this, [this] { relayout(); });
}

void Popover::setTitle(const QString& title) {
    m_title->setText(title);
}

QString Popover::title() const {
    return m_title->text();
}

Button* Popover::setBarButton(BarSide side, const QString& title, const std::function<void()>& action) {
    QPointer<Button>& slot = side == BarSide::Left ? m_left : m_right;
    // Deleting the button also nulls the QPointer, so the slot is empty until the new one is
    // stored.
    delete slot;
    auto* button = new Button(m_titleBar, Button::Style::Custom);
    button->setTitle(title);
    button->setTitleFont(Fonts::boldSystem(15));
    button->setBackgroundColor(QColor(80, 86, 98));
    connect(button, &Button::touchUpInside, this, [action] {
        if (action)
            action();
    });
    // A button added while the popover is locked starts out disabled like the others.
    button->setEnabled(!m_locked);
    button->show();
    slot = button;
    layoutPanel();
    return button;
}

void Popover::removeBarButton(BarSide side) {
    QPointer<Button>& slot = side == BarSide::Left ? m_left : m_right;
    if (!slot)
        return;
    // This leaves the slot null, and layoutPanel() widens the title again once both sides are
    // empty.
    delete slot;
    layoutPanel();
}

Button* Popover::barButton(BarSide side) const {
    return side == BarSide::Left ? m_left : m_right;
}

void Popover::setLocked(bool locked) {
    m_locked = locked;
    for (Button* button : {m_left.data(), m_right.data()}) {
        if (button)
            button->setEnabled(!locked);
    }
    // Touches on the content fall through to the panel, which keeps them.
    View::setTouchable(m_content, !locked);
}

void Popover::setTitleBarHidden(bool hidden) {
    m_titleBarHidden = hidden;
    layoutPanel();
}

void Popover::setContentSize(const QSizeF& size) {
    m_contentSize = size;
    if (m_presented)
        layoutPanel();
}

QRectF Popover::panelFrame() const {
    return View::frame(m_panel);
}

void Popover::presentFromRect(const QRectF& rect, QWidget* view, int arrows) {
    QWidget* window = view->window();
    if (parentWidget() != window) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        // Must come before updateAnchor(), which maps the rectangle only when the view's window is
        // also the popover's own.
        setParent(window);
    }
    window->installEventFilter(this);
    m_anchorView = view;
    m_anchorRect = rect;
    updateAnchor();
    m_arrows = arrows ? arrows : ArrowAny;
    // Set before layoutPanel(), which otherwise returns without placing the panel. The geometry
    // has to be set first too, since the panel is placed within rect().
    m_presented = true;
    setGeometry(window->rect());
    layoutPanel();
    show();
    raise();
}

void Popover::dismiss() {
    if (!m_presented)
        return;
    m_presented = false;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    hide();
}

void Popover::updateAnchor() {
    // With the view gone or moved to another window, the last known anchor stays in use.
    if (m_anchorView && m_anchorView->window() == window())
        m_anchor = QRectF(m_anchorView->mapTo(window(), m_anchorRect.topLeft()), m_anchorRect.size());
}

void Popover::relayout() {
    if (!m_presented || !parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    updateAnchor();
    layoutPanel();
}

void Popover::layoutPanel() {
    const qreal bar = m_titleBarHidden ? 0 : titleBarHeight;
    // Content of 320 by 240 gives a panel of 332 by 296: 6 of border on each side and 44 for the
    // title bar. With the bar hidden the height is 252.
    const QSizeF panel(m_contentSize.width() + 2 * border, m_contentSize.height() + bar + 2 * border);
    m_titleBar->setVisible(!m_titleBarHidden);
    View::setFrame(m_titleBar, QRectF(border, border, m_contentSize.width(), bar));
    // The title keeps clear of the bar buttons on both sides, so it stays centred.
    const qreal reserve = (m_left || m_right) ? 70 : 8;
    View::setFrame(m_title, QRectF(reserve, 0, qMax<qreal>(0, m_contentSize.width() - 2 * reserve), bar));
    if (m_left)
        View::setFrame(m_left, QRectF(6, 7, 60, 30));
    if (m_right)
        View::setFrame(m_right, QRectF(m_contentSize.width() - 66, 7, 60, 30));
    View::setFrame(m_content, QRectF(QPointF(border, border + bar), m_contentSize));
    if (!m_presented)
        return;

    // The first side the arrows allow where the whole panel fits, else the roomiest.
    const QRectF area = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // The room is what remains of the area, along the arrow's axis, after the gap and the panel; a
    // negative value is how much is lacking.
    struct Placement {
        int arrow;
        QRectF frame;
        qreal room;
    };
    const QPointF c = m_anchor.center();
    // The arrow names the way it points, so ArrowUp puts the panel below the anchor. In a window
    // 768 high the area ends at 758; an anchor ending at 300 and a panel 296 high leave 758 - 300
    // - 12 - 296 = 150, so that side fits.
    const Placement candidates[] = {
        {ArrowUp, QRectF(QPointF(c.x() - panel.width() / 2, m_anchor.bottom() + arrowSize), panel),
         area.bottom() - m_anchor.bottom() - arrowSize - panel.height()},
        {ArrowDown,
         QRectF(QPointF(c.x() - panel.width() / 2, m_anchor.top() - arrowSize - panel.height()), panel),
         m_anchor.top() - arrowSize - panel.height() - area.top()},
        {ArrowLeft, QRectF(QPointF(m_anchor.right() + arrowSize, c.y() - panel.height() / 2), panel),
         area.right() - m_anchor.right() - arrowSize - panel.width()},
        {ArrowRight,
         QRectF(QPointF(m_anchor.left() - arrowSize - panel.width(), c.y() - panel.height() / 2), panel),
         m_anchor.left() - arrowSize - panel.width() - area.left()},
    };
    // Stays null until an allowed side is met, so m_arrows needs at least one direction;
    // presentFromRect() turns 0 into ArrowAny.
    const Placement* chosen = nullptr;
    for (const Placement& p : candidates) {
        if (!(m_arrows & p.arrow))
            continue;
        if (p.room >= 0) {
            chosen = &p;
            break;
        }
        // Nothing has fitted so far: keep the side that lacks least. A later side that fits still
        // replaces it above.
        if (!chosen || p.room > chosen->room)
            chosen = &p;
    }
    QRectF frame = chosen->frame;
    // Keep the panel inside the window along the other axis.
    frame.moveLeft(qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width())));
    // The inner qMax keeps the upper bound from dropping below the lower one when the panel is
    // taller than the area; the panel then starts at the area's top.
    frame.moveTop(qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height())));
    m_arrow = chosen->arrow;
    View::setFrame(m_panel, frame);
    // The arrow is painted by the popover itself, outside the panel, so moving the panel alone
    // would not redraw it.
    update();
}

void Popover::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (View::frame(m_panel).contains(event->position()))
        return;
    // Closed before the signal goes out, so receivers already find isPresented() false.
    dismiss();
    Q_EMIT dismissedByOutsideTap();
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    // The event is only observed; the window still handles its own resize.
    return false;
}

void Popover::paintEvent(QPaintEvent*) {
    // The arrow from the panel's edge towards the anchor.
    const QRectF panel = View::frame(m_panel);
    QPolygonF arrow;
    const QPointF c = m_anchor.center();
    switch (m_arrow) {
    case ArrowUp: {
        // The tip follows the anchor's centre but stays 20 clear of the panel's sides: with the
        // panel's left at 10 and the centre at 15, it sits at 30.
        const qreal x = qBound(panel.left() + 20, c.x(), panel.right() - 20);
        // The base reaches 1 into the panel so that no seam shows, and the tip spans the gap that
        // layoutPanel() left towards the anchor.
        arrow << QPointF(x - arrowSize, panel.top() + 1) << QPointF(x, panel.top() - arrowSize)
              << QPointF(x + arrowSize, panel.top() + 1);
        break;
    }
    case ArrowDown: {
        const qreal x = qBound(panel.left() + 20, c.x(), panel.right() - 20);
        arrow << QPointF(x - arrowSize, panel.bottom() - 1) << QPointF(x, panel.bottom() + arrowSize)
              << QPointF(x + arrowSize, panel.bottom() - 1);
        break;
    }
    case ArrowLeft: {
        const qreal y = qBound(panel.top() + 20, c.y(), panel.bottom() - 20);
        arrow << QPointF(panel.left() + 1, y - arrowSize) << QPointF(panel.left() - arrowSize, y)
              << QPointF(panel.left() + 1, y + arrowSize);
        break;
    }
    default: {
        const qreal y = qBound(panel.top() + 20, c.y(), panel.bottom() - 20);
        arrow << QPointF(panel.right() - 1, y - arrowSize) << QPointF(panel.right() + arrowSize, y)
              << QPointF(panel.right() - 1, y + arrowSize);
        break;
    }
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(frameColor);
    p.drawPolygon(arrow);
}

} // namespace platform
