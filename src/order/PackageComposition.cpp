/*
 * Loads a set meal from the menu, or from a bill line with its saved choices, keeps the changes
 * made to it and writes it to the bill. Entry 0 of a slot is its chosen item throughout, so
 * restoring, pricing and saving all need slots that hold at least one item. m_chosen holds indexes
 * into m_addItems, whose amounts the add rows change in place before they report. load() comes
 * first; when it answers false, there are no slots or add items to work on.
 */
#include "order/PackageComposition.h"

#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPackageContent.h"
#include "store/DBPackageSelected.h"
#include "store/DBSetting.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPackage, "terminal.package")

namespace {
QString currentBill() {
    return DBSetting::value("已点菜品账单名称");
}

// Rounds up: 4 entries give 1 row, 5 give 2, and 0 gives 0.
int rowsOfFour(qsizetype count) {
    return int((count + 3) / 4);
}

// Where the saved item stands in its slot: the item with its number, and
// with its dish code too where numbers repeat; -1 when the slot lacks it.
qsizetype positionInSlot(const QList<EPackageContent>& slot, const EPackageSelected& member) {
    // A number found once decides alone, even if the dish code differs. With the numbers 1, 3, 3 a
    // saved 3 is settled by the dish code, as position 1 or 2.
    QList<qsizetype> sameOrder;
    for (qsizetype i = 0; i < slot.size(); ++i) {
        if (slot[i].feesOrder == member.feesOrder)
            sameOrder.append(i);
    }
    if (sameOrder.size() == 1)
        return sameOrder[0];
    for (const qsizetype i : sameOrder) {
        if (slot[i].feesCode == member.feesCode)
            return i;
    }
    return -1;
}
} // namespace

bool PackageComposition::load(int addOrAlert) {
    m_addMode = addOrAlert == 1;
    // Cleared before anything is read: a line kept from an earlier load would make save() change
    // that line, and restoreChoices() only appends to m_chosen.
    m_line.reset();
    m_chosen.clear();
    m_portions = 1;
    std::optional<EFees> dish;
    if (m_addMode) {
        dish = DBFees::findCode(DBSetting::value("当前选择菜品编号"));
    } else {
        m_line = DBChooseFees::findCode(DBSetting::value("当前选择已点菜品编号"));
        if (m_line) {
            dish = DBFees::findCode(m_line->feesCode);
            // A line never holds less than one portion of a set meal.
            m_portions = std::max(1, BaseHelper::intValue(m_line->amount));
        }
    }
    if (!dish) {
        m_slots.clear();
        m_addItems.clear();
        return false;
    }
    m_dish = *dish;
    m_slots = DBPackageContent::findDefaultItemsWithPackageCode(m_dish.code);
    m_addItems = DBPackageContent::findAddItemsWithPackageCode(m_dish.code);
    if (m_line)
        restoreChoices();
    return true;
}

// A slot's member is looked up by group alone, since its number is what is sought; an add item is
// looked up by group and number. Chosen add items are appended in list order, so the order of last
// change starts anew here. A slot without a saved member keeps its standard item.
void PackageComposition::restoreChoices() {
    const QString bill = m_line->billName;
    const QString packetId = m_line->code;
    for (QList<EPackageContent>& slot : m_slots) {
        const std::optional<EPackageSelected> member =
            DBPackageSelected::selectWithBillName(bill, packetId, slot[0].packageCode, slot[0].feesGroup);
        if (!member)
            continue;
        // The saved item is found by what it is: a slot's numbers may have gaps
        // (an item taken off the menu), so its number is no position.
        const qsizetype position = positionInSlot(slot, *member);
        if (position < 0) {
            qCWarning(lcPackage).noquote()
                << QString("set meal %1, slot %2: the saved item %3 (%4) is no longer offered; "
                           "the standard item stays")
                       .arg(slot[0].packageCode, slot[0].feesGroup, member->feesCode, member->feesOrder);
            continue;
        }
        // The standard item moves to `position` and so can still be chosen.
        slot.swapItemsAt(0, position);
    }
    for (int i = 0; i < m_addItems.size(); ++i) {
        EPackageContent& item = m_addItems[i];
        const std::optional<EPackageSelected> member = DBPackageSelected::selectWithBillName(
            bill, packetId, item.packageCode, item.feesGroup, item.feesOrder);
        if (!member)
            continue;
        item.feesAmount = member->feesAmount;
        m_chosen.append(i);
    }
}

QString PackageComposition::title() const {
    return m_line ? m_line->feesName : m_dish.name;
}

void PackageComposition::minusPortion() {
    m_portions = m_portions < 2 ? 1 : m_portions - 1;
}

void PackageComposition::plusPortion() {
    ++m_portions;
}

void PackageComposition::replace(int slot, int position) {
    if (slot < 0 || slot >= m_slots.size() || position < 0 || position >= m_slots[slot].size())
        return;
    // Only two entries trade places: A, B, C with position 2 becomes C, B, A, and position 2 once
    // more brings A back.
    m_slots[slot].swapItemsAt(0, position);
}

void PackageComposition::selectedAddItem(int index) {
    if (!validAddItem(index))
        return;
    // Removed before it is appended, so that an index stands in the list once; standing there
    // twice, it would be charged twice by price(). Choosing 0 in (0, 2) gives (2, 0).
    m_chosen.removeAll(index);
    m_chosen.append(index);
}

