/*
 * Shows the page pictures and videos that can be chosen, one table row per number, and reports the
 * chosen number to the owner. The constructor scans for files once and keeps the numbers found;
 * row count, cell contents and selection then index that same snapshot, so row and number stay
 * matched. The table calls back into this object as both data source and delegate, and taps leave
 * through the onBack and onChoose callbacks.
 */
#include "editor/PagePictureList.h"

#include "editor/SlotPanelContent.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/BaseHelper.h"

#include <QPixmap>

using platform::Label;
using platform::TableViewCell;
using platform::View;

namespace {

const QString kCellIdentifier = QStringLiteral("pagetablecell");

QString videoName(const QString& n) {
    return QStringLiteral("p%1.mp4").arg(n);
}
QString pictureName(const QString& n) {
    return QStringLiteral("p%1.jpg").arg(n);
}
QString landscapePictureName(const QString& n) {
    return QStringLiteral("ph%1.jpg").arg(n);
}

} // namespace

PagePictureList::PagePictureList(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    m_selectPageBackButton = SlotPanelContent::dress(this, QStringLiteral("选择图片和视频"),
                                                     QStringLiteral("pagesettingbackimage1.png"), true);
    // The callback is tested at each press, so the owner may set onBack after construction; until
    // then a press does nothing.
    connect(m_selectPageBackButton, &platform::Button::touchDown, this, [this] {
        if (onBack)
            onBack();
    });
    // Filled before reloadData() below, since the row count comes from this array.
    m_selectPageArray = pageNumbers();
    m_selectPageTableView = new platform::TableView(this);
    m_selectPageTableView->setBackgroundColor(SlotPanelContent::kPanelColour);
    m_selectPageTableView->setDataSource(this);
    m_selectPageTableView->setDelegate(this);
    View::setFrame(m_selectPageTableView, QRectF(0, 50, SlotPanelContent::kWidth, frame.height() - 50));
    m_selectPageTableView->reloadData();
    m_selectPageBackButton->raise();
}

// Only the height follows the panel: the table stays kWidth wide and begins 50 down, so a panel
// 950 high gets a table 900 high.
void PagePictureList::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    View::setFrame(m_selectPageTableView, QRectF(0, 50, SlotPanelContent::kWidth, height() - 50));
}

// A number is listed once however many of its three files exist: with both p7.mp4 and p7.jpg the
// result holds a single "7". The numbers ascend, and the list is empty when no file is found.
QStringList PagePictureList::pageNumbers() {
    QStringList numbers;
    for (int n = 1; n <= 50; ++n) {
        const QString number = QString::number(n);
        if (BaseHelper::existsImageWithName(videoName(number)) ||
            BaseHelper::existsImageWithName(pictureName(number)) ||
            BaseHelper::existsImageWithName(landscapePictureName(number)))
            numbers << number;
    }
    return numbers;
}

int PagePictureList::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_selectPageArray.size());
}

QWidget* PagePictureList::cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    auto* cell = new TableViewCell(TableViewCell::Style::Value, kCellIdentifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    cell->setBackgroundColor(indexPath.row % 2 == 0 ? QColor::fromRgbF(0.757f, 0.957f, 0.957f)
                                                    : QColor(Qt::transparent));
    cell->textLabel()->setBackgroundColor(Qt::transparent);
    // A row outside the snapshot still gets a valid, blank cell instead of a null pointer.
    if (indexPath.row < 0 || indexPath.row >= m_selectPageArray.size())
        return cell;
    const QString n = m_selectPageArray.at(indexPath.row);
    // The video wins when a number also has a picture, so such a row shows the badge and loads no
    // image.
    if (BaseHelper::existsImageWithName(videoName(n))) {
        auto* badge = new View(QRectF(10, 10, 140, 180), cell);
        View::setTag(badge, kBadgeTag);
        badge->setBackgroundColor(Qt::white);
        badge->setCornerRadius(7);
        badge->setBorder(2, Qt::black);
        // Lets a tap on the badge reach the cell underneath, so the row can still be selected.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* caption = new Label(QStringLiteral("视频文件"), badge);
        caption->setTextColor(Qt::red);
        caption->setTextAlignment(Qt::AlignHCenter);
        caption->setFont(platform::Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 20));
        View::setFrame(caption, QRectF(0, 0, 140, 180));
        cell->textLabel()->setText(
            QStringLiteral("                                           %1").arg(videoName(n)));
    } else {
        // The "p" picture is preferred; the "ph" one stands in when it is absent. A number that
        // passed the scan without a video has at least one of them, as long as the files have not
        // changed since.
        const QString picture =
            BaseHelper::existsImageWithName(pictureName(n)) ? pictureName(n) : landscapePictureName(n);
        cell->imageView()->setImage(QPixmap::fromImage(BaseHelper::loadImageWithName(picture)));
        cell->textLabel()->setText(QStringLiteral("          %1").arg(pictureName(n)));
    }
    return cell;
}

void PagePictureList::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_selectPageArray.size() || !onChoose)
        return;
    // Hands over the bare number, such as "7", not a file name, so the receiver is not told
    // whether the row showed a video or a picture.
    onChoose(m_selectPageArray.at(indexPath.row));
}
