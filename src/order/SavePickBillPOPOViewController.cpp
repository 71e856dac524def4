/*
 * Puts bills aside, loads them or deletes them through two things: the bill name carried by the
 * stored rows, and the setting that names the current bill. Saving renames the current bill's rows
 * and makes the working bill current; loading points the setting at the picked name, once the
 * working bill is empty or deleted. The mode must be set before
 * initalizeViewsWithInterfaceOrientation, which reads the bill names and shows the widgets for
 * that mode. A finished action ends in done(), which tells the delegate; a failed one shows a
 * message and leaves the dialog as it is.
 */
#include "order/SavePickBillPOPOViewController.h"

#include "order/SavePickBillPOPODelegate.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBChooseFees.h"
#include "store/DBSetting.h"

#include <QPointer>

using platform::Button;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::View;

namespace {
// Both settings hold a bill name. The first says which bill is open and is rewritten here; the
// second names the working bill and is only read.
const QString kCurrentBill = QStringLiteral("已点菜品账单名称");
const QString kWorkingBill = QStringLiteral("已点菜品账单默认名称");

QString workingBill() {
    return DBSetting::value(kWorkingBill);
}

QFont futura(qreal size) {
    return platform::Fonts::named(QStringLiteral("Futura"), size);
}
} // namespace

SavePickBillPOPOViewController::SavePickBillPOPOViewController(QWidget* parent) : View(parent) {}

QString SavePickBillPOPOViewController::title() const {
    return m_saveOrPick == Pick ? QStringLiteral("加载") : QStringLiteral("保存");
}

QSizeF SavePickBillPOPOViewController::contentSize() const {
    return m_saveOrPick == Pick ? QSizeF(300, 350) : QSizeF(300, 130);
}

void SavePickBillPOPOViewController::initalizeViewsWithInterfaceOrientation(int) {
    // A snapshot taken once: loading and deleting do not update it but report through done().
    m_fileNameArray = DBChooseFees::findAllBillName();
    setBackgroundColor(Qt::white);

    m_spgSelectTable = new TableView(this, TableView::Style::Grouped);
    View::setFrame(m_spgSelectTable, QRectF(0, 0, 300, 230));
    // Fifty saved bills and more: only the rows near the view are made.
    m_spgSelectTable->setMakesRowsInViewOnly(true);
    m_spgSelectTable->setDataSource(this);
    m_spgSelectTable->setDelegate(this);
    m_spgSelectTable->hide();
    m_spgOKTable = new TableView(this, TableView::Style::Grouped);
    View::setFrame(m_spgOKTable, QRectF(0, 230, 300, 120));
    m_spgOKTable->setScrollEnabled(false);
    m_spgOKTable->setDataSource(this);
    m_spgOKTable->setDelegate(this);
    m_spgOKTable->hide();

    m_inputNameView = new View(QRectF(0, 0, 300, 130), this);
    m_inputNameView->setBackgroundColor(Qt::white);
    m_inputNameView->hide();
    m_inputNameText = new platform::TextField(m_inputNameView);
    View::setFrame(m_inputNameText, QRectF(10, 10, 280, 50));
    m_inputNameText->setTextColor(Qt::black);
    m_inputNameText->setBackgroundColor(Qt::white);
    m_inputNameText->setFont(futura(30));
    m_inputNameText->setReturnKey(platform::TextField::ReturnKey::Done);
    m_inputNameText->setReturnKeyNeedsText(true);
    m_inputNameText->setClearButtonEnabled(true);
    m_okButton = new Button(m_inputNameView, Button::Style::RoundedRect);
    View::setFrame(m_okButton, QRectF(10, 70, 280, 50));
    m_okButton->setTitle(QStringLiteral("  确     定  "));
    m_okButton->setTitleFont(futura(30));
    m_okButton->setTitleColor(Qt::black);
    m_okButton->setBackgroundColor(Qt::white);
    connect(m_okButton, &Button::touchUpInside, this, &SavePickBillPOPOViewController::nemeClick);

    // The widgets of both modes exist and start hidden; only those of the chosen mode are shown.
    // Any other mode value leaves them hidden and the frame unchanged.
    if (m_saveOrPick == Pick) {
        m_spgSelectTable->show();
        m_spgOKTable->show();
        m_spgSelectTable->reloadData();
        m_spgOKTable->reloadData();
    } else if (m_saveOrPick == Save) {
        m_inputNameView->show();
        m_inputNameText->setFocus();
    }
    if (m_saveOrPick == Pick || m_saveOrPick == Save)
        View::setFrame(this, QRectF(QPointF(), contentSize()));
}

void SavePickBillPOPOViewController::done() {
    if (m_savePickBillPOPODelegate)
        m_savePickBillPOPODelegate->returnSavePickBillPOPO();
}

void SavePickBillPOPOViewController::showFailure() {
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                          QStringLiteral("好"));
}

