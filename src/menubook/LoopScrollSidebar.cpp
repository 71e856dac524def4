/*
 * Shows the big categories as a column of tabs in a table and keeps the highlighted tab in step
 * with the settings store. Control runs both ways: a tap writes the big category and its first
 * category to the store and then tells the delegate, while refreshlViewNotRefreshlFees reads the
 * stored code back and calls no delegate. Both ways share m_selectTag. A tab compares its row with
 * it while it is being built, so a change to m_selectTag shows once reloadData has run.
 */
#include "menubook/LoopScrollSidebar.h"

#include "menubook/LoopScrollSidebarCells.h"
#include "menubook/LoopScrollSidebarDelegate.h"
#include "platform/ImageView.h"
#include "platform/SystemSound.h"
#include "platform/TableView.h"
#include "store/DBBigType.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

using platform::View;

LoopScrollSidebar::LoopScrollSidebar(const QRectF& frame, int showRow, const QStringList& dataArray,
                                     QWidget* parent)
    : View(frame, parent), m_showRow(qMax(1, showRow)) {
    const qreal width = frame.width();
    const qreal height = frame.height();
    setBackgroundColor(Qt::transparent);
    // The initializer raises showRow to at least 1, so a passed 0 gives one row of full height
    // instead of a division by zero.
    m_rowHeight = height / m_showRow;

    m_rootTableView = new platform::TableView(this);
    View::setFrame(m_rootTableView, QRectF(0, 0, width, height));
    m_rootTableView->setBackgroundColor(Qt::transparent);
    m_rootTableView->setShowsScrollIndicators(false);
    m_rootTableView->setDataSource(this);
    m_rootTableView->setDelegate(this);

    m_upImageView = new platform::ImageView(this);
    m_upImageView->setImageNamed(QStringLiteral("shangbianxian.png"));
    View::setFrame(m_upImageView, QRectF(20, -27, 30, 30));
    m_downImageView = new platform::ImageView(this);
    m_downImageView->setImageNamed(QStringLiteral("dibianxian.png"));
    View::setFrame(m_downImageView, QRectF(20, height - 3, 30, 30));

    // With m_repeatcount at 1 the list holds one copy of the names, so a row number is also a
    // position in dataArray. didSelectRowAtIndexPath counts on this when it uses the row as an
    // index into DBBigType::findAll.
    for (int i = 0; i < m_repeatcount; ++i)
        m_dataMutableArray.append(dataArray);
    m_rootTableView->reloadData();
}

LoopScrollSidebar::~LoopScrollSidebar() {
    // The table outlives this object's own part while the children go.
    m_rootTableView->setDataSource(nullptr);
    m_rootTableView->setDelegate(nullptr);
}

void LoopScrollSidebar::refreshlViewNotRefreshlFees() {
    const QString code = DBSetting::find(QStringLiteral("当前选择大类类别编号")).value_or(QString());
    if (code == QLatin1String("0"))
        return;
    const std::optional<EBigType> bigType = DBBigType::findCode(code);
    // An unknown code highlights no tab and shows the top of the list.
    const int sortno = bigType ? bigType->sortno.toInt() : 0;
    // sortno counts from 1 and rows from 0: sortno 3 highlights row 2, and the 0 of an unknown
    // code gives -1, which matches no row.
    m_selectTag = sortno - 1;
    const QPointF offset = m_rootTableView->contentOffset();
    if (offset.y() < m_rootTableView->contentSize().height()) {
        // Up to sortno 7 the list rests at offset 3; from 8 on it moves one row per category. With
        // rows 90 high, sortno 9 gives 3 + 90 * 2 = 183.
        const qreal y = sortno >= 8 ? 3 + m_rowHeight * (sortno - 7) : 3;
        m_rootTableView->setContentOffset(QPointF(offset.x(), y));
    }
    m_rootTableView->reloadData();
}

void LoopScrollSidebar::lock(bool locked) {
    View::setTouchable(m_rootTableView, !locked);
}

int LoopScrollSidebar::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_dataMutableArray.size());
}

QWidget* LoopScrollSidebar::cellForRowAtIndexPath(platform::TableView*,
                                                  const platform::IndexPath& indexPath) {
    auto* cell = new LoopScrollSidebarCells;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->initSubViewsWithIndexRow(indexPath.row, m_dataMutableArray.value(indexPath.row), m_selectTag);
    m_cell = cell;
    return cell;
}

qreal LoopScrollSidebar::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return m_rowHeight;
}

void LoopScrollSidebar::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // The rows were fixed at creation; a row the store no longer has is left alone.
    const QList<EBigType> bigTypes = DBBigType::findAll();
    if (indexPath.row < 0 || indexPath.row >= bigTypes.size())
        return;
    // The highlight here is the position in findAll, in refreshlViewNotRefreshlFees it is sortno -
    // 1; the two agree as long as the store lists the categories by a gapless sortno from 1.
    m_selectTag = indexPath.row;
    m_rootTableView->reloadData();
    if (DBSetting::findInt(QStringLiteral("音乐状态")) == 1)
        platform::SystemSound::current().play(QStringLiteral("glass.wav"));

    const QString bigCode = bigTypes.at(indexPath.row).code;
    DBSetting::updateWithItem(QStringLiteral("当前选择大类类别编号"), bigCode);
    const QList<EType> types = DBType::findType(bigCode);
    // "0" stands for no category elsewhere in the book.
    DBSetting::updateWithItem(QStringLiteral("当前选择类别编号"),
                              types.isEmpty() ? QStringLiteral("0") : types.first().code);
    // The delegate is a plain pointer that is not owned, so whoever set it must clear it before it
    // dies.
    if (m_loopScrollSidebarDelegate)
        m_loopScrollSidebarDelegate->setSmallTypeDelegateWithTypeCode(bigCode);
}
