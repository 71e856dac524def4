#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class ImageView;
class TextView;
} // namespace platform

// A row of the sharing screen's timeline: the author's avatar and the status text.
class WeiboCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit WeiboCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    void resetUserImage(const QPixmap& image, const QString& text);
    platform::ImageView* userImage() const { return m_userImage; }
    platform::TextView* userText() const { return m_userText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::ImageView* m_userImage;
    platform::TextView* m_userText;
};
