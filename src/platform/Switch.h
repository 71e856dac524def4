#pragma once

#include <QCheckBox>

namespace platform {

// An on/off switch drawn as a sliding knob. valueChanged comes from a tap only.
class Switch : public QCheckBox {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    void setOnColor(const QColor& color);

    QSize sizeHint() const override { return {79, 27}; }

Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QColor m_onColor{0, 120, 230};
};

} // namespace platform
