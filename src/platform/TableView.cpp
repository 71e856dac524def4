#include "platform/TableView.h"

#include "platform/ScrollIndicator.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/PanRecognizer.h"
#include "platform/Picture.h"
#include "platform/ScrollIndicator.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TapRecognizer.h"
#include "platform/View.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <functional>

namespace platform {

namespace {
const QSizeF deleteButtonSize(72, 30);
constexpr qreal deleteButtonMargin = 8;

// The widget that carries the rows; it draws the separators beneath them.
class TableContent : public QWidget {
public:
    using Painter = std::function<void(QPainter&)>;
    TableContent(Painter painter) : m_painter(std::move(painter)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_painter(p);
    }

private:
    Painter m_painter;
};
} // namespace

TableView::TableView(QWidget* parent, Style style) : QScrollArea(parent), m_style(style) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    // Rows take taps, not the keyboard: no key scrolls a table that must stay put.
    setFocusPolicy(Qt::NoFocus);
    setBackgroundColor(style == Style::Grouped ? QColor(214, 218, 225) : QColor(Qt::transparent));
    auto* content = new TableContent([this](QPainter& p) {
        if (m_style == Style::Grouped) {
            p.setRenderHint(QPainter::Antialiasing);
            for (const Section& section : m_sections) {
                if (section.rowRects.isEmpty())
                    continue;
                const QRectF block = section.rowRects.first().united(section.rowRects.last());
                p.setPen(QColor(171, 171, 171));
                p.setBrush(Qt::white);
                p.drawRoundedRect(block.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
                p.setPen(QColor(224, 224, 224));
                for (qsizetype r = 0; r + 1 < section.rowRects.size(); ++r) {
                    const qreal y = section.rowRects[r].bottom() - 0.5;
                    p.drawLine(QPointF(block.left() + 1, y), QPointF(block.right() - 1, y));
                }
            }
        }
        if (m_separator.isNull())
            return;
        const qreal height = m_separator.deviceIndependentSize().height();
        for (const Section& section : m_sections) {
            for (const QRectF& r : section.rowRects)
                p.fillRect(QRectF(r.left(), r.bottom() - height, r.width(), height), QBrush(m_separator));
        }
    });
    setWidget(content);
    // setWidget makes the content paint its background; rows lie on the table's own.
    content->setAutoFillBackground(false);
    m_content = content;
    m_tap = new TapRecognizer(viewport());
    connect(m_tap, &TapRecognizer::touchedDown, this, &TableView::rowPressed);
    connect(m_tap, &TapRecognizer::tapped, this, &TableView::rowTapped);
    m_pan = new PanRecognizer(viewport());
    // Rows move only up and down: a sideways drag is left to a scroller the
    // table lies in (a list page in the menu book turns the page).
    m_pan->setShouldBegin([this] {
        const QPointF t = m_pan->translation();
        return m_scrollEnabled && verticalScrollBar()->maximum() > 0 && qAbs(t.y()) > qAbs(t.x());
    });
    connect(m_pan, &PanRecognizer::panned, this, &TableView::panned);
    // No desktop scroll bar: it would take the rows' right edge. The bars
    // stay as the keepers of the scroll range; a thin bar over the rows
    // shows where they stand while they move.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_indicator = new ScrollIndicator(Qt::Vertical, this);
}

TableView::~TableView() = default;

void TableView::setBackgroundColor(const QColor& color) {
    View::setPaletteColor(this, QPalette::Window, color);
    View::setPaletteColor(viewport(), QPalette::Window, color);
    setAutoFillBackground(color.alpha() > 0);
    viewport()->setAutoFillBackground(color.alpha() > 0);
}

void TableView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
    setShowsScrollIndicators(m_showsIndicators);
    if (!enabled) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
}

void TableView::setShowsScrollIndicators(bool shows) {
    m_showsIndicators = shows;
    m_indicator->setAllowed(shows && m_scrollEnabled);
}

void TableView::placeIndicator() {
    if (!m_indicator)
        return;
    const QRect area = viewport()->geometry();
    m_indicator->place(QRectF(area), contentSize().height(), m_contentOffset.y());
}

