#pragma once

#include "platform/TableViewCell.h"
#include "store/EPackageContent.h"

#include <QList>
#include <QPointer>

class PackageDefaultItemsCellDelegate;
class PackageItemView;

namespace platform {
class Button;
class Label;
} // namespace platform

// A row of up to four set-meal slots, each showing its chosen item; a slot
// with replacements opens the replacement panel when tapped.
class PackageDefaultItemsCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit PackageDefaultItemsCell(QWidget* parent = nullptr);

    // Builds one item view per slot; row is the row's index among the slot rows.
    void initCellWithCellData(const QList<QList<EPackageContent>>& slots, int row);
    // Shows each slot's chosen item (entry 0).
    void reuseCellWithCellData(const QList<QList<EPackageContent>>& slots, int row);
    void setPackageDefaultItemsCellDelegate(PackageDefaultItemsCellDelegate* delegate) {
        m_packageDefaultItemsCellDelegate = delegate;
    }

    int partCount() const { return int(m_partViewsArray.size()); }
    PackageItemView* partView(int k) const { return m_partViewsArray.value(k); }
    platform::Label* nameLabel(int k) const;
    platform::Label* amountLabel(int k) const;
    platform::Label* surchargeLabel(int k) const;
    // Null for a slot with one item.
    platform::Button* replaceButton(int k) const;

    static constexpr qreal rowHeight = 198.71;

private:
    struct Part {
        platform::Label* name = nullptr;
        platform::Label* amount = nullptr;
        platform::Label* surcharge = nullptr;
        QPointer<platform::Button> replace;
    };
    void partButtonClick(int slot);

    PackageDefaultItemsCellDelegate* m_packageDefaultItemsCellDelegate = nullptr;
    QList<PackageItemView*> m_partViewsArray;
    QList<Part> m_parts;
};
