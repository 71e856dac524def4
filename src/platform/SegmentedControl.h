#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

namespace platform {

// A row of segments of which one (or none, -1) is chosen. valueChanged comes
// from a tap only, not from setSelectedIndex.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    int count() const { return int(m_group.buttons().size()); }
    int selectedIndex() const { return m_group.checkedId(); }
    void setSelectedIndex(int index);
    void setTitle(int index, const QString& title);
    QString title(int index) const;
    void setTintColor(const QColor& color);

Q_SIGNALS:
    void valueChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    QButtonGroup m_group;
    QColor m_tint{0, 110, 230};
};

} // namespace platform
