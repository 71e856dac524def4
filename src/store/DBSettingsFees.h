#pragma once

#include "store/EFees.h"
#include "store/ESettingsFees.h"

#include <QList>
#include <QString>
#include <optional>

// The layout copy of the dishes (TabSettingsFees): where the layout editor and
// the automatic layout place each dish. It is rebuilt from TabFees after every
// menu download and leaves the device only as the layout upload.
//
// A dish is unplaced when its page code is "0" and its slot 0. Page code
// "10000" and slot 99999 are the parking places of the swaps; every swap runs
// in one transaction, so nothing stays parked when a step fails.
class DBSettingsFees {
public:
    // Seeding.
    static void clear();
    // Copies every live dish by column position; the two tables share their
    // column order. Twice without clear() doubles the rows.
    static void copyTable();
    static void insert(const ESettingsFees& fees);
    static ESettingsFees esettingsfeesWithEFees(const EFees& fees);
    static int count();

    // The layout editor's finders. Lists by slot, ties in storage order.
    static QList<ESettingsFees> findPage(const QString& pageCode);
    static std::optional<ESettingsFees> findFeesWithPageCode(const QString& pageCode, const QString& sortno);
    static int countWithPageCode(const QString& pageCode);
    // Dishes of the category whose code, name or shortening contains the text
    // ("%", "_" and "\" in it match themselves).
    static QList<ESettingsFees> findLike(const QString& likeText, const QString& typeCode);
    // The dish picker: unplaced dishes of the category or set meals marked
    // "TC". hasImageMode 1 = only with a picture, 2 = only without, else all.
    // Only what the picker shows and uses is read: code, name, oName, unit,
    // price and paketFlag; the other members stay empty.
    static QList<ESettingsFees> findLikeIsNOSet(const QString& likeText, const QString& typeCode,
                                                int hasImageMode);
    // How many dishes the picker offers for the empty search text.
    static int findNOSetFeesWithTypeCode(const QString& typeCode, int hasImageMode);

    // Against the previous-menu snapshot. New: unplaced dishes the snapshot
    // lacks; deleted: snapshot dishes the copy lacks.
    static int hasNewFees();
    static int hasDeleteFees();
    // Unplaced dishes of the category that the snapshot did not hold under
    // that category, with a picture (hasImage non-zero) or without ("0"),
    // in storage order.
    static QList<ESettingsFees> findNewFeesWithTypeCode(const QString& typeCode, const QString& hasImage);

    // Placement.
    static bool updataWithCode(const QString& code, const QString& pageCode, const QString& pageIndex);
    static bool updataWithCode(const QString& code, const QString& pageCode, const QString& pageIndex,
                               const QString& hasImage);
    static bool updataWithSetZeroPageCode(const QString& pageCode);
    static bool clearPages();
    // Dishes on pages numbered above pageCode move one page up, or down.
    static bool updataWithAddPageCode(const QString& pageCode);
    static bool updataWithDelPageCode(const QString& pageCode);
    // The dishes of the two pages exchange pages; all or nothing.
    static bool updataWithMovePageCode(const QString& pageCode, const QString& toPageCode);
    // The dishes in slots asortno and osortno of the page exchange slots (an
    // empty slot just receives the other dish); all or nothing.
    static bool updataPage(const QString& pageCode, const QString& asortno, const QString& osortno);

    // Attributes.
    static bool updataWithCode(const QString& code, const QString& feesTypeCode);
    static void updataWithFeesCodePluralFlag(const QString& feesCode, const QString& pluralFlag);
    static void updataRecommendWithFeesCode(const QString& feesCode, const QString& recommendVelue);
    static void updataWithFeesCodeSynopsis(const QString& feesCode, const QString& synopsis);
    static void updataWithFeesCodeUnit2(const QString& feesCode, const QString& unit2, const QString& price2,
                                        const QString& correspondCode2);
    static void updataWithFeesCodeUnit3(const QString& feesCode, const QString& unit3, const QString& price3,
                                        const QString& correspondCode3);
    static void updataHasImageWithFeesCode(const QString& feesCode);

    // The dish layout records of the upload: from the 1-based position index
    // (below 1 counts as 1), at most groupNumber records in slot order, ties
    // in storage order so that consecutive ranges neither repeat nor skip.
    static QString upStringWithIndex(int index, int groupNumber);

    // Whole copy: by page number, then slot.
    static std::optional<ESettingsFees> findCode(const QString& code);
    static QList<ESettingsFees> findAll();
    // The names of the page's dishes in slot order, joined by ", ".
    static QString findAllFeesNameWitnPageIndex(const QString& pageCode);
    // sortMode "0" slot, "1" name, "2" price up, "3" price down, else storage
    // order. A small-category code of exactly "0" means any small category.
    static QList<ESettingsFees> findType(const QString& type, const QString& smallType,
                                         const QString& sortMode);
    static int countAllFeesWithType(const QString& typeCode);
    static int countFeesCodeWithType(const QString& typeCode);
    static int countInAllFees();

    // Pictured dishes on the pages of the live book (TabPage), in the order of
    // those pages, then slot; positions are 1-based.
    static std::optional<QString> findFeesCodeWithType(const QString& typeCode, int index);
    // The category of the first dish on the live page at that place.
    static std::optional<QString> findTypeCodeWithPageIndex(const QString& pageIndex);
    // 0 when the dish is not in that list.
    static int findIndexInAllFees(const QString& feesCode);
    static std::optional<ESettingsFees> findFeesWithIndexInAllFees(int index);

    static void testShowAll();
};