void TableView::setSeparatorPattern(const QPixmap& picture) {
    m_separator = picture;
    layoutContent();
}

void TableView::setSeparatorPattern(const QString& pictureName) {
    setSeparatorPattern(Picture::named(pictureName));
}

QSizeF TableView::contentSize() const {
    return m_content ? QSizeF(m_content->size()) : QSizeF();
}

QPoint TableView::barValuesFor(const QPointF& offset) const {
    const QScrollBar* h = horizontalScrollBar();
    const QScrollBar* v = verticalScrollBar();
    return {qBound(h->minimum(), qRound(offset.x()), h->maximum()),
            qBound(v->minimum(), qRound(offset.y()), v->maximum())};
}

void TableView::setContentOffset(const QPointF& offset) {
    const bool moved = offset != m_contentOffset;
    m_contentOffset = offset;
    const QPoint bars = barValuesFor(offset);
    horizontalScrollBar()->setValue(bars.x());
    verticalScrollBar()->setValue(bars.y());
    placeContent();
    if (moved)
        tellScrolled();
}

void TableView::tellScrolled() {
    if (m_delegate)
        m_delegate->didScroll(this, m_contentOffset, contentInset(), contentSize());
}

void TableView::placeContent() {
    if (m_content)
        m_content->move(-qRound(m_contentOffset.x()), -qRound(m_contentOffset.y()));
    makeRowsInView();
    placeIndicator();
}

void TableView::frameRow(QWidget* row, const QRectF& rect) const {
    const qreal separator = m_separator.isNull() ? 0 : m_separator.deviceIndependentSize().height();
    const QSize before = row->size();
    const bool shown = row->isVisible();
    // The separator keeps its own strip at the row's foot.
    View::setFrame(row, rect.adjusted(0, 0, 0, -qMin(separator, rect.height())));
    // A cell lays itself out on a resize: a shown one at once, a hidden one
    // as it is shown. It is laid out here only when neither happened, so that
    // each row is laid out once.
    const bool resizedNow = shown && row->size() != before;
    const bool resizePending = row->testAttribute(Qt::WA_PendingResizeEvent);
    row->show();
    const bool resizedOnShow = resizePending && !row->testAttribute(Qt::WA_PendingResizeEvent);
    if (auto* cell = qobject_cast<TableViewCell*>(row); cell && !resizedNow && !resizedOnShow)
        cell->layoutSubviews();
}

void TableView::makeRowsInView() {
    if (!m_rowsInViewOnly || !m_dataSource || m_makingRows)
        return;
    QScopedValueRollback<bool> making(m_makingRows, true);
    // A screen's height either side, so that a drag meets rows already made.
    const qreal screen = qMax<qreal>(View::frame(this).height(), 1);
    const qreal top = m_contentOffset.y() - screen;
    const qreal bottom = m_contentOffset.y() + 2 * screen;
    for (int s = 0; s < m_sections.size(); ++s) {
        Section& section = m_sections[s];
        for (int r = 0; r < section.rows.size() && r < section.rowRects.size(); ++r) {
            const QRectF& rect = section.rowRects[r];
            const bool wanted = rect.bottom() > top && rect.top() < bottom;
            if (wanted && !section.rows[r]) {
                QWidget* row = adoptRow(m_dataSource->cellForRowAtIndexPath(this, IndexPath{s, r}));
                section.rows[r] = row;
                frameRow(row, rect);
                if (auto* cell = qobject_cast<TableViewCell*>(row); cell && m_selected == IndexPath{s, r})
                    cell->setHighlighted(true);
            } else if (!wanted && section.rows[r]) {
                dropRow(section.rows[r]);
                section.rows[r] = nullptr;
            }
        }
    }
    // A reload hides what is left once its whole layout is done.
    if (!m_reloading)
        hideRowsLeftOver();
}

void TableView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    const QPoint bars(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A bar that the wheel or the user moved takes the offset with it; a bar
    // only held inside a new range leaves an offset set by a call alone.
    const bool moved = bars != barValuesFor(m_contentOffset);
    if (moved)
        m_contentOffset = bars;
    placeContent();
    if (moved)
        tellScrolled();
}

