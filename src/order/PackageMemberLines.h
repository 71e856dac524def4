#pragma once

#include "store/EPackageSelected.h"

#include <QList>
#include <QString>

class QWidget;

namespace platform {
class Label;
}

// One text line per set-meal member under a bill line: ">" and the member's
// name, its amount for the line's portions, its unit. The three labels of
// member k are tagged 10001 + 100k, 10002 + 100k and 10003 + 100k.
class PackageMemberLines {
public:
    explicit PackageMemberLines(QWidget* row) : m_row(row) {}

    // Replaces the lines with the members'; `lineAmount` is the line's Amount.
    void set(const QList<EPackageSelected>& members, const QString& lineAmount);
    // The lines from y 40, 30 apart; the name from nameX, nameWidth wide.
    void place(bool portrait, qreal nameX, qreal nameWidth);

    const QList<EPackageSelected>& members() const { return m_members; }
    qsizetype count() const { return m_members.size(); }
    // The member's amount times the line's, in double precision, at most three
    // decimals and trimmed; what is no number reads as 0.
    static QString memberAmount(const QString& memberAmount, const QString& lineAmount);

    static constexpr qreal top = 40;
    static constexpr qreal lineHeight = 30;

private:
    QWidget* m_row;
    QList<EPackageSelected> m_members;
    QList<platform::Label*> m_labels;
};
