#pragma once

#include "menubook/FloatingCell.h"
#include "menubook/FloatingCellSource.h"
#include "menubook/PanViewDelegate.h"
#include "menubook/SortFloatingPOPODelegate.h"
#include "menubook/TwoListSource.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/DBFees.h"
#include "store/EFees.h"

#include <QList>
#include <QPointer>

class FloatingSource;
class PanView;
class TwoListView;

namespace platform {
class Button;
class Label;
class Popover;
class TableView;
class TextField;
} // namespace platform

// The dish finder: a panel that slides in from the right over a dark veil,
// with the category tree on its left, a search bar and a sort button on top
// and the list of dishes, by category or by search text. A row tap opens
// the dish, a row's button orders it, a touch on the veil or a swipe to the
// right closes the finder.
//
// A category list comes first with 50 dishes at most; the rest of the
// category follows in one query the first time the list is pulled more than
// 10 points past its end. A search, a sort and a refresh load whole lists;
// a search lists its dishes by code and each row reads the rest of its dish
// as it is made.
class FloatingView : public platform::View,
                     public PanViewDelegate,
                     public TwoListSource,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate,
                     public FloatingCellSource,
                     public SortFloatingPOPODelegate {
    Q_OBJECT
public:
    static constexpr int firstStep = 50;
    static constexpr qreal rowHeight = 87;
    static constexpr qreal slideSeconds = 0.5;
    static constexpr double closeDelay = 0.6;

    // The sort order starts as the book's order with every new finder.
    FloatingView(const QRectF& frame, QWidget* parent = nullptr);
    ~FloatingView() override;

    FloatingSource* floatingSource() const { return m_floatingSource; }
    void setFloatingSource(FloatingSource* source) { m_floatingSource = source; }

    // The first category list and every view, then the layout.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // The panel is placed beyond the right edge and slides in again.
    void reSetFrameWithInterfaceOrientation(int orientation);
    // The list of the current mode again (after a bill change or the viewer).
    void refreshView();

    // TwoListSource: a category was chosen in the tree.
    void selectNode() override;
    // The search bar.
    void searchBarTextDidBeginEditing();
    void searchBarTextDidChange(const QString& text);
    // 排 序 and the popover's answer.
    void sortClick();
    void selectSort(int row) override;
    // The veil's button and swipe; closing happens once.
    void backGroundClick();
    void PanedDirection(int direction) override;
    void clickFeesWithFloatingCell() override;
    bool isClosing() const { return m_closing; }

    // The dish list.
    int numberOfRowsInSection(platform::TableView*, int) override { return int(m_feesArray.size()); }
    QWidget* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return rowHeight;
    }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void didScroll(platform::TableView*, const QPointF& contentOffset, const QMarginsF& contentInset,
                   const QSizeF& contentSize) override;

    // A search's dishes carry their code alone until their row is first made.
    const QList<EFees>& feesArray() const { return m_feesArray; }
    // 1: a category's first rows only; 2: the whole category.
    int nowLoadMode() const { return m_nowLoadMode; }
    int interfaceOrientation() const { return m_interfaceOrientation; }
    PanView* backGroundPanView() const { return m_backGroundPanView; }
    platform::Button* backGroundButton() const { return m_backGroundButton; }
    platform::View* showView() const { return m_showView; }
    platform::Label* titel() const { return m_titel; }
    TwoListView* twoListView() const { return m_twoListView; }
    platform::TextField* feesSearch() const { return m_feesSearch; }
    platform::TableView* feesTableView() const { return m_feesTableView; }
    platform::Button* sortButton() const { return m_sortButton; }
    platform::Popover* popoverController() const;
    // Panel width and tree column width for an orientation.
    static qreal panelWidth(int orientation);
    static qreal treeWidth(int orientation);
    static qreal searchWidth(int orientation);

private:
    QList<EFees> categoryList(bool whole) const;
    QList<DBFees::Found> searchList() const;
    void reloadList(QList<EFees> list);
    // The list of a search: the dishes' codes, their rows to be read.
    void reloadFound(const QList<DBFees::Found>& found);
    void showList();
    // Reads the dishes of the unread rows from this one on, a statement's worth.
    void readRowsFrom(int row);
    void dropPopover();
    void closingFloating();

    FloatingSource* m_floatingSource = nullptr;
    int m_interfaceOrientation = 1;
    PanView* m_backGroundPanView = nullptr;
    platform::View* m_veilShade = nullptr;
    platform::Button* m_backGroundButton = nullptr;
    platform::View* m_showView = nullptr;
    platform::Label* m_titel = nullptr;
    TwoListView* m_twoListView = nullptr;
    platform::View* m_searchBar = nullptr;
    platform::TextField* m_feesSearch = nullptr;
    platform::TableView* m_feesTableView = nullptr;
    platform::Button* m_sortButton = nullptr;
    QPointer<platform::Popover> m_popoverController;
    QList<EFees> m_feesArray;
    // A search lists hundreds of dishes and shows a screenful: its rows' dishes
    // are read as the rows are made, by row id; a list that came whole has neither.
    QList<qint64> m_rowIds;
    QList<bool> m_rowsRead;
    int m_nowLoadMode = 1;
    bool m_closing = false;
    // The rows offer their order button.
    FloatingCell::ListState m_listState;
    // The program clears the text: that is no change of the user's.
    bool m_clearingText = false;
};
