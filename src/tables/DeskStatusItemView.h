#pragma once

#include "platform/View.h"
#include "store/EDesk.h"

class DeskStatusItemDelegate;
namespace platform {
class Button;
class Label;
} // namespace platform

// One table on the board: a rounded tile in its status colour with the
// table's code and name. Its tag (10000 plus the table's index on the
// board) is its only link back to the table.
class DeskStatusItemView : public platform::View {
    Q_OBJECT
public:
    static constexpr int firstTag = 10000;
    static constexpr int shadeTag = 99;

    // tappable false: the tile shows the colour but takes no taps.
    DeskStatusItemView(const QRectF& frame, const EDesk& desk, const QColor& color, bool tappable,
                       QWidget* parent);

    // The tile shows another table, or the same one anew: frame, colour,
    // texts and tappability as a new tile would have them, unshaded. A press
    // on it is dropped when the table changes, kept when it stays.
    void fill(const QRectF& frame, const EDesk& desk, const QColor& color, bool tappable);

    void setDeskStatusItemDelegate(DeskStatusItemDelegate* delegate) { m_delegate = delegate; }
    // Shaded while the table is the chosen one.
    void updataSelectStatus(bool selected);
    bool isShaded() const;

    platform::Button* button() const { return m_button; }
    platform::Label* codeLabel() const { return m_code; }
    platform::Label* nameLabel() const { return m_name; }

private:
    void click();

    DeskStatusItemDelegate* m_delegate = nullptr;
    bool m_tappable = false;
    platform::Button* m_button;
    platform::View* m_shade;
    platform::Label* m_code;
    platform::Label* m_name;
};
