/*
 * Lays out a timeline row: a picture at a fixed place on the left and a passive text that takes
 * the remaining width.
 */
#include "weibo/WeiboCell.h"

#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/TextView.h"
#include "platform/View.h"

using platform::View;

WeiboCell::WeiboCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent), m_userImage(new platform::ImageView(this)),
      m_userText(new platform::TextView(this)) {
    setSelectionStyle(SelectionStyle::None);
    m_userText->setReadOnly(true);
    m_userText->setFrameShape(QFrame::NoFrame);
    m_userText->setFont(platform::Fonts::system(15));
    m_userText->setTextColor(Qt::black);
    m_userText->setBackgroundColor(Qt::transparent);
    m_userText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_userText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row takes the touches, so a drag on the text moves the list.
    View::setTouchable(m_userText, false);
    View::setTouchable(m_userImage, false);
}

void WeiboCell::resetUserImage(const QPixmap& image, const QString& text) {
    m_userImage->setImage(image);
    m_userText->setText(text);
}

void WeiboCell::resizeEvent(QResizeEvent* event) {
    TableViewCell::resizeEvent(event);
    View::setFrame(m_userImage, QRectF(15, 15, 70, 70));
    // The text starts 15 right of the picture (15 + 70 + 15 = 100) and leaves 10 free at the right
    // edge: a row 320 wide gives it 210, and one narrower than 110 gives it 0 instead of a
    // negative width.
    View::setFrame(m_userText, QRectF(100, -5, std::max<qreal>(0, width() - 110), 100));
}
