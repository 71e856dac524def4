#pragma once

#include "store/EManufacture.h"

#include <QList>
#include <QString>
#include <optional>

// Cooking methods with their surcharges. A method whose ItemMMFlg is not "0"
// belongs to particular dishes: it is listed only through a dish's code
// list (its Remark) or the mnemonic search, never under its category.
class DBManufacture {
public:
    static void insert(const EManufacture& row);
    static void clear();
    static std::optional<EManufacture> findCode(const QString& code);
    static QList<EManufacture> findAll();
    // The general methods (ItemMMFlg "0") of a category.
    static QList<EManufacture> findWithType(const QString& manufactureType);
    static int countWithType(const QString& manufactureType);
    // The methods named in a code list (codes joined by ",", nothing
    // trimmed); an empty list gives 0 or nothing without a query.
    static int countWithFees(const QString& codeString);
    static std::optional<QList<EManufacture>> findWithFees(const QString& codeString);
    // Methods whose mnemonic contains the text (LIKE), whatever their flag.
    static QList<EManufacture> findWithTextString(const QString& text);

    // What cooking methods add to a line of `portions` portions: a method
    // whose RelateQtyFlg reads 1 or more charges its MakeFee per portion,
    // any other once. Exact, rounded half up to cents, trimmed ("0" for
    // none). The one rule for a line's make fees: every change of a line's
    // methods or portions stores its result with them.
    static QString makeFeeWithManufactures(const QList<EManufacture>& methods, const QString& portions);
    // The same for a line's stored method codes ("," joined); each code
    // counts once, and a code no method has any more counts nothing.
    static QString makeFeeWithCodes(const QString& codeString, const QString& portions);
    static void testCreate();
    static void testShowAll();
};
