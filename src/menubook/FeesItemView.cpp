/*
 * Builds one dish tile from a dish record and the settings rows, lays it out, picks its picture
 * and reports taps. The dish is set first, then the parts are built, then the layout runs; layout
 * returns at once while nothing is built. Texts and the button's look are settled during the
 * build, whereas a layout ends by reading the ordered amount from the bill again. Both taps store
 * the dish's code in a settings row before they call the delegate, whose calls carry no argument,
 * so the choice travels through that row. Another row carries a one-time request for a ripple.
 */
#include "menubook/FeesItemView.h"

#include "platform/Animator.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/Scheduler.h"
#include "platform/TapRecognizer.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBChooseFees.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"

using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {
const QString kSelectedFees = QStringLiteral("当前选择菜品编号");
const QString kSelectedLine = QStringLiteral("当前选择已点菜品编号");
const QString kRippleRequest = QStringLiteral("菜品特效模式");
const QString kDefaultPicture = QStringLiteral("feesdefault.jpg");

constexpr qreal kButtonSize = 72;
constexpr qreal kRippleSeconds = 1.7;
constexpr qreal kRippleScale = 1.12;

Label* whiteLabel(QWidget* parent, const QFont& font, Qt::Alignment alignment) {
    auto* label = new Label(parent);
    label->setFont(font);
    label->setTextColor(Qt::white);
    label->setTextAlignment(alignment);
    return label;
}
} // namespace

FeesItemView::FeesItemView(QWidget* parent) : View(parent) {}

QString FeesItemView::displayName(const EFees& fees) {
    return DBFees::displayName(fees);
}

QString FeesItemView::priceValue(const QString& price) {
    const QString value = BaseHelper::stringSubtractionZero(price);
    return value == "0" ? QString() : value;
}

// Exactly zero counts as sold out. A negative count keeps the dish orderable and shows no
// remaining stock, since that strip needs a count above zero.
bool FeesItemView::soldOut() const {
    return BaseHelper::intValue(m_entityFees.rankings) == 0;
}

// Siblings made later lie above earlier ones, so the tap area covers the picture and the bar
// covers the tap area. The parts are made anew on each call, so one tile is built once; later
// changes go through the layout and the badge refresh.
void FeesItemView::initalizeViewsWithInterfaceOrientation(int) {
    const EFees& fees = m_entityFees;
    const int stock = BaseHelper::intValue(fees.rankings);

    m_rootImageView = new ImageView(this);
    if (!fees.recommend.isEmpty() && BaseHelper::intValue(fees.recommend) > 0) {
        m_recommendImageView = new ImageView(m_rootImageView);
        m_recommendImageView->setImageNamed(QStringLiteral("recommend.png"));
        View::setFrame(m_recommendImageView, QRectF(0, 0, 68, 72));
    }

    m_rootButton = new View(this);
    auto* pictureTap = new platform::TapRecognizer(m_rootButton);
    connect(pictureTap, &platform::TapRecognizer::tapped, this, [this] { clickChooseItem11(); });

    m_backView = new View(this);
    // Black at 60 per cent, an alpha of 153, so the picture shows through behind the white texts.
    m_backView->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.6)));
    m_nameLabel = whiteLabel(m_backView, Fonts::named("Chalkboard SE", 22), Qt::AlignLeft);
    m_nameLabel->setText(displayName(fees));
    m_priceLabel = whiteLabel(m_backView, Fonts::named("Futura", 20), Qt::AlignRight);
    const QString price = priceValue(fees.price);
    m_priceLabel->setText(price.isEmpty() ? QStringLiteral("时价") : QStringLiteral("¥%1").arg(price));
    m_unitLabel = whiteLabel(m_backView, Fonts::named("Chalkboard SE", 17), Qt::AlignLeft);
    m_unitLabel->setText(QStringLiteral("/%1").arg(fees.unit));
    // The stock strip exists just for a positive count. The layout tests this pointer to choose
    // the bar's height, so it must stay null otherwise.
    if (stock > 0) {
        m_guqingxianliangImageView = new View(m_backView);
        m_guqingxianliangredCircleImageView = new ImageView(m_guqingxianliangImageView);
        m_guqingxianliangredCircleImageView->setImageNamed(QStringLiteral("redone1.png"));
        // The labels sit beside the circle, not in it: the count reaches past
        // the circle's right edge, and a child would be cut off there.
        m_guqingxianliangredCircleLabel =
            whiteLabel(m_guqingxianliangImageView, Fonts::boldSystem(20), Qt::AlignHCenter);
        m_guqingxianliangredCircleLabel->setText(QStringLiteral("剩余 "));
        m_guqingxianliangredCircleLabelCount =
            whiteLabel(m_guqingxianliangImageView, Fonts::boldSystem(23), Qt::AlignHCenter);
        m_guqingxianliangredCircleLabelCount->setText(QStringLiteral(" %1").arg(fees.rankings));
    }

    m_clickAddDelButton = new View(this);
    auto* orderTap = new platform::TapRecognizer(m_clickAddDelButton);
    connect(orderTap, &platform::TapRecognizer::tapped, this, [this] { clickChooseItem(); });
    m_clickAddDelImageView = new ImageView(m_clickAddDelButton);
    m_clickAddDelLabel = whiteLabel(m_clickAddDelButton, Fonts::boldSystem(19), Qt::AlignRight);
    // Three looks, the later test overriding the earlier: not ordered, ordered, sold out. A dish
    // that is already on the bill but has no stock left therefore shows as sold out.
    const bool ordered = DBChooseFees::countSumChooseFeesWithFeesCode(fees.code) > 0;
    QString picture = QStringLiteral("clickFeesImage.png");
    QString text = QStringLiteral("点选");
    if (ordered) {
        picture = QStringLiteral("clickFeesImageChange.png");
        // A set meal is composed anew each time, never changed in place.
        if (fees.paketFlag != "1")
            text = QStringLiteral("修改");
    }
    if (stock == 0) {
        picture = QStringLiteral("clickFeesImage_.png");
        text = QStringLiteral("卖完了");
        m_clickAddDelLabel->setFont(Fonts::boldSystem(17));
    }
    m_clickAddDelImageView->setImageNamed(picture);
    m_clickAddDelLabel->setText(text);
    // The badge is a child of the order button, so it moves with the button and disappears when
    // the button is hidden.
    m_redCircleImageView = new ImageView(m_clickAddDelButton);
    m_redCircleLabel = new Label(m_redCircleImageView);
    m_redCircleLabel->setFont(Fonts::boldSystem(18));
    m_redCircleLabel->setTextColor(Qt::white);
    m_redCircleLabel->setTextAlignment(Qt::AlignHCenter);
    m_redCircleImageView->hide();
    // A paired device orders on the driving terminal only.
    if (DBSetting::findInt(QStringLiteral("蓝牙连接状态")) == 1 || !BaseHelper::getConSoft())
        m_clickAddDelButton->hide();
}