void PackageComposition::noSelectedAddItem(int index) {
    // Needs no range check: an index that is not in the list removes nothing.
    m_chosen.removeAll(index);
}

void PackageComposition::addItem(int index) {
    selectedAddItem(index);
}

// Relies on the row having written the new amount already: "0" leaves the item out, any other
// amount moves it to the end.
void PackageComposition::minusItem(int index) {
    if (!validAddItem(index))
        return;
    m_chosen.removeAll(index);
    if (m_addItems[index].feesAmount != QLatin1String("0"))
        m_chosen.append(index);
}

// With amountEnable "0" the price counts once whatever the amount: price 3 and amount 2 give 3,
// and otherwise 6.
double PackageComposition::surcharge(const EPackageContent& item) {
    const double price = BaseHelper::doubleValue(item.feesPrice);
    return item.amountEnable == QLatin1String("0") ? price : price * BaseHelper::doubleValue(item.feesAmount);
}

// A dish at 30 with a slot surcharge of 2 and a chosen add item of 3 × 2 comes to 38; sum()
// multiplies that by the portions.
double PackageComposition::price() const {
    double price = BaseHelper::doubleValue(m_dish.price);
    for (const QList<EPackageContent>& slot : m_slots)
        price += surcharge(slot[0]);
    for (int index : m_chosen)
        price += surcharge(m_addItems[index]);
    return price;
}

QString PackageComposition::sumText() const {
    return QStringLiteral("总金额: %1 元").arg(BaseHelper::moneyText(sum(), 6));
}

QString PackageComposition::countText() const {
    // Counts entries, not amounts: three slots and two chosen add items give 5, even if one of
    // them has an amount of 4.
    return QStringLiteral("单品数量: (%1)").arg(m_slots.size() + m_chosen.size());
}

QList<PackageComposition::Row> PackageComposition::rows() const {
    QList<Row> rows;
    // A heading, then four entries a row. A set meal without slots leaves
    // the slot section out, heading included.
    const auto section = [&rows](Row::Kind heading, Row::Kind kind, qsizetype count) {
        if (count == 0)
            return;
        rows.append({heading});
        // Six entries give one row from 0 holding 4 and one from 4 holding 2.
        for (int r = 0; r < rowsOfFour(count); ++r)
            rows.append({kind, 4 * r, int(std::min<qsizetype>(4, count - 4 * r)), r});
    };
    section(Row::Kind::defaultHeading, Row::Kind::slots, m_slots.size());
    section(Row::Kind::addHeading, Row::Kind::addItems, m_addItems.size());
    return rows;
}

QList<EPackageSelected> PackageComposition::members(const QString& billName, const QString& packetId) const {
    // feesAmount is stored for one portion; the portions stand apart in packetAmount and are not
    // multiplied in.
    const auto member = [&](const EPackageContent& item) {
        EPackageSelected row;
        row.billId = billName;
        row.packetId = packetId;
        row.packetAmount = QString::number(m_portions);
        row.packetCode = item.packageCode;
        row.packetName = item.packageName;
        row.feesGroup = item.feesGroup;
        row.feesOrder = item.feesOrder;
        row.feesCode = item.feesCode;
        row.feesName = item.feesName;
        row.feesAmount = item.feesAmount;
        row.feesPrice = item.feesPrice;
        row.feesUnit = item.feesUnit;
        row.amountEnable = item.amountEnable;
        row.addFeesEditAmount = item.addFeesEditAmount;
        row.isChange = item.isChange;
        row.changeFeesCode = item.changeFeesCode;
        return row;
    };
    QList<EPackageSelected> rows;
    for (const QList<EPackageContent>& slot : m_slots)
        rows.append(member(slot[0]));
    for (int index : m_chosen)
        rows.append(member(m_addItems[index]));
    return rows;
}

// The price is for one portion, the money for all of them. Each early return leaves before
// commit(), so a line is not stored without its members.
bool PackageComposition::save() {
    const QString bill = currentBill();
    const QString price = BaseHelper::moneyText(this->price(), 3);
    const QString amount = QString::number(m_portions);
    const QString money = BaseHelper::moneyText(sum(), 3);
    DBHelper::Transaction transaction;
    QString code;
    if (m_line) {
        code = m_line->code;
        // The line may have gone since the composer opened: its members must
        // not be written under a code no line has.
        if (!DBChooseFees::changeAmountWithCode(code, amount, price, money))
            return false;
    } else {
        EChooseFees line = DBChooseFees::newLineWithFees(m_dish, price, amount, money);
        line.paketFlag = QStringLiteral("1");
        line.paketCode = m_dish.code;
        const std::optional<QString> inserted = DBChooseFees::insert(line);
        // No line, no members: they would belong to another line.
        if (!inserted)
            return false;
        // A new line's code is known only once insert() has answered, so the members can be
        // written only after it.
        code = *inserted;
    }
    if (!DBPackageSelected::replaceWithBillName(bill, code, members(bill, code)))
        return false;
    return transaction.commit();
}

bool PackageComposition::deleteFromBill() {
    const QString bill = currentBill();
    DBHelper::Transaction transaction;
    // Both deletions match the dish code and not m_line's code, so this works in add mode too and
    // takes in each line of this set meal on the bill.
    DBPackageSelected::deleteBillNamePacketCode(bill, m_dish.code);
    DBChooseFees::deleteFeesCode(m_dish.code, bill);
    return transaction.commit();
}
