#pragma once

#include "store/EPackageSelected.h"

#include <QList>
#include <QString>
#include <optional>

// The items chosen for the set-meal lines of the bills. A selection belongs
// to the line whose BillName is its BillId and whose Code is its PacketId;
// here PacketId compares as text.
class DBPackageSelected {
public:
    static void insert(const EPackageSelected& row);
    static void clear();
    static int count();
    static int countBillName(const QString& billName, const QString& packetId);
    static void upDataPackageAmount(const QString& packetAmount, const QString& billName,
                                    const QString& packetId);
    static void changeBillNameWithOldBillName(const QString& oldBillName, const QString& newBillName);
    static void deleteBillName(const QString& billName);
    // The selections of one line.
    static void deleteBillNamePacketId(const QString& billName, const QString& packetId);
    // The selections of every line of one set meal in the bill.
    static void deleteBillNamePacketCode(const QString& billName, const QString& packetCode);
    // Replaces the selections of one line by rows, all or nothing: after a
    // failure the old selections are still there.
    static bool replaceWithBillName(const QString& billName, const QString& packetId,
                                    const QList<EPackageSelected>& rows);

    // In stored order.
    static QList<EPackageSelected> findAll();
    static QList<EPackageSelected> findWithBillName(const QString& billName, const QString& packetId);
    // The item chosen for a slot, or the chosen add item: the last matching row.
    static std::optional<EPackageSelected> selectWithBillName(const QString& billName,
                                                              const QString& packetId,
                                                              const QString& packetCode,
                                                              const QString& feesGroup);
    static std::optional<EPackageSelected>
    selectWithBillName(const QString& billName, const QString& packetId, const QString& packetCode,
                       const QString& feesGroup, const QString& feesOrder);
    static void testShowAll();
};
