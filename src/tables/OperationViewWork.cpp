// The table-operations panel at work: the pick layer, the confirm checks,
// the hand-over to the source and the answers.
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Scheduler.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBDesk.h"
#include "store/DBFees.h"
#include "store/DBInquireChooseFees.h"
#include "store/DBType.h"
#include "store/DBWhys.h"
#include "tables/OperationForms.h"
#include "tables/OperationSource.h"
#include "tables/OperationView.h"

#include <QPointer>

using platform::Button;
using platform::Scheduler;
using platform::TableView;

namespace {
// Each "|" ends a row of the answer list: this text gives five rows, the member text four.
const char* const billDemonstration = "0001账单:|总计3道菜 300元|西红柿炒鸡蛋 1份|青椒土豆丝 1份|红烧肉 1份";
const char* const memberDemonstration =
    " 会 员 号 :  88888| 姓    名  :  王先生|会员类型:  铂金会员| 喜    好  :  海鲜";

bool isTableField(int mode, int field) {
    return OperationForms::form(mode).fields.at(field - 1).kind == OperationForm::Kind::Desk;
}
} // namespace

// ---- The pick layer ----

OperationView::PickKind OperationView::pickKind() const {
    // Button and mode are needed together, because tag 110 means a category in 1007 but a dish in
    // 1008 and 1009. The result is worked out afresh on each call from m_modesub, which keeps the
    // last button pressed.
    if (m_modesub == pickDeskTag && m_mode >= 1000 && m_mode <= 1011)
        return PickKind::Desk;
    if (m_modesub == pickDesk1Tag && (m_mode == 1001 || m_mode == 1002))
        return PickKind::Desk;
    if (m_modesub == pickItemTag && m_mode == 1007)
        return PickKind::Type;
    if (m_modesub == pickItemTag && (m_mode == 1008 || m_mode == 1009))
        return PickKind::Fees;
    if (m_modesub == pickReasonTag && m_mode == 1009)
        return PickKind::Whys;
    return PickKind::None;
}

void OperationView::fillPickList(const QString& text) {
    // Cleared before the search, so a combination without a list leaves no old rows behind.
    m_selectFeesArray.clear();
    switch (pickKind()) {
    case PickKind::Desk:
        // Four different record types are reduced to one row type, so the list and pick() need not
        // know the source. The second name and the unit are filled for dishes only.
        for (const EDesk& desk : DBDesk::findLink(text))
            m_selectFeesArray.append({desk.code, desk.name, {}, {}});
        break;
    case PickKind::Type:
        for (const EType& type : DBType::findWithLike(text))
            m_selectFeesArray.append({type.code, type.name, {}, {}});
        break;
    case PickKind::Fees:
        for (const EFees& fees : DBFees::findLike(text, QStringLiteral("0")))
            m_selectFeesArray.append({fees.code, fees.name, fees.oName, fees.unit});
        break;
    case PickKind::Whys:
        for (const EWhys& whys : DBWhys::findWithLike(text, QStringLiteral("0")))
            m_selectFeesArray.append({whys.code, whys.whysValue, {}, {}});
        break;
    case PickKind::None:
        break;
    }
}

QString OperationView::pickText(const PickRow& row) const {
    if (pickKind() != PickKind::Fees)
        return row.name;
    // Read for the rows in view only: the language mode is a settings row.
    EFees fees;
    // A record with just the two names is put together so that the choice between them stays in
    // DBFees.
    fees.name = row.name;
    fees.oName = row.oName;
    return DBFees::displayName(fees);
}

