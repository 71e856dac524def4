/*
 * Builds the look of one sidebar tab: a picture and, over it, the name in a narrow label.
 * nameStyleForLength picks font size and label width from the name's length, and
 * initSubViewsWithIndexRow uses them to centre the label on the tab. The highlight is decided
 * once, while building, so a changed selection needs a new cell.
 */
#include "menubook/LoopScrollSidebarCells.h"

#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

using platform::View;

LoopScrollSidebarCells::LoopScrollSidebarCells(QWidget* parent)
    : platform::TableViewCell(Style::Default, {}, parent) {
    // The tab draws the row; the plain title of a cell stays empty.
    textLabel()->hide();
}

// Longer names get smaller type so that they fit the fixed label height of 85. The length is that
// of a QString, so a character outside the basic plane counts as two.
LoopScrollSidebarCells::NameStyle LoopScrollSidebarCells::nameStyleForLength(qsizetype length) {
    if (length <= 2)
        return {23, 30};
    if (length == 3)
        return {21, 28};
    if (length == 4)
        return {16, 24};
    return {13, 20};
}

void LoopScrollSidebarCells::initSubViewsWithIndexRow(int indexRow, const QString& data, int selectTag) {
    m_indexrow = indexRow;
    const bool highlighted = indexRow == selectTag;

    // Each call adds a new picture and label as children of the cell and leaves earlier ones in
    // place, so a cell is to be filled once.
    m_backImage = new platform::ImageView(this);
    m_backImage->setImageNamed(highlighted ? QStringLiteral("lssc0102.png") : QStringLiteral("lssc01.png"));
    const QRectF tab = highlighted ? QRectF(0, 2, 39, 88) : QRectF(0, 2, 33, 88);
    View::setFrame(m_backImage, tab);

    const NameStyle style = nameStyleForLength(data.size());
    m_cellWidth = style.width;
    // Plain text: a name from the server never turns into markup.
    m_showLable = new platform::Label(this);
    m_showLable->setTextFormat(Qt::PlainText);
    m_showLable->setText(data);
    m_showLable->setTextAlignment(Qt::AlignHCenter);
    m_showLable->setNumberOfLines(int(data.size()));
    m_showLable->setFont(platform::Fonts::named(QStringLiteral("Arial"), style.fontSize));
    m_showLable->setTextColor(highlighted ? QColor(Qt::white) : QColor(104, 22, 2));
    // Centres the label on the tab: a two-character name is 30 wide, so x is (33 - 30) / 2 = 1.5
    // on the plain tab and (39 - 30) / 2 = 4.5 on the highlighted one.
    View::setFrame(m_showLable, QRectF((2 * tab.x() + tab.width() - m_cellWidth) / 2, 3, m_cellWidth, 85));
    m_showLable->raise();
}
