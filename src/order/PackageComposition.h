#pragma once

#include "store/EChooseFees.h"
#include "store/EFees.h"
#include "store/EPackageContent.h"
#include "store/EPackageSelected.h"

#include <QList>
#include <QString>
#include <optional>

// One set meal as it is being composed: each slot with its chosen item at
// entry 0, the add items with their chosen amounts, the chosen add items in
// the order of their last change, and the portions. It prices the set meal,
// lays out the rows of the composer's list and writes the result to the
// current bill. The composer's screen only shows it.
class PackageComposition {
public:
    // A row of the composer's list.
    struct Row {
        enum class Kind { defaultHeading, slots, addHeading, addItems };
        Kind kind;
        // Slot or add-item index of the row's first entry, and how many it holds.
        int first = 0;
        int count = 0;
        // The row's index within its section.
        int indexInSection = 0;
    };

    // Add mode (1) composes a new line for the dish of "当前选择菜品编号";
    // any other mode reopens the line of "当前选择已点菜品编号" with its saved
    // choices. False, and nothing loaded, when that dish or line is missing.
    bool load(int addOrAlert);
    bool isAddMode() const { return m_addMode; }

    const EFees& dish() const { return m_dish; }
    // Add mode: the dish's name; alter mode: the line's name.
    QString title() const;

    const QList<QList<EPackageContent>>& slots() const { return m_slots; }
    // The add items; their feesAmount is the chosen amount ("0": not chosen),
    // which the add rows write in place.
    QList<EPackageContent>& addItems() { return m_addItems; }
    const QList<EPackageContent>& addItems() const { return m_addItems; }
    // Indexes into addItems(), in the order of their last change.
    const QList<int>& chosenAddItems() const { return m_chosen; }

    int portions() const { return m_portions; }
    void minusPortion();
    void plusPortion();

    // The item at `position` of the slot becomes its chosen one; the previous
    // choice takes that position. Anything out of range changes nothing.
    void replace(int slot, int position);

    // The add rows' reports after they changed an item's amount.
    void selectedAddItem(int index);
    void noSelectedAddItem(int index);
    void addItem(int index);
    void minusItem(int index);

    // The price of one portion and the total.
    double price() const;
    double sum() const { return price() * m_portions; }
    // "总金额: %@ 元" and "单品数量: (%d)".
    QString sumText() const;
    QString countText() const;

    QList<Row> rows() const;

    // The members of the line with this code, slots first, then the chosen
    // add items.
    QList<EPackageSelected> members(const QString& billName, const QString& packetId) const;
    // Writes the line and its members to the current bill in one transaction.
    // False when any write failed; then nothing of it is stored.
    bool save();
    // Deletes this set meal's lines and members from the current bill, both or neither.
    bool deleteFromBill();

    // The surcharge of a set-meal item for one portion.
    static double surcharge(const EPackageContent& item);

private:
    bool validAddItem(int index) const { return index >= 0 && index < m_addItems.size(); }
    void restoreChoices();

    bool m_addMode = true;
    EFees m_dish;
    std::optional<EChooseFees> m_line;
    QList<QList<EPackageContent>> m_slots;
    QList<EPackageContent> m_addItems;
    QList<int> m_chosen;
    int m_portions = 1;
};
