/*
 * Builds one category tile and runs its picture loop. A tile with no category leaves its
 * constructor early with null child pointers, so the later entry points test for the category
 * before they touch a child. Picture files are tried through showPicture, which changes nothing
 * unless the file exists and decodes, and m_pictureName remembers the one on show so that
 * changeImage can skip a push to the same picture. A tap stores the category's code in DBSetting
 * and then tells the delegate.
 */
#include "menubook/TypeItemView.h"

#include "menubook/TypeItemDelegate.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

#include <QGuiApplication>

using platform::Button;
using platform::Label;
using platform::View;

const QColor TypeItemView::nearWhite = QColor::fromRgbF(0.98, 0.98, 0.98);

namespace {

// The name bar ends where the picture ends: 177.2 + 30.8 is 208, and so is 6 + 202. Change one
// frame and the other has to follow.
const QRectF pictureFrame(6, 6, 244, 202);
const QRectF nameFrame(6, 177.2, 250, 30.8);

QString dishPictureName(const QString& typeCode, int index) {
    const std::optional<QString> dish = DBFees::findFeesCodeWithType(typeCode, index);
    return dish ? QStringLiteral("tf%1.jpg").arg(*dish) : QString();
}

} // namespace

TypeItemView::TypeItemView(int indexfortype, const std::optional<EType>& etype, QWidget* parent)
    : View(QRectF(0, 0, tileWidth, tileHeight), parent), m_indexfortype(indexfortype), m_etype(etype) {
    setBackgroundColor(nearWhite);
    setClipsToBounds(true);
    if (!m_etype)
        return;

    m_typeButton = new Button(this);
    View::setFrame(m_typeButton, pictureFrame);
    m_typeButton->setBackgroundColor(nearWhite);
    connect(m_typeButton, &Button::touchUpInside, this, &TypeItemView::typeButtonClick);
    const QString first = firstPictureName(m_etype->code);
    if (first.isEmpty() || !showPicture(first))
        showDefaultPicture();

    m_nameBar = new View(nameFrame, this);
    m_nameBar->setBackgroundColor(QColor(0, 0, 0, int(0.6 * 255)));
    // The bar lies over the foot of the button, so it must leave touches alone for a tap on the
    // name to select the category.
    View::setTouchable(m_nameBar, false);
    m_nameLabel = new Label(m_nameBar);
    View::setFrame(m_nameLabel, QRectF(QPointF(), nameFrame.size()));
    m_nameLabel->setFont(platform::Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 24));
    m_nameLabel->setTextColor(Qt::white);
    m_nameLabel->setTextAlignment(Qt::AlignHCenter);
    refreshLanguageString();
}

QString TypeItemView::firstPictureName(const QString& typeCode) {
    const QString own = QStringLiteral("t%1.jpg").arg(typeCode);
    if (BaseHelper::existsImageWithName(own))
        return own;
    const QString dish = dishPictureName(typeCode, 1);
    if (!dish.isEmpty() && BaseHelper::existsImageWithName(dish))
        return dish;
    return {};
}

QString TypeItemView::displayName(const EType& type) {
    // A category's second column holds its big category's code, not a second
    // name, so every language mode shows the name.
    return type.name;
}

bool TypeItemView::showPicture(const QString& name) {
    if (name.isEmpty() || !BaseHelper::existsImageWithName(name))
        return false;
    // Decoded in device pixels: at a ratio of 2 the 244 by 202 frame asks for 488 by 404, and the
    // pixmap carries the ratio so that it is still drawn at 244 by 202.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1;
    const QImage image = BaseHelper::loadImageWithName(name, (pictureFrame.size() * ratio).toSize());
    if (image.isNull())
        return false;
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    m_typeButton->setBackgroundImage(picture);
    m_pictureName = name;
    return true;
}

void TypeItemView::showDefaultPicture() {
    // The restaurant's own default picture comes with the menu download.
    const QString name = QStringLiteral("typedefault.jpg");
    if (showPicture(name)) {
        // showPicture has just recorded the default's file name; pictureName() promises an empty
        // name for the default picture.
        m_pictureName.clear();
        return;
    }
    m_typeButton->setBackgroundImage(name);
}

void TypeItemView::changeImage() {
    if (!m_etype)
        return;
    const int dishes = DBFees::countFeesCodeWithType(m_etype->code);
    // Index 0 is the category's own picture and 1 to dishes are its dishes: with two dishes the
    // loop runs 0, 1, 2, 0. The index moves on even when the file turns out to be missing, so the
    // next call tries the one after it.
    m_changeIndex = m_changeIndex + 1 > dishes ? 0 : m_changeIndex + 1;
    const QString name = m_changeIndex == 0 ? QStringLiteral("t%1.jpg").arg(m_etype->code)
                                            : dishPictureName(m_etype->code, m_changeIndex);
    if (name == m_pictureName || !showPicture(name))
        return;
    platform::Animator::push(m_typeButton, platform::Animator::Side::Right, pushSeconds);
}

void TypeItemView::refreshLanguageString() {
    if (m_nameLabel && m_etype)
        m_nameLabel->setText(displayName(*m_etype));
}

void TypeItemView::typeButtonClick() {
    if (!m_etype)
        return;
    // Stored before the delegate is told, because selectTypeItem carries no argument and its
    // receiver reads the category from this setting.
    DBSetting::updateWithItem(QStringLiteral("当前选择类别编号"), m_etype->code);
    if (m_typeItemDelegate)
        m_typeItemDelegate->selectTypeItem();
}
