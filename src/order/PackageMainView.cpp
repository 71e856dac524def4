/*
 * Runs the screen on which one set meal is composed. The composition holds the state: handlers
 * change it, then calculateSum copies its portions, sum and dish count into the labels at the top.
 * The table asks this view for rows, which the composition lists as headings, slot rows and
 * add-item rows. Tapping a slot opens a panel of replacements over the box; choosing one changes
 * the slot, refills its row and closes the panel. initalizeViewsWithInterfaceOrientation must
 * succeed before the other steps, since it creates the labels and the table they use.
 */
#include "order/PackageMainView.h"

#include "order/PackageAddItemsCell.h"
#include "order/PackageDefaultItemsCell.h"
#include "order/PackageItemPicture.h"
#include "order/PackageLabel.h"
#include "order/PaketSelectedSource.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/BaseHelper.h"

using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::IndexPath;
using platform::Label;
using platform::TableView;
using platform::View;

namespace {
QFont helvetica(qreal size) {
    return Fonts::named(QStringLiteral("Helvetica"), size);
}

Label* label(QWidget* parent, const QRectF& frame, qreal size, Qt::Alignment alignment = Qt::AlignLeft) {
    return PackageLabel::create(parent, frame, size, alignment);
}

Button* pictureButton(QWidget* parent, const QRectF& frame, const QString& picture) {
    auto* button = new Button(parent);
    View::setFrame(button, frame);
    button->setBackgroundImage(picture);
    return button;
}

Button* titledButton(QWidget* parent, const QRectF& frame, const QString& picture, const QString& title) {
    Button* button = pictureButton(parent, frame, picture);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(Fonts::named(QStringLiteral("Futura"), 20));
    return button;
}

void saveFailed() {
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                          QStringLiteral("好"));
}
} // namespace

PackageMainView::PackageMainView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.3));
}

void PackageMainView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    // Loading comes first because the title, the rows and the sums are all read from the
    // composition. When it fails no box is built, and the labels and the table stay null.
    if (!m_composition.load(m_addOrAlert)) {
        if (m_paketSelectedSource)
            m_paketSelectedSource->closePaketSelected();
        return;
    }
    buildBox();
    calculateSum();
    // Comes after buildBox, which gives the table its data source and delegate; without them it
    // would have nobody to ask for rows.
    m_packageTableView->reloadData();
}

