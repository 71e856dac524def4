#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPixmap>

namespace platform {

// A button that tells a touch going down from a touch lifted inside it, with
// a picture, a background picture, a title and a title colour per state.
// A state without its own value uses the normal state's. A disabled button
// is drawn dimmed, with whatever is laid on it (View::setDimmed).
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected, Disabled };
    // Custom draws only what it is given; RoundedRect is the plain white
    // system button with a rounded grey outline.
    enum class Style { Custom, RoundedRect };

    explicit Button(QWidget* parent = nullptr, Style style = Style::Custom);

    void setTitle(const QString& title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    QString currentTitle() const { return title(currentState()); }
    void setTitleColor(const QColor& color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    void setTitleFont(const QFont& font);
    // Moves the title away from the edges, e.g. below a background picture.
    void setTitleInsets(const QMarginsF& insets);
    // Where the title sits across the button; centred by default.
    void setTitleAlignment(Qt::Alignment horizontal) { m_titleAlignment = horizontal; update(); }

    void setImage(const QString& pictureName, State state = State::Normal);
    void setImage(const QPixmap& picture, State state = State::Normal);
    QPixmap image(State state = State::Normal) const;
    void setBackgroundImage(const QString& pictureName, State state = State::Normal);
    void setBackgroundImage(const QPixmap& picture, State state = State::Normal);
    QPixmap backgroundImage(State state = State::Normal) const;
    void setBackgroundColor(const QColor& color);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    State currentState() const;

    // The press under way ends without firing: the button goes up, and
    // neither a move back inside nor the release brings it down or sends
    // anything. For a button that comes to stand for something else while
    // the finger is on it.
    void cancelPress();

    QSize sizeHint() const override;

Q_SIGNALS:
    void touchDown();
    void touchUpInside();
    void touchUpOutside();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename T> T forState(const QHash<State, T>& values, State state) const;

    Style m_style;
    QHash<State, QString> m_titles;
    QHash<State, QColor> m_titleColors;
    QHash<State, QPixmap> m_images;
    QHash<State, QPixmap> m_backgrounds;
    QColor m_backgroundColor = Qt::transparent;
    QMarginsF m_titleInsets;
    Qt::Alignment m_titleAlignment = Qt::AlignHCenter;
    bool m_selected = false;
    bool m_tracking = false;
    // The press was cancelled: the rest of it is let go.
    bool m_cancelled = false;
};

} // namespace platform
