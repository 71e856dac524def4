#pragma once

#include "platform/IndexPath.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <optional>

namespace platform {

class TableViewDataSource;
class TableViewDelegate;
class PanRecognizer;
class TapRecognizer;

// A list of rows in sections, drawn from a data source and laid out by a
// delegate. reloadData() asks for every row widget anew and throws the old
// ones away. A tap on a row selects it (when selection is on) and tells the
// delegate; a finger or the mouse dragged up or down moves the rows (also
// from a button inside a row, whose press is then cancelled). A separator picture, repeated along the row, lies at the foot of
// every row.
class TableView : public QScrollArea {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    // Neither is owned; both must outlive the table or be cleared first.
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }

    void reloadData();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The row's widget as the last reload made it; null outside the table.
    QWidget* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    // In the table's content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // The row under a point of the table's own coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;

    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }
    // The row chosen last, by a tap or by the program; a cell with the grey
    // selection style shows it. A reload forgets it.
    void selectRowAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    // Off: the content stays put, whatever the wheel or the scroll bars would do.
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setShowsScrollIndicators(bool shows);
    // Where the content stands under the table's top-left corner. A call may
    // place it anywhere, also past the content's ends (a row's edge a few
    // points below the top); the wheel and the bars keep it inside.
    void setContentOffset(const QPointF& offset);
    QPointF contentOffset() const { return m_contentOffset; }
    // The rows' extent: the table's width and the height of every row and header.
    QSizeF contentSize() const;

    void setSeparatorPattern(const QPixmap& picture);
    void setSeparatorPattern(const QString& pictureName);
    QPixmap separatorPattern() const { return m_separator; }
    // Clear by default.
    void setBackgroundColor(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Section {
        QPointer<QWidget> header;
        QRectF headerRect;
        QList<QPointer<QWidget>> rows;
        QList<QRectF> rowRects;
    };
    void layoutContent();
    void rowTapped(QPointF location);
    void panned();
    // The scroll bars' values for an offset: inside their ranges, whole points.
    QPoint barValuesFor(const QPointF& offset) const;
    // Puts the content where the offset says; the scroll area itself knows
    // only whole offsets inside the content.
    void placeContent();

    QPointer<QWidget> m_content;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    TapRecognizer* m_tap;
    PanRecognizer* m_pan;
    QPointF m_dragStart;
    QList<Section> m_sections;
    QPixmap m_separator;
    QPointF m_contentOffset;
    bool m_allowsSelection = true;
    bool m_scrollEnabled = true;
    bool m_showsIndicators = true;
    std::optional<IndexPath> m_selected;
};

} // namespace platform
