#pragma once

#include "store/EChooseFees.h"
#include "store/EFees.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The bill lines of every bill on the device (TabChooseFees). A bill is the
// set of lines with one BillName. Code compares as a number, every other
// column as text: a NULL PaketFlag is neither equal nor unequal to "2".
class DBChooseFees {
public:
    // Inserts the line (its code is ignored) and returns the Code SQLite gave
    // it; nothing when the record has no dish code or the insert failed.
    static std::optional<QString> insert(const EChooseFees& row);
    // A new line of the current bill for the dish (not stored): its code,
    // display name, unit, type and price-change flag with the given price,
    // amount and money; everything else as a fresh line has it.
    static EChooseFees newLineWithFees(const EFees& dish, const QString& price, const QString& amount,
                                       const QString& money);
    // False when the write failed or no line has the row's code (any more).
    static bool update(const EChooseFees& row);
    static void clear();
    static void deleteBillName(const QString& billName);
    // The line and its member lines.
    static void deleteCode(const QString& code);
    static void deleteFeesCode(const QString& feesCode, const QString& billName);

    // Several statements that must succeed together; each runs in one
    // transaction and returns false (changing nothing) when one fails.
    //
    // Rewrites the dish's lines of the bill: deletes them and inserts rows in
    // order. Returns the new Codes, one per row (empty for a row without dish code).
    static std::optional<QStringList> replaceFeesCode(const QString& feesCode, const QString& billName,
                                                      const QList<EChooseFees>& rows);
    // Saving under a name: moves the bill's lines and their set-meal selections.
    static bool renameBillWithOldBillName(const QString& oldBillName, const QString& newBillName);
    // Deletes the bill's lines together with their set-meal selections.
    static bool deleteBillWithSelections(const QString& billName);
    // Deletes one line of the bill with its selections and member lines.
    static bool deleteCodeWithSelections(const QString& billName, const QString& code);

    static int countBillName(const QString& billName);
    // Lines that are not set-meal lines: what the 50-line limit counts.
    static int countSendBillName(const QString& billName);
    static int countNotPaket();
    static int count();
    // Lines of every bill but the working bill.
    static int countAllBillName();
    // Ordered amount of the dish in the current bill.
    static double countSumChooseFeesWithFeesCode(const QString& feesCode);
    // The same sums for every dish code of the current bill, in one reading.
    static QHash<QString, double> sumAmountsByFeesCode();

    static std::optional<EChooseFees> findCode(const QString& code);
    static QList<EChooseFees> findWithFeesCode(const QString& feesCode, const QString& billName);
    // The largest Code of the dish's lines in the bill; "-1" when there is none.
    static QString findCodeWithFeesCode(const QString& feesCode, const QString& billName);
    static QList<EChooseFees> findBillName(const QString& billName);
    static QList<EChooseFees> findAll();
    // Names of the saved bills (all but the working bill), each once, sorted.
    static QStringList findAllBillName();
    static QString findTimeSpotWithBillName(const QString& billName);

    static void changeServingModeWithCode(const QString& code, const QString& servingMode);
    static void changeServingModeWithBillName(const QString& billName, const QString& servingMode);
    static void changeTimeSpotWithBillName(const QString& billName, const QString& timeSpot);
    static void changeQuantityWithCode(const QString& code, const QString& quantity);
    static void changeHandselWithCode(const QString& code, const QString& handsel);
    // A new amount is written together with the make fees of the line's
    // methods at it (DBManufacture::makeFeeWithCodes), whoever changes it.
    static void changeAmountWithCode(const QString& code, const QString& amount, const QString& money);
    static void changePriceWithCode(const QString& code, const QString& price, const QString& money);
    // The same; false when the write failed or no line has that code (any more).
    static bool changeAmountWithCode(const QString& code, const QString& amount, const QString& price,
                                     const QString& money);
    static void changeBillNameWithOldBillName(const QString& oldBillName, const QString& newBillName);

    // "11111" locks every line of the bill, the empty text unlocks it.
    static void lockFeesWithBillName(const QString& billName, bool lock);
    // True while any line of the bill carries a non-empty lock flag.
    static bool lockingWithBillName(const QString& billName);

    // Member lines (LinkPaketCode = the owner's Code); an empty owner Code matches nothing.
    static QList<EChooseFees> findPaketWithLinkPaketCode(const QString& linkPaketCode);
    static void deletePaketWithLinkPaketCode(const QString& linkPaketCode);
    static bool isHasPaketValueWithPaketCode(const QString& paketCode, const QString& feesCode,
                                             const QString& linkPaketCode);

    // One page of the bill as order line records for the POS server: rows
    // index .. index + groupNumber - 1 (1-based; index 0 counts as 1), each
    // set-meal line followed by its selections, eleven "|"-joined fields per
    // row, rows joined by "^". mode has no effect.
    static QString sendStringWithBillName(const QString& billName, int index, int groupNumber, int mode);

    static void testShowAll();
    static void testCreate() {}
};
