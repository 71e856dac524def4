#pragma once
// The look the order popovers share: their forms' Futura and the white
// buttons of their action rows.

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/View.h"

#include <QFont>
#include <QRectF>
#include <QString>

namespace popoverlook {

inline QFont futura(qreal size) {
    return platform::Fonts::named(QStringLiteral("Futura"), size);
}

// Black Futura title on white.
inline platform::Button* whiteButton(QWidget* parent, const QString& title, const QRectF& frame, qreal fontSize) {
    auto* button = new platform::Button(parent);
    platform::View::setFrame(button, frame);
    button->setTitle(title);
    button->setTitleFont(futura(fontSize));
    button->setTitleColor(Qt::black);
    button->setBackgroundColor(Qt::white);
    return button;
}

} // namespace popoverlook
