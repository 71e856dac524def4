/*
 * Shows one dish as a full-screen page: its picture, a strip with name, description, price and
 * stock, and an order button. The child views are built once, and each later binding looks up the
 * dish that lies m_index places from the selected one, refills the views and lays them out last,
 * because the layout measures the new texts. The selected dish is shared through the settings:
 * binding reads it, and a tap on the order button overwrites it before the source is told. Taps on
 * the picture come back from the zoom view and go on to the same source.
 */
#include "menubook/FeesFullItemView.h"

#include "menubook/EnlargeImageView.h"
#include "menubook/FeesFullItemSource.h"
#include "menubook/FeesItemView.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

#include <QFontMetricsF>

using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {
// The key of the selected dish's code. A page's dish is counted from it, so a change moves what
// the page shows at its next binding.
const QString kSelectedFees = QStringLiteral("当前选择菜品编号");
// The description gets what the badge line leaves of the strip, less a margin of 4: 100 - 40 - 4 =
// 56.
constexpr qreal stripHeight = 100;
constexpr qreal stockBadgeHeight = 40;

// Touch is off for these labels, so that one lying on the order button does not keep a tap from
// it.
Label* whiteLabel(QWidget* parent, const QFont& font, Qt::Alignment alignment) {
    auto* label = new Label(parent);
    label->setFont(font);
    label->setTextColor(Qt::white);
    label->setTextAlignment(alignment);
    View::setTouchable(label, false);
    return label;
}
} // namespace

// The children are made by initalizeViewsWithInterfaceOrientation(); until then the binding and
// button methods return at once.
FeesFullItemView::FeesFullItemView(QWidget* parent) : View(parent) {}

// Builds the children and their fixed look, with no dish in them yet. Call it once, before the
// first binding: a second call would add a second set of children over the first.
void FeesFullItemView::initalizeViewsWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    m_feesView = new ImageView(this);
    // The picture area takes touches: its zoom view is the guest's way out.
    View::setTouchable(m_feesView, true);

    m_backView = new View(this);
    m_backView->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.55)));
    // Read only here: a later change of this setting does not reach a page already built, as
    // binding leaves the strip's visibility alone.
    m_backView->setVisible(DBSetting::findInt(QStringLiteral("显示模式")) != 0);
    m_nameLabel = whiteLabel(m_backView, Fonts::named("Chalkboard SE", 22), Qt::AlignLeft);
    // Names and descriptions are shown as plain text, whatever they hold.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_synopsisTextView = new platform::TextView(m_backView);
    m_synopsisTextView->setReadOnly(true);
    m_synopsisTextView->setFont(Fonts::named("Helvetica", 17));
    m_synopsisTextView->setTextColor(Qt::white);
    m_synopsisTextView->setBackgroundColor(Qt::transparent);
    // Text on the strip, not a box: no frame and no scroll bars.
    m_synopsisTextView->setFrameShape(QFrame::NoFrame);
    m_synopsisTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_synopsisTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_priceLabel = whiteLabel(m_backView, Fonts::named("Futura", 40), Qt::AlignRight);
    m_unitLabel = whiteLabel(m_backView, Fonts::named("Chalkboard SE", 30), Qt::AlignLeft);
    // The badge's picture and both labels share this parent, so one call hides or moves all three.
    m_guqingxianliangImageView = new View(m_backView);
    m_guqingxianliangredCircleImageView = new ImageView(m_guqingxianliangImageView);
    m_guqingxianliangredCircleLabel =
        whiteLabel(m_guqingxianliangImageView, Fonts::boldSystem(22), Qt::AlignHCenter);
    m_guqingxianliangredCircleLabelCount =
        whiteLabel(m_guqingxianliangImageView, Fonts::boldSystem(25), Qt::AlignHCenter);
    m_guqingxianliangImageView->hide();

    m_clickAddDelButton = new platform::Button(this);
    m_clickAddDelButton->setBackgroundColor(Qt::transparent);
    connect(m_clickAddDelButton, &platform::Button::touchUpInside, this,
            &FeesFullItemView::clickadddelclick1);
    m_clickAddDelImageView = new ImageView(m_clickAddDelButton);
    View::setTouchable(m_clickAddDelImageView, false);
    m_clickAddDelLabel = whiteLabel(m_clickAddDelButton, Fonts::boldSystem(19), Qt::AlignRight);
    m_redCircleImageView = new ImageView(m_clickAddDelButton);
    View::setTouchable(m_redCircleImageView, false);
    // A child of the red badge, not of the button, so it is hidden and moved along with the badge.
    m_redCircleLabel = whiteLabel(m_redCircleImageView, Fonts::boldSystem(18), Qt::AlignHCenter);
    m_redCircleImageView->hide();

    m_recommendImageView = new ImageView(this);
    m_recommendImageView->setImageNamed(QStringLiteral("recommend.png"));
    View::setTouchable(m_recommendImageView, false);
    m_recommendImageView->hide();
}