bool TableView::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        placeContent();
    return handled;
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == m_content && event->type() == QEvent::Resize)
        placeContent();
    return handled;
}

int TableView::numberOfRowsInSection(int section) const {
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rows.size()) : 0;
}

QWidget* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return nullptr;
    return m_sections[indexPath.section].rows[indexPath.row];
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return {};
    return m_sections[indexPath.section].rowRects[indexPath.row];
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
    const QPointF inContent = m_content->mapFrom(this, point.toPoint()) + (point - point.toPoint());
    for (int s = 0; s < m_sections.size(); ++s) {
        for (int r = 0; r < m_sections[s].rowRects.size(); ++r) {
            if (m_sections[s].rowRects[r].contains(inContent))
                return IndexPath{s, r};
        }
    }
    return std::nullopt;
}

QWidget* TableView::headerViewForSection(int section) const {
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

void TableView::setReusesRows(bool reuses) {
    m_reusesRows = reuses;
    if (!reuses) {
        for (const QPointer<TableViewCell>& cell : std::as_const(m_reusable))
            delete cell;
        m_reusable.clear();
    }
}

void TableView::dropRow(QWidget* row) {
    if (row == m_press.row)
        m_press.left = true;
    auto* cell = qobject_cast<TableViewCell*>(row);
    if (!m_reusesRows || !cell || cell->reuseIdentifier().isEmpty() || m_reusable.size() >= maxReusableRows) {
        delete row;
        return;
    }
    cell->setHighlighted(false);
    // Most rows that leave come straight back filled anew, and hiding and
    // showing each again costs an event and an accessibility update: the row
    // stays shown until the pass ends, and only the ones not taken are hidden
    // then. One holding the focus is hidden now, so that the focus leaves it.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && cell->isAncestorOf(focus))
        cell->hide();
    else if (!cell->isHidden())
        m_leftShown.append(cell);
    m_reusable.append(cell);
}

QWidget* TableView::adoptRow(QWidget* row) {
    if (!row)
        row = new QWidget;
    if (row->parentWidget() != m_content)
        row->setParent(m_content);
    if (!m_leftShown.isEmpty())
        m_leftShown.removeIf([row](const QPointer<TableViewCell>& cell) { return cell.data() == row; });
    // The row under the finger came back filled anew: a button pressed in it
    // would now act for another item.
    if (row == m_press.row && m_press.left && !showsPressedContent(row))
        View::cancelPresses(row);
    return row;
}

void TableView::hideRowsLeftOver() {
    for (const QPointer<TableViewCell>& cell : std::as_const(m_leftShown)) {
        if (cell)
            cell->hide();
    }
    m_leftShown.clear();
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
    for (qsizetype i = m_reusable.size() - 1; i >= 0; --i) {
        TableViewCell* cell = m_reusable.at(i);
        if (!cell) {
            m_reusable.removeAt(i);
        } else if (cell->reuseIdentifier() == identifier) {
            m_reusable.removeAt(i);
            return cell;
        }
    }
    return nullptr;
}

void TableView::reloadData() {
    // Rows that leave stay shown until the whole reload is laid out.
    const bool outermost = !m_reloading;
    QScopedValueRollback<bool> reloading(m_reloading, true);
    for (Section& section : m_sections) {
        delete section.header;
        for (const QPointer<QWidget>& row : section.rows) {
            if (row)
                dropRow(row);
        }
        dropDeleteButtons(section);
    }
    m_sections.clear();
    m_selected.reset();
    if (m_dataSource) {
        const int sections = qMax(0, m_dataSource->numberOfSectionsInTableView(this));
        for (int s = 0; s < sections; ++s) {
            Section section;
            QWidget* header = m_delegate ? m_delegate->viewForHeaderInSection(this, s) : nullptr;
            if (!header) {
                const QString title = m_dataSource->titleForHeaderInSection(this, s);
                if (!title.isEmpty()) {
                    header = makeTitleHeader(title);
                    section.titleHeader = true;
                }
            }
            if (header) {
                header->setParent(m_content);
                section.header = header;
            }
            const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, s));
            for (int r = 0; r < rows; ++r) {
                if (m_rowsInViewOnly) {
                    section.rows.append(nullptr);
                    continue;
                }
                section.rows.append(adoptRow(m_dataSource->cellForRowAtIndexPath(this, IndexPath{s, r})));
            }
            m_sections.append(section);
        }
    }
    makeDeleteButtons();
    layoutContent();
    if (outermost)
        hideRowsLeftOver();
}

