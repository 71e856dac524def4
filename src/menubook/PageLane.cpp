/*
 * Lists a page's dishes as table rows and turns a row tap into an order request. Building counts
 * the dishes and creates the table; the layout that must follow sets its frame and reloads it, and
 * each reload reads dish, ordered amount and stock from the store again. Rows keep no dish of
 * their own: cell building and tapping both find it by page code and row number. A tap passes the
 * dish on through the settings store, as the delegate call carries no argument.
 */
#include "menubook/PageLane.h"

#include "menubook/FeesItemView.h"
#include "menubook/PageDelegate.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Scheduler.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {
constexpr qreal kMaxRowHeight = 100;
constexpr double kUnlockSeconds = 1.0;
// Nine blanks keep the detail clear of the row's right edge.
const QString kDetailTail = QStringLiteral("         ");

// The label becomes a child of the given parent, so its frame is relative to that picture or
// holder and it is deleted along with it.
Label* badgeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color,
                  const QRectF& frame) {
    auto* label = new Label(text, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignHCenter);
    View::setFrame(label, frame);
    return label;
}

ImageView* badgePicture(QWidget* parent, const QString& name, const QRectF& frame) {
    auto* picture = new ImageView(parent);
    picture->setImageNamed(name);
    View::setFrame(picture, frame);
    return picture;
}

// Works on a copy, so the font passed in keeps its size. The size is in pixels and does not vary
// with the screen's dots per inch.
QFont sized(QFont font, int size) {
    font.setPixelSize(size);
    return font;
}
} // namespace

PageLane::PageLane(QWidget* parent) : PageSuper(parent) {}

void PageLane::initalizeViewsWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    // Dishes beyond the ninth are not listed: a count of 12 gives 9 rows.
    m_tableRowCount = qMin(DBFees::countWithPageCode(m_epage.code), maxRows);
    // An empty page gets no table, which is why layout and unlocking test the pointer first.
    if (m_tableRowCount <= 0)
        return;
    m_laneTableView = new platform::TableView(this);
    m_laneTableView->setBackgroundColor(Qt::transparent);
    m_laneTableView->setDataSource(this);
    m_laneTableView->setDelegate(this);
    m_laneTableView->setScrollEnabled(false);
    m_laneTableView->setShowsScrollIndicators(false);
    m_laneTableView->show();
}

void PageLane::reSetFrameWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    if (!m_laneTableView)
        return;
    if (rectOrientation(interfaceOrientation) == 1) {
        View::setFrame(m_laneTableView, QRectF(2, 6, 674, 902));
        m_laneTableView->setSeparatorPattern(QStringLiteral("laneCellline.png"));
    } else {
        View::setFrame(m_laneTableView, QRectF(0, 0, 928, 656));
        m_laneTableView->setSeparatorPattern(QStringLiteral("lanecellhhhhhhhh.png"));
    }
    // Must come after the new frame, because the row height is taken from it, and the badge
    // positions in the cells depend on the orientation stored above.
    m_laneTableView->reloadData();
}

void PageLane::unlockTableView() {
    if (m_laneTableView)
        m_laneTableView->setAllowsSelection(true);
}

int PageLane::numberOfRowsInSection(platform::TableView*, int) {
    return m_tableRowCount;
}

qreal PageLane::heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath&) {
    // Nine rows share the table's height, up to the cap: 656 / 9 is about 72.9 in landscape, while
    // 902 / 9, about 100.2, is cut to 100 in portrait. The divisor is maxRows and not the row
    // count, so a short list keeps the same row height.
    return qMin(View::frame(tableView).height() / maxRows, kMaxRowHeight);
}

