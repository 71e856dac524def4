#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace platform {

// The turning wheel of spokes that shows work in progress, drawn centred in
// the view at its style's size. Hidden while stopped unless told otherwise.
class Spinner : public QWidget {
    Q_OBJECT
public:
    enum class Style { LargeWhite, White, Gray };

    explicit Spinner(Style style = Style::White, QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    void setHidesWhenStopped(bool hides);
    void setColor(const QColor& color);
    Style style() const { return m_style; }
    // The wheel's own diameter for the style.
    qreal wheelSize() const { return m_style == Style::LargeWhite ? 37 : 20; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    QColor m_color;
    QTimer m_timer;
    int m_step = 0;
    bool m_hidesWhenStopped = true;
};

} // namespace platform
