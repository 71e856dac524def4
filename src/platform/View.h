#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QVariant>
#include <QWidget>

namespace platform {

// The base of our screens' views: a plain widget that paints a background
// colour or a tiled picture inside an optional rounded, bordered outline.
// The static helpers work on any widget: frames are kept in qreal and only
// rounded where they reach Qt, so layout arithmetic never drifts.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    View(const QRectF& frame, QWidget* parent);

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_background; }
    // A picture among the resources repeated over the whole view.
    void setBackgroundPattern(const QString& pictureName);
    void setBackgroundPattern(const QPixmap& picture);
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setBorder(qreal width, const QColor& color);
    // Children are cut to the rounded outline as well.
    void setClipsToBounds(bool clips);

    static void setFrame(QWidget* view, const QRectF& frame);
    // The frame last set through setFrame while Qt still agrees with it,
    // otherwise the widget's integer geometry.
    static QRectF frame(const QWidget* view);
    static QRectF bounds(const QWidget* view);
    static void setCenter(QWidget* view, const QPointF& center);
    static QRectF roundedRect(const QRectF& frame);

    static void setTag(QWidget* view, int tag);
    static int tag(const QWidget* view);
    // The view itself or its first descendant (depth first) with the tag.
    static QWidget* viewWithTag(QWidget* root, int tag);

    // What a reused view (a tile, a table row) shows now, e.g. the code of
    // its table or dish; invalid until set. When it changes, presses under
    // way on buttons in the view end without firing, and a table takes no
    // tap on a row that came to show something else under the finger: a
    // press that began on one thing never ends as a tap on another.
    static void setContentIdentity(QWidget* view, const QVariant& identity);
    static QVariant contentIdentity(const QWidget* view);
    // Presses under way on the view's buttons, itself included, end without firing.
    static void cancelPresses(QWidget* view);

    // 0 is invisible, 1 is opaque; an opaque view carries no effect. Below
    // 0.01 the view takes no touches, as a hidden one.
    static void setAlpha(QWidget* view, qreal alpha);
    static qreal alpha(const QWidget* view);
    // A dimmed view (a disabled button) is drawn at no more than dimmedAlpha,
    // its content included, while alpha() still answers its own alpha. A view
    // that a screen already fades further is not dimmed twice.
    static constexpr qreal dimmedAlpha = 0.4;
    static void setDimmed(QWidget* view, bool dimmed);
    static bool isDimmed(const QWidget* view);
    // An untouchable view lets touches through to what lies beneath it, and
    // so do all views inside it.
    static void setTouchable(QWidget* view, bool touchable);
    // What setTouchable last made of the view, whatever its alpha.
    static bool isTouchable(const QWidget* view);

    // One colour of the widget's palette (text, base, window text).
    static void setPaletteColor(QWidget* view, QPalette::ColorRole role, const QColor& color);

    static void bringToFront(QWidget* view);
    static void sendToBack(QWidget* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    QColor m_background = Qt::transparent;
    QPixmap m_pattern;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    bool m_clips = false;
};

} // namespace platform
