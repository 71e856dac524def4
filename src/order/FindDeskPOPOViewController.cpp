/*
 * Holds a query form and a table list in the same frame, one of them showing at a time. The tables
 * are read once, at construction, and a row's index is its index in that list. The list button
 * brings up the list, a picked row puts its code into the field and returns to the form, and only
 * the query button passes the field's text to the source. Each swap resizes this view first and
 * announces the new size last.
 */
#include "order/FindDeskPOPOViewController.h"

#include "order/FindDeskPOPOSource.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBDesk.h"

using platform::Button;
using platform::Fonts;
using platform::TableView;
using platform::TextField;
using platform::View;

FindDeskPOPOViewController::FindDeskPOPOViewController(QWidget* parent)
    : View(QRectF(0, 0, contentWidth, formHeight), parent), m_deskArray(DBDesk::findAll()) {
    setBackgroundColor(Qt::white);

    m_rootView = new View(QRectF(0, 0, contentWidth, formHeight), this);
    m_rootView->setBackgroundColor(Qt::white);

    m_inputDeskTextField = new TextField(m_rootView);
    View::setFrame(m_inputDeskTextField, QRectF(2.5, 10, 190, 50));
    m_inputDeskTextField->setStyleSheet(
        "QLineEdit { border: 1px solid #a0a0a0; border-radius: 6px; background: #ffffff; color: #000000; }");
    m_inputDeskTextField->setFont(Fonts::named(QStringLiteral("Futura"), 30));
    // A table code: digits on a keypad, nothing refused.
    m_inputDeskTextField->setNumberPad(true);
    m_inputDeskTextField->setReturnKey(TextField::ReturnKey::Done);
    m_inputDeskTextField->setClearButtonEnabled(true);
    // Done only takes the focus from the field; the lookup waits for the query button.
    connect(m_inputDeskTextField, &TextField::returnKeyPressed, m_inputDeskTextField, &QWidget::clearFocus);

    m_selectDeskButton = new Button(m_rootView);
    View::setFrame(m_selectDeskButton, QRectF(200, 16, 40, 40));
    m_selectDeskButton->setBackgroundImage(QStringLiteral("list_ico.png"));
    connect(m_selectDeskButton, &Button::touchUpInside, this,
            &FindDeskPOPOViewController::selectDeskButtonClick);

    m_findDeskButton = new Button(m_rootView, Button::Style::RoundedRect);
    View::setFrame(m_findDeskButton, QRectF(10, 74, 224, 60));
    m_findDeskButton->setTitle(QStringLiteral(" 查  询 "));
    m_findDeskButton->setTitleFont(Fonts::system(25));
    m_findDeskButton->setTitleColor(Qt::black);
    m_findDeskButton->setBackgroundColor(Qt::white);
    connect(m_findDeskButton, &Button::touchUpInside, this, &FindDeskPOPOViewController::findDeskButtonClick);

    // A child of this view and not of m_rootView: Qt hides children along with their parent, so
    // the list would vanish when selectDeskButtonClick() hides the form.
    m_deskTableView = new TableView(this);
    View::setFrame(m_deskTableView, QRectF(0, 0, contentWidth, listHeight));
    m_deskTableView->setBackgroundColor(Qt::white);
    // Every table must be reachable: the list scrolls where its rows do not fit.
    m_deskTableView->setScrollEnabled(true);
    m_deskTableView->setDataSource(this);
    m_deskTableView->setDelegate(this);
    m_deskTableView->reloadData();
    m_deskTableView->hide();
}

// isHidden() tells whether the list itself was hidden, even before any parent is on screen, so the
// answer is already 245 × 140 right after construction.
QSizeF FindDeskPOPOViewController::contentSize() const {
    return QSizeF(contentWidth, m_deskTableView->isHidden() ? formHeight : listHeight);
}

void FindDeskPOPOViewController::selectDeskButtonClick() {
    m_rootView->hide();
    View::setFrame(this, QRectF(View::frame(this).topLeft(), QSizeF(contentWidth, listHeight)));
    m_deskTableView->show();
    // Must follow show(): contentSize() reads the list's hidden state and would still report a
    // height of 140 before it.
    Q_EMIT contentSizeChanged(contentSize());
}

// The text goes out as typed, neither trimmed nor matched against the tables. An empty field
// brings up the alert and no lookup; with no source set, nothing happens.
void FindDeskPOPOViewController::findDeskButtonClick() {
    const QString text = m_inputDeskTextField->text();
    if (text.isEmpty()) {
        platform::AlertPresenter::showMessage(
            QStringLiteral("提示"), QStringLiteral("请输入或者选择餐台号之后进行查询"), QStringLiteral("好"));
        return;
    }
    if (m_findDeskPOPOSource)
        m_findDeskPOPOSource->returnFindDeskPOPO(text);
}

int FindDeskPOPOViewController::numberOfRowsInSection(TableView*, int) {
    return int(m_deskArray.size());
}

QWidget* FindDeskPOPOViewController::cellForRowAtIndexPath(TableView*, const platform::IndexPath& indexPath) {
    auto* cell = new platform::TableViewCell;
    cell->setBackgroundColor(Qt::white);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
    const EDesk& desk = m_deskArray.at(indexPath.row);
    // Both values go in with one arg() call, so a "%2" inside a code is not taken for the name's
    // place.
    cell->textLabel()->setText(QStringLiteral("%1.%2").arg(desk.code, desk.name));
    cell->textLabel()->setTextAlignment(Qt::AlignLeft);
    return cell;
}

void FindDeskPOPOViewController::didSelectRowAtIndexPath(TableView*, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_deskArray.size())
        return;
    // Only the code goes into the field, not the row's "code.name" text, because the source looks
    // up a code.
    m_inputDeskTextField->setText(m_deskArray.at(indexPath.row).code);
    m_deskTableView->hide();
    View::setFrame(this, QRectF(View::frame(this).topLeft(), QSizeF(contentWidth, formHeight)));
    m_rootView->show();
    Q_EMIT contentSizeChanged(contentSize());
}
