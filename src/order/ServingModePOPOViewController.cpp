/*
 * Fills a popover table with the serving modes read from the database when the view is built. A
 * tap passes the bill name kept in the settings and the code of the tapped row to DBChooseFees,
 * and then tells the source. The view is its own table's data source and delegate, so both are set
 * before the first reload.
 */
#include "order/ServingModePOPOViewController.h"

#include "order/ServingModePOPOSource.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/DBChooseFees.h"
#include "store/DBServingMode.h"
#include "store/DBSetting.h"

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::View;

ServingModePOPOViewController::ServingModePOPOViewController(QWidget* parent)
    : View(QRectF(QPointF(), contentSize()), parent) {
    setBackgroundColor(Qt::white);
    m_qcfsarray = DBServingMode::findAll();
    m_tableView = new TableView(this);
    m_tableView->setBackgroundColor(Qt::white);
    View::setFrame(m_tableView, QRectF(QPointF(), contentSize()));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
}

int ServingModePOPOViewController::numberOfRowsInSection(TableView*, int) {
    return int(m_qcfsarray.size());
}

QWidget* ServingModePOPOViewController::cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    auto* cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell->textLabel()->setText(m_qcfsarray.value(indexPath.row).serValue);
    cell->textLabel()->setTextAlignment(Qt::AlignHCenter);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    return cell;
}

// Rows outside the list are ignored, which guards the unchecked index below. The source hears of
// the tap after the database call, so it can read the lines again at once.
void ServingModePOPOViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_qcfsarray.size())
        return;
    DBChooseFees::changeServingModeWithBillName(DBSetting::value(QStringLiteral("已点菜品账单名称")),
                                                m_qcfsarray[indexPath.row].code);
    if (m_servingModePOPOSource)
        m_servingModePOPOSource->returnServingModePOPO();
}