// Tries the names in order and takes the first file that exists and decodes; a broken file is
// passed over like a missing one. The name that won is handed back through loadedName, the
// default's name included.
QPixmap FeesItemView::loadPicture(const QStringList& names, QString* loadedName) const {
    const qreal ratio = devicePixelRatioF();
    // The size asked for is in device pixels: a tile of 200 by 150 at a ratio of 2 asks for 400 by
    // 300.
    const QSizeF size = View::bounds(this).size() * ratio;
    for (const QString& name : names) {
        if (!BaseHelper::existsImageWithName(name))
            continue;
        QImage image = BaseHelper::loadImageWithName(name, QSize(qCeil(size.width()), qCeil(size.height())));
        if (image.isNull())
            continue;
        *loadedName = name;
        QPixmap picture = QPixmap::fromImage(std::move(image));
        // Marks the pixels as dense ones; without it the picture would count as twice the tile's
        // size on a screen with a ratio of 2.
        picture.setDevicePixelRatio(ratio);
        return picture;
    }
    *loadedName = kDefaultPicture;
    return platform::Picture::named(kDefaultPicture);
}

void FeesItemView::reSetFrameWithInterfaceOrientation(int interfaceOrientation) {
    if (!m_rootImageView)
        return;
    m_interfaceOrientation = interfaceOrientation;
    const QRectF bounds = View::bounds(this);
    const qreal w = bounds.width();
    const qreal h = bounds.height();

    // 1-2: the information bar.
    m_backView->show();
    if (DBSetting::value(QStringLiteral("显示模式")) == "0") {
        m_backView->hide();
    } else {
        // One line of 30 for name, price and unit, and a second one when there is stock to show.
        const qreal barHeight = m_guqingxianliangImageView ? 60 : 30;
        View::setFrame(m_backView, QRectF(0, h - barHeight, w, barHeight));
        const qreal b = w;
        // The width is shared out in eighths: five for the name, two for the price, one for the
        // unit. At a width of 320 the price runs from 200 to 280 and the unit from 280 to 320. The
        // name's box reaches 10 into the price's, whose text is set to the right.
        View::setFrame(m_nameLabel, QRectF(5, 0, b * 5 / 8 + 5, 30));
        View::setFrame(m_priceLabel, QRectF(b * 5 / 8, 0, b / 4, 30));
        View::setFrame(m_unitLabel, QRectF(b * 7 / 8, 0, b / 8, 30));
        if (m_guqingxianliangImageView) {
            // Wide enough for a count of three digits beside the circle.
            View::setFrame(m_guqingxianliangImageView, QRectF(5, 25, 100, 35));
            View::setFrame(m_guqingxianliangredCircleImageView, QRectF(0, 0, 60, 35));
            View::setFrame(m_guqingxianliangredCircleLabel, QRectF(2, 0, 60, 35));
            View::setFrame(m_guqingxianliangredCircleLabelCount, QRectF(55, 0, 45, 35));
        }
    }

    // 3: the picture of the orientation, read on first need.
    const bool portrait = interfaceOrientation == 1 || interfaceOrientation == 2;
    const QString code = m_entityFees.code;
    const QString tall = QStringLiteral("f%1.jpg").arg(code);
    const QString wide = QStringLiteral("fh%1.jpg").arg(code);
    View::setFrame(m_rootImageView, bounds);
    View::setFrame(m_rootButton, bounds);
    // The tall picture comes first when portrait and sameDirection agree, both true or both false;
    // otherwise the wide one does. Each case falls back on the other file before the default
    // picture, and keeps its result, so turning the screen back needs no second read.
    if (portrait == m_sameDirection) {
        if (m_rootImageV.isNull())
            m_rootImageV = loadPicture({tall, wide}, &m_rootNameV);
        m_rootImageView->setImage(m_rootImageV);
        m_shownPictureName = m_rootNameV;
    } else {
        if (m_rootImageH.isNull())
            m_rootImageH = loadPicture({wide, tall}, &m_rootNameH);
        m_rootImageView->setImage(m_rootImageH);
        m_shownPictureName = m_rootNameH;
    }

    // 4: the order button at the picture's top right.
    const qreal p = View::frame(m_rootImageView).width();
    // Sits flush with the right edge: in a tile 320 wide it starts at 248.
    View::setFrame(m_clickAddDelButton, QRectF(p - kButtonSize, 3, kButtonSize, kButtonSize));
    View::setFrame(m_clickAddDelImageView, QRectF(0, 0, 70, 70));
    View::setFrame(m_clickAddDelLabel, soldOut() ? QRectF(5, 14, 60, 30) : QRectF(0, 19, 60, 30));
    View::bringToFront(m_backView);
    // Raised last, so that neither the information bar nor the tap area for the picture can take
    // the order button's taps.
    View::bringToFront(m_clickAddDelButton);

    // 5: a ripple asked for this dish is used up by the first tile laid out.
    if (DBSetting::value(kRippleRequest) == "1" && code == DBSetting::value(kSelectedFees)) {
        // The page's mode decides whether the ripple runs, but the request is cleared below either
        // way, also when the page isn't found. Otherwise the next layout would ask again.
        const auto page = DBPage::findCode(m_entityFees.pageCode);
        // A one-picture page already shows nothing but this dish.
        if (page && BaseHelper::intValue(page->mode) != 0)
            platform::Scheduler::callAfter(this, 0.0001, [this] { mySelectValue(); });
        DBSetting::updateWithItem(kRippleRequest, QStringLiteral("0"));
    }

    // 6
    refreshlView();
}

