/*
 * Makes a label with format, font, alignment and frame already set, so that callers only add the
 * text and, where needed, a colour.
 */
#include "order/PackageLabel.h"

#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/View.h"

platform::Label* PackageLabel::create(QWidget* parent, const QRectF& frame, qreal size,
                                      Qt::Alignment alignment) {
    auto* label = new platform::Label(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::Fonts::named(QStringLiteral("Helvetica"), size));
    label->setTextAlignment(alignment);
    platform::View::setFrame(label, frame);
    return label;
}