void OperationView::selectClick(Button* button) {
    // Must come first, as pickKind and with it the search depend on it.
    m_modesub = tag(button);
    m_selectFeesArray.clear();
    if (pickKind() == PickKind::None)
        return;
    // The list opens with an empty search text, whatever was typed the last time.
    fillPickList(QString());
    m_selectFeesTableView->reloadData();
    resignFields();
    // clear() emits textChanged before it returns. The flag keeps that signal from filling the
    // list a second time.
    m_clearingSearch = true;
    m_selectfeesSearch->clear();
    m_clearingSearch = false;
    const QRectF area = bounds(this);
    setFrame(m_selectbackView, area);
    m_selectbackView->show();
    // layoutForm raises the outline of the answer list, so the layer has to be raised over it
    // here.
    m_selectbackView->raise();
    // The slide starts from the parked place: in an area 1024 wide the panel moves from 1024 to
    // 656, which shows its full 368.
    setFrame(m_selectshowView, QRectF(area.width(), 0, sideWidth, area.height()));
    platform::Animator::move(m_selectshowView, QRectF(area.width() - sideWidth, 0, sideWidth, area.height()),
                             slideSeconds);
}

void OperationView::searchBarTextDidChange(const QString& text) {
    fillPickList(text);
    m_selectFeesTableView->reloadData();
}

void OperationView::selectBackClick() {
    m_selectfeesSearch->clearFocus();
    const QRectF area = bounds(this);
    platform::Animator::move(m_selectshowView, QRectF(area.width(), 0, sideWidth, area.height()),
                             slideSeconds);
    // The layer goes after 0.6 seconds, when the slide of 0.5 is over; hidden at once, it would
    // take the panel with it and no movement would be seen.
    Scheduler::callAfter(this, hideDelay, [this] { fffff(); });
}

void OperationView::fffff() {
    m_selectbackView->hide();
}

void OperationView::pick(int index) {
    // A row number that does not fit the current list is ignored.
    if (index < 0 || index >= m_selectFeesArray.size())
        return;
    const PickRow row = m_selectFeesArray.at(index);
    // The bracket is the mark deskValue looks for: a table named A1 with code 05 shows as
    // "A1[05]". Both values go into one arg() call, so a "%2" inside a name is not replaced in
    // turn.
    const QString tableText = QStringLiteral("%1[%2]").arg(row.name, row.code);
    switch (pickKind()) {
    case PickKind::Desk:
        // Both table buttons share this case. The button pressed decides which code is kept and
        // which field shows it.
        if (m_modesub == pickDeskTag) {
            m_deskCode = row.code;
            textField(1)->setText(tableText);
        } else {
            m_deskCode1 = row.code;
            textField(2)->setText(tableText);
        }
        break;
    case PickKind::Type:
        m_typeCode = row.code;
        textField(2)->setText(pickText(row));
        break;
    case PickKind::Fees:
        m_feesCode = row.code;
        // Only the return of a dish sends a unit, so 1008 leaves the stored one alone.
        if (m_mode == 1009)
            m_feesUnit = row.unit;
        textField(2)->setText(pickText(row));
        break;
    case PickKind::Whys:
        // The code is kept for sending, while the field shows the reason's text.
        m_feesWhy = row.code;
        textField(4)->setText(row.name);
        break;
    case PickKind::None:
        return;
    }
    // Closing is put off briefly, so it runs after the list's selection callback has returned and
    // not within it.
    Scheduler::callAfter(this, pickCloseDelay, [this] { selectBackClick(); });
}

// ---- Confirm and back ----

QString OperationView::deskValue(int field) const {
    // Typed text without a bracket is the code itself: "05" goes out as "05". For "A1[05]" the
    // code stored by pick() is returned, and the text is not taken apart.
    const QString text = textField(field)->text();
    if (!text.contains(QLatin1Char('[')))
        return text;
    return field == 1 ? m_deskCode : m_deskCode1;
}

