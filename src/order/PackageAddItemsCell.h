#pragma once

#include "platform/TableViewCell.h"
#include "store/EPackageContent.h"

#include <QList>
#include <array>

class PackageAddItemsCellDelegate;
class PackageItemView;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A row of up to four set-meal add items. A tap chooses an item with its set
// amount or drops it; minus and plus change the amount. The row writes the
// new amount into the item (the composer's own record) and then reports.
class PackageAddItemsCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit PackageAddItemsCell(QWidget* parent = nullptr);

    // Builds the four item views, hidden. The items stay the caller's and
    // must outlive the row.
    void initCellWithCellData(const QList<EPackageContent*>& items, int row);
    // Shows one view per item with its amount.
    void reuseCellWithCellData(const QList<EPackageContent*>& items, int row);
    void setPackageAddItemsCellDelegate(PackageAddItemsCellDelegate* delegate) {
        m_packageAddItemsCellDelegate = delegate;
    }

    PackageItemView* partView(int k) const { return m_parts[k].view; }
    platform::ImageView* markView(int k) const { return m_parts[k].mark; }
    platform::Label* nameLabel(int k) const { return m_parts[k].name; }
    platform::Label* priceLabel(int k) const { return m_parts[k].price; }
    platform::Label* amountLabel(int k) const { return m_parts[k].amount; }
    platform::Button* chooseButton(int k) const { return m_parts[k].choose; }
    platform::Button* minusButton(int k) const { return m_parts[k].minus; }
    platform::Button* plusButton(int k) const { return m_parts[k].plus; }
    // The amount counter of the item at position k; 0: not chosen.
    int feesAmount(int k) const { return m_feesAmount[k]; }

    static constexpr qreal rowHeight = 209.16;

private:
    struct Part {
        PackageItemView* view = nullptr;
        platform::ImageView* mark = nullptr;
        platform::Label* name = nullptr;
        platform::Label* price = nullptr;
        platform::Label* amount = nullptr;
        platform::Button* choose = nullptr;
        platform::Button* minus = nullptr;
        platform::Button* plus = nullptr;
    };
    void partButtonClick(int k);
    void plusButtonClick(int k);
    void minusButtonClick(int k);
    void setChosen(int k, bool chosen);

    PackageAddItemsCellDelegate* m_packageAddItemsCellDelegate = nullptr;
    QList<EPackageContent*> m_cellData;
    std::array<Part, 4> m_parts;
    std::array<int, 4> m_feesAmount{};
};
