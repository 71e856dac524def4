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
    // The titles' own look: font, one colour for chosen and unchosen
    // segments alike (invalid: the tint scheme), and the width a title may
    // take in the middle of its segment (0: the whole segment), beyond which
    // it is cut with "…".
    void setTitleFont(const QFont& font);
    void setTitleColor(const QColor& color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleWidth(qreal width);
    qreal titleWidth() const { return m_titleWidth; }

Q_SIGNALS:
    void valueChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void showTitles();

    QButtonGroup m_group;
    QColor m_tint{0, 110, 230};
    QColor m_titleColor;
    qreal m_titleWidth = 0;
    QStringList m_titles;
};

} // namespace platform
