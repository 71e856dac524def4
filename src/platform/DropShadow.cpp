/*
 * Draws a blurred rounded rectangle under a sibling widget and keeps it in place by filtering that
 * widget's events. Each move, resize, show, hide or restacking leads to one method that sets
 * geometry, visibility and stacking again and rebuilds the image only when the size changed.
 * Colour, offset and radii are fixed at construction, so the size alone decides whether the cached
 * image still fits.
 */
#include "platform/DropShadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <vector>

namespace platform {

namespace {

// One box-blur pass over the alpha of a premultiplied image, along rows or
// along columns; three passes come close to a Gaussian blur.
void boxBlurAlpha(QImage& image, int radius, bool alongRows) {
    const int w = image.width();
    const int h = image.height();
    const int lines = alongRows ? h : w;
    const int length = alongRows ? w : h;
    std::vector<int> line(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const auto pixel = [&](int i) -> QRgb& {
            const int x = alongRows ? i : l;
            const int y = alongRows ? l : i;
            return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
        };
        // The old alphas are copied first, because the loop below overwrites pixels that the
        // sliding sum still has to subtract.
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = qAlpha(pixel(i));
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            // The sum slides, so the cost does not grow with the radius; places outside the line
            // count as transparent. With radius 1 the window is 3, and 0, 255, 255, 0 becomes 85,
            // 170, 170, 85.
            const int a = sum / window;
            pixel(i) = qRgba(0, 0, 0, a);
            const int out = i - radius;
            const int in = i + radius + 1;
            sum -= (out >= 0) ? line[static_cast<size_t>(out)] : 0;
            sum += (in < length) ? line[static_cast<size_t>(in)] : 0;
        }
    }
}

} // namespace

DropShadow::DropShadow(QWidget* target, const QColor& color, const QPointF& offset, qreal blurRadius,
                       qreal cornerRadius)
    : QWidget(target->parentWidget()), m_target(target), m_color(color), m_offset(offset),
      m_blurRadius(qMax<qreal>(0, blurRadius)), m_cornerRadius(cornerRadius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    target->installEventFilter(this);
    // The shadow is a sibling, not a child, so the target's end would not delete it.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

bool DropShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DropShadow::follow() {
    // A target moved to another parent is no longer a sibling: its geometry would be in other
    // coordinates.
    if (!m_target || m_target->parentWidget() != parentWidget())
        return;
    // Must equal the margin in makeImage, since paintEvent draws the image unshifted at the
    // widget's corner.
    const int margin = qCeil(2 * m_blurRadius) + 1;
    const QRect frame = m_target->geometry().translated(qRound(m_offset.x()), qRound(m_offset.y()));
    setGeometry(frame.adjusted(-margin, -margin, margin, margin));
    // isHidden, unlike isVisible, stays false while only the parent is hidden, so the shadow
    // reappears together with the parent.
    setVisible(!m_target->isHidden());
    stackUnder(m_target);
    if (m_imageFor != m_target->size())
        makeImage(m_target->size());
    update();
}

void DropShadow::makeImage(const QSize& size) {
    m_imageFor = size;
    // A blur radius of 6 gives a margin of 13 and a box radius of 2; three passes spread the shape
    // by 6 pixels, well inside.
    const int margin = qCeil(2 * m_blurRadius) + 1;
    QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(margin, margin, size.width(), size.height()), m_cornerRadius,
                             m_cornerRadius);
        painter.fillPath(shape, Qt::black);
    }
    // A box of a third of the blur radius, three times each way.
    const int box = qMax(1, qRound(m_blurRadius / 3));
    if (m_blurRadius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurAlpha(image, box, true);
            boxBlurAlpha(image, box, false);
        }
    }
    // Colour the blurred shape.
    QPainter painter(&image);
    // SourceIn keeps the blurred alpha as a mask and scales it by the colour's own alpha: 128
    // under a colour of alpha 128 ends near 64.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), m_color);
    m_image = image;
}

void DropShadow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

} // namespace platform
