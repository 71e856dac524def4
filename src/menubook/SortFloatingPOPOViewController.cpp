/*
 * Shows the sort orders as a table that fills the popover and reports the tapped row to the
 * delegate. The object is its own table's data source and delegate, so the table calls back into
 * it for cells and taps. The row number itself is the sort code, with no mapping in between.
 */
#include "menubook/SortFloatingPOPOViewController.h"

#include "menubook/SortFloatingPOPODelegate.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

using platform::TableView;
using platform::TableViewCell;
using platform::View;

SortFloatingPOPOViewController::SortFloatingPOPOViewController(QWidget* parent)
    : View(QRectF(QPointF(), contentSize()), parent), m_tableView(new TableView(this)) {
    setBackgroundColor(Qt::white);
    View::setFrame(m_tableView, View::bounds(this));
    m_tableView->setBackgroundColor(Qt::white);
    // Source and delegate are set before reloadData, since the table gets its rows through them.
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
}

QStringList SortFloatingPOPOViewController::rowTitles() {
    // The order here is fixed by the codes in SortFloatingPOPODelegate: row 2 must stay the
    // descending price, because selectSort receives the bare index.
    return {QStringLiteral("按菜谱顺序"), QStringLiteral("按菜品价格:由低到高"),
            QStringLiteral("按菜品价格:由高到低")};
}

QWidget* SortFloatingPOPOViewController::cellForRowAtIndexPath(TableView*,
                                                               const platform::IndexPath& indexPath) {
    auto* cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
    // value() gives an empty title for a row outside the list instead of failing.
    cell->textLabel()->setText(rowTitles().value(indexPath.row));
    return cell;
}

void SortFloatingPOPOViewController::didSelectRowAtIndexPath(TableView*,
                                                             const platform::IndexPath& indexPath) {
    if (m_sortFloatingPOPODelegate)
        m_sortFloatingPOPODelegate->selectSort(indexPath.row);
}
