/*
 * Places a table above a tool bar, fits both to the screen's size and ties the table to the screen
 * for as long as the screen lives.
 */
#include "weibo/WeiboListScreen.h"

#include "platform/TableView.h"
#include "platform/ToolBar.h"
#include "platform/View.h"

using platform::View;

WeiboListScreen::WeiboListScreen()
    : m_tableView(new platform::TableView(this)), m_toolBar(new platform::ToolBar(this)) {
    m_tableView->setBackgroundColor(Qt::white);
    QPixmap separator(1, 1);
    separator.fill(QColor(224, 224, 224));
    m_tableView->setSeparatorPattern(separator);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

WeiboListScreen::~WeiboListScreen() {
    // The child table is deleted by the QWidget base, after the source and delegate parts of this
    // object are gone, so it has to forget them here.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void WeiboListScreen::resizeEvent(QResizeEvent*) {
    const QRectF all = View::bounds(this);
    const qreal bar = platform::ToolBar::barHeight;
    View::setFrame(m_tableView, QRectF(0, 0, all.width(), std::max<qreal>(0, all.height() - bar)));
    View::setFrame(m_toolBar, QRectF(0, std::max<qreal>(0, all.height() - bar), all.width(), bar));
}