void PackageMainView::buildBox() {
    m_backView = new View(this);
    View::setFrame(m_backView, QRectF(QPointF(), boxSize));
    centreBox();

    auto* top = new ImageView(m_backView);
    View::setFrame(top, QRectF(0, 0, 600, 640.74));
    top->setImageNamed(QStringLiteral("topAreaImage.png"));

    m_backButton = pictureButton(m_backView, QRectF(9, 8, 73, 36), QStringLiteral("button2.png"));
    Label* cancel = label(m_backButton, QRectF(17, 8, 40, 20), 20);
    cancel->setText(QStringLiteral("取消"));
    cancel->setTextColor(Qt::white);
    // The caption lies on top of the button, so it must let touches through for the button to get
    // them.
    View::setTouchable(cancel, false);
    connect(m_backButton, &Button::touchUpInside, this, &PackageMainView::backButtonClick);

    m_titleLabel = label(m_backView, QRectF(145, 15.34, 312.5, 20.92), 22, Qt::AlignHCenter);
    m_titleLabel->setTextColor(QColor::fromRgbF(0.306, 0.392, 0.498));
    m_titleLabel->setText(m_composition.title());

    label(m_backView, QRectF(14.06, 66.24, 125, 27.89), 18)->setText(QStringLiteral("套餐总份数:"));
    m_minusButton =
        pictureButton(m_backView, QRectF(117.19, 62.75, 46, 34), QStringLiteral("MinusButton.png"));
    connect(m_minusButton, &Button::touchUpInside, this, &PackageMainView::topMinusButtonClick);
    m_totalAmountLabel = label(m_backView, QRectF(167.97, 69.72, 39.06, 20.92), 18, Qt::AlignHCenter);
    m_plusButton = pictureButton(m_backView, QRectF(210.94, 62.75, 46, 34), QStringLiteral("PlusButton.png"));
    connect(m_plusButton, &Button::touchUpInside, this, &PackageMainView::topPlusButtonClick);
    m_dishesAmountLabel = label(m_backView, QRectF(296.88, 69.72, 125, 20.92), 18);
    m_totalSumLabel = label(m_backView, QRectF(445.31, 69.72, 156.25, 20.92), 18);

    // Deleting the set meal from here is kept, though nothing shows its button.
    m_deleteButton = titledButton(m_backView, QRectF(455.09, 8, 66, 37), QStringLiteral("customfeesdel1.png"),
                                  QStringLiteral("清除"));
    m_deleteButton->hide();
    connect(m_deleteButton, &Button::touchUpInside, this, &PackageMainView::deleteButtonClick);
    m_doneButton = titledButton(m_backView, QRectF(516.09, 6, 75, 40), QStringLiteral("customsave2.png"),
                                QStringLiteral("保存"));
    connect(m_doneButton, &Button::touchUpInside, this, &PackageMainView::doneButtonClick);

    m_packageTableView = new TableView(m_backView);
    View::setFrame(m_packageTableView, QRectF(0, 111.55, 600, 522.91));
    m_packageTableView->setAllowsSelection(false);
    m_packageTableView->setShowsScrollIndicators(false);
    // A single grey line at the foot of every row.
    QPixmap separator(1, 1);
    separator.fill(QColor(224, 224, 224));
    m_packageTableView->setSeparatorPattern(separator);
    m_packageTableView->setDataSource(this);
    m_packageTableView->setDelegate(this);
}

void PackageMainView::centreBox() {
    // There is no box before a successful load, so a new frame arriving earlier moves nothing. In
    // a view of 1024 x 768 the centre is (512, 384), which puts the box's top left corner at (212,
    // 34).
    if (m_backView)
        View::setCenter(m_backView, View::bounds(this).center());
}

// The orientation is only stored; the box's place follows from the view's bounds alone.
void PackageMainView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    centreBox();
}

// The labels hold copies of the composition's values, so a change to portions, slots or add items
// must be followed by this call or they show old figures. It needs the labels made by buildBox.
void PackageMainView::calculateSum() {
    m_totalAmountLabel->setText(QString::number(m_composition.portions()));
    m_totalSumLabel->setText(m_composition.sumText());
    m_dishesAmountLabel->setText(m_composition.countText());
}

void PackageMainView::topMinusButtonClick() {
    m_composition.minusPortion();
    calculateSum();
}

void PackageMainView::topPlusButtonClick() {
    m_composition.plusPortion();
    calculateSum();
}

void PackageMainView::backButtonClick() {
    if (m_paketSelectedSource)
        m_paketSelectedSource->closePaketSelected();
}

void PackageMainView::doneButtonClick() {
    // A failed save keeps the composer open with its choices.
    if (!m_composition.save()) {
        saveFailed();
        return;
    }
    // Reached only after a successful save. Telling the source is the last step, because the
    // source removes this view in answer.
    if (m_paketSelectedSource)
        m_paketSelectedSource->okPaketSelected();
}

void PackageMainView::deleteButtonClick() {
    if (!m_composition.deleteFromBill()) {
        saveFailed();
        return;
    }
    if (m_paketSelectedSource)
        m_paketSelectedSource->deletePaketSelected();
}

int PackageMainView::numberOfRowsInSection(TableView*, int) {
    return int(m_composition.rows().size());
}

