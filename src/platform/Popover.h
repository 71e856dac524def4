#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

namespace platform {

class Button;
class Label;
class View;

// A small panel with a title bar over the window, pointing at a rectangle of
// some view, like a form that opens from a button. A tap anywhere beside the
// panel dismisses it. The popover lives in the window as a full-window
// transparent layer; it hides itself when dismissed and its owner deletes it.
// When the window is resized or turned, the panel is placed again at where
// the view's rectangle is then (where it was last, once the view is gone).
class Popover : public QWidget {
    Q_OBJECT
public:
    enum Arrow { ArrowUp = 1, ArrowDown = 2, ArrowLeft = 4, ArrowRight = 8, ArrowAny = 15 };
    enum class BarSide { Left, Right };

    // Takes the content widget over.
    explicit Popover(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void setTitle(const QString& title);
    QString title() const;
    // A button in the title bar; replaces an earlier one on the same side.
    Button* setBarButton(BarSide side, const QString& title, const std::function<void()>& action);
    // Takes the button on that side away; nothing when there is none.
    void removeBarButton(BarSide side);
    // The button on that side, or null.
    Button* barButton(BarSide side) const;
    void setTitleBarHidden(bool hidden);

    // The size of the content below the title bar; the panel follows it.
    void setContentSize(const QSizeF& size);
    QSizeF contentSize() const { return m_contentSize; }

    // Shows the panel next to `rect` (in `view`'s coordinates), on a side the
    // arrows allow where it fits.
    void presentFromRect(const QRectF& rect, QWidget* view, int arrows = ArrowAny);
    // Closes the panel without telling dismissedByOutsideTap.
    void dismiss();
    bool isPresented() const { return m_presented; }
    // Where the panel stands, in the window's coordinates.
    QRectF panelFrame() const;
    int arrowDirection() const { return m_arrow; }

    // While locked neither bar button nor anything of the content answers a
    // touch (the content shows as it is); a tap outside still dismisses.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    static constexpr qreal titleBarHeight = 44;

Q_SIGNALS:
    void dismissedByOutsideTap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPanel();
    // The anchor rectangle in window coordinates, taken afresh from its view.
    void updateAnchor();
    void relayout();

    View* m_panel;
    View* m_titleBar;
    Label* m_title;
    QPointer<Button> m_left;
    QPointer<Button> m_right;
    QWidget* m_content;
    QSizeF m_contentSize{320, 240};
    QPointer<QWidget> m_anchorView;
    QRectF m_anchorRect; // in the anchor view's coordinates
    QRectF m_anchor;     // window coordinates
    int m_arrows = ArrowAny;
    int m_arrow = ArrowUp;
    bool m_presented = false;
    bool m_titleBarHidden = false;
    bool m_locked = false;
};

} // namespace platform
