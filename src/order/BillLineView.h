#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

struct EChooseFees;
class QWidget;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The dish picture and the seven labels of one bill line (name, amount, unit,
// piece count, money, serving mode, remark), as every bill row shows them. The
// row owns the views (they are its children); this only makes, fills and places them.
class BillLineView {
public:
    // The picture is decoded at `pictureSize`, the size the row shows it at.
    BillLineView(QWidget* row, const QSizeF& pictureSize);

    void fill(const EChooseFees& line);
    // The six labels after the name on one line from y, `height` high. The
    // picture and the name are placed by the row: their frames differ between rows.
    void place(bool portrait, qreal y, qreal height);

    // Orientations 1 and 2 are portrait, every other value landscape.
    static bool isPortrait(int orientation) { return orientation == 1 || orientation == 2; }
    // Points between the money's last figure and the serving mode beside it.
    static constexpr qreal moneyGap = 8;
    // The face of the line's texts (and of the member lines under it).
    static const QFont& font();
    // The serving mode's name for a code; empty for an empty or unknown code.
    static QString servingModeName(const QString& code);
    // The line's money with its make fees, as its row shows it.
    static QString moneyWithMakeFee(const EChooseFees& line);
    // "fa" + dish code + ".jpg".
    static QString pictureName(const QString& feesCode);

    platform::ImageView* picture() const { return m_picture; }
    platform::Label* nameLabel() const { return m_nameLabel; }
    platform::Label* amountLabel() const { return m_amountLabel; }
    platform::Label* unitLabel() const { return m_unitLabel; }
    platform::Label* quantityLabel() const { return m_quantityLabel; }
    platform::Label* moneyLabel() const { return m_moneyLabel; }
    platform::Label* servingModeLabel() const { return m_servingModeLabel; }
    platform::Label* remarkLabel() const { return m_remarkLabel; }

private:
    QSizeF m_pictureSize;
    platform::ImageView* m_picture;
    platform::Label* m_nameLabel;
    platform::Label* m_amountLabel;
    platform::Label* m_unitLabel;
    platform::Label* m_quantityLabel;
    platform::Label* m_moneyLabel;
    platform::Label* m_servingModeLabel;
    platform::Label* m_remarkLabel;
};
