#include "platform/SegmentedControl.h"

#include "platform/Fonts.h"
#include "platform/View.h"

#include <QPushButton>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent) : QWidget(parent) {
    m_group.setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto* segment = new QPushButton(titles.at(i), this);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setFont(Fonts::boldSystem(13));
        m_group.addButton(segment, i);
    }
    connect(&m_group, &QButtonGroup::idClicked, this, &SegmentedControl::valueChanged);
    restyle();
}

void SegmentedControl::setSelectedIndex(int index) {
    if (QAbstractButton* segment = m_group.button(index)) {
        segment->setChecked(true);
        return;
    }
    // No segment chosen: the group must let go of its checked button first.
    m_group.setExclusive(false);
    for (QAbstractButton* segment : m_group.buttons())
        segment->setChecked(false);
    m_group.setExclusive(true);
}

void SegmentedControl::setTitle(int index, const QString& title) {
    if (QAbstractButton* segment = m_group.button(index))
        segment->setText(title);
}

QString SegmentedControl::title(int index) const {
    QAbstractButton* segment = m_group.button(index);
    return segment ? segment->text() : QString();
}

void SegmentedControl::setTintColor(const QColor& color) {
    m_tint = color;
    restyle();
}

void SegmentedControl::restyle() {
    const QString tint = m_tint.name();
    setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; background: white; color: %1; }"
                                 "QPushButton:checked { background: %1; color: white; }")
                      .arg(tint));
}

void SegmentedControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QList<QAbstractButton*> segments = m_group.buttons();
    if (segments.isEmpty())
        return;
    const qreal width = qreal(this->width()) / segments.size();
    for (QAbstractButton* segment : segments)
        View::setFrame(segment, QRectF(m_group.id(segment) * width, 0, width, height()));
}

} // namespace platform