void SavePickBillPOPOViewController::nemeClick() {
    const QString name = m_inputNameText->text();
    // An empty name changes nothing and reports nothing, so the dialog waits for one.
    if (name.isEmpty())
        return;
    // Lines and set-meal selections move together or not at all.
    if (!DBChooseFees::renameBillWithOldBillName(DBSetting::value(kCurrentBill), name)) {
        showFailure();
        return;
    }
    // Comes only after the rename has worked: the rows now carry the new name, so the setting must
    // stop naming the bill they left. After a failure the current bill stays as it was.
    DBSetting::updateWithItem(kCurrentBill, workingBill());
    done();
}

int SavePickBillPOPOViewController::numberOfRowsInSection(TableView* tableView, int) {
    return tableView == m_spgSelectTable ? int(m_fileNameArray.size()) : 2;
}

QWidget* SavePickBillPOPOViewController::cellForRowAtIndexPath(TableView* tableView,
                                                               const IndexPath& indexPath) {
    auto* cell = new TableViewCell;
    // value() gives an empty text for a row outside the list, where plain indexing would be out of
    // range.
    const QString text = tableView == m_spgSelectTable
                             ? m_fileNameArray.value(indexPath.row)
                             : (indexPath.row == 0 ? QStringLiteral("加载") : QStringLiteral("删除"));
    cell->textLabel()->setText(text);
    cell->textLabel()->setTextAlignment(Qt::AlignHCenter);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    return cell;
}

qreal SavePickBillPOPOViewController::heightForRowAtIndexPath(TableView* tableView, const IndexPath&) {
    return tableView == m_spgSelectTable ? 40 : 50;
}

void SavePickBillPOPOViewController::didSelectRowAtIndexPath(TableView* tableView,
                                                             const IndexPath& indexPath) {
    // A tap on a name only remembers it. The load and delete rows act on the remembered name and
    // do nothing until there is one.
    if (tableView == m_spgSelectTable) {
        if (indexPath.row >= 0 && indexPath.row < m_fileNameArray.size())
            m_nowFileNameString = m_fileNameArray[indexPath.row];
        return;
    }
    if (m_nowFileNameString.isEmpty())
        return;
    if (indexPath.row == 0) {
        // An empty working bill has nothing to lose, so the picked bill becomes current at once.
        // With lines in it the user is asked first, because a load then deletes them.
        if (DBChooseFees::countBillName(workingBill()) == 0) {
            DBSetting::updateWithItem(kCurrentBill, m_nowFileNameString);
            done();
            return;
        }
        ask(loadQuestion, QStringLiteral("当前信息未保存，是否继续加载?"), QStringLiteral("是!"),
            QStringLiteral("否"));
    } else if (indexPath.row == 1) {
        ask(deleteQuestion, QStringLiteral("确定要删除选中餐台的菜品吗?"), QStringLiteral("删除!"),
            QStringLiteral("取消"));
    }
}

void SavePickBillPOPOViewController::ask(int tag, const QString& title, const QString& destructive,
                                         const QString& cancel) {
    platform::Alert sheet;
    sheet.style = platform::Alert::Style::ActionSheet;
    sheet.title = title;
    // actionSheet() takes index 0 as consent, so the destructive button has to stay first.
    sheet.buttons = {destructive, cancel};
    sheet.destructiveIndex = 0;
    sheet.cancelIndex = 1;
    sheet.tag = tag;
    // The answer may come after the dialog is gone; the guarded pointer is null by then and the
    // answer is dropped.
    QPointer<SavePickBillPOPOViewController> self(this);
    sheet.answered = [self, tag](int index) {
        if (self)
            self->actionSheet(tag, index);
    };
    platform::AlertPresenter::current().show(sheet);
}

void SavePickBillPOPOViewController::actionSheet(int tag, int buttonIndex) {
    if (m_nowFileNameString.isEmpty())
        return;
    if (tag == loadQuestion) {
        // Declining the load still ends the dialog, whereas declining a delete matches no branch
        // and leaves it open with the name still picked.
        if (buttonIndex != 0) {
            done();
            return;
        }
        // The working bill goes whole, with its set-meal selections, or stays.
        if (!DBChooseFees::deleteBillWithSelections(workingBill())) {
            showFailure();
            return;
        }
        // Switches only once the working bill is deleted; a failure above keeps the current bill
        // unchanged.
        DBSetting::updateWithItem(kCurrentBill, m_nowFileNameString);
        done();
    } else if (tag == deleteQuestion && buttonIndex == 0) {
        if (!DBChooseFees::deleteBillWithSelections(m_nowFileNameString)) {
            showFailure();
            return;
        }
        // The working bill becomes current whichever bill was open, since the deleted one may have
        // been the current one.
        DBSetting::updateWithItem(kCurrentBill, workingBill());
        done();
    }
}
