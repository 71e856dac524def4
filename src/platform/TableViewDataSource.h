#pragma once

#include "platform/IndexPath.h"

#include <QString>

class QWidget;

namespace platform {

class TableView;

// What a table shows: its sections, their rows and a widget for each row.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView*) { return 1; }
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    // A new widget for the row; the table takes it over. Rows are asked for
    // anew at every reload, so a row always shows the current data.
    virtual QWidget* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
    // A plain header showing this title, where the delegate gives no header
    // view of its own; no header for an empty title.
    virtual QString titleForHeaderInSection(TableView*, int) { return {}; }
    // The rows that editing offers to delete; none unless the source says so.
    virtual bool canEditRowAtIndexPath(TableView*, const IndexPath&) { return false; }
    // A row's delete button was pressed: the source drops the row's data and
    // then takes the row away with TableView::deleteRowAtIndexPath.
    virtual void commitDeleteForRowAtIndexPath(TableView*, const IndexPath&) {}
};

} // namespace platform
