#pragma once

#include "store/EAllRemark.h"
#include "store/EBigType.h"
#include "store/EDesk.h"
#include "store/EDeskArea.h"
#include "store/EDeskStatic.h"
#include "store/EFees.h"
#include "store/EManufacture.h"
#include "store/EManufactureType.h"
#include "store/EPackageContent.h"
#include "store/EPage.h"
#include "store/ERequest.h"
#include "store/ERequestType.h"
#include "store/EServingMode.h"
#include "store/ETaste.h"
#include "store/ETasteType.h"
#include "store/EType.h"
#include "store/EWhys.h"

#include <QString>
#include <QStringList>
#include <optional>

// How one record of a menu-download page becomes a row of the local store.
// A record is the fields of one entry (counted from 0), always as many as its
// step reads; position is its number on the server's list (the echoed first
// record number plus its index on the page). Codes are stored as they come:
// they are data, and every file operation checks a name built from them.
class SyncRecords {
public:
    // Fields per record, by step.
    static constexpr int kDeskAreaFields = 2;
    static constexpr int kDeskStaticFields = 2;
    static constexpr int kDeskFields = 5;
    static constexpr int kAllRemarkFields = 2;
    static constexpr int kTasteTypeFields = 4;
    static constexpr int kTasteFields = 4;
    static constexpr int kManufactureTypeFields = 3;
    static constexpr int kManufactureFields = 7;
    static constexpr int kRequestTypeFields = 4;
    static constexpr int kRequestFields = 4;
    static constexpr int kServingModeFields = 2;
    static constexpr int kWhysFields = 3;
    static constexpr int kTypeFields = 3;
    static constexpr int kBigTypeFields = 2;
    static constexpr int kPageFields = 4;
    static constexpr int kFeesFields = 27;
    static constexpr int kPackageContentFields = 9;
    static constexpr int kCallValueFields = 1;

    static EDeskArea deskArea(const QStringList& record, int position);
    static EDeskStatic deskStatic(const QStringList& record, int position);
    // The status board's choice of every status, stored ahead of the downloaded ones.
    static EDeskStatic allDeskStatic();
    static EDesk desk(const QStringList& record, int position);
    static EAllRemark allRemark(const QStringList& record, int position);
    static ETasteType tasteType(const QStringList& record, int position);
    static ETaste taste(const QStringList& record, int position);
    static EManufactureType manufactureType(const QStringList& record, int position);
    static EManufacture manufacture(const QStringList& record, int position);
    static ERequestType requestType(const QStringList& record, int position);
    static ERequest request(const QStringList& record, int position);
    // Nothing for a mode whose text is blanks only.
    static std::optional<EServingMode> servingMode(const QStringList& record, int position);
    static EWhys whys(const QStringList& record, int position);
    // Field 2 is the code of the category's big category.
    static EType type(const QStringList& record, int position);
    static EBigType bigType(const QStringList& record, int position);
    // A page's place in the book is its code, whatever its position.
    static EPage page(const QStringList& record);
    // The dish's place comes from the record itself.
    static EFees fees(const QStringList& record);
    // A set-meal item with both dishes looked up in the live menu; nothing
    // when either is missing. languageMode 1 names them by Name, 2 by OName,
    // anything else leaves the names without a value.
    static std::optional<EPackageContent> packageContent(const QStringList& record, int languageMode);

    // A status code as at least two digits ("1" gives "01", "A" gives "00");
    // a number too large to read stays as received.
    static QString deskStaticCode(const QString& field);
    // A dish's picture kind: "0" for empty text, for a value of 0 and for
    // text that does not begin with a number; otherwise as received.
    static QString hasImage(const QString& field);
};
