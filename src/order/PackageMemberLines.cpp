#include "order/PackageMemberLines.h"

#include "order/BillLineView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "store/BaseHelper.h"

using platform::Label;
using platform::View;

namespace {
Label* memberLabel(QWidget* row, const QString& text, Qt::Alignment alignment, int tag) {
    // The text comes last, after the face and the format it is laid out in,
    // so that it is taken in once.
    auto* label = new Label(row);
    label->setFont(BillLineView::font());
    label->setTextAlignment(alignment);
    View::setTag(label, tag);
    // place() gives the real frame; one given before show() spares Qt
    // measuring the text to size the label first.
    View::setFrame(label, QRectF());
    label->setText(text);
    // Made in a row not yet shown, the label shows with it; only a row on
    // screen needs it shown.
    if (label->isHidden())
        label->show();
    return label;
}
} // namespace

QString PackageMemberLines::memberAmount(const QString& memberAmount, const QString& lineAmount) {
    return BaseHelper::multiplyMoney(memberAmount, lineAmount, 3);
}

void PackageMemberLines::set(const QList<EPackageSelected>& members, const QString& lineAmount) {
    // Fed again, the row shows the new members only, not the old ones beneath.
    qDeleteAll(m_labels);
    m_labels.clear();
    m_members = members;
    for (qsizetype k = 0; k < members.size(); ++k) {
        const int tag = 10000 + 100 * int(k);
        const EPackageSelected& m = members[k];
        m_labels << memberLabel(m_row, QStringLiteral(">") + m.feesName, Qt::AlignLeft, tag + 1)
                 << memberLabel(m_row, memberAmount(m.feesAmount, lineAmount), Qt::AlignRight, tag + 2)
                 << memberLabel(m_row, m.feesUnit, Qt::AlignLeft, tag + 3);
    }
}

void PackageMemberLines::place(bool portrait, qreal nameX, qreal nameWidth) {
    for (qsizetype k = 0; k + 2 < m_labels.size(); k += 3) {
        const qreal y = top + lineHeight * qreal(k / 3);
        View::setFrame(m_labels[k], QRectF(nameX, y, nameWidth, lineHeight));
        View::setFrame(m_labels[k + 1],
                       portrait ? QRectF(256, y, 60, lineHeight) : QRectF(363, y, 80, lineHeight));
        View::setFrame(m_labels[k + 2],
                       portrait ? QRectF(316, y, 80, lineHeight) : QRectF(443, y, 100, lineHeight));
    }
}
