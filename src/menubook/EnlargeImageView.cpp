#include "menubook/EnlargeImageView.h"

#include "menubook/EnlargeImageDelegate.h"
#include "platform/ImageView.h"
#include "platform/PanRecognizer.h"
#include "platform/Picture.h"
#include "platform/TapRecognizer.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

#include <QImageReader>
#include <QtMath>

using platform::ScrollView;
using platform::TapRecognizer;
using platform::View;

EnlargeImageView::EnlargeImageView(const QRectF& frame, QWidget* parent)
    : View(frame, parent), m_imageScrollView(new ScrollView(View::bounds(this), this)),
      m_imageView(new platform::ImageView) {
    setBackgroundColor(Qt::black);
    const QRectF bounds = View::bounds(this);
    m_imageScrollView->setContentSize(bounds.size());
    m_imageScrollView->setMinimumZoomScale(1);
    m_imageScrollView->setMaximumZoomScale(3);
    m_imageScrollView->setBounces(true);
    m_imageScrollView->setDelegate(this);
    m_imageView->setParent(m_imageScrollView->contentView());
    View::setFrame(m_imageView, bounds);
    View::setTag(m_imageView, imageTag);
    View::setTouchable(m_imageView, true);
    m_imageView->setFallbackImage(platform::Picture::named(QStringLiteral("mydefault.jpg")));

    auto* singleTap = new TapRecognizer(m_imageView);
    auto* doubleTap = new TapRecognizer(m_imageView, 2);
    auto* twoFingerTap = new TapRecognizer(m_imageView);
    twoFingerTap->setTouchesRequired(2);
    connect(singleTap, &TapRecognizer::tapped, this, &EnlargeImageView::handleSingleTap);
    connect(doubleTap, &TapRecognizer::tapped, this, &EnlargeImageView::handleDoubleTap);
    connect(twoFingerTap, &TapRecognizer::tapped, this, &EnlargeImageView::handleTwoFingerTap);
    // Read once: a viewer that forbids swiping between dishes closes on a drag.
    if (DBSetting::findInt(QStringLiteral("全图点击作用")) == 0) {
        auto* pan = new platform::PanRecognizer(m_imageView);
        connect(pan, &platform::PanRecognizer::panned, this,
                [this](platform::GestureRecognizer::State state) {
                    if (state == platform::GestureRecognizer::State::Began ||
                        state == platform::GestureRecognizer::State::Changed)
                        panned();
                });
    }
}

void EnlargeImageView::setImageName(const QString& name, bool decodeNow) {
    m_imageName = name;
    m_decodedScale = 0;
    if (decodeNow)
        decodeImage();
    else
        m_imageView->setImage(QPixmap()); // as a new view: no other dish's picture meanwhile
}

void EnlargeImageView::decodeImage() {
    decodeFor(m_imageScrollView->zoomScale());
}

namespace {
// The size to decode a picture of `source` pixels at, for showing it at
// `shown`. JPEG decodes quickest at a half, a quarter or an eighth of its
// size; the reader only takes such a step when it covers the shown size in
// both directions, which a photo of another shape than the screen never does
// (a 2048x1536 one shown at 768x1004 would be decoded whole). Taking the step
// while it keeps three quarters of the shown size either way, and scaling
// the rest of the way, costs about half and shows no difference on screen.
QSize decodeSize(const QSize& source, const QSize& shown) {
    int step = 1;
    while (step < 8 && source.width() / (step * 2) * 4 >= shown.width() * 3 &&
           source.height() / (step * 2) * 4 >= shown.height() * 3)
        step *= 2;
    return step == 1 ? shown : QSize(source.width() / step, source.height() / step);
}
} // namespace

void EnlargeImageView::decodeFor(qreal scale) {
    if (scale <= m_decodedScale)
        return;
    const QSizeF size = View::bounds(this).size() * scale * devicePixelRatioF();
    const QSize shown(qCeil(size.width()), qCeil(size.height()));
    QSize decode = shown;
    if (!shown.isEmpty() && BaseHelper::existsImageWithName(m_imageName)) {
        const QSize source = QImageReader(BaseHelper::pictureFolder() + '/' + m_imageName).size();
        if (source.isValid())
            decode = decodeSize(source, shown);
    }
    QImage image = BaseHelper::loadImageWithName(m_imageName, decode);
    if (!image.isNull() && decode != shown)
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_decodedScale = scale;
    if (image.isNull()) {
        m_imageView->setImage(QPixmap());
        return;
    }
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(devicePixelRatioF());
    m_imageView->setImage(picture);
}

void EnlargeImageView::setImageFrame(const QRectF& rect) {
    View::setFrame(this, rect);
    View::setFrame(m_imageScrollView, rect);
    m_imageScrollView->setContentSize(View::bounds(m_imageScrollView).size());
    View::setFrame(m_imageView, QRectF(0, 0, rect.width(), rect.height()));
}

QRectF EnlargeImageView::zoomRectForScale(qreal scale, const QPointF& center) const {
    const QSizeF size = View::bounds(m_imageScrollView).size() / scale;
    return QRectF(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(), size.height());
}

QWidget* EnlargeImageView::viewForZoomingInScrollView(ScrollView*) {
    return View::viewWithTag(this, imageTag);
}

void EnlargeImageView::scrollViewDidEndZooming(ScrollView* scrollView, QWidget*, qreal scale) {
    decodeFor(scale);
    // A small step there and back draws the picture again at the final scale.
    const QPointF centre = View::bounds(scrollView).center();
    scrollView->zoomAbout(scale + 0.01, centre);
    scrollView->zoomAbout(scale, centre);
}

void EnlargeImageView::handleSingleTap() {
    if (m_enlargeImageDelegate)
        m_enlargeImageDelegate->clickEnlargeImage();
}

void EnlargeImageView::panned() {
    if (m_enlargeImageDelegate)
        m_enlargeImageDelegate->clickEnlargeImage();
}