void TableView::setEditing(bool editing) {
    if (editing == m_editing)
        return;
    m_editing = editing;
    makeDeleteButtons();
    layoutContent();
}

void TableView::dropDeleteButtons(Section& section) {
    // Later: the press that deletes a row is still being delivered to its button.
    for (const QPointer<Button>& button : section.deleteButtons) {
        if (button) {
            button->hide();
            button->deleteLater();
        }
    }
    section.deleteButtons.clear();
}

void TableView::makeDeleteButtons() {
    for (int s = 0; s < m_sections.size(); ++s) {
        Section& section = m_sections[s];
        dropDeleteButtons(section);
        for (int r = 0; r < section.rows.size(); ++r) {
            Button* button = nullptr;
            if (m_editing && m_dataSource && m_dataSource->canEditRowAtIndexPath(this, {s, r})) {
                button = new Button(m_content, Button::Style::Custom);
                button->setTitle(QStringLiteral("Delete"));
                button->setTitleColor(Qt::white);
                button->setTitleFont(Fonts::boldSystem(15));
                button->setBackgroundColor(QColor(204, 40, 40));
                connect(button, &Button::touchUpInside, this,
                        [this, button] { deleteButtonPressed(button); });
            }
            section.deleteButtons.append(button);
        }
    }
}

Button* TableView::deleteButtonForRowAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= m_sections.size())
        return nullptr;
    const Section& section = m_sections[indexPath.section];
    if (indexPath.row < 0 || indexPath.row >= section.deleteButtons.size())
        return nullptr;
    return section.deleteButtons[indexPath.row];
}

void TableView::deleteButtonPressed(Button* button) {
    for (int s = 0; s < m_sections.size(); ++s) {
        const int r = int(m_sections[s].deleteButtons.indexOf(button));
        if (r >= 0 && m_dataSource) {
            m_dataSource->commitDeleteForRowAtIndexPath(this, {s, r});
            return;
        }
    }
}

void TableView::deleteRowAtIndexPath(const IndexPath& indexPath) {
    if (Button* button = deleteButtonForRowAtIndexPath(indexPath))
        button->hide();
    QWidget* row = cellForRowAtIndexPath(indexPath);
    if (!row) {
        reloadData();
        return;
    }
    // The rows below close up once the row has faded; a reload in between
    // takes the row away with the rest, and then the fade ends with it.
    QPointer<TableView> table(this);
    QPointer<QWidget> fading(row);
    Animator::fade(row, 0, rowFadeSeconds, Animator::Curve::Linear, [table, fading] {
        if (table && fading)
            table->reloadData();
    });
}

void TableView::layoutContent() {
    // The table's own width: Qt sizes the viewport only once the table is shown.
    const qreal width = View::frame(this).width();
    qreal y = 0;
    for (int s = 0; s < m_sections.size(); ++s) {
        Section& section = m_sections[s];
        qreal headerHeight = m_delegate ? qMax<qreal>(0, m_delegate->heightForHeaderInSection(this, s)) : 0;
        if (section.titleHeader && headerHeight <= 0)
            headerHeight = titleHeaderHeight;
        section.headerRect = QRectF(0, y, width, headerHeight);
        if (section.header) {
            View::setFrame(section.header, section.headerRect);
            // Made without a parent, it stays hidden until shown.
            section.header->show();
        }
        y += headerHeight;
        section.rowRects.clear();
        for (int r = 0; r < section.rows.size(); ++r) {
            const qreal height = m_delegate
                                     ? qMax<qreal>(0, m_delegate->heightForRowAtIndexPath(this, {s, r}))
                                     : TableViewDelegate::defaultRowHeight;
            const qreal inset = m_style == Style::Grouped ? groupedInset : 0;
            const QRectF rect(inset, y, width - 2 * inset, height);
            section.rowRects.append(rect);
            if (QWidget* row = section.rows[r])
                frameRow(row, rect);
            if (r < section.deleteButtons.size() && section.deleteButtons[r]) {
                Button* button = section.deleteButtons[r];
                View::setFrame(button,
                               QRectF(QPointF(rect.right() - deleteButtonMargin - deleteButtonSize.width(),
                                              rect.center().y() - deleteButtonSize.height() / 2),
                                      deleteButtonSize));
                button->show();
                button->raise();
            }
            y += height;
        }
    }
    m_content->resize(int(width), qCeil(y));
    placeContent();
    m_content->update();
}

