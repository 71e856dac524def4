// Picking lines on the bill view for a rush, a call-up or a return: one line,
// a whole category or everything; the return amounts the rows change; the
// return-reason picker; and 确定, which stores the picks and sends.

#include "comm/PosTimeText.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBInquireChooseFees.h"
#include "store/DBWhys.h"
#include "tables/DeskStatusSource.h"
#include "tables/DeskStatusView.h"
#include "tables/InquireChooseFeesCell.h"

using platform::Button;
using platform::TableView;
using platform::View;

namespace {
// Fixed size; layoutReasonPicker only moves the panel to the middle.
const QSizeF reasonPanelSize(445, 445);

// Does nothing when the widget is null or not a Button, so callers can pass a tag lookup straight
// in.
void showPicked(QWidget* button, bool picked) {
    if (auto* pick = qobject_cast<Button*>(button))
        pick->setBackgroundImage(picked ? QStringLiteral("cellSelected.png") : QStringLiteral("cesllSelect.png"));
}
} // namespace

// Picking a line offers all of it for return: amount "3" and quantity "2" become the return
// values. A smaller amount set earlier is overwritten, and unpicking sets both to "0".
void DeskStatusView::setPicked(EInquireChooseFees& line, bool picked) {
    line.selectedFlag = picked ? QStringLiteral("1") : QStringLiteral("0");
    line.backFeesAmount = picked ? line.amount : QStringLiteral("0");
    line.backFeesQuantity = picked ? line.quantity : QStringLiteral("0");
}

// Changes the flag and its button but no line. The flag also decides in bButtonClick whether the
// whole-bill operation is sent.
void DeskStatusView::showSelectAll(bool picked) {
    m_cesllSelectFlag = picked ? 1 : 0;
    if (m_billDeskView)
        showPicked(viewWithTag(m_billDeskView, selectAllTag), picked);
}

// Updates the headers and cells the table hands out, without reloading it; where it hands out
// none, that place is skipped.
void DeskStatusView::reloadBillRows() {
    TableView* table = m_showBillTableView;
    if (!table)
        return;
    for (int section = 0; section < m_billMutableArray.size(); ++section) {
        if (QWidget* header = table->headerViewForSection(section))
            showPicked(viewWithTag(header, firstGroupButtonTag + section),
                       m_billMutableArray.at(section).allPicked != 0);
        const int rows = int(m_billMutableArray.at(section).lines.size());
        for (int row = 0; row < rows; ++row) {
            if (auto* cell = qobject_cast<InquireChooseFeesCell*>(table->cellForRowAtIndexPath({section, row})))
                cell->setEChooseFees();
        }
    }
}

void DeskStatusView::selectedIndexPath(const platform::IndexPath& indexPath) {
    if (indexPath.section >= m_billMutableArray.size() ||
        indexPath.row >= m_billMutableArray.at(indexPath.section).lines.size())
        return;
    TypeGroup& group = m_billMutableArray[indexPath.section];
    // A reference to the line itself, so the change is seen by everything else that reads the
    // group.
    EInquireChooseFees& line = *group.lines.at(indexPath.row);
    if (InquireChooseFeesCell::isPicked(line)) {
        setPicked(line, false);
        // One unpicked line is enough to end both marks, so no recount is needed here. Picking
        // does need one: the third pick in a group of three completes it.
        if (group.allPicked == 1) {
            group.allPicked = 0;
            if (m_cesllSelectFlag == 1)
                showSelectAll(false);
        }
    } else {
        setPicked(line, true);
        setTypeSelected();
        setAllSelected();
    }
    reloadBillRows();
}

void DeskStatusView::headerClick(int tag) {
    const int section = tag - firstGroupButtonTag;
    // In query mode the bill is only looked at, so headers pick nothing.
    if (m_openmode == queryMode || section < 0 || section >= m_billMutableArray.size())
        return;
    TypeGroup& group = m_billMutableArray[section];
    // Goes by the group's mark, not its lines: with two of three picked the mark is 0, so the tap
    // picks all three.
    const bool picking = group.allPicked == 0;
    group.allPicked = picking ? 1 : 0;
    for (const auto& line : std::as_const(group.lines))
        setPicked(*line, picking);
    // Picking may have completed the bill, so that is checked; unpicking can only end the mark.
    if (picking)
        setAllSelected();
    else if (m_cesllSelectFlag == 1)
        showSelectAll(false);
    reloadBillRows();
}