// Can be called at any time, even before the build, and changes nothing but the badge. An amount
// of zero or less hides it.
void FeesItemView::refreshlView() {
    if (!m_redCircleImageView)
        return;
    const double amount = DBChooseFees::countSumChooseFeesWithFeesCode(m_entityFees.code);
    if (amount <= 0) {
        m_redCircleImageView->hide();
        return;
    }
    // Two decimals, trailing zeros cut.
    const QString text = BaseHelper::moneyText(amount, 2);
    // The test is on the text's length, not the amount: "3" gets the round badge 28 wide, while
    // "12" and "1.5" get the one 35 wide.
    const bool narrow = text.size() == 1;
    m_redCircleImageView->setImageNamed(narrow ? QStringLiteral("redone.png") : QStringLiteral("redtwo.png"));
    const QRectF badge = narrow ? QRectF(27, -2, 28, 28) : QRectF(20, -2, 35, 28);
    View::setFrame(m_redCircleImageView, badge);
    View::setFrame(m_redCircleLabel, QRectF(0, -2, badge.width(), 28));
    m_redCircleLabel->setText(text);
    m_redCircleImageView->setVisible(true);
    m_redCircleImageView->raise();
}

void FeesItemView::mySelectValue() {
    if (m_rootImageView)
        platform::Animator::pulse(m_rootImageView, kRippleScale, kRippleSeconds);
}

void FeesItemView::clickChooseItem11() {
    // A sold-out dish may still be looked at.
    DBSetting::updateWithItem(kSelectedFees, m_entityFees.code);
    if (m_feesItemDelegate)
        m_feesItemDelegate->selectFeesFromFeesItem();
}

// Unlike the picture's tap this also sets the ordered line's row to "0", so a line chosen earlier
// isn't carried over to this dish. Both rows are written before the call because the delegate is
// told nothing else.
void FeesItemView::clickChooseItem() {
    if (soldOut())
        return;
    DBSetting::updateWithItem(kSelectedFees, m_entityFees.code);
    DBSetting::updateWithItem(kSelectedLine, QStringLiteral("0"));
    if (m_feesItemDelegate)
        m_feesItemDelegate->clickfeesAddOrAlertFromFeesItem();
}
