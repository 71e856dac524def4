#pragma once

#include "platform/IndexPath.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <optional>

namespace platform {

class Button;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class PanRecognizer;
class ScrollIndicator;
class TapRecognizer;

// A list of rows in sections, drawn from a data source and laid out by a
// delegate. reloadData() asks for every row widget anew and throws the old
// ones away. A tap on a row selects it (when selection is on) and tells the
// delegate, unless it lands on a button inside the row; a finger or the mouse dragged up or down moves the
// rows (also from a button inside a row, whose press is then cancelled). A separator picture, repeated along
// the row, lies at the foot of every row.
// A tap counts only on the row it began on, still showing what it showed
// then: a row whose content identity (View::setContentIdentity) changed
// under the finger, or a row without one that a reload took away or filled
// anew, takes no tap, and presses on its buttons end without firing.
class TableView : public QScrollArea {
    Q_OBJECT
public:
    // Grouped: each section's rows lie on one rounded white block, inset from
    // the sides, on a grey ground; plain: rows edge to edge.
    enum class Style { Plain, Grouped };
    // A titled header's height when the delegate gives none.
    static constexpr qreal titleHeaderHeight = 30;
    static constexpr qreal groupedInset = 10;

    explicit TableView(QWidget* parent = nullptr, Style style = Style::Plain);
    Style style() const { return m_style; }
    ~TableView() override;

    // Neither is owned; both must outlive the table or be cleared first.
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }

    void reloadData();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The row's widget as the last reload made it; null outside the table.
    QWidget* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    // The section's header as the last reload made it; null without one.
    QWidget* headerViewForSection(int section) const;
    // In the table's content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // The row under a point of the table's own coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;

    // While editing, each row the data source lets go shows a delete button at
    // its right end, and a tap on a row selects nothing.
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }
    // The row's delete button while editing; null otherwise.
    Button* deleteButtonForRowAtIndexPath(const IndexPath& indexPath) const;
    // Fades the row out and then reloads; the data source has dropped it already.
    void deleteRowAtIndexPath(const IndexPath& indexPath);
    static constexpr qreal rowFadeSeconds = 0.3;

    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }
    // The row chosen last, by a tap or by the program; a cell with the grey
    // selection style shows it. A reload forgets it.
    void selectRowAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    // Off: the content stays put, whatever the wheel or a drag would do.
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    // The thin bar over the rows' right edge that shows, while they move,
    // where they stand; it takes no room from them. On by default.
    void setShowsScrollIndicators(bool shows);
    ScrollIndicator* scrollIndicator() const { return m_indicator; }
    // Where the content stands under the table's top-left corner. A call may
    // place it anywhere, also past the content's ends (a row's edge a few
    // points below the top); the wheel and the bars keep it inside.
    void setContentOffset(const QPointF& offset);
    QPointF contentOffset() const { return m_contentOffset; }
    // The rows' extent: the table's width and the height of every row and header.
    QSizeF contentSize() const;
    // The rows sit flush with the table's edges.
    QMarginsF contentInset() const { return {}; }
    // On: a drag may pull the rows past either end, and they settle back
    // inside when the finger lifts. Off by default.
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool bounces() const { return m_bounces; }
    // On: a row's widget is asked for only while the row is within a screen
    // of the visible part, and dropped again once it is further away, so a
    // long list costs no more than the rows near the view. Rows elsewhere
    // have no widget (cellForRowAtIndexPath is null). Set before a reload.
    void setMakesRowsInViewOnly(bool only) { m_rowsInViewOnly = only; }
    // On: rows that leave the table (a reload, or scrolled far away) are kept
    // for reuse when they are cells with a reuse identifier, and the data
    // source takes them back with dequeueReusableCell and fills them anew,
    // rather than building a row widget each time. Off by default.
    void setReusesRows(bool reuses);
    // A kept row of that identifier, or null; it shows nothing of its last
    // use but what the data source fills in again.
    TableViewCell* dequeueReusableCell(const QString& identifier);
    // At most this many rows are kept.
    static constexpr int maxReusableRows = 64;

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
        // The header was made here from the section's title.
        bool titleHeader = false;
        QRectF headerRect;
        QList<QPointer<QWidget>> rows;
        QList<QRectF> rowRects;
        QList<QPointer<Button>> deleteButtons; // one per row while editing, null where none
    };
    QWidget* makeTitleHeader(const QString& title) const;
    void layoutContent();
    // Makes the delete buttons anew for the editing state and the rows.
    void makeDeleteButtons();
    void deleteButtonPressed(Button* button);
    void dropDeleteButtons(Section& section);
    void rowPressed(QPointF location);
    void rowTapped(QPointF location);
    // The row still shows what it showed when the finger went down on it.
    bool showsPressedContent(const QWidget* row) const;
    void panned();
    // The scroll bars' values for an offset: inside their ranges, whole points.
    QPoint barValuesFor(const QPointF& offset) const;
    // Puts the content where the offset says; the scroll area itself knows
    // only whole offsets inside the content.
    void placeContent();
    void tellScrolled();
    void placeIndicator();
    void frameRow(QWidget* row, const QRectF& rect) const;
    // Makes the rows that came near the view and drops the rest.
    void makeRowsInView();
    // Deletes a row, or keeps it for reuse.
    void dropRow(QWidget* row);
    // Takes a row the data source made (a plain widget for none) into the content.
    QWidget* adoptRow(QWidget* row);
    // Hides the rows that left during a reload or a scroll and were not taken again.
    void hideRowsLeftOver();

    QPointer<QWidget> m_content;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    TapRecognizer* m_tap;
    PanRecognizer* m_pan;
    ScrollIndicator* m_indicator = nullptr;
    QPointF m_dragStart;
    QList<Section> m_sections;
    QPixmap m_separator;
    QPointF m_contentOffset;
    bool m_allowsSelection = true;
    bool m_editing = false;
    bool m_scrollEnabled = true;
    bool m_bounces = false;
    bool m_rowsInViewOnly = false;
    bool m_reusesRows = false;
    QList<QPointer<TableViewCell>> m_reusable;
    // Rows kept for reuse that are still shown until the reload or scroll ends.
    QList<QPointer<TableViewCell>> m_leftShown;
    bool m_makingRows = false;
    bool m_reloading = false;
    bool m_showsIndicators = true;
    std::optional<IndexPath> m_selected;
    Style m_style;
    // The row a finger went down on, what it showed then, and whether it
    // has left the table since (a reload or a scroll), perhaps to come back
    // filled with another item.
    struct Press {
        QPointer<QWidget> row;
        QVariant identity;
        bool left = false;
    };
    Press m_press;
};

} // namespace platform
