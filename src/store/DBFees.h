#pragma once

#include "store/EFees.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class DBRow;
struct ESettingsFees;

// The live menu: every dish the POS server delivered (TabFees).
//
// Book order is the page code read as an integer, then the slot; page order is
// the Sortno of the dish's page, then the slot. Ties fall back to the rowid so
// that paging through a list neither repeats nor skips a dish.
class DBFees {
public:
    // The dish record on the 27 columns of TabFees, in column order; the layout
    // copy has the same columns and maps its rows through these too.
    static EFees feesWithRow(const DBRow& row);
    static QVariantList valuesOf(const EFees& fees);
    // "Code, Name, ..., Sortno"
    static QString columnNames();
    // The layout copy's dish as a live dish record (its remark in remarkZY).
    static EFees efeesWithESettingsFees(const ESettingsFees& settingsFees);
    // The name a guest reads: the second-language name in language mode "2"
    // when the dish has one, else its name.
    static QString displayName(const EFees& fees);
    // Names show in the other language (the settings row "语言模式" is "2").
    static bool inOtherLanguage();

    // Writers. Inserting thousands of dishes is cheap only inside a
    // DBHelper::Transaction, which the menu download opens per page.
    static void insert(const EFees& fees);
    static void clear();
    // An empty or absent dish code sets the stock value on every dish.
    static void updataRankings(const QString& rankings, const QString& feesCode);
    static void updataHasImageWithFeesCode(const QString& feesCode);
    static void updataChangeFeesWithFeesCode(const QString& feesCode);
    static void updataWithFeesCodeUnit2(const QString& feesCode, const QString& unit2, const QString& price2,
                                        const QString& correspondCode2);
    static void updataWithFeesCodeUnit3(const QString& feesCode, const QString& unit3, const QString& price3,
                                        const QString& correspondCode3);
    static void updataWithMovePageCode(const QString& pageCode, const QString& toPageCode);
    static void deleteWithTypeCode(const QString& typeCode);

    // Single dishes and pages.
    static int count();
    static std::optional<EFees> findCode(const QString& code);
    // The dish of that code with only its code and names read (what a
    // set-meal item takes over from its dishes); nothing when there is none.
    static std::optional<EFees> findNames(const QString& code);
    static std::optional<EFees> findFeesWithPageCode(const QString& pageCode, const QString& sortno);
    static int countWithPageCode(const QString& pageCode);
    static QList<EFees> findPage(const QString& pageCode);
    // The category of the page at that place of the book.
    static std::optional<QString> findTypeCodeWithPageIndex(const QString& pageIndex);

    // Whole lists in book order, placed or not; findWithIndex skips index rows (0-based).
    static QList<EFees> findAll();
    static QList<EFees> findWithIndex(int index, int group);

    // The dish finder: placed dishes of a category, or whose code, name or
    // shortening contains the text. sortMode "0" book order, "1" price up,
    // "2" price down (integer part of the first unit's price), else storage
    // order. A small-category code of exactly "0" means any small category.
    // The dishes carry what the finder's rows show: code, names, unit,
    // price, stock and description; their other fields are empty.
    static QList<EFees> findType(const QString& type, const QString& smallType, const QString& sortMode);
    static QList<EFees> findType(const QString& type, const QString& smallType, const QString& sortMode,
                                 int startIndex, int step);
    static QList<EFees> findLike(const QString& likeText, const QString& sortMode);
    static QList<EFees> findLike(const QString& likeText, const QString& sortMode, int startIndex, int step);
    // What findLike finds, in its order, as each dish's row id and code
    // alone: a search lists hundreds of dishes and shows a screenful, whose
    // other columns findListed reads as their rows are made.
    struct Found {
        qint64 rowId = 0;
        QString code;
    };
    static QList<Found> findLikeFound(const QString& likeText, const QString& sortMode);
    // The dishes of these row ids with what findLike reads of each, by row
    // id; a row id of no dish (gone meanwhile) has no entry.
    static QHash<qint64, EFees> findListed(const QList<qint64>& rowIds);
    // The row ids findListed reads in one statement.
    static constexpr int listedAtOnce = 32;

    // Pictured dishes on existing pages, in page order; positions are 1-based.
    static int countInAllFees();
    // 0 when the dish is not in that list.
    static int findIndexInAllFees(const QString& feesCode);
    static std::optional<EFees> findFeesWithIndexInAllFees(int index);
    // The same list narrowed to one category.
    static int countFeesCodeWithType(const QString& typeCode);
    static std::optional<QString> findFeesCodeWithType(const QString& typeCode, int index);

    static void testShowAll();
};
