#include "platform/TableView.h"

#include "platform/Picture.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/PanRecognizer.h"
#include "platform/TapRecognizer.h"
#include "platform/View.h"

#include <QPainter>
#include <QScrollBar>
#include <functional>

namespace platform {

namespace {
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

TableView::TableView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    // Rows take taps, not the keyboard: no key scrolls a table that must stay put.
    setFocusPolicy(Qt::NoFocus);
    setBackgroundColor(Qt::transparent);
    auto* content = new TableContent([this](QPainter& p) {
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
    connect(m_tap, &TapRecognizer::tapped, this, &TableView::rowTapped);
    m_pan = new PanRecognizer(viewport());
    // Rows move only up and down: a sideways drag is left to a scroller the
    // table lies in (a list page in the menu book turns the page).
    m_pan->setShouldBegin([this] {
        const QPointF t = m_pan->translation();
        return m_scrollEnabled && verticalScrollBar()->maximum() > 0 && qAbs(t.y()) > qAbs(t.x());
    });
    connect(m_pan, &PanRecognizer::panned, this, &TableView::panned);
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
    const auto policy = shows && m_scrollEnabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    m_contentOffset = offset;
    const QPoint bars = barValuesFor(offset);
    horizontalScrollBar()->setValue(bars.x());
    verticalScrollBar()->setValue(bars.y());
    placeContent();
}

void TableView::placeContent() {
    if (m_content)
        m_content->move(-qRound(m_contentOffset.x()), -qRound(m_contentOffset.y()));
}

void TableView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    const QPoint bars(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A bar that the wheel or the user moved takes the offset with it; a bar
    // only held inside a new range leaves an offset set by a call alone.
    if (bars != barValuesFor(m_contentOffset))
        m_contentOffset = bars;
    placeContent();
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

void TableView::reloadData() {
    for (Section& section : m_sections) {
        delete section.header;
        for (const QPointer<QWidget>& row : section.rows)
            delete row;
    }
    m_sections.clear();
    m_selected.reset();
    if (m_dataSource) {
        const int sections = qMax(0, m_dataSource->numberOfSectionsInTableView(this));
        for (int s = 0; s < sections; ++s) {
            Section section;
            if (m_delegate) {
                if (QWidget* header = m_delegate->viewForHeaderInSection(this, s)) {
                    header->setParent(m_content);
                    section.header = header;
                }
            }
            const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, s));
            for (int r = 0; r < rows; ++r) {
                QWidget* row = m_dataSource->cellForRowAtIndexPath(this, IndexPath{s, r});
                if (!row)
                    row = new QWidget;
                row->setParent(m_content);
                section.rows.append(row);
            }
            m_sections.append(section);
        }
    }
    layoutContent();
}

void TableView::layoutContent() {
    // The table's own width: Qt sizes the viewport only once the table is shown.
    const QScrollBar* bar = verticalScrollBar();
    const qreal width = View::frame(this).width() - (bar->isVisible() ? bar->width() : 0);
    const qreal separator = m_separator.isNull() ? 0 : m_separator.deviceIndependentSize().height();
    qreal y = 0;
    for (int s = 0; s < m_sections.size(); ++s) {
        Section& section = m_sections[s];
        const qreal headerHeight =
            m_delegate ? qMax<qreal>(0, m_delegate->heightForHeaderInSection(this, s)) : 0;
        section.headerRect = QRectF(0, y, width, headerHeight);
        if (section.header)
            View::setFrame(section.header, section.headerRect);
        y += headerHeight;
        section.rowRects.clear();
        for (int r = 0; r < section.rows.size(); ++r) {
            const qreal height = m_delegate
                                     ? qMax<qreal>(0, m_delegate->heightForRowAtIndexPath(this, {s, r}))
                                     : TableViewDelegate::defaultRowHeight;
            const QRectF rect(0, y, width, height);
            section.rowRects.append(rect);
            if (QWidget* row = section.rows[r]) {
                // The separator keeps its own strip at the row's foot.
                View::setFrame(row, rect.adjusted(0, 0, 0, -qMin(separator, height)));
                if (auto* cell = qobject_cast<TableViewCell*>(row))
                    cell->layoutSubviews();
                row->show();
            }
            y += height;
        }
    }
    m_content->resize(int(width), qCeil(y));
    placeContent();
    m_content->update();
}

void TableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutContent();
    placeContent();
}

void TableView::wheelEvent(QWheelEvent* event) {
    if (m_scrollEnabled)
        QScrollArea::wheelEvent(event);
}

void TableView::panned() {
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        m_dragStart = QPointF(barValuesFor(m_contentOffset));
        [[fallthrough]];
    case GestureRecognizer::State::Changed:
        // Only up and down; the bars keep the rows inside the list.
        setContentOffset(QPointF(barValuesFor(m_dragStart - QPointF(0, m_pan->translation().y()))));
        break;
    default:
        break;
    }
}

void TableView::rowTapped(QPointF location) {
    if (!m_allowsSelection || !m_delegate)
        return;
    const auto indexPath = indexPathForRowAtPoint(viewport()->mapTo(this, location.toPoint()));
    if (!indexPath)
        return;
    selectRowAtIndexPath(*indexPath);
    m_delegate->didSelectRowAtIndexPath(this, *indexPath);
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