// Makes a new cell on each call. Headings are filled right here, while the slot and add-item cells
// are built first, given this view as their delegate and then filled from the same data.
QWidget* PackageMainView::cellForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    using Kind = PackageComposition::Row::Kind;
    const PackageComposition::Row row = m_composition.rows().value(indexPath.row);
    switch (row.kind) {
    case Kind::defaultHeading:
    case Kind::addHeading: {
        const bool slots = row.kind == Kind::defaultHeading;
        auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default,
                                                 slots ? QStringLiteral("defaultName")
                                                       : QStringLiteral("defaultAddName"));
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        cell->setBackgroundPattern(QStringLiteral("Edgestrips.png"));
        cell->textLabel()->setFont(helvetica(18));
        cell->textLabel()->setText(slots ? QStringLiteral("默认品项") : QStringLiteral("增加品项"));
        return cell;
    }
    case Kind::slots: {
        // The cell gets only its own share of the slots, and indexInSection lets it number its
        // buttons over the whole set meal. With first 4 and count 3 it receives slots 4 to 6, and
        // as row 1 it numbers them 4 * 1 + 0 to 4 * 1 + 2.
        const QList<QList<EPackageContent>> slots = m_composition.slots().mid(row.first, row.count);
        auto* cell = new PackageDefaultItemsCell;
        cell->initCellWithCellData(slots, row.indexInSection);
        cell->setPackageDefaultItemsCellDelegate(this);
        cell->reuseCellWithCellData(slots, row.indexInSection);
        return cell;
    }
    case Kind::addItems: {
        const QList<EPackageContent*> items = addItemsOfRow(row.first, row.count);
        auto* cell = new PackageAddItemsCell;
        cell->initCellWithCellData(items, row.indexInSection);
        cell->setPackageAddItemsCellDelegate(this);
        cell->reuseCellWithCellData(items, row.indexInSection);
        return cell;
    }
    }
    return nullptr;
}

qreal PackageMainView::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    using Kind = PackageComposition::Row::Kind;
    switch (m_composition.rows().value(indexPath.row).kind) {
    case Kind::slots:
        return PackageDefaultItemsCell::rowHeight;
    case Kind::addItems:
        return PackageAddItemsCell::rowHeight;
    // Both kinds of heading take this height. A new kind of row needs its own case here as well as
    // in cellForRowAtIndexPath.
    default:
        return 34.86;
    }
}

// The pointers lead into the composition's own list, so they hold only while that list is neither
// resized nor replaced. A row reaching past the end is cut short: first 8 and count 4 with 10
// items gives items 8 and 9.
QList<EPackageContent*> PackageMainView::addItemsOfRow(int first, int count) {
    QList<EPackageContent>& items = m_composition.addItems();
    QList<EPackageContent*> row;
    for (int i = first; i < first + count && i < items.size(); ++i)
        row.append(&items[i]);
    return row;
}

// Looks the record up by equality, not by address: the first equal one counts, and the result is
// -1 when none is equal.
int PackageMainView::addItemIndex(const EPackageContent& item) const {
    return int(m_composition.addItems().indexOf(item));
}

void PackageMainView::packageDefaultItemsCellDelegatePartButtonClick(int slot) {
    // The number is checked before it becomes m_partIndex, since both the panel and
    // replaceItemClick later take the slot from there.
    if (slot < 0 || slot >= m_composition.slots().size())
        return;
    m_partIndex = slot;
    showReplaceView();
}

