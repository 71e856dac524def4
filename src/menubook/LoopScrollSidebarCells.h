#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One tab of the category sidebar: a tab picture with the big category's
// name written downwards, one character a line. The highlighted tab is wider,
// on its own picture, with a white name.
class LoopScrollSidebarCells : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit LoopScrollSidebarCells(QWidget* parent = nullptr);

    void initSubViewsWithIndexRow(int indexRow, const QString& data, int selectTag);

    // Font size and label width for a name of that many characters.
    struct NameStyle {
        qreal fontSize;
        qreal width;
    };
    static NameStyle nameStyleForLength(qsizetype length);

    int indexrow() const { return m_indexrow; }
    platform::ImageView* backImage() const { return m_backImage; }
    platform::Label* showLable() const { return m_showLable; }
    qreal cellWidth() const { return m_cellWidth; }

private:
    int m_indexrow = 0;
    platform::ImageView* m_backImage = nullptr;
    platform::Label* m_showLable = nullptr;
    qreal m_cellWidth = 0;
};