OperationView::Refusal OperationView::check() const {
    const auto empty = [this](int field) {
        return textField(field)->text().isEmpty();
    };
    const QString desk = QStringLiteral("请输入或选择餐台号.");
    // All tests of a form are evaluated when its list is built, then the first that fails is
    // reported. Their order is thus the order in which the user is led through the fields.
    struct Test {
        bool fails;
        QString message;
        int field;
    };
    QList<Test> tests;
    switch (m_mode) {
    case 1000:
    case 1004:
        tests = {{empty(1), desk, 1},
                 {empty(2), QStringLiteral("请输入客人数量."), 2},
                 {empty(3), QStringLiteral("请输入服务员编号."), 3}};
        break;
    case 1001:
        tests = {{empty(1), QStringLiteral("请输入或选择原餐台号."), 1},
                 {empty(2), QStringLiteral("请输入或选择新台号."), 2}};
        break;
    case 1002:
        tests = {{empty(1), QStringLiteral("请输入或选择原餐台号."), 1},
                 {empty(2), QStringLiteral("请输入或选择并到台号."), 2}};
        break;
    case 1003:
        tests = {{empty(1), QStringLiteral("请输入或选择被撤餐台号."), 1}};
        break;
    case 1005:
    case 1006:
    case 1010:
        tests = {{empty(1), desk, 1}};
        break;
    case 1007:
        // A picked value is judged by its stored code. Its field number is 0, since a disabled
        // field cannot take the keyboard.
        tests = {{empty(1), desk, 1}, {m_typeCode.isEmpty(), QStringLiteral("请选择菜品类别."), 0}};
        break;
    case 1008:
        tests = {{empty(1), desk, 1}, {m_feesCode.isEmpty(), QStringLiteral("请选择菜品."), 0}};
        break;
    case 1009:
        tests = {{empty(1), desk, 1},
                 {m_feesCode.isEmpty(), QStringLiteral("请选择菜品."), 0},
                 {empty(3), QStringLiteral("请输入退菜数量."), 3},
                 {m_feesWhy.isEmpty(), QStringLiteral("请选择退菜理由."), 0}};
        break;
    case 1011:
        tests = {{empty(1), desk, 1}, {empty(2), QStringLiteral("请输入客户要求."), 2}};
        break;
    case 1012:
        // The comparison comes last, so two empty passwords are reported as missing and not
        // accepted as equal. A mismatch leads back to the confirmation.
        tests = {
            {empty(1), QStringLiteral("请输入新密码."), 1},
            {empty(2), QStringLiteral("请输入确认密码."), 2},
            {textField(1)->text() != textField(2)->text(), QStringLiteral("两次输入的新密码不一致."), 2}};
        break;
    case 1013:
        tests = {{empty(1), QStringLiteral("请输入会员号."), 1}};
        break;
    default:
        break;
    }
    for (const Test& test : tests) {
        if (test.fails)
            return {test.message, test.field};
    }
    // The empty message is what confirm() takes as passed.
    return {};
}

void OperationView::confirm() {
    const Refusal refusal = check();
    if (!refusal.message.isEmpty()) {
        // Untagged: dismissing it changes nothing.
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), refusal.message, QStringLiteral("好"));
        if (refusal.field)
            textField(refusal.field)->setFocus();
        return;
    }
    const OperationForm& form = OperationForms::form(m_mode);
    // Five values are handed over though a form has at most four fields; the fifth is used by the
    // return of a dish.
    QStringList values(5);
    for (int n = 1; n <= 4; ++n) {
        if (form.fields.at(n - 1).kind == OperationForm::Kind::None)
            continue;
        // A table field may show a name with its code, so its text cannot be sent as it stands.
        values[n - 1] = isTableField(m_mode, n) ? deskValue(n) : textField(n)->text();
    }
    switch (m_mode) {
    case 1005:
    case 1013:
        textField(1)->clearFocus();
        // The right side is built completely before it is assigned, so values[0] is still the
        // typed number.
        values = {values[0], QStringLiteral("0"), QStringLiteral("0"), QString(), QString()};
        break;
    case 1007:
        // Until here this place holds the name shown in field 2; the operation is sent the code
        // instead.
        values[1] = m_typeCode;
        break;
    case 1008:
        values[1] = m_feesCode;
        break;
    case 1009:
        // The unit is put in before the reason, which moves it from the fourth place to the fifth:
        // table, dish, quantity, unit, reason. The quantity keeps its third place.
        values = {values[0], m_feesCode, values[2], m_feesUnit, m_feesWhy};
        break;
    default:
        break;
    }
    // Places no field has filled are still null strings; they go out as empty ones that are not
    // null.
    for (QString& value : values) {
        if (value.isNull())
            value = QLatin1String("");
    }
    // The form stays as it is after the hand-over. What happens next depends on
    // fullDataWithSender, which gets the outcome.
    if (m_operationSource)
        m_operationSource->returnOperationWithOper(QString::fromLatin1(form.code), values[0], values[1],
                                                   values[2], values[3], values[4]);
}