void PackageMainView::showReplaceView() {
    // A panel still open is destroyed before a new one is made, so there is at most one. Deleting
    // null does nothing.
    delete m_alphaButton.data();
    m_replaceEntries.clear();
    const QList<EPackageContent> slot = m_composition.slots().value(m_partIndex);
    // The panel is itself a button the size of the box. Its background and title let touches
    // through, so a tap beside the list reaches it and closes the panel without changing the slot.
    m_alphaButton = new Button(m_backView);
    View::setFrame(m_alphaButton, QRectF(QPointF(), boxSize));
    connect(m_alphaButton, &Button::touchUpInside, this, &PackageMainView::alphaButtonClick);

    auto* background = new ImageView(m_alphaButton);
    View::setFrame(background, QRectF(50, 50, 500, 600));
    background->setImageNamed(QStringLiteral("Replace Background.png"));
    View::setTouchable(background, false);
    Label* title = label(m_alphaButton, QRectF(100, 110, 400, 50), 30, Qt::AlignHCenter);
    title->setText(QStringLiteral("替换品项"));
    title->setTextColor(Qt::white);
    View::setTouchable(title, false);

    auto* list = new platform::ScrollView(QRectF(100, 172, 400, 425), m_alphaButton);
    list->setCornerRadius(6);
    list->setClipsToBounds(true);
    list->setShowsVerticalScrollIndicator(false);
    // Entries are 150 high and start every 160, the first at 8. A slot of 4 items has 3 entries:
    // the last one ends at 8 + 320 + 150 = 478, and the content height of 640 - 150 = 490 leaves
    // 12 below it.
    list->setContentSize(QSizeF(400, 160.0 * slot.size() - 150));
    // Entry 0 is the item already chosen, so the list starts at 1. The position is the item's
    // index in the slot, while position - 1 is its place in the list.
    for (int position = 1; position < slot.size(); ++position)
        m_replaceEntries.append(replaceEntry(slot[position], position, position - 1, list->contentView()));
    // Qt does not by itself show a child added to a parent already on screen; raising it then puts
    // it above the table and the buttons of the box.
    m_alphaButton->show();
    m_alphaButton->raise();
}

Button* PackageMainView::replaceEntry(const EPackageContent& item, int position, int k, QWidget* parent) {
    auto* entry = new Button(parent);
    View::setFrame(entry, QRectF(5, 8 + 160.0 * k, 390, 150));
    View::setTag(entry, position);
    // A button draws no corners itself: its grey ground is a rounded view
    // beneath everything else on it.
    auto* ground = new View(View::bounds(entry), entry);
    ground->setBackgroundColor(QColor::fromRgbF(0.937, 0.937, 0.937));
    ground->setCornerRadius(2);
    View::setTouchable(ground, false);
    // The position is captured by value, because the click comes after this call has returned. It
    // is the index in the slot, as replaceItemClick expects, and not the place k in the list.
    connect(entry, &Button::touchUpInside, this, [this, position] { replaceItemClick(position); });

    auto* frame = new View(entry);
    View::setFrame(frame, QRectF(10, 10, 130, 130));
    frame->setBackgroundColor(Qt::blue);
    frame->setBorder(3, Qt::white);
    frame->setCornerRadius(6);
    frame->setClipsToBounds(true);
    View::setTouchable(frame, false);
    auto* picture = new ImageView(frame);
    View::setFrame(picture, View::bounds(frame));
    picture->setImage(PackageItemPicture::forFeesCode(item.feesCode, QSizeF(130, 130), devicePixelRatioF()));

    // Here the item with order "00" gets the red name and the suffix. In the slot rows it is the
    // other way round: there the items with any other order are marked.
    const bool isDefault = item.feesOrder == QLatin1String("00");
    Label* name = label(entry, QRectF(170, 10, 210, 30), 15);
    name->setText(isDefault ? QStringLiteral("%1[原始]").arg(item.feesName) : item.feesName);
    if (isDefault)
        name->setTextColor(Qt::red);
    label(entry, QRectF(170, 45, 210, 30), 13)
        ->setText(QStringLiteral("数量: %1 %2").arg(item.feesAmount, item.feesUnit));
    Label* surcharge = label(entry, QRectF(170, 75, 210, 30), 13);
    const QString price = BaseHelper::stringSubtractionZero(item.feesPrice);
    // With "0" the price is shown as one flat surcharge. Otherwise it is a price per unit, and a
    // further line gives the total for the amount: price 3 and amount 2 come to 6.
    if (item.amountEnable == QLatin1String("0")) {
        surcharge->setText(QStringLiteral("加价: %1 元").arg(price));
    } else {
        surcharge->setText(QStringLiteral("加价: %1 元/%2").arg(price, item.feesUnit));
        label(entry, QRectF(170, 105, 210, 30), 13)
            ->setText(QStringLiteral("总计: %1 元")
                          .arg(BaseHelper::multiplyMoney(item.feesPrice, item.feesAmount, 6)));
    }
    // Runs last so that it also catches the total line, which only some entries have. A label that
    // took touches would keep a tap on the text from reaching the entry.
    for (QWidget* child : entry->findChildren<Label*>())
        View::setTouchable(child, false);
    return entry;
}

