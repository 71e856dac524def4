/*
 * Declares a popover that serves its own table: it supplies the rows and receives the taps. The
 * owner sets a delegate to hear the choice; until then taps have no effect.
 */
#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QSizeF>
#include <QStringList>

class SortFloatingPOPODelegate;

namespace platform {
class TableView;
}

// The finder's sort popover: three orders, one row each.
class SortFloatingPOPOViewController : public platform::View,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit SortFloatingPOPOViewController(QWidget* parent = nullptr);

    QString title() const { return QStringLiteral("选择排序方式"); }
    // The constructor takes its frame from this size and the table fills that frame.
    static QSizeF contentSize() { return {245, 220}; }
    static QStringList rowTitles();

    SortFloatingPOPODelegate* sortFloatingPOPODelegate() const { return m_sortFloatingPOPODelegate; }
    void setSortFloatingPOPODelegate(SortFloatingPOPODelegate* delegate) {
        m_sortFloatingPOPODelegate = delegate;
    }
    platform::TableView* tableView() const { return m_tableView; }

    // Must equal the number of entries in rowTitles: a fourth title would not show until this
    // count is raised too.
    int numberOfRowsInSection(platform::TableView*, int) override { return 3; }
    QWidget* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

private:
    // Not owned: the popover never deletes it, so it must outlive the popover or be reset to null.
    SortFloatingPOPODelegate* m_sortFloatingPOPODelegate = nullptr;
    // Created as a child of the popover, so Qt deletes it along with its parent.
    platform::TableView* m_tableView;
};
