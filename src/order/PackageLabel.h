#pragma once

#include <QRectF>
#include <Qt>

class QWidget;

namespace platform {
class Label;
}

// The labels of the set-meal composer: plain text (dish names are never
// rich text) in Helvetica of the given size.
class PackageLabel {
public:
    static platform::Label* create(QWidget* parent, const QRectF& frame, qreal size,
                                   Qt::Alignment alignment = Qt::AlignLeft);
};
