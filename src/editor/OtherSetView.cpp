/*
 * Shows the stored settings in one block of controls and turns each choice into an immediate write
 * through DBSetting. initalizeViewsWithInterfaceOrientation builds the child views, and it has to
 * run before the layout method or the handlers, whose pointers are null until then. The lock,
 * segment and close handlers start with endTableEditing, so that a table code still being typed
 * reaches its own row before the other action takes effect. Layout moves only the top bar and the
 * centred block; the controls inside the block keep the frames they were built with.
 */
#include "editor/OtherSetView.h"

#include "editor/OtherSetDelegate.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/SegmentedControl.h"
#include "platform/TextChange.h"
#include "platform/TextField.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

#include <QPainter>
#include <QPixmap>

using platform::Button;
using platform::ImageView;
using platform::Label;
using platform::SegmentedControl;
using platform::View;

namespace {

// These texts are the lookup keys of the settings rows, not captions: changing one character makes
// the page read and write a different row.
const QString kTable = QStringLiteral("记忆餐台号");
const QString kLock = QStringLiteral("是否锁定餐台号");
const QString kDisplayMode = QStringLiteral("显示模式");
const QString kFullPictureSwipe = QStringLiteral("全图点击作用");
const QString kSmallCategories = QStringLiteral("大类小类选择");
// Half of the 350 that newSegments gives a control, so two titles fill it exactly.
constexpr qreal kSegmentTitleWidth = 175;

// The grey-blue ground shown under a page, with fine vertical stripes.
QPixmap underPagePattern() {
    // Column 0 is darker than the fill and column 2 lighter, while columns 1 and 3 keep it; the
    // stripes therefore repeat every four pixels.
    QPixmap tile(4, 4);
    tile.fill(QColor(0x8f, 0x93, 0x99));
    QPainter p(&tile);
    p.setPen(QColor(0x87, 0x8b, 0x91));
    p.drawLine(0, 0, 0, 3);
    p.setPen(QColor(0x96, 0x9a, 0xa0));
    p.drawLine(2, 0, 2, 3);
    return tile;
}

} // namespace

OtherSetView::OtherSetView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    setBackgroundPattern(underPagePattern());
}

// The rows of the block lie 90 apart and are 60 high, which leaves a gap of 30. The caption's
// width of 150 is also where the controls start, so the two must change together.
Label* OtherSetView::newCaption(const QString& text, qreal y) {
    auto* label = new Label(text, m_aview);
    label->setFont(platform::Fonts::boldSystem(24));
    label->setTextColor(Qt::black);
    label->setBackgroundColor(Qt::transparent);
    View::setFrame(label, QRectF(0, y, 150, 60));
    return label;
}

SegmentedControl* OtherSetView::newSegments(const QString& a, const QString& b, qreal y,
                                            const QString& item) {
    auto* control = new SegmentedControl({a, b}, m_aview);
    View::setFrame(control, QRectF(150, y, 350, 60));
    // Set before the signal is connected, so showing the stored value cannot come back through
    // actionSegmentedControl as a write.
    control->setSelectedIndex(BaseHelper::intValue(DBSetting::value(item)));
    connect(control, &SegmentedControl::valueChanged, this,
            [this, control] { actionSegmentedControl(control); });
    return control;
}

