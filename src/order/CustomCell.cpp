/*
 * Builds a table row of three labels and a mark picture at fixed places. The constructor creates
 * the parts and lays them out once, and resetLabel1 then overwrites the texts and the mark
 * together, so a reused row carries nothing over from its last use.
 */
#include "order/CustomCell.h"

#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

using platform::Label;
using platform::View;

namespace {
Label* choiceLabel(QWidget* row, qreal size, const QColor& colour) {
    auto* label = new Label(row);
    label->setFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), size));
    label->setTextColor(colour);
    return label;
}
} // namespace

CustomCell::CustomCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent),
      m_label1(choiceLabel(this, 20, Qt::black)),
      m_label2(choiceLabel(this, 19, QColor::fromRgbF(1.0, 0.1, 0.1, 0.9))),
      m_label3(choiceLabel(this, 19, QColor::fromRgbF(1.0, 0.05, 0.05, 0.9))),
      m_imageView1(new platform::ImageView(this)) {
    // The third label is still filled and placed but stays hidden unless a user of the row shows
    // it. Its frame overlaps the second label's from x 300 to 370.
    m_label3->hide();
    // Lets a tap on the mark reach the row beneath it.
    m_imageView1->setAttribute(Qt::WA_TransparentForMouseEvents);
    layoutSubviews();
}

QString CustomCell::markPictureName(int selected, bool single) {
    // Any value but 1 counts as not chosen, so 2 gives the same picture as 0.
    if (selected == 1)
        return single ? QStringLiteral("cellSelected01.png") : QStringLiteral("cellSelected.png");
    return single ? QStringLiteral("cesllSelect02.png") : QStringLiteral("cesllSelect.png");
}

void CustomCell::resetLabel1(const QString& label1, const QString& label2, const QString& label3,
                             int selected, bool singleFlg) {
    m_label1->setText(label1);
    m_label2->setText(label2);
    m_label3->setText(label3);
    m_imageView1->setImageNamed(markPictureName(selected, singleFlg));
}

void CustomCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    View::setFrame(m_label1, QRectF(5, 15, 200, 40));
    View::setFrame(m_label2, QRectF(210, 15, 160, 40));
    View::setFrame(m_label3, QRectF(300, 15, 80, 40));
    View::setFrame(m_imageView1, QRectF(450, 10, 37, 33));
}
