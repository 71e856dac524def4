/*
 * Shows a row of equal, checkable buttons in an exclusive group, where a button's group id is also
 * its index in the list of full titles. What a button displays is worked out from that list by
 * showTitles(), which has to run again whenever a title, the font, the title width or the segment
 * width changes. Colours go through restyle(), which rebuilds one style sheet for the whole row.
 */
#include "platform/SegmentedControl.h"

#include "platform/Fonts.h"
#include "platform/View.h"

#include <QPushButton>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : QWidget(parent), m_titles(titles) {
    m_group.setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto* segment = new QPushButton(titles.at(i), this);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setFont(Fonts::boldSystem(13));
        m_group.addButton(segment, i);
    }
    // idClicked comes from clicks and not from setChecked(), so setSelectedIndex() stays silent; a
    // click on the segment already chosen is reported too.
    connect(&m_group, &QButtonGroup::idClicked, this, &SegmentedControl::valueChanged);
    restyle();
}

void SegmentedControl::setSelectedIndex(int index) {
    // Ids start at 0, so -1 or an index past the end finds no button and clears the choice below.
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
    if (index < 0 || index >= m_titles.size())
        return;
    m_titles[index] = title;
    showTitles();
}

QString SegmentedControl::title(int index) const {
    return m_titles.value(index);
}

void SegmentedControl::setTitleFont(const QFont& font) {
    for (QAbstractButton* segment : m_group.buttons())
        segment->setFont(font);
    showTitles();
}

void SegmentedControl::setTitleColor(const QColor& color) {
    m_titleColor = color;
    restyle();
}

void SegmentedControl::setTitleWidth(qreal width) {
    m_titleWidth = width;
    showTitles();
}

void SegmentedControl::showTitles() {
    for (QAbstractButton* segment : m_group.buttons()) {
        // Cut from the full title and not from the button's present text, so a shortened title
        // comes back whole when there is room again.
        const QString title = m_titles.value(m_group.id(segment));
        const qreal room = m_titleWidth > 0 ? m_titleWidth : qreal(segment->width());
        // Without a positive width there is nothing to fit into, and the full title is set.
        segment->setText(room > 0 ? segment->fontMetrics().elidedText(title, Qt::ElideRight, int(room))
                                  : title);
    }
}

void SegmentedControl::setTintColor(const QColor& color) {
    m_tint = color;
    restyle();
}

void SegmentedControl::restyle() {
    const QString tint = m_tint.name();
    // A valid title colour replaces both text colours. Without one, the default tint gives #006ee6
    // on white for an unchosen segment and white on #006ee6 for the chosen one.
    const QString normal = m_titleColor.isValid() ? m_titleColor.name() : tint;
    const QString chosen = m_titleColor.isValid() ? m_titleColor.name() : QStringLiteral("white");
    setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; background: white; color: %2; padding: 0; }"
                       "QPushButton:checked { background: %1; color: %3; }")
            .arg(tint, normal, chosen));
}

void SegmentedControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QList<QAbstractButton*> segments = m_group.buttons();
    if (segments.isEmpty())
        return;
    // Kept as a fraction so that rounding does not add up along the row: 320 wide with 3 segments
    // puts them at 0, 106.67 and 213.33.
    const qreal width = qreal(this->width()) / segments.size();
    for (QAbstractButton* segment : segments)
        View::setFrame(segment, QRectF(m_group.id(segment) * width, 0, width, height()));
    // Must follow the new frames, since the room for a title may be the segment's own width.
    showTitles();
}

} // namespace platform