// Switches on the mark alone, so a partly picked bill becomes fully picked. Every group and line
// is then set to match.
void DeskStatusView::cesllSelectClick() {
    const bool picking = m_cesllSelectFlag == 0;
    showSelectAll(picking);
    for (TypeGroup& group : m_billMutableArray) {
        group.allPicked = picking ? 1 : 0;
        for (const auto& line : std::as_const(group.lines))
            setPicked(*line, picking);
    }
    if (picking)
        setAllSelected();
    reloadBillRows();
}

// Works the marks out anew from the lines, so it clears as well as sets them. A group without
// lines counts as picked, because all_of is true for an empty range.
void DeskStatusView::setTypeSelected() {
    for (TypeGroup& group : m_billMutableArray) {
        group.allPicked = std::all_of(group.lines.cbegin(), group.lines.cend(),
                                      [](const auto& line) { return InquireChooseFeesCell::isPicked(*line); })
                              ? 1
                              : 0;
    }
}

// Can set the mark but never clears it; callers that unpick have to do that themselves. With no
// lines at all the mark is set.
void DeskStatusView::setAllSelected() {
    for (const TypeGroup& group : std::as_const(m_billMutableArray)) {
        for (const auto& line : group.lines) {
            if (!InquireChooseFeesCell::isPicked(*line))
                return;
        }
    }
    showSelectAll(true);
}

// Expects the new return amount to be in the line already; anything above 0 makes the line picked.
void DeskStatusView::addAmount(EInquireChooseFees& line) {
    if (BaseHelper::doubleValue(line.backFeesAmount) > 0)
        line.selectedFlag = QStringLiteral("1");
    setTypeSelected();
    setAllSelected();
    reloadBillRows();
}

// Going from 2 to 1 leaves the line picked; going from 1 to 0 unpicks it and ends the select-all
// mark. The group marks are recounted either way.
void DeskStatusView::subAmount(EInquireChooseFees& line) {
    if (BaseHelper::doubleValue(line.backFeesAmount) == 0) {
        line.selectedFlag = QStringLiteral("0");
        showSelectAll(false);
    }
    setTypeSelected();
    reloadBillRows();
}

// ---- The return-reason picker ----

void DeskStatusView::selectBackFeesWhy() {
    // An open picker is replaced, not stacked upon.
    if (m_backFeesWhyView) {
        m_backFeesWhyView->hide();
        m_backFeesWhyView->deleteLater();
    }
    m_backFeesWhyView = new View(bounds(this), this);
    m_backFeesWhyView->setBackgroundColor(QColor(0, 0, 0, 128));
    auto* panel = new View(m_backFeesWhyView);
    setTag(panel, reasonPanelTag);
    panel->setBackgroundPattern(QStringLiteral("openDeskShowView2.png"));

    auto* title = new platform::Label(QStringLiteral("选择退菜理由"), panel);
    setFrame(title, QRectF(15, 30, 400, 50));
    title->setTextAlignment(Qt::AlignHCenter);
    title->setTextColor(Qt::black);
    title->setFont(platform::Fonts::system(22));

    auto* cancel = new Button(panel);
    setFrame(cancel, QRectF(33, 32, 70, 40));
    setTag(cancel, reasonCancelTag);
    cancel->setBackgroundImage(QStringLiteral("button2.png"));
    cancel->setTitle(QStringLiteral("取消"));
    connect(cancel, &Button::touchUpInside, this, &DeskStatusView::selectBackFeesWhyClick);

    // Filled before reloadData, because this view is the table's data source.
    m_backFeesWhyArray = DBWhys::findAll();
    m_backFeesWhyTableView = new TableView(panel);
    setFrame(m_backFeesWhyTableView, QRectF(24, 78, 399, 340));
    m_backFeesWhyTableView->setDataSource(this);
    m_backFeesWhyTableView->setDelegate(this);
    m_backFeesWhyTableView->reloadData();
    // Gives the panel its frame; it was created without one.
    layoutReasonPicker();
    m_backFeesWhyView->show();
    m_backFeesWhyView->raise();
}