// Looked up by tag each time instead of being kept in a field, so bindPicture() can delete the
// label without leaving a stale pointer. Null when the page has no such label.
Label* FeesFullItemView::noPictureLabel() const {
    return m_feesView ? qobject_cast<Label*>(View::viewWithTag(m_feesView, noPictureTag)) : nullptr;
}

void FeesFullItemView::reSetFrameWithInterfaceOrientation(int interfaceOrientation, bool pictureNow) {
    if (!m_feesView)
        return;
    m_interfaceOrientation = interfaceOrientation;
    // Positions below 1 hold no dish. With the selected dish at 1, the page with m_index -1
    // arrives at 0 and hides itself; the page with m_index 1 shows dish 2. A lookup that finds
    // nothing hides the page as well.
    const int position = DBFees::findIndexInAllFees(DBSetting::value(kSelectedFees)) + m_index;
    m_efees = position > 0 ? DBFees::findFeesWithIndexInAllFees(position) : std::nullopt;
    setVisible(m_efees.has_value());
    resetShowChooseFeesSumNumber();
    bindTexts();
    bindStock();
    bindPicture(pictureNow);
    // Comes last: it measures the name, the price and the stock badge that the calls above have
    // just set.
    layoutViews();
}

// Completes a binding made with pictureNow false. It does nothing on a page without a picture, and
// a repeated call returns early once the picture is decoded for the current zoom.
void FeesFullItemView::decodePicture() {
    if (m_enlargeImageView)
        m_enlargeImageView->decodeImage();
}

void FeesFullItemView::bindTexts() {
    // Without a dish the labels are filled from a default EFees, so the rest of the method needs
    // no test for a missing one.
    const EFees fees = m_efees.value_or(EFees());
    m_nameLabel->setText(FeesItemView::displayName(fees));
    const QString price = FeesItemView::priceValue(fees.price);
    // A dish without a price value reads "时价" in place of a bare currency sign; a value of 38
    // reads "¥38".
    m_priceLabel->setText(price.isEmpty() ? QStringLiteral("时价") : QStringLiteral("¥%1").arg(price));
    m_unitLabel->setText(QStringLiteral("/%1").arg(fees.unit));
    // A set meal's price is made of its contents.
    const bool setMeal = fees.paketFlag == QLatin1String("1");
    // layoutViews() looks at this visibility too: with the price hidden, name and description may
    // use the full text width.
    m_priceLabel->setVisible(!setMeal);
    m_unitLabel->setVisible(!setMeal);
    m_synopsisTextView->setText(fees.synopsis.isEmpty() ? QString() : fees.synopsis);
    m_recommendImageView->setVisible(!fees.recommend.isEmpty() && BaseHelper::intValue(fees.recommend) > 0);
}

// Reads rankings as the number left: above 0 shows the badge, while 0 and negative numbers hide
// it. Only 0 counts as sold out; a negative number leaves the dish open to order.
void FeesFullItemView::bindStock() {
    const QString rankings = m_efees ? m_efees->rankings : QString();
    const int stock = BaseHelper::intValue(rankings);
    // Undoes the smaller font that resetShowChooseFeesSumNumber() sets for a sold-out dish, since
    // the same label serves the next dish bound here.
    if (stock != 0)
        m_clickAddDelLabel->setFont(Fonts::boldSystem(19));
    if (stock < 1) {
        m_guqingxianliangImageView->hide();
        return;
    }
    m_guqingxianliangImageView->show();
    m_guqingxianliangredCircleImageView->setImageNamed(QStringLiteral("redone1.png"));
    // Up to 9 the caption ends in a colon; from 10 on a space stands before the number instead.
    if (stock <= 9) {
        m_guqingxianliangredCircleLabel->setText(QStringLiteral("剩余:"));
        m_guqingxianliangredCircleLabelCount->setText(rankings);
    } else {
        m_guqingxianliangredCircleLabel->setText(QStringLiteral("剩余 "));
        m_guqingxianliangredCircleLabelCount->setText(QStringLiteral(" %1").arg(rankings));
    }
    // The count takes the room its digits need, however many: it is never cut.
    const QString count = m_guqingxianliangredCircleLabelCount->text();
    // A count whose digits measure 48 gets 52, which makes the badge 64 + 52 = 116 wide. Short
    // counts keep the minimum of 35, for a badge of 99.
    const qreal countWidth = qMax<qreal>(
        35, QFontMetricsF(m_guqingxianliangredCircleLabelCount->font()).horizontalAdvance(count) + 4);
    View::setFrame(m_guqingxianliangredCircleImageView, QRectF(5, 0, 65, stockBadgeHeight));
    View::setFrame(m_guqingxianliangredCircleLabel, QRectF(7, 2.5, 60, 35));
    View::setFrame(m_guqingxianliangredCircleLabelCount, QRectF(64, 2.5, countWidth, 35));
    // Only the size is final here; layoutViews() moves the badge behind the name.
    View::setFrame(m_guqingxianliangImageView, QRectF(0, 0, 64 + countWidth, stockBadgeHeight));
}

