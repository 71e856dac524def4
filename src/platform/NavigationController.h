#pragma once

#include "platform/View.h"

#include <QPointer>

class QPainter;

namespace platform {

class Button;
class Label;

// A screen with a bar on top: a centred title and a bar button at each end.
// It is presented over another screen, covering it, and dismissed again.
class NavigationController : public View {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;
    // How a presented screen comes in and goes: at once, rising from the
    // foot, or the tablet's flip, which we show as a cross-fade.
    enum class Transition { None, CoverVertical, FlipHorizontal };
    static constexpr qreal coverSeconds = 0.3;
    static constexpr qreal flipSeconds = 0.75;
    // The platform's own bar items, drawn by the resource generator: refresh,
    // compose and add as pictures, edit as a bordered face under a title that
    // the screen switches between "Edit" and "Done".
    enum class SystemItem { Refresh, Compose, Add, Edit };

    // Takes the content; it fills the space under the bar.
    explicit NavigationController(QWidget* content, QWidget* parent = nullptr);

    // Makes a controller for the content and shows it over the screen; it
    // goes the way it came.
    static NavigationController* presentModally(QWidget* screen, QWidget* content,
                                                Transition transition = Transition::None);
    // Hides the controller and lets it go (with its content).
    void dismiss();
    Transition transition() const { return m_transition; }
    bool isDismissed() const { return m_dismissed; }

    void setTitle(const QString& title);
    QString title() const;
    // A plain bar button owned by this controller; shown only while placed.
    Button* makeBarButton(const QString& title);
    // A bar button in the bars' look, for any bar (a tool bar too); hidden.
    static Button* barButton(const QString& title, QWidget* parent);
    static Button* systemBarButton(SystemItem item, QWidget* parent);
    Button* makeSystemBarButton(SystemItem item) { return systemBarButton(item, this); }
    // The bars' background over the rectangle.
    static void paintBar(QPainter& painter, const QRectF& rect);
    // A button made elsewhere (by content that may also live unpresented)
    // moves into the bar.
    void setLeftButton(Button* button);
    void setRightButton(Button* button);
    Button* leftButton() const { return m_left; }
    Button* rightButton() const { return m_right; }
    QWidget* content() const { return m_content; }

Q_SIGNALS:
    void dismissed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutBar();
    void place(QPointer<Button>& slot, Button* button);

    QWidget* m_content;
    Label* m_title;
    QPointer<Button> m_left;
    QPointer<Button> m_right;
    Transition m_transition = Transition::None;
    bool m_dismissed = false;
};

} // namespace platform
