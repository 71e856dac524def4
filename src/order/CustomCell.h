#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One choice of the dish customisation lists: its name, a price text and a
// mark that shows both whether it is chosen and whether its group takes one
// choice or several. The row keeps nothing; the list fills it anew each time.
class CustomCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit CustomCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    // Chosen means exactly the value 1.
    void resetLabel1(const QString& label1, const QString& label2, const QString& label3, int selected,
                     bool singleFlg);
    void layoutSubviews() override;

    // The mark's picture for a choice.
    static QString markPictureName(int selected, bool single);

    platform::Label* label1() const { return m_label1; }
    platform::Label* label2() const { return m_label2; }
    platform::Label* label3() const { return m_label3; }
    platform::ImageView* imageView1() const { return m_imageView1; }

private:
    platform::Label* m_label1;
    platform::Label* m_label2;
    platform::Label* m_label3;
    platform::ImageView* m_imageView1;
};
