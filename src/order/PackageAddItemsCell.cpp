/*
 * Shows up to four add items and keeps their amounts in step with the taps. Position k ties
 * together an item's record, its widgets in m_parts and its counter in m_feesAmount. The views are
 * built once and then filled for whatever items the row is given. A tap changes the counter, the
 * mark, the label and the item's feesAmount first and calls the delegate last, so that the
 * delegate finds the new amount in the item.
 */
#include "order/PackageAddItemsCell.h"

#include "order/PackageAddItemsCellDelegate.h"
#include "order/PackageItemView.h"
#include "order/PackageLabel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"
#include "store/DBPackageContent.h"

using platform::Button;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {
Label* label(QWidget* parent, const QRectF& frame) {
    return PackageLabel::create(parent, frame, 15);
}

// Neighbouring items stand 3.91 points apart: the minus and plus buttons keep
// this far in from their item's sides, so that one item's plus and the next
// one's minus are a finger's width (10 points) apart.
constexpr qreal kStepInset = 3.5;
// Minus spans 3.5 to 39.06, the amount 39.84 to 102.34 and plus 104.1 to 139.66, so the three do
// not overlap.
constexpr qreal kStepWidth = 39.06 - kStepInset;

Button* stepButton(QWidget* parent, const QRectF& frame, const QString& picture) {
    auto* button = new Button(parent);
    View::setFrame(button, frame);
    button->setImage(picture);
    return button;
}
} // namespace

PackageAddItemsCell::PackageAddItemsCell(QWidget* parent) : TableViewCell(Style::Default, QString(), parent) {
    setSelectionStyle(SelectionStyle::None);
}

// Must run once, before the first reuseCellWithCellData(), which uses the views without a check.
// All four are built however few the items, as a later reuse may bring more.
void PackageAddItemsCell::initCellWithCellData(const QList<EPackageContent*>& items, int) {
    m_cellData = items.mid(0, 4);
    for (int k = 0; k < 4; ++k) {
        Part& part = m_parts[k];
        part.view = new PackageItemView(k, 195.22, this);
        part.mark = new ImageView(part.view);
        View::setFrame(part.mark, PackageItemView::pictureFrame());
        part.name = label(part.view, QRectF(0, 128.98, PackageItemView::width, 17.43));
        part.price = label(part.view, QRectF(0, 146.41, PackageItemView::width, 17.43));
        // The whole view chooses; the amount and its buttons lie over it.
        part.choose = new Button(part.view);
        View::setFrame(part.choose, View::bounds(part.view));
        connect(part.choose, &Button::touchUpInside, this, [this, k] { partButtonClick(k); });
        part.amount = label(part.view, QRectF(39.84, 163.84, 62.5, 27.89));
        part.amount->setTextAlignment(Qt::AlignHCenter);
        // The amount lies over the choose button; it takes no touches, so that a tap on the number
        // still chooses or drops the item.
        View::setTouchable(part.amount, false);
        part.minus = stepButton(part.view, QRectF(kStepInset, 163.84, kStepWidth, 27.89),
                                QStringLiteral("inquirecelljsub"));
        connect(part.minus, &Button::touchUpInside, this, [this, k] { minusButtonClick(k); });
        part.plus = stepButton(part.view, QRectF(104.1, 163.84, kStepWidth, 27.89),
                               QStringLiteral("inquirecelljadd"));
        connect(part.plus, &Button::touchUpInside, this, [this, k] { plusButtonClick(k); });
        part.view->hide();
    }
}

void PackageAddItemsCell::reuseCellWithCellData(const QList<EPackageContent*>& items, int) {
    m_cellData = items.mid(0, 4);
    for (int k = 0; k < 4; ++k) {
        Part& part = m_parts[k];
        // Hidden first, so that a row now given two items does not keep showing the third and
        // fourth of its earlier use.
        part.view->hide();
        if (k >= m_cellData.size())
            continue;
        const EPackageContent& item = *m_cellData[k];
        m_feesAmount[k] = BaseHelper::intValue(item.feesAmount);
        part.view->setFeesCode(item.feesCode);
        part.name->setText(item.feesName);
        part.price->setText(QStringLiteral("加价：%1 元").arg(item.feesPrice));
        part.amount->setText(QStringLiteral("%1 %2").arg(item.feesAmount, item.feesUnit));
        // An item with a fixed amount is only chosen or dropped.
        const bool editable = item.addFeesEditAmount != QLatin1String("0");
        part.minus->setVisible(editable);
        part.plus->setVisible(editable);
        // The mark is derived from the item's own amount, so a choice survives when the row is
        // filled again.
        setChosen(k, m_feesAmount[k] >= 1);
        part.view->show();
    }
}

