#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QWidget>

namespace platform {
class TableView;
class ToolBar;
} // namespace platform

// The plain list screens of the microblog client: a white table with grey
// separators over a tool bar, the screen the table's source and delegate.
class WeiboListScreen : public QWidget,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    // The table asks nothing of a screen that is going.
    ~WeiboListScreen() override;

    platform::TableView* tableView() const { return m_tableView; }
    platform::ToolBar* toolBar() const { return m_toolBar; }

protected:
    WeiboListScreen();
    void resizeEvent(QResizeEvent* event) override;

    platform::TableView* m_tableView;
    platform::ToolBar* m_toolBar;
};
