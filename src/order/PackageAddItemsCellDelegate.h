#pragma once

struct EPackageContent;

// Who hears a set-meal add-item row: the composer. Each report comes after
// the row wrote the item's new amount into it.
class PackageAddItemsCellDelegate {
public:
    virtual ~PackageAddItemsCellDelegate() = default;
    // The item was chosen with its set amount.
    virtual void packageAddItemsCellDelegateSelectedAddItem(const EPackageContent& item) = 0;
    // The item was dropped.
    virtual void packageAddItemsCellDelegateNoSelectedAddItem(const EPackageContent& item) = 0;
    // Its amount went up by one.
    virtual void packageAddItemsCellDelegateAddItem(const EPackageContent& item) = 0;
    // Its amount went down by one, or stayed 0.
    virtual void packageAddItemsCellDelegateMinusItem(const EPackageContent& item) = 0;
};