// Also called from layoutOperations on each layout, where usually no picker need be open.
void DeskStatusView::layoutReasonPicker() {
    if (!m_backFeesWhyView)
        return;
    const QRectF all = bounds(this);
    setFrame(m_backFeesWhyView, all);
    if (QWidget* panel = viewWithTag(m_backFeesWhyView, reasonPanelTag))
        setFrame(panel, QRectF(QPointF((all.width() - reasonPanelSize.width()) / 2,
                                       (all.height() - reasonPanelSize.height()) / 2),
                               reasonPanelSize));
}

// Deletion is deferred because the cancel button or the tapped row may still be handling its
// event.
void DeskStatusView::selectBackFeesWhyClick() {
    if (!m_backFeesWhyView)
        return;
    m_backFeesWhyView->hide();
    m_backFeesWhyView->deleteLater();
    m_backFeesWhyView = nullptr;
}

void DeskStatusView::didSelectRowAtIndexPath(TableView* tableView, const platform::IndexPath& indexPath) {
    // Taps in any other table are ignored.
    if (tableView != m_backFeesWhyTableView || indexPath.row >= m_backFeesWhyArray.size())
        return;
    // The code is what gets stored on confirming; the field on the bill view only shows the text
    // that belongs to it.
    m_backFeesWhyString = m_backFeesWhyArray.at(indexPath.row).code;
    if (m_billDeskView) {
        if (auto* field = qobject_cast<platform::TextField*>(viewWithTag(m_billDeskView, reasonFieldTag)))
            field->setText(DBWhys::findCode(m_backFeesWhyString).value_or(EWhys()).whysValue);
    }
    selectBackFeesWhyClick();
}

// ---- 确定 ----

void DeskStatusView::bButtonClick() {
    if (m_openmode != rushMode && m_openmode != callUpMode && m_openmode != returnMode)
        return;
    const bool returning = m_openmode == returnMode;
    {
        // All picks or none: a half-stored pick would send the wrong lines.
        DBHelper::Transaction transaction;
        for (const TypeGroup& group : std::as_const(m_billMutableArray)) {
            // Unpicked lines are written too, so that flags stored by an earlier pick do not
            // survive.
            for (const auto& line : group.lines)
                DBInquireChooseFees::updataSelectedFlag(line->selectedFlag, line->backFeesAmount,
                                                        line->backFeesQuantity, line->backFeesWhy, line->code);
        }
        // Follows the line updates, which write a reason of their own for each line.
        if (returning)
            DBInquireChooseFees::updataBackFeesWay(m_backFeesWhyString);
        if (!transaction.commit()) {
            platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                                  QStringLiteral("好"));
            return;
        }
    }
    // Counted in the store after the transaction's block has ended, so the test sees what was
    // really saved.
    if (DBInquireChooseFees::countWithSelected() < 1) {
        const char* message = m_openmode == rushMode     ? "请先选择催菜菜品"
                              : m_openmode == callUpMode ? "请先选择起菜菜品"
                                                         : "请先选择退菜菜品";
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QString::fromUtf8(message),
                                              QStringLiteral("知道了"));
        return;
    }
    // Without a source nothing is sent, though the picks stay stored.
    if (!m_deskStatusSource)
        return;
    // A return carries the table, the authorisation code and a time stamp; the code is empty when
    // its field is not found.
    if (returning) {
        QString code;
        if (auto* field = qobject_cast<platform::TextField*>(viewWithTag(m_billDeskView, authorisationFieldTag)))
            code = field->text();
        m_deskStatusSource->returnOperationWithOper(QStringLiteral("TC"), m_billDeskCode, code,
                                                    PosTimeText::returnStamp(platform::Clock::now()), QString(),
                                                    QString());
        return;
    }
    // With everything picked a rush goes out as ZZCC, with a single line as CC; a call-up uses
    // ZZQC and QC likewise. The table is the one the bill was asked for.
    const bool all = m_cesllSelectFlag != 0;
    const QString oper = m_openmode == rushMode ? (all ? QStringLiteral("ZZCC") : QStringLiteral("CC"))
                                                : (all ? QStringLiteral("ZZQC") : QStringLiteral("QC"));
    m_deskStatusSource->returnOperationWithOper(oper, m_billDeskCode, QString(), QString(), QString(), QString());
}
