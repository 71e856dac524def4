#pragma once

#include "platform/IndexPath.h"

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
};

} // namespace platform