// Meant to run once per page: it creates a full set of children and removes none from an earlier
// call.
void OtherSetView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_ttooppview = new View(this);
    m_ttooppimageview = new ImageView(m_ttooppview);
    m_ttooppimageview->setImageNamed(QStringLiteral("pagesettingtopimage.png"));
    m_ttooppimageview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_closeFullButton = new Button(m_ttooppview);
    m_cImageView = new ImageView(m_closeFullButton);
    m_cImageView->setImageNamed(QStringLiteral("pagesettingclose.png"));
    // The picture and the label below lie on the close button; with this attribute a press on them
    // goes to the button.
    m_cImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cLabel = new Label(QStringLiteral("关闭"), m_closeFullButton);
    m_cLabel->setFont(platform::Fonts::system(15));
    m_cLabel->setTextColor(Qt::white);
    m_cLabel->setTextAlignment(Qt::AlignHCenter);
    m_cLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_closeFullButton, &Button::touchUpInside, this, &OtherSetView::canceledButton);

    // Built at the origin, because the layout call at the end of this method centres it.
    m_aview = new View(QRectF(0, 0, 500, 420), this);

    newCaption(QStringLiteral("默认餐台:"), 0);
    m_memoryImageView = new ImageView(m_aview);
    // The lock picture takes touches: the field and the two halves lie on it.
    m_memoryImageView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    View::setFrame(m_memoryImageView, QRectF(150, 0, 350, 60));
    showLock(DBSetting::value(kLock));
    m_memoryTextField = new platform::TextField(m_memoryImageView);
    View::setFrame(m_memoryTextField, QRectF(15, 10, 92, 40));
    m_memoryTextField->setFont(platform::Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 31));
    m_memoryTextField->setBackgroundColor(Qt::transparent);
    m_memoryTextField->setFrame(false);
    // A table code may hold letters: the number pad is a hint only.
    m_memoryTextField->setNumberPad(true);
    // Set before the veto and the editingFinished connection exist, so loading a stored code is
    // neither refused for its length nor written back.
    m_memoryTextField->setText(DBSetting::value(kTable));
    // What goes in the field, while it is empty.
    m_memoryTextField->setPlaceholderText(QStringLiteral("台号"));
    m_memoryTextField->setChangeVeto([](const platform::TextChange& change, const QString& before) {
        return shouldChangeCharacters(before, change.length, change.replacement);
    });
    connect(m_memoryTextField, &QLineEdit::editingFinished, this, &OtherSetView::textFieldDidEndEditing);
    // The picture is split into three parts of about 117: the field ends at 107, this half covers
    // 117 to 234 and the other 233 to 350.
    m_memoryYesButton = new Button(m_memoryImageView);
    View::setFrame(m_memoryYesButton, QRectF(117, 0, 117, 60));
    connect(m_memoryYesButton, &Button::touchUpInside, this, &OtherSetView::memoryYesClick);
    m_memoryNoButton = new Button(m_memoryImageView);
    View::setFrame(m_memoryNoButton, QRectF(233, 0, 117, 60));
    connect(m_memoryNoButton, &Button::touchUpInside, this, &OtherSetView::memoryNoClick);

    newCaption(QStringLiteral("显示模式:"), 90);
    m_showFeesNamePrice = newSegments(QStringLiteral("精简"), QStringLiteral("标准"), 90, kDisplayMode);
    newCaption(QStringLiteral("大图设置:"), 180);
    m_fuilImageClickAction =
        newSegments(QStringLiteral("禁止滑动"), QStringLiteral("允许滑动"), 180, kFullPictureSwipe);
    newCaption(QStringLiteral("类别设置:"), 270);
    m_bigOrSmallType =
        newSegments(QStringLiteral("禁止小类"), QStringLiteral("启用小类"), 270, kSmallCategories);

    reSetFrameWithInterfaceOrientation(orientation);
}

// The orientation is ignored and the current bounds decide. At a width of 768 the close button
// runs from 707 to 763, which keeps it 5 from the right edge.
void OtherSetView::reSetFrameWithInterfaceOrientation(int) {
    const QRectF bounds = View::bounds(this);
    const qreal w = bounds.width();
    View::setCenter(m_aview, bounds.center());
    View::setFrame(m_ttooppview, QRectF(0, 0, w, 54));
    View::setFrame(m_ttooppimageview, QRectF(0, -1, w, 55));
    View::setFrame(m_closeFullButton, QRectF(w - 61, 3, 56, 54));
    View::setFrame(m_cImageView, QRectF(12, 0, 32, 32));
    View::setFrame(m_cLabel, QRectF(0, 27, 56, 20));
    retitleSegments();
}