QWidget* TableView::makeTitleHeader(const QString& title) const {
    auto* label = new Label(title);
    label->setFont(Fonts::boldSystem(17));
    if (m_style == Style::Grouped) {
        // Grouped headers stand on the ground above their block, aligned with it.
        label->setTextColor(QColor(76, 86, 108));
        label->setContentsMargins(int(groupedInset) + 8, 0, 0, 0);
    } else {
        label->setTextColor(Qt::white);
        label->setBackgroundColor(QColor(144, 159, 170));
        label->setContentsMargins(12, 0, 0, 0);
    }
    return label;
}

void TableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutContent();
    placeContent();
}

void TableView::wheelEvent(QWheelEvent* event) {
    if (!m_scrollEnabled)
        return;
    const QPointF before = m_contentOffset;
    QScrollArea::wheelEvent(event);
    if (m_contentOffset != before)
        m_indicator->flash();
}

void TableView::panned() {
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        m_dragStart = QPointF(barValuesFor(m_contentOffset));
        m_indicator->setMoving(true);
        [[fallthrough]];
    case GestureRecognizer::State::Changed: {
        // Only up and down; the bars keep the rows inside the list unless it bounces.
        const QPointF wanted = m_dragStart - QPointF(0, m_pan->translation().y());
        const QPointF inside(barValuesFor(wanted));
        setContentOffset(m_bounces ? QPointF(inside.x(), qRound(wanted.y())) : inside);
        break;
    }
    default:
        // A list pulled past its end settles back inside.
        if (m_bounces)
            setContentOffset(QPointF(barValuesFor(m_contentOffset)));
        m_indicator->setMoving(false);
        break;
    }
}

void TableView::rowTapped(QPointF location) {
    if (!m_allowsSelection || !m_delegate || m_editing)
        return;
    // A tap on a button inside a row is the button's alone, and a tap on a
    // text field inside a row gives it the focus, not the row the selection.
    for (QWidget* w = viewport()->childAt(location.toPoint()); w && w != viewport(); w = w->parentWidget()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isEnabled())
            return;
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) && !qobject_cast<TableViewCell*>(w)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    const auto indexPath = indexPathForRowAtPoint(viewport()->mapTo(this, location.toPoint()));
    if (!indexPath || !showsPressedContent(cellForRowAtIndexPath(*indexPath)))
        return;
    selectRowAtIndexPath(*indexPath);
    m_delegate->didSelectRowAtIndexPath(this, *indexPath);
}

void TableView::rowPressed(QPointF location) {
    const auto indexPath = indexPathForRowAtPoint(viewport()->mapTo(this, location.toPoint()));
    QWidget* row = indexPath ? cellForRowAtIndexPath(*indexPath) : nullptr;
    m_press = {row, row ? View::contentIdentity(row) : QVariant(), false};
}

bool TableView::showsPressedContent(const QWidget* row) const {
    if (!row)
        return false;
    // Rows that say what they show are compared by it, whichever widget
    // shows it now; others only while the same widget stays unrefilled.
    if (m_press.identity.isValid())
        return View::contentIdentity(row) == m_press.identity;
    return row == m_press.row && !m_press.left;
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath) {
    if (m_selected) {
        if (auto* cell = qobject_cast<TableViewCell*>(cellForRowAtIndexPath(*m_selected)))
            cell->setHighlighted(false);
    }
    m_selected.reset();
    if (!cellForRowAtIndexPath(indexPath))
        return;
    m_selected = indexPath;
    if (auto* cell = qobject_cast<TableViewCell*>(cellForRowAtIndexPath(indexPath)))
        cell->setHighlighted(true);
}

} // namespace platform
