/*
 * Places one item of a row by its position and shows the dish's picture in a clipped, rounded
 * frame.
 */
#include "order/PackageItemView.h"

#include "order/PackageItemPicture.h"
#include "platform/ImageView.h"

PackageItemView::PackageItemView(int position, qreal height, QWidget* parent) : View(parent) {
    // Positions are 188.25 * 0.78125, about 147.07, apart: position 0 starts at 7.81 and position
    // 1 at 154.88, leaving some 3.9 between items.
    View::setFrame(this, QRectF((188.25 * position + 10) * 0.78125, 7, width, height));
    m_pictureFrame = new View(this);
    View::setFrame(m_pictureFrame, pictureFrame());
    m_pictureFrame->setCornerRadius(6);
    m_pictureFrame->setClipsToBounds(true);
    m_pictureFrame->setBorder(1, QColor::fromRgbF(1 / 255.0, 1 / 255.0, 1 / 255.0, 0.1));
    m_picture = new platform::ImageView(m_pictureFrame);
    View::setFrame(m_picture, View::bounds(m_pictureFrame));
}

void PackageItemView::setFeesCode(const QString& feesCode) {
    m_picture->setImage(
        PackageItemPicture::forFeesCode(feesCode, pictureFrame().size(), devicePixelRatioF()));
}