// Replaces whatever the picture area held with either a zoom view or the placeholder label, never
// both. With decodeNow false the zoom view stays empty until decodePicture().
void FeesFullItemView::bindPicture(bool decodeNow) {
    const QRectF area(QPointF(0, 0), View::bounds(this).size());
    View::setFrame(m_feesView, area);
    QString found;
    if (m_efees) {
        const QString tall = QStringLiteral("%1.jpg").arg(m_efees->code);
        const QString wide = QStringLiteral("h%1.jpg").arg(m_efees->code);
        // The picture made for the current orientation is tried first and the other one stands in
        // for it: in landscape, dish 102 looks for h102.jpg, then 102.jpg.
        for (const QString& name : isPortrait() ? QStringList{tall, wide} : QStringList{wide, tall}) {
            if (BaseHelper::existsImageWithName(name)) {
                found = name;
                break;
            }
        }
    }
    // A new zoom view at every binding: the last dish's zoom does not carry over.
    // It goes when the event loop next turns: the binding may run inside one of its own gestures.
    if (m_enlargeImageView) {
        // Hidden and detached at once, because the object itself lives on until the event loop
        // deletes it.
        m_enlargeImageView->hide();
        m_enlargeImageView->setParent(nullptr);
        m_enlargeImageView->deleteLater();
        // Stays null if the new dish has no picture; decodePicture() tests for that.
        m_enlargeImageView = nullptr;
    }
    Label* label = noPictureLabel();
    if (!found.isEmpty()) {
        // Deleting a null label does nothing, so the first binding needs no test.
        delete label;
        m_enlargeImageView = new EnlargeImageView(area, m_feesView);
        m_enlargeImageView->setEnlargeImageDelegate(this);
        m_enlargeImageView->setImageName(found, decodeNow);
        // A child added to a parent that is already on screen stays hidden until it is shown.
        m_enlargeImageView->show();
        return;
    }
    // The label is kept from one dish without a picture to the next; only its frame is set again
    // each time.
    if (!label) {
        label = new Label(QStringLiteral("暂无图片"), m_feesView);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(Qt::AlignHCenter);
        label->setTextColor(Qt::black);
        label->setFont(Fonts::named("Arial Rounded MT Bold", 100));
        View::setTag(label, noPictureTag);
        label->show();
    }
    View::setFrame(label, area);
}

void FeesFullItemView::layoutViews() {
    const QRectF bounds = View::bounds(this);
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    const bool portrait = isPortrait();
    // Tall enough for the name line with the stock badge and two lines of
    // description clear of the bottom edge.
    View::setFrame(m_backView, QRectF(0, h - stripHeight, portrait ? 768 : 1024, stripHeight));
    View::setFrame(m_priceLabel, QRectF(portrait ? 490 : 746, 25, 200, 50));
    View::setFrame(m_unitLabel, QRectF(portrait ? 690 : 946, 25, 80, 50));
    // Name and description end short of where the price's digits begin.
    qreal textWidth = portrait ? 500 : 756;
    // Asks whether the price is shown within the strip, not on screen: isVisible() would be false
    // while the page or the strip is hidden, and the text would then be laid out too wide.
    if (m_priceLabel->isVisibleTo(m_backView)) {
        // The price is right-aligned, so its digits begin at the frame's right edge less their
        // width. In portrait that edge is 690: digits 200 wide begin at 490 and cut the text width
        // from 500 to 475.
        const qreal priceLeft = View::frame(m_priceLabel).right() -
                                QFontMetricsF(m_priceLabel->font()).horizontalAdvance(m_priceLabel->text());
        textWidth = qMin(textWidth, priceLeft - 15);
    }
    // The stock badge follows the name on its line, so that it covers
    // neither the name nor the description; a long name gives way to it.
    qreal nameWidth = textWidth;
    if (m_guqingxianliangImageView->isVisibleTo(m_backView)) {
        const QRectF badge = View::frame(m_guqingxianliangImageView);
        const qreal nameText = QFontMetricsF(m_nameLabel->font()).horizontalAdvance(m_nameLabel->text());
        // With a text width of 500 and a badge of 99 the name gets at most 391. The badge then
        // begins at 5 + 391 + 10 = 406 and ends at 505, just where the text area does.
        nameWidth = qMin(nameText + 2, textWidth - badge.width() - 10);
        View::setFrame(m_guqingxianliangImageView, QRectF(QPointF(5 + nameWidth + 10, 0), badge.size()));
    }
    View::setFrame(m_nameLabel, QRectF(5, 5, nameWidth, 30));
    View::setFrame(m_synopsisTextView,
                   QRectF(5, stockBadgeHeight, textWidth, stripHeight - stockBadgeHeight - 4));
    View::setFrame(m_clickAddDelButton, QRectF(w - 72, 57, 72, 72));
    View::setFrame(m_clickAddDelImageView, QRectF(0, 0, 70, 70));
    const bool soldOut = m_efees && BaseHelper::intValue(m_efees->rankings) == 0;
    View::setFrame(m_clickAddDelLabel, soldOut ? QRectF(5, 14, 60, 30) : QRectF(0, 14, 60, 30));
    View::setFrame(m_recommendImageView, QRectF(0, 54, 68, 72));
    // The order counts: the button is raised last, so it ends on top and takes its taps before
    // anything it overlaps.
    View::bringToFront(m_backView);
    View::bringToFront(m_recommendImageView);
    View::bringToFront(m_clickAddDelButton);
}

