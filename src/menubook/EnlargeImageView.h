#pragma once

#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QPointer>

class EnlargeImageDelegate;

namespace platform {
class ImageView;
} // namespace platform

// One dish picture that the guest pinches from its fitted size up to three
// times larger and moves around. A tap on it (and, where swiping between
// dishes is off, a drag) goes to the delegate. The picture is decoded at the
// size shown, and again larger only when a zoom comes to rest beyond it.
class EnlargeImageView : public platform::View, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    EnlargeImageView(const QRectF& frame, QWidget* parent = nullptr);

    EnlargeImageDelegate* enlargeImageDelegate() const { return m_enlargeImageDelegate; }
    void setEnlargeImageDelegate(EnlargeImageDelegate* delegate) { m_enlargeImageDelegate = delegate; }

    // The picture of that name in the picture folder; the application's
    // default picture when the file is missing or is no picture. Without
    // `decodeNow` nothing is shown until decodeImage(): a page out of sight
    // is decoded after the first frame.
    void setImageName(const QString& name, bool decodeNow = true);
    // Decodes the picture named, unless that is done already.
    void decodeImage();
    bool isImageDecoded() const { return m_decodedScale > 0; }
    QString imageName() const { return m_imageName; }
    void setImageFrame(const QRectF& rect);
    QRectF zoomRectForScale(qreal scale, const QPointF& center) const;

    platform::ScrollView* imageScrollView() const { return m_imageScrollView; }
    platform::ImageView* imageView() const { return m_imageView; }

    QWidget* viewForZoomingInScrollView(platform::ScrollView*) override;
    void scrollViewDidEndZooming(platform::ScrollView* scrollView, QWidget* view, qreal scale) override;

    void handleSingleTap();
    void handleDoubleTap() {}
    void handleTwoFingerTap() {}
    // The drag's start and each of its moves.
    void panned();

    static constexpr int imageTag = 100;

private:
    // Decodes the picture for the scale unless what is shown is as large already.
    void decodeFor(qreal scale);

    EnlargeImageDelegate* m_enlargeImageDelegate = nullptr;
    platform::ScrollView* m_imageScrollView;
    platform::ImageView* m_imageView;
    QString m_imageName;
    qreal m_decodedScale = 0;
};
