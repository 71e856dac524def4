/*
 * Fills one dish row of the finder's list and turns a tap on its order button into a selection.
 * The constructor builds the parts once; setEfees then binds the row to a dish as often as the
 * list reuses it, so a binding has to reset whatever the previous dish left behind. What the rows
 * of a list share arrives as a ListState read beforehand. A tap writes the dish into the settings
 * store before it calls the FloatingCellSource, because that call carries no argument.
 */
#include "menubook/FloatingCell.h"

#include "menubook/FloatingCellSource.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"
#include "store/DBChooseFees.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

#include <QFontMetricsF>
#include <QPixmap>
#include <QtMath>

using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {
// Side of the square picture in points. The stock strip is placed from it as well: 25 high, it
// starts at 67 - 25 = 42.
constexpr qreal thumbnail = 67;

void put(const char* item, const QString& value) {
    DBSetting::updateWithItem(QString::fromUtf8(item), value);
}

Label* label(QWidget* parent, const QFont& font, const QColor& color, Qt::Alignment alignment) {
    auto* l = new Label(parent);
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    // Names and descriptions come from the menu as they are typed there.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

FloatingCell::FloatingCell(QWidget* parent) : TableViewCell(Style::Default, reuseIdentifier, parent) {
    textLabel()->hide();
    setBackgroundColor(QColor::fromRgbF(0.96, 0.96, 0.96));
    // The grey fills the whole row: what lies beneath needs no painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_img = new ImageView(this);
    m_img->setFallbackImageNamed(QStringLiteral("feesdefault.jpg"));
    View::setFrame(m_img, QRectF(10, 10, thumbnail, thumbnail));
    // A child of the picture, so its frame counts from the picture's corner, not the row's.
    m_xianliangguqing =
        label(m_img, Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 17), Qt::white, Qt::AlignHCenter);
    m_xianliangguqing->setBackgroundColor(QColor::fromRgbF(1, 0, 0.0745, 0.6));
    View::setFrame(m_xianliangguqing, QRectF(0, thumbnail - 25, thumbnail, 25));

    const QColor brown = QColor::fromRgbF(0.75, 0.5625, 0.3125);
    m_labFeesName = label(this, Fonts::named(QStringLiteral("Chalkboard SE"), 22),
                          QColor::fromRgbF(0, 0.1, 0), Qt::AlignLeft);
    m_labfeesPice = label(this, Fonts::named(QStringLiteral("Futura"), 20), brown, Qt::AlignRight);
    m_labfeesd = label(this, Fonts::named(QStringLiteral("Chalkboard SE"), 17), brown, Qt::AlignLeft);
    m_labfeesms = label(this, Fonts::named(QStringLiteral("Chalkboard SE"), 14),
                        QColor::fromRgbF(0.1, 0.1, 0.1, 0.9), Qt::AlignLeft);
    m_labfeesms->setNumberOfLines(2);

    m_clickButton = new Button(this);
    m_clickButton->setTitleFont(Fonts::boldSystem(17));
    connect(m_clickButton, &Button::touchUpInside, this, &FloatingCell::clickFeesClick);
    // The badge belongs to the row, not to the picture, because it sticks out: the picture ends at
    // x = 77, the badge at 90 or 94. Its number is a child of the badge and is hidden with it.
    m_aaImageView3 = new ImageView(this);
    m_aaLabel3 = label(m_aaImageView3, Fonts::boldSystem(19), Qt::white, Qt::AlignHCenter);

    m_fengexian = new ImageView(this);
    m_fengexian->setImageNamed(QStringLiteral("curvy-drop-shadow-bottom.png"));
}

// "%f" writes six decimals and the helper drops the idle zeros, so 2 goes in as "2.000000" and
// shows as "2".
QString FloatingCell::amountText(double amount) {
    return BaseHelper::stringSubtractionZero(QString::asprintf("%f", amount));
}

void FloatingCell::setSeparator(bool separator) {
    m_separator = separator;
    m_fengexian->setVisible(separator);
}

// A pairing setting that was never stored compares unequal to "1" and so counts as not paired.
bool FloatingCell::orderingAllowed() {
    return DBSetting::find(QStringLiteral("蓝牙连接状态")) != QLatin1String("1") && BaseHelper::getConSoft();
}

// A snapshot: a change to the bill or the pairing shows in the rows only after the state is read
// again and the rows are refilled.
FloatingCell::ListState FloatingCell::ListState::read() {
    return {orderingAllowed(), DBFees::inOtherLanguage(), DBChooseFees::sumAmountsByFeesCode()};
}

void FloatingCell::setEfees(const EFees& fees, qreal width, const ListState& list) {
    m_efees = fees;
    View::setFrame(this, QRectF(0, 0, width, height));

    const QString picture = QStringLiteral("fa%1.jpg").arg(fees.code);
    if (BaseHelper::existsImageWithName(picture)) {
        const qreal ratio = devicePixelRatioF();
        // Loaded in device pixels and rounded up: 134 at ratio 2, 101 at ratio 1.5. Setting the
        // ratio afterwards brings the picture back to about 67 points.
        const QSize pixels(qCeil(thumbnail * ratio), qCeil(thumbnail * ratio));
        QPixmap image = QPixmap::fromImage(BaseHelper::loadImageWithName(picture, pixels));
        image.setDevicePixelRatio(ratio);
        // The picture exists but could not be decoded.
        if (image.isNull())
            m_img->setImageNamed(QStringLiteral("feesdefault.jpg"));
        else
            m_img->setImage(image);
    } else {
        // Needed even for a dish without a picture, since a reused row still holds the last
        // dish's.
        m_img->setImageNamed(QStringLiteral("feesdefault.jpg"));
    }

    // Three cases: 5 shows 剩余:5, 0 is sold out and handled at the end, and a negative number shows
    // no stock label yet leaves the dish orderable.
    const int rankings = BaseHelper::intValue(fees.rankings);
    m_xianliangguqing->setVisible(rankings > 0);
    if (rankings > 0)
        m_xianliangguqing->setText(QStringLiteral("剩余:%1").arg(fees.rankings));

    m_labFeesName->setText(list.otherLanguage && !fees.oName.isEmpty() ? fees.oName : fees.name);
    // An empty or zero price reads 时价, the price of the day, instead of ¥0.
    const QString price = BaseHelper::stringSubtractionZero(fees.price);
    m_labfeesPice->setText(price.isEmpty() || price == QLatin1String("0") ? QStringLiteral("时价")
                                                                          : QStringLiteral("¥%1").arg(price));
    m_labfeesd->setText(QStringLiteral("/%1").arg(fees.unit));
    m_labfeesms->setText(fees.synopsis);

    m_clickButton->setVisible(list.orderable);

    // A reused row keeps its layout: every keystroke of a search refills the
    // rows of one list width.
    if (width != m_laidOutWidth) {
        // The initial -1 matches no real width, so the first binding places the parts.
        m_laidOutWidth = width;
        // Name, price and unit join without gaps: at width 430 the name ends at 288, where the
        // price starts, and the price ends at 378, where the unit starts.
        View::setFrame(m_labFeesName, QRectF(87, 4, width - 229, 30));
        View::setFrame(m_labfeesPice, QRectF(width - 142, 4, 90, 30));
        View::setFrame(m_labfeesd, QRectF(width - 52, 4, 47, 30));
        // The description ends a few points before the order button, not under it.
        View::setFrame(m_labfeesms, QRectF(92, 35, width - 100 - 8 - 92, 45));
        View::setFrame(m_clickButton, QRectF(width - 100, 38, 85, 38));
        View::setFrame(m_fengexian, QRectF(10, 82, width + 5, 5));
    }

    // A dish missing from the hash yields 0 and is treated as not ordered.
    const double amount = list.ordered.value(fees.code);
    const QColor grey = QColor::fromRgbF(0.3, 0.3, 0.3);
    if (amount > 0) {
        m_clickButton->setTitle(QStringLiteral("修 改"));
        m_clickButton->setTitleColor(Qt::white);
        m_clickButton->setBackgroundImage(QStringLiteral("floatingcellImage_.png"));
        const QString text = amountText(amount);
        const bool narrow = text.size() == 1;
        m_aaImageView3->setImageNamed(narrow ? QStringLiteral("redone.png") : QStringLiteral("redtwo.png"));
        // On the thumbnail's top-right corner.
        View::setFrame(m_aaImageView3, narrow ? QRectF(62, 0, 28, 28) : QRectF(59, 0, 35, 28));
        // Must be set before the font is chosen, because the loop below measures against this
        // width: 24 points of room in the round badge, 31 in the wide one.
        View::setFrame(m_aaLabel3, narrow ? QRectF(0, -1, 28, 28) : QRectF(0, -2, 35, 28));
        m_aaLabel3->setText(text);
        // Bold 19 where the amount fits the badge; a longer one ("0.5", "12.25") gets smaller.
        QFont font = Fonts::boldSystem(19);
        // Goes down a point at a time and stops at 10, even if the text is still too wide.
        while (font.pointSizeF() > 10 &&
               QFontMetricsF(font).horizontalAdvance(text) > View::frame(m_aaLabel3).width() - 4)
            font.setPointSizeF(font.pointSizeF() - 1);
        m_aaLabel3->setFont(font);
        m_aaImageView3->setVisible(true);
        m_aaImageView3->raise();
    } else {
        m_clickButton->setTitle(QStringLiteral("点 选"));
        m_clickButton->setTitleColor(grey);
        m_clickButton->setBackgroundImage(QStringLiteral("floatingcellImage.png"));
        m_aaImageView3->hide();
    }
    // Comes last so that it overrides both titles above. A badge for an amount already ordered
    // stays visible.
    if (rankings == 0) {
        m_clickButton->setTitle(QStringLiteral("卖完了"));
        m_clickButton->setTitleColor(grey);
        m_clickButton->setBackgroundImage(QStringLiteral("floatingcellImage.png"));
    }
}

void FloatingCell::clickFeesClick() {
    // The button stays tappable when sold out, so the refusal happens here, by the stock the row
    // was last bound with.
    if (BaseHelper::intValue(m_efees.rankings) == 0)
        return;
    put("当前选择菜品编号", m_efees.code);
    put("当前选择已点菜品编号", QStringLiteral("0"));
    put("旋转状态", QStringLiteral("1"));
    if (m_floatingCellSource)
        m_floatingCellSource->clickFeesWithFloatingCell();
}
