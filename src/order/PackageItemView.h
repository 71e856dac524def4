#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
}

// One item of a set-meal composer row, four to a row: the item's picture at
// the top, rounded and outlined, with the row's texts and buttons below it.
class PackageItemView : public platform::View {
    Q_OBJECT
public:
    PackageItemView(int position, qreal height, QWidget* parent);
    // The picture of the dish with this code.
    void setFeesCode(const QString& feesCode);
    platform::ImageView* pictureView() const { return m_picture; }
    // The frame of the picture in the item view.
    static QRectF pictureFrame() { return QRectF(0, 0, width, 127.76); }
    static constexpr qreal width = 143.16;

private:
    platform::View* m_pictureFrame;
    platform::ImageView* m_picture;
};
