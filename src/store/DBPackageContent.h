#pragma once

#include "store/EPackageContent.h"

#include <QList>
#include <QString>

// What each set meal consists of: slots (FeesGroup other than "00") with a
// standard item (FeesOrder "00") and replacement items, and add items
// (FeesGroup "00").
class DBPackageContent {
public:
    static void clear();
    static void insert(const EPackageContent& row);
    // The set meal's slots in FeesGroup order, each a list of its items in stored order.
    static QList<QList<EPackageContent>> findDefaultItemsWithPackageCode(const QString& packageCode);
    // The add items by FeesOrder, each with feesAmount "0" (nothing chosen yet).
    static QList<EPackageContent> findAddItemsWithPackageCode(const QString& packageCode);
    // The stored Amount of an add item; "0" when there is none.
    static QString findAmountWithPackageCode(const QString& packageCode, const QString& feesOrder);
    // The FeesCode / Amount of one item; the empty text when there is none.
    static QString findFeesCodeWithPackageCode(const QString& packageCode, const QString& feesGroup,
                                               const QString& feesOrder);
    static QString findAmountWithPackageCode(const QString& packageCode, const QString& feesGroup,
                                             const QString& feesOrder);
    static QList<EPackageContent> findAll();
    static void updataIsChange(const QString& isChange, const QString& changeFeesCode,
                               const QString& feesGroup, const QString& feesOrder,
                               const QString& packageCode);
    // Marks every item as standard ("0"), replacement ("1", with the code of
    // the standard item it replaces) or add item ("2"), once the contents are
    // downloaded. Runs in one transaction.
    static void runSetMealPass();
    static void testShowAll();
    static void createDemoData() {}
};
