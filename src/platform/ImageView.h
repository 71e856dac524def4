#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace platform {

// Shows one picture, or a fallback picture when the one asked for is missing,
// and can cycle through a list of pictures (the cover's logo).
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);

    void setImage(const QPixmap& picture);
    // A resource picture by name; the fallback when it is missing.
    void setImageNamed(const QString& name);
    // A file of the picture folder; the fallback when it is missing.
    void setImageFile(const QString& path);
    QPixmap image() const { return m_image; }
    // True when the last picture asked for was missing and the fallback is shown.
    bool showsFallback() const { return m_showsFallback; }

    void setFallbackImage(const QPixmap& picture);
    void setFallbackImageNamed(const QString& name);

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_mode; }

    // Shows the pictures one after another, the whole list in `seconds`,
    // repeating until stopped.
    void setAnimationImages(const QList<QPixmap>& pictures, qreal seconds);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    int animationFrame() const { return m_frame; }

    QSize sizeHint() const override { return m_image.deviceIndependentSize().toSize(); }

    // Where a picture of that size lands in `bounds` for the mode.
    static QRectF placement(const QSizeF& picture, const QRectF& bounds, ContentMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show(const QPixmap& picture);

    QPixmap m_image;
    QPixmap m_fallback;
    bool m_showsFallback = false;
    ContentMode m_mode = ContentMode::ScaleToFill;
    QList<QPixmap> m_frames;
    int m_frame = 0;
    QTimer m_timer;
};

} // namespace platform