void OperationView::okOrBackClick(Button* button) {
    if (tag(button) == okTag) {
        confirm();
        return;
    }
    if (tag(button) == backTag)
        backToMenu();
}

void OperationView::backToMenu() {
    // The mode changes before the layout call, which would otherwise lay the same form out again.
    m_mode = menuMode;
    resignFields();
    reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
}

void OperationView::resignFields() {
    for (platform::TextField* field : m_textFields)
        field->clearFocus();
}

// ---- Answers ----

void OperationView::fullDataWithSender(const QString& sender, bool succes, const QString& message) {
    const bool bill = sender == QLatin1String("ZDCX");
    // Only a successful bill or member query fills the list. A failed query and all other
    // operations, successful or not, end in the alert.
    if (succes && (bill || sender == QLatin1String("HYCX"))) {
        if (BaseHelper::getShowMode()) {
            // The sample lines take the same way as an answer: they are stored first and read back
            // below. Clearing keeps repeated queries from piling them up.
            DBInquireChooseFees::clear();
            const QString text = QString::fromUtf8(bill ? billDemonstration : memberDemonstration);
            for (const QString& piece : text.split(QLatin1Char('|'))) {
                EInquireChooseFees line;
                line.feesName = piece;
                line.amount = QLatin1String("");
                line.unit = QLatin1String("");
                DBInquireChooseFees::insert(line);
            }
        }
        // Outside the demonstration the lines must be in the store before this method is called,
        // as nothing here writes them. The message is not shown and the form stays open with its
        // list.
        m_showBillArray = DBInquireChooseFees::findAll();
        m_showBillTableView->reloadData();
        return;
    }
    showAnswerAlert(message);
}

void OperationView::showAnswerAlert(const QString& message) {
    platform::Alert alert;
    alert.title = QStringLiteral("提示");
    // The server writes its line breaks as "^".
    alert.message = QString(message).replace(QLatin1Char('^'), QLatin1Char('\n'));
    alert.buttons = {QStringLiteral("好")};
    alert.tag = answerAlertTag;
    // The alert may still be open when the panel has been deleted. The guarded pointer is then
    // null and the answer is dropped, where a captured this would dangle.
    QPointer<OperationView> self(this);
    alert.answered = [self](int index) {
        if (self)
            self->alertView(answerAlertTag, index);
    };
    platform::AlertPresenter::current().show(alert);
}

void OperationView::alertView(int tag, int) {
    // The button index is not needed, as the alert has a single button.
    if (tag == answerAlertTag)
        backToMenu();
}

// ---- The two lists ----

int OperationView::numberOfRowsInSection(TableView* tableView, int) {
    // Any table other than the pick list counts as the answer list.
    return int(tableView == m_selectFeesTableView ? m_selectFeesArray.size() : m_showBillArray.size());
}

QWidget* OperationView::cellForRowAtIndexPath(TableView* tableView, const platform::IndexPath& indexPath) {
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    if (tableView == m_selectFeesTableView) {
        const PickRow& row = m_selectFeesArray.at(indexPath.row);
        // Shows the code first, as in "05. A1". The text after it goes through pickText, so a dish
        // appears here under the same name that pick() writes into the field.
        cell->textLabel()->setText(QStringLiteral("%1. %2").arg(row.code, pickText(row)));
    } else {
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        // Only the name is drawn, so a line must carry all its visible text there, as the sample
        // lines do.
        cell->textLabel()->setText(m_showBillArray.at(indexPath.row).feesName);
    }
    return cell;
}

qreal OperationView::heightForRowAtIndexPath(TableView*, const platform::IndexPath&) {
    return rowHeight;
}

void OperationView::didSelectRowAtIndexPath(TableView* tableView, const platform::IndexPath& indexPath) {
    // Rows of the answer list are for reading, so a selection reported for it does nothing.
    if (tableView == m_selectFeesTableView)
        pick(indexPath.row);
}