// Sets the button's face from the dish already bound, so the binding looks the dish up first. An
// ordered amount brings the red badge and the changed picture; without one the plain face returns.
void FeesFullItemView::resetShowChooseFeesSumNumber() {
    if (!m_clickAddDelButton)
        return;
    const QString code = m_efees ? m_efees->code : QString();
    const double amount = m_efees ? DBChooseFees::countSumChooseFeesWithFeesCode(code) : 0;
    if (amount > 0) {
        const QString text = BaseHelper::moneyText(amount, 2);
        // A single character fits the badge of 28; longer text such as "12" takes the one of 35.
        const bool narrow = text.size() == 1;
        m_redCircleImageView->setImageNamed(narrow ? QStringLiteral("redone.png")
                                                   : QStringLiteral("redtwo.png"));
        View::setFrame(m_redCircleImageView, narrow ? QRectF(27, -3, 28, 28) : QRectF(20, -3, 35, 28));
        View::setFrame(m_redCircleLabel, narrow ? QRectF(0, -1, 28, 28) : QRectF(0, -2, 35, 28));
        m_redCircleLabel->setText(text);
        m_redCircleImageView->setVisible(true);
        m_clickAddDelImageView->setImageNamed(QStringLiteral("clickFeesImageChange.png"));
        // A set meal is composed anew each time, never changed in place.
        m_clickAddDelLabel->setText(m_efees->paketFlag == QLatin1String("1") ? QStringLiteral("点选")
                                                                             : QStringLiteral("修改"));
    } else {
        m_redCircleImageView->hide();
        m_clickAddDelImageView->setImageNamed(QStringLiteral("clickFeesImage.png"));
        m_clickAddDelLabel->setText(QStringLiteral("点选"));
    }
    // Comes after both branches, so that sold out overrides either face. The red badge is left as
    // it is, so an amount already ordered still shows.
    if (m_efees && BaseHelper::intValue(m_efees->rankings) == 0) {
        m_clickAddDelImageView->setImageNamed(QStringLiteral("clickFeesImage_.png"));
        m_clickAddDelLabel->setText(QStringLiteral("卖完了"));
        m_clickAddDelLabel->setFont(Fonts::boldSystem(17));
    }
}

// Decides only whether the order button is shown; the stock badge is not touched. Binding does not
// call this, so the result holds from one dish to the next until it is called again.
void FeesFullItemView::resetShowRankings() {
    if (!m_clickAddDelButton)
        return;
    // A paired device orders on the driving terminal only.
    m_clickAddDelButton->setVisible(DBSetting::findInt(QStringLiteral("蓝牙连接状态")) != 1 &&
                                    BaseHelper::getConSoft());
}

// A page without a dish, or with a sold-out one, ignores the tap. Both settings are written before
// the source is called, because the source finds the dish through them and gets no argument.
void FeesFullItemView::clickadddelclick1() {
    if (!m_efees || BaseHelper::intValue(m_efees->rankings) == 0)
        return;
    DBSetting::updateWithItem(kSelectedFees, m_efees->code);
    DBSetting::updateWithItem(QStringLiteral("当前选择已点菜品编号"), QStringLiteral("0"));
    if (m_feesFullItemSource)
        m_feesFullItemSource->clickfeesAddOrAlertFromFeesItem();
}

// Comes from a tap and, where swiping between dishes is off, from the start and every move of a
// drag, so the source can hear one drag several times. The zoom view's gesture is still running
// during the call.
void FeesFullItemView::clickEnlargeImage() {
    if (m_feesFullItemSource)
        m_feesFullItemSource->selectFeesFromFeesFullItem();
}
