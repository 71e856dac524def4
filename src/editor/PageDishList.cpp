/*
 * Lists dishes read from DBSettingsFees and hands the chosen one to its owner through onChoose; it
 * writes nothing to the store. The constructor builds the header, the table and the search field,
 * then loads with an empty search text. Each change of that text replaces m_selectFeesArray and
 * reloads the table, whose calls for rows index into the array, so the two have to change
 * together, as load does it.
 */
#include "editor/PageDishList.h"

#include "editor/SlotPanelContent.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"

using platform::TableViewCell;
using platform::View;

namespace {
const QString kCellIdentifier = QStringLiteral("feestablecell");
} // namespace

// The language mode is read once here; a later change of the settings row shows only in a list
// created after it.
PageDishList::PageDishList(const QRectF& frame, const QString& typeCode, bool listPage, QWidget* parent)
    : View(frame, parent), m_typeCode(typeCode), m_listPage(listPage),
      m_languageMode(DBSetting::value(QStringLiteral("语言模式"))) {
    m_selectFeesBackButton = SlotPanelContent::dress(this, QStringLiteral("选择"),
                                                     QStringLiteral("pagesettingbackimage1.png"), true);
    // The callback is looked up at the touch, so the owner can assign onBack after construction.
    connect(m_selectFeesBackButton, &platform::Button::touchDown, this, [this] {
        if (onBack)
            onBack();
    });

    m_selectFeesTableView = new platform::TableView(this);
    m_selectFeesTableView->setBackgroundColor(SlotPanelContent::kPanelColour);
    // A category may hold thousands of dishes: only the rows in view are made.
    m_selectFeesTableView->setMakesRowsInViewOnly(true);
    m_selectFeesTableView->setReusesRows(true);
    m_selectFeesTableView->setDataSource(this);
    m_selectFeesTableView->setDelegate(this);

    // The bar is taller than its field; the field sits in its upper part,
    // clear of the rows.
    m_searchBar = new View(QRectF(0, 56, SlotPanelContent::kWidth, 80), this);
    m_feesSearch = new platform::TextField(m_searchBar);
    m_feesSearch->setSearchField(true);
    m_feesSearch->setPlaceholderText(QStringLiteral("请输入菜品助记码或名称"));
    View::setFrame(m_feesSearch, QRectF(10, 10, SlotPanelContent::kWidth - 20, 44));
    connect(m_feesSearch, &QLineEdit::textChanged, this, &PageDishList::searchBarTextDidChange);

    // The bar covers 56 to 136 and the rows start at 120, an overlap of 16. The field inside the
    // bar ends at 110, and raising the bar below keeps it above the table.
    View::setFrame(m_selectFeesTableView, QRectF(0, 120, SlotPanelContent::kWidth, frame.height() - 120));
    m_searchBar->raise();
    load(QString());
}

void PageDishList::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    View::setFrame(m_selectFeesTableView, QRectF(0, 120, SlotPanelContent::kWidth, height() - 120));
}

// The array is replaced before the reload because the table then asks for the row count and the
// cells from it. Row numbers from before the call no longer hold.
void PageDishList::load(const QString& text) {
    // The text is bound as data by the store; "%", "_" and quotes match themselves.
    m_selectFeesArray = DBSettingsFees::findLikeIsNOSet(text, m_typeCode, m_listPage ? 0 : 1);
    m_selectFeesTableView->reloadData();
}

void PageDishList::searchBarTextDidChange(const QString& text) {
    load(text);
}

// The empty second name is tested along with mode "1", so such a dish keeps its text in every
// mode. Both values go into one arg() call, which leaves a "%1" inside a dish name as it is.
QString PageDishList::rowText(const ESettingsFees& fees, const QString& languageMode) {
    if (languageMode == QLatin1String("1") || fees.oName.isEmpty())
        return QStringLiteral("%1. %2").arg(fees.code, fees.name);
    if (languageMode == QLatin1String("2"))
        return QStringLiteral("%1.  %2").arg(fees.code, fees.oName);
    return QString();
}

int PageDishList::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_selectFeesArray.size());
}

QWidget* PageDishList::cellForRowAtIndexPath(platform::TableView* tableView,
                                             const platform::IndexPath& indexPath) {
    TableViewCell* cell = tableView->dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Value, kCellIdentifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    if (indexPath.row < 0 || indexPath.row >= m_selectFeesArray.size())
        return cell;
    const ESettingsFees& fees = m_selectFeesArray.at(indexPath.row);
    cell->textLabel()->setText(rowText(fees, m_languageMode));
    cell->detailTextLabel()->setText(QStringLiteral("%1/%2").arg(fees.price, fees.unit));
    // Either file is enough: dish 102 gets the mark for "102.jpg" or "h102.jpg".
    const bool hasPicture =
        BaseHelper::existsImageWithName(fees.code + QStringLiteral(".jpg")) ||
        BaseHelper::existsImageWithName(QStringLiteral("h") + fees.code + QStringLiteral(".jpg"));
    // A reused cell may still carry the mark of the dish it showed before, so a dish without a
    // picture has to clear it.
    if (hasPicture)
        cell->imageView()->setImageNamed(QStringLiteral("savesettingsback.png"));
    else if (cell->hasImage())
        cell->imageView()->setImage(QPixmap());
    cell->layoutSubviews();
    return cell;
}

// The callback receives a reference into m_selectFeesArray, which holds only until the next load
// or the end of this view. The receiver must be done with it before either happens.
void PageDishList::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_selectFeesArray.size() || !onChoose)
        return;
    onChoose(m_selectFeesArray.at(indexPath.row));
}