QWidget* PageLane::cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Value, QStringLiteral("Cell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    // Positions in the store count from 1, rows from 0: row 0 asks for position "1". A position
    // without a dish leaves a blank row, so the dishes after it stay at their own places.
    const auto fees = DBFees::findFeesWithPageCode(m_epage.code, QString::number(indexPath.row + 1));
    if (!fees)
        return cell;
    const bool portrait = rectOrientation(m_interfaceOrientation) == 1;

    // Six blanks leave room for the quantity badge before the name.
    cell->textLabel()->setFont(sized(cell->textLabel()->font(), 25));
    cell->textLabel()->setText(QStringLiteral("      %1").arg(FeesItemView::displayName(*fees)));
    cell->detailTextLabel()->setFont(sized(cell->detailTextLabel()->font(), 25));
    // An empty price value switches the detail text to the wording without an amount; the unit
    // follows in both cases.
    const QString price = FeesItemView::priceValue(fees->price);
    cell->detailTextLabel()->setText(price.isEmpty()
                                         ? QStringLiteral("时价/%1").arg(fees->unit) + kDetailTail
                                         : QStringLiteral("¥%1/%2").arg(price, fees->unit) + kDetailTail);

    const double amount = DBChooseFees::countSumChooseFeesWithFeesCode(fees->code);
    // A dish that is not on the bill gets no badge.
    if (amount > 0) {
        const QString text = BaseHelper::moneyText(amount, 6);
        const qreal y = portrait ? 32 : 20;
        // The badge shape follows the text's length and not the amount: "3" fits the 34 wide
        // picture, "12" takes the 44 wide one, which starts at 0 instead of 5 to make room.
        const bool narrow = text.size() == 1;
        ImageView* badge = narrow ? badgePicture(cell, QStringLiteral("redone.png"), QRectF(5, y, 34, 34))
                                  : badgePicture(cell, QStringLiteral("redtwo.png"), QRectF(0, y, 44, 34));
        View::setTag(badge, quantityBadgeTag);
        badgeLabel(badge, text, Fonts::boldSystem(21), Qt::white,
                   narrow ? QRectF(0, -2, 34, 34) : QRectF(0, -3, 44, 34));
    }

    // The sign decides the badge: above 0 the count left is shown, 0 shows sold out, and a
    // negative number shows neither and leaves the dish open to orders.
    const int stock = BaseHelper::intValue(fees->rankings);
    const QPointF badgeAt = portrait ? QPointF(310, 32) : QPointF(430, 20);
    if (stock > 0) {
        // Wide enough for a count of three digits beside the circle, which a
        // narrower holder would cut off.
        auto* holder = new View(QRectF(badgeAt, QSizeF(100, 57.6)), cell);
        View::setTag(holder, stockBadgeTag);
        badgePicture(holder, QStringLiteral("redone1.png"), QRectF(0, 0, 60, 35));
        badgeLabel(holder, QStringLiteral("剩余 "), Fonts::boldSystem(20), Qt::white, QRectF(3, 0, 60, 35));
        const QString count = stock >= 10 ? fees->rankings + ' ' : fees->rankings;
        badgeLabel(holder, count, Fonts::boldSystem(23), Qt::black, QRectF(55, 0, 45, 35));
    } else if (stock == 0) {
        // didSelectRowAtIndexPath ignores taps on these rows by the same test for 0.
        ImageView* badge =
            badgePicture(cell, QStringLiteral("redtwo1-.png"), QRectF(badgeAt, QSizeF(80, 35)));
        View::setTag(badge, soldOutBadgeTag);
        badgeLabel(badge, QStringLiteral("卖完了"), Fonts::boldSystem(19), Qt::white, QRectF(10, 0, 60, 35));
    }

    // Independent of the stock, so a sold-out dish can carry this picture too.
    if (fees->recommend == "1")
        badgePicture(cell, QStringLiteral("recommend.png"),
                     portrait ? QRectF(620, 16, 54.4, 57.6) : QRectF(870, 10, 54.4, 57.6));
    return cell;
}

void PageLane::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    // A paired device orders on the driving terminal only.
    if (DBSetting::findInt(QStringLiteral("蓝牙连接状态")) == 1 || !BaseHelper::getConSoft())
        return;
    // The dish is read again at the tap, so the stock that counts is the present one, which may
    // differ from the badge drawn at the last reload.
    const auto fees = DBFees::findFeesWithPageCode(m_epage.code, QString::number(indexPath.row + 1));
    if (!fees || BaseHelper::intValue(fees->rankings) == 0)
        return;
    // Both settings must be written before the delegate is called, since they are how it learns
    // which dish is meant and that no existing bill line is to be changed.
    DBSetting::updateWithItem(QStringLiteral("当前选择菜品编号"), fees->code);
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    // One order per tap: a second tap within the second is the same guest's double tap.
    tableView->setAllowsSelection(false);
    // Each accepted tap plans its own unlock, also when no delegate is set; without it the list
    // would take no further selection. Taps refused above return before the lock and leave the
    // list open.
    platform::Scheduler::callAfter(this, kUnlockSeconds, [this] { unlockTableView(); });
    if (m_pageDelegate)
        m_pageDelegate->clickfeesAddOrAlertFromPage();
}