Button* PackageMainView::alphaButton() const {
    return m_alphaButton;
}

QList<Button*> PackageMainView::replaceEntries() const {
    QList<Button*> entries;
    for (const QPointer<Button>& entry : m_replaceEntries) {
        // A QPointer turns null when its button is destroyed, so entries that no longer exist are
        // left out.
        if (entry)
            entries.append(entry);
    }
    return entries;
}

void PackageMainView::replaceItemClick(int position) {
    // The composition has to change first, since both the refilled row and the sums are read from
    // it.
    m_composition.replace(m_partIndex, position);
    // A replacement changes one slot and no row's kind or height: its row is
    // filled anew where it stands instead of every row being rebuilt.
    if (!refreshSlotRow(m_partIndex))
        m_packageTableView->reloadData();
    // The clicked entry sits inside the panel and its signal is still being delivered, so the
    // panel is closed through this deferred path and not deleted directly as in showReplaceView.
    alphaButtonClick();
    calculateSum();
}

bool PackageMainView::refreshSlotRow(int slot) {
    const QList<PackageComposition::Row> rows = m_composition.rows();
    for (int r = 0; r < rows.size(); ++r) {
        const PackageComposition::Row& row = rows[r];
        // A row covers the slots from first up to but not including first + count: with first 4
        // and count 4, slot 5 matches and slot 8 belongs to a later row.
        if (row.kind != PackageComposition::Row::Kind::slots || slot < row.first ||
            slot >= row.first + row.count)
            continue;
        // This asks the table for its cell, not this view's method of the same name, which would
        // build a new one. The cast gives null for no cell or one of another type, and the caller
        // then reloads the whole table.
        auto* cell = qobject_cast<PackageDefaultItemsCell*>(
            m_packageTableView->cellForRowAtIndexPath(IndexPath{0, r}));
        if (!cell)
            return false;
        cell->reuseCellWithCellData(m_composition.slots().mid(row.first, row.count), row.indexInSection);
        return true;
    }
    return false;
}

void PackageMainView::alphaButtonClick() {
    // The panel goes once the button's own signal has returned.
    if (m_alphaButton) {
        // Deletion waits for the event loop, so hiding is what makes the panel vanish at once.
        // Clearing the pointer below lets alphaButton() report it as closed even before it is
        // destroyed.
        m_alphaButton->hide();
        m_alphaButton->deleteLater();
    }
    m_alphaButton = nullptr;
    m_replaceEntries.clear();
}

// The four add-item handlers work alike: the cell hands over a record, addItemIndex turns it into
// an index, the composition changes and the sums follow. None of them reloads the table.
void PackageMainView::packageAddItemsCellDelegateSelectedAddItem(const EPackageContent& item) {
    m_composition.selectedAddItem(addItemIndex(item));
    calculateSum();
}

void PackageMainView::packageAddItemsCellDelegateNoSelectedAddItem(const EPackageContent& item) {
    m_composition.noSelectedAddItem(addItemIndex(item));
    calculateSum();
}

void PackageMainView::packageAddItemsCellDelegateAddItem(const EPackageContent& item) {
    m_composition.addItem(addItemIndex(item));
    calculateSum();
}

void PackageMainView::packageAddItemsCellDelegateMinusItem(const EPackageContent& item) {
    m_composition.minusItem(addItemIndex(item));
    calculateSum();
}
