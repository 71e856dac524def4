#pragma once

#include "menubook/PageSuper.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

namespace platform {
class TableView;
}

// The list page: up to nine rows of dish name, price and badges instead of
// pictures. A row tap orders its dish as a tile's order button does; a
// second tap within a second is ignored.
class PageLane : public PageSuper, public platform::TableViewDataSource, public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit PageLane(QWidget* parent = nullptr);

    static constexpr int maxRows = 9;
    static constexpr int quantityBadgeTag = 10003;
    static constexpr int stockBadgeTag = 10001;
    static constexpr int soldOutBadgeTag = 10000;

    // Null when the page has no dishes.
    platform::TableView* laneTableView() const { return m_laneTableView; }
    int tableRowCount() const { return m_tableRowCount; }

    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation) override;
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation) override;
    // Rows follow the bill on every layout instead.
    void refreshlView() override {}
    // Rows may be tapped again.
    void unlockTableView();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

private:
    platform::TableView* m_laneTableView = nullptr;
    int m_tableRowCount = 0;
};
