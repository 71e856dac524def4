#pragma once

#include "menubook/LoopScrollSidebarCells.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QPointer>
#include <QStringList>

class LoopScrollSidebarDelegate;

namespace platform {
class ImageView;
class TableView;
} // namespace platform

// The strip of big categories at the menu book's right edge. A tap on a tab
// makes that big category and its first category current and asks the book
// for their first page; the book asks the sidebar to follow a reader who
// leafed into another big category. The rows are the names given at
// creation; a tapped row finds its big category by position.
class LoopScrollSidebar : public platform::View,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
    Q_OBJECT
public:
    LoopScrollSidebar(const QRectF& frame, int showRow, const QStringList& dataArray,
                      QWidget* parent = nullptr);
    ~LoopScrollSidebar() override;

    LoopScrollSidebarDelegate* loopScrollSidebarDelegate() const { return m_loopScrollSidebarDelegate; }
    void setLoopScrollSidebarDelegate(LoopScrollSidebarDelegate* delegate) {
        m_loopScrollSidebarDelegate = delegate;
    }

    // Highlights the stored big category, with no other effect.
    void refreshlViewNotRefreshlFees();
    // true: the list takes no touches.
    void lock(bool locked);
    void resetContentOffset() {}

    // The table's data source and delegate.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

    platform::TableView* rootTableView() const { return m_rootTableView; }
    const QStringList& dataMutableArray() const { return m_dataMutableArray; }
    int showRow() const { return m_showRow; }
    qreal rowHeight() const { return m_rowHeight; }
    int selectTag() const { return m_selectTag; }
    platform::ImageView* upImageView() const { return m_upImageView; }
    platform::ImageView* downImageView() const { return m_downImageView; }
    // The tab built last.
    LoopScrollSidebarCells* cell() const { return m_cell; }

private:
    void playClick();

    LoopScrollSidebarDelegate* m_loopScrollSidebarDelegate = nullptr;
    platform::TableView* m_rootTableView;
    QStringList m_dataMutableArray;
    int m_showRow;
    qreal m_rowHeight;
    int m_repeatcount = 1;
    int m_selectTag = 0;
    platform::ImageView* m_upImageView;
    platform::ImageView* m_downImageView;
    QPointer<LoopScrollSidebarCells> m_cell;
};