void OtherSetView::ChangeSegmentFont(SegmentedControl* control, qreal width) {
    if (!control)
        return;
    control->setTitleFont(platform::Fonts::system(24));
    control->setTitleWidth(width);
}

// Runs after each layout and each choice of a segment. Controls not built yet are skipped by the
// null check in ChangeSegmentFont.
void OtherSetView::retitleSegments() {
    for (SegmentedControl* control : {m_showFeesNamePrice, m_fuilImageClickAction, m_bigOrSmallType})
        ChangeSegmentFont(control, kSegmentTitleWidth);
}

// A number other than 0 and 1 clears the picture and leaves the name empty, so memoryImageName()
// tells the three states apart.
void OtherSetView::showLock(const QString& value) {
    const int lock = BaseHelper::intValue(value);
    m_memoryImageName = lock == 1   ? QStringLiteral("memoryImage1.png")
                        : lock == 0 ? QStringLiteral("memoryImage0.png")
                                    : QString();
    if (m_memoryImageName.isEmpty())
        m_memoryImageView->setImage(QPixmap());
    else
        m_memoryImageView->setImageNamed(m_memoryImageName);
}

// The length before the edit decides: "A12" takes an insertion, since 3 > 3 is false, while "A123"
// refuses one. Deletions and replacements of selected text pass at any length, so a full field can
// still be corrected.
bool OtherSetView::shouldChangeCharacters(const QString& before, int length, const QString& replacement) {
    const bool insertion = length == 0 && !replacement.isEmpty();
    return !(insertion && before.size() > kMaxTableCharacters - 1);
}

void OtherSetView::textFieldDidEndEditing() {
    DBSetting::updateWithItem(kTable, m_memoryTextField->text());
}

// The focus is tested first because clearFocus() below ends it. Losing the focus makes a line edit
// emit editingFinished, so signals are blocked meanwhile and the row is written once, by the
// explicit call. The comparison with the stored text catches a change that is not in the row
// although the field has no focus.
void OtherSetView::endTableEditing() {
    const bool typing =
        m_memoryTextField->hasFocus() || m_memoryTextField->text() != DBSetting::value(kTable);
    m_memoryTextField->blockSignals(true);
    m_memoryTextField->clearFocus();
    m_memoryTextField->blockSignals(false);
    if (typing)
        textFieldDidEndEditing();
}

// The table code goes to its row before the lock does, so the lock applies to the code the user
// sees in the field.
void OtherSetView::memoryYesClick() {
    endTableEditing();
    DBSetting::updateWithItem(kLock, QStringLiteral("1"));
    showLock(QStringLiteral("1"));
}

void OtherSetView::memoryNoClick() {
    endTableEditing();
    DBSetting::updateWithItem(kLock, QStringLiteral("0"));
    showLock(QStringLiteral("0"));
}

// The sender is found by comparing pointers, and a control that is neither of the first two counts
// as the small-categories one; a fourth control would need its own case. Choosing the right half
// of the second control writes "1" to the kFullPictureSwipe row.
void OtherSetView::actionSegmentedControl(SegmentedControl* control) {
    endTableEditing();
    const QString item = control == m_showFeesNamePrice      ? kDisplayMode
                         : control == m_fuilImageClickAction ? kFullPictureSwipe
                                                             : kSmallCategories;
    DBSetting::updateWithItem(item, QString::asprintf("%d", control->selectedIndex()));
    retitleSegments();
}

// The page does not hide or delete itself; that is left to the delegate. With no delegate set, the
// touch only stores the table code.
void OtherSetView::canceledButton() {
    // A table code still being typed is kept, as the lock buttons keep it.
    endTableEditing();
    if (m_otherSetDelegate)
        m_otherSetDelegate->closeOtherSetView();
}
