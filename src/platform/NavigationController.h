#pragma once

#include "platform/View.h"

#include <QPointer>

namespace platform {

class Button;
class Label;

// A screen with a bar on top: a centred title and a bar button at each end.
// It is presented over another screen, covering it, and dismissed again.
class NavigationController : public View {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;

    // Takes the content; it fills the space under the bar.
    explicit NavigationController(QWidget* content, QWidget* parent = nullptr);

    // Makes a controller for the content and shows it over the screen.
    static NavigationController* presentModally(QWidget* screen, QWidget* content);
    // Hides the controller and lets it go (with its content).
    void dismiss();
    bool isDismissed() const { return m_dismissed; }

    void setTitle(const QString& title);
    QString title() const;
    // A plain bar button owned by this controller; shown only while placed.
    Button* makeBarButton(const QString& title);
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
    bool m_dismissed = false;
};

} // namespace platform
