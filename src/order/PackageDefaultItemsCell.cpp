/*
 * Lays out one table row of set-meal slots side by side and reports taps on them. Building and
 * filling are separate steps: initCellWithCellData creates the views, labels and buttons and
 * appends them to two parallel lists, and reuseCellWithCellData writes pictures, texts and colours
 * into what those lists hold. The first must therefore run before the second, which can be
 * repeated whenever a slot's chosen item changes. A tap goes from the button through
 * partButtonClick to the delegate, if one is set.
 */
#include "order/PackageDefaultItemsCell.h"

#include "order/PackageComposition.h"
#include "order/PackageDefaultItemsCellDelegate.h"
#include "order/PackageItemView.h"
#include "order/PackageLabel.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"

using platform::Button;
using platform::Label;
using platform::View;

namespace {
Label* label(QWidget* parent, const QRectF& frame, qreal size) {
    return PackageLabel::create(parent, frame, size);
}
} // namespace

PackageDefaultItemsCell::PackageDefaultItemsCell(QWidget* parent)
    : TableViewCell(Style::Default, QString(), parent) {
    setSelectionStyle(SelectionStyle::None);
}

void PackageDefaultItemsCell::initCellWithCellData(const QList<QList<EPackageContent>>& slots, int row) {
    for (int k = 0; k < slots.size() && k < 4; ++k) {
        auto* view = new PackageItemView(k, 181.27, this);
        Part part;
        part.name = label(view, QRectF(0, 129.86, PackageItemView::width, 17.43), 15);
        part.amount = label(view, QRectF(0, 147.29, PackageItemView::width, 17.43), 14);
        part.surcharge = label(view, QRectF(0, 166.81, PackageItemView::width, 13.94), 14);
        if (slots[k].size() > 1) {
            // Turns the place in this row into an index in the whole set meal, counting four slots
            // for each earlier row: row 2, k 1 gives 4 * 2 + 1 = 9.
            const int slot = 4 * row + k;
            part.replace = new Button(view);
            View::setFrame(part.replace, View::bounds(view));
            part.replace->setImage(QStringLiteral("replaceButtonImage.png"));
            View::setTag(part.replace, slot);
            connect(part.replace, &Button::touchUpInside, this, [this, slot] { partButtonClick(slot); });
        }
        m_partViewsArray.append(view);
        m_parts.append(part);
    }
}

void PackageDefaultItemsCell::reuseCellWithCellData(const QList<QList<EPackageContent>>& slots, int) {
    // Stops at the shorter of the two lists. Each slot reached here must hold at least one item,
    // since first() needs a non-empty list.
    for (int k = 0; k < m_parts.size() && k < slots.size(); ++k) {
        const EPackageContent& item = slots[k].first();
        const Part& part = m_parts[k];
        m_partViewsArray[k]->setFeesCode(item.feesCode);
        const bool isDefault = item.feesOrder == QLatin1String("00");
        part.name->setText(isDefault ? item.feesName : QStringLiteral("%1[替换]").arg(item.feesName));
        part.name->setTextColor(isDefault ? Qt::black : Qt::red);
        part.amount->setText(QStringLiteral("数量: %1 %2").arg(item.feesAmount, item.feesUnit));
        part.surcharge->setVisible(!isDefault);
        part.surcharge->setText(
            QStringLiteral("加价: %1 元").arg(BaseHelper::moneyText(PackageComposition::surcharge(item), 6)));
    }
}

Label* PackageDefaultItemsCell::nameLabel(int k) const {
    // For an index out of range value() yields a default Part, so this and the accessors below
    // return null.
    return m_parts.value(k).name;
}

Label* PackageDefaultItemsCell::amountLabel(int k) const {
    return m_parts.value(k).amount;
}

Label* PackageDefaultItemsCell::surchargeLabel(int k) const {
    return m_parts.value(k).surcharge;
}

Button* PackageDefaultItemsCell::replaceButton(int k) const {
    return m_parts.value(k).replace;
}

void PackageDefaultItemsCell::partButtonClick(int slot) {
    if (m_packageDefaultItemsCellDelegate)
        m_packageDefaultItemsCellDelegate->packageDefaultItemsCellDelegatePartButtonClick(slot);
}