void PackageAddItemsCell::setChosen(int k, bool chosen) {
    if (chosen)
        m_parts[k].mark->setImageNamed(QStringLiteral("selectedImage.png"));
    else
        m_parts[k].mark->setImage(QPixmap());
}

// A counter other than 0 means chosen, and the tap drops the item; at 0 the tap chooses it. An
// amount reached with plus is not remembered: from 3, one tap gives 0 and the next gives the set
// amount.
void PackageAddItemsCell::partButtonClick(int k) {
    if (k >= m_cellData.size())
        return;
    EPackageContent& item = *m_cellData[k];
    if (m_feesAmount[k] != 0) {
        m_feesAmount[k] = 0;
        setChosen(k, false);
        m_parts[k].amount->setText(QStringLiteral("0"));
        item.feesAmount = QStringLiteral("0");
        if (m_packageAddItemsCellDelegate)
            m_packageAddItemsCellDelegate->packageAddItemsCellDelegateNoSelectedAddItem(item);
        return;
    }
    QString amount = DBPackageContent::findAmountWithPackageCode(item.packageCode, item.feesOrder);
    // A set amount below one would choose the item with nothing of it.
    if (BaseHelper::doubleValue(amount) < 1)
        amount = QStringLiteral("1");
    // The counter is a whole number, while the label and the item keep the amount as text. A set
    // amount of "0.5" has become "1" by now; max() keeps the counter off 0, which would read as
    // not chosen.
    m_feesAmount[k] = std::max(1, BaseHelper::intValue(amount));
    setChosen(k, true);
    m_parts[k].amount->setText(QStringLiteral("%1 %2").arg(amount, item.feesUnit));
    item.feesAmount = amount;
    if (m_packageAddItemsCellDelegate)
        m_packageAddItemsCellDelegate->packageAddItemsCellDelegateSelectedAddItem(item);
}

// From 0 this also chooses the item, with an amount of 1 and not its set amount.
void PackageAddItemsCell::plusButtonClick(int k) {
    if (k >= m_cellData.size())
        return;
    EPackageContent& item = *m_cellData[k];
    ++m_feesAmount[k];
    setChosen(k, true);
    m_parts[k].amount->setText(QStringLiteral("%1 %2").arg(m_feesAmount[k]).arg(item.feesUnit));
    item.feesAmount = QString::number(m_feesAmount[k]);
    if (m_packageAddItemsCellDelegate)
        m_packageAddItemsCellDelegate->packageAddItemsCellDelegateAddItem(item);
}

// From 1 the counter reaches 0 and the mark goes; from 0 it passes through -1 and is put back to
// 0. The delegate is called either way.
void PackageAddItemsCell::minusButtonClick(int k) {
    if (k >= m_cellData.size())
        return;
    EPackageContent& item = *m_cellData[k];
    --m_feesAmount[k];
    if (m_feesAmount[k] > 0) {
        m_parts[k].amount->setText(QStringLiteral("%1 %2").arg(m_feesAmount[k]).arg(item.feesUnit));
    } else {
        m_feesAmount[k] = 0;
        setChosen(k, false);
        m_parts[k].amount->setText(QStringLiteral("0"));
    }
    // At zero this gives exactly "0", the text PackageComposition::minusItem() compares with to
    // drop the item.
    item.feesAmount = QString::number(m_feesAmount[k]);
    if (m_packageAddItemsCellDelegate)
        m_packageAddItemsCellDelegate->packageAddItemsCellDelegateMinusItem(item);
}
