/*
 * Turns one page into a tree of tagged slot views and, in mode 1, lets the user tap, drag and
 * swipe them. Building creates the views and recognisers for the page's style, and laying out then
 * places them and loads their pictures, so page and mode must be set before building. The slot tag
 * links both passes and the gestures: the view tagged slotTagBase + n stands for slot n, and a
 * drag exchanges two tags. Dishes are looked up when needed and not cached, and user actions are
 * reported to the delegate, not stored here.
 */
#include "editor/QvCellView.h"

#include "editor/QvCellViewDelegate.h"
#include "platform/Animator.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LongPressRecognizer.h"
#include "platform/PanRecognizer.h"
#include "platform/Picture.h"
#include "platform/Shake.h"
#include "platform/Spinner.h"
#include "platform/TapRecognizer.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBSettingsPage.h"
#include "store/ImageHelper.h"

using platform::ImageView;
using platform::Label;
using platform::View;

namespace {

const QString kPlaceholder = QStringLiteral("feesdefault.jpg");
const QString kRecommend = QStringLiteral("recommend.png");
constexpr QSizeF kMarkSize(160, 130);

// Folds the interface orientations into the two modes slotRect() passes on: 1 and 2 give 1,
// everything else gives 2.
int orientModeOf(int orientation) {
    return orientation == 1 || orientation == 2 ? 1 : 2;
}

// A picture of the picture folder when it exists and decodes; a null pixmap
// otherwise. With `pixels` it is decoded straight at that size.
QPixmap folderPicture(const QString& name, const QSize& pixels) {
    if (!BaseHelper::existsImageWithName(name))
        return QPixmap();
    return QPixmap::fromImage(pixels.isEmpty() ? BaseHelper::loadImageWithName(name)
                                               : BaseHelper::loadImageWithName(name, pixels));
}

// The first of the names whose file exists, loaded; the placeholder when none
// does. With `pixels` the picture is decoded at that size.
void showFirstExisting(ImageView* view, const QStringList& names, const QSize& pixels = QSize()) {
    // Existence alone decides the choice: a file that exists but does not decode still ends the
    // search, and later names are not tried.
    for (const QString& name : names) {
        if (BaseHelper::existsImageWithName(name)) {
            view->setImage(folderPicture(name, pixels));
            return;
        }
    }
    view->setImage(QPixmap());
}

ImageView* newPictureView(QWidget* parent, const QRectF& frame, int tag) {
    auto* view = new ImageView(parent);
    view->setFallbackImageNamed(kPlaceholder);
    View::setFrame(view, frame);
    View::setTag(view, tag);
    return view;
}

ImageView* newRecommendMark(QWidget* parent, const QRectF& frame, int tag) {
    auto* mark = new ImageView(parent);
    mark->setImageNamed(kRecommend);
    View::setFrame(mark, frame);
    View::setTag(mark, tag);
    // Marks start hidden; the caller shows one once it knows the dish.
    mark->hide();
    return mark;
}

Label* newLabel(QWidget* parent, const QRectF& frame, qreal fontSize, Qt::Alignment alignment) {
    auto* label = new Label(parent);
    label->setFont(platform::Fonts::system(fontSize));
    label->setTextAlignment(alignment);
    View::setFrame(label, frame);
    return label;
}

// Picture slots accept any number above 0 as recommended, so "2" counts here, whereas list rows
// test for exactly "1".
bool recommendedInPictureSlot(const std::optional<ESettingsFees>& fees) {
    return fees && !fees->recommend.isEmpty() && BaseHelper::intValue(fees->recommend) > 0;
}

void centreIn(QWidget* view, QWidget* container) {
    View::setCenter(view, View::bounds(container).center());
}

// A slot view's own colour: list rows have one, picture slots are clear.
QColor backgroundOf(QWidget* view) {
    if (auto* plain = qobject_cast<View*>(view))
        return plain->backgroundColor();
    return QColor(Qt::transparent);
}

void setBackgroundOf(QWidget* view, const QColor& colour) {
    if (auto* plain = qobject_cast<View*>(view))
        plain->setBackgroundColor(colour);
}

} // namespace

QvCellView::QvCellView(QWidget* parent) : QvCellView(QRectF(), parent) {}

// The list is indexed by page style, so style 3 has three slots and style 6 has listRows rows. Its
// length is also the upper bound pageStyle() checks against, so adding an entry makes a further
// style valid.
QvCellView::QvCellView(const QRectF& frame, QWidget* parent)
    : View(frame, parent), m_countArray({1, 2, 3, 3, 4, 9, listRows, 1, 6}) {}

// Text that is not a number and numbers outside the list both become -1. Callers must test for
// that before they index m_countArray.
int QvCellView::pageStyle() const {
    bool ok = false;
    const int style = m_eSettingsPage.mode.toInt(&ok);
    return ok && style >= 0 && style < m_countArray.size() ? style : -1;
}

QRectF QvCellView::slotRect(int index) const {
    return BaseHelper::getPageModeRectWithPageMode(pageStyle(), index, m_orientMode);
}

std::optional<ESettingsFees> QvCellView::feesInSlot(int slot) const {
    return DBSettingsFees::findFeesWithPageCode(m_eSettingsPage.code, QString::number(slot));
}

// ---- building ----

void QvCellView::initalizeViewsWithInterfaceOrientation(int orientation) {
    // Set before any slotRect() call, because slotRect() reads m_orientMode.
    m_orientMode = orientModeOf(orientation);
    const int style = pageStyle();
    if (style < 0)
        return;
    if (style == 6) {
        for (int row = 1; row <= m_countArray[style]; ++row)
            buildListRow(row, slotRect(row));
        addRecognizers(style);
        return;
    }
    if (style == 7) {
        buildStaticPage(slotRect(1));
        addRecognizers(style);
        return;
    }
    for (int slot = 1; slot <= m_countArray[style]; ++slot) {
        // The picture itself is loaded by the layout pass; until then the slot view only has its
        // fallback image and its tag.
        QWidget* view = newPictureView(this, slotRect(slot), slotTagBase + slot);
        if (m_mode == 1)
            addDownLoadViewWithView(view, feesInSlot(slot));
    }
    addRecognizers(style);
}

void QvCellView::addRecognizers(int style) {
    // Thumbnails get no recognisers, and the check on m_tapGesture keeps a repeated build from
    // connecting a second set, which would report every tap twice.
    if (m_mode != 1 || m_tapGesture)
        return;
    m_tapGesture = new platform::TapRecognizer(this);
    connect(m_tapGesture, &platform::TapRecognizer::tapped, this, &QvCellView::tapGestureUpdated);
    m_sortingLongPressGesture = new platform::LongPressRecognizer(this, kPressSeconds);
    connect(m_sortingLongPressGesture, &platform::LongPressRecognizer::longPressed, this,
            &QvCellView::sortingLongPressGestureUpdated);
    // Swiping a row away exists only on list pages, so m_panGesture stays null for the other
    // styles.
    if (style == 6) {
        m_panGesture = new platform::PanRecognizer(this);
        connect(m_panGesture, &platform::PanRecognizer::panned, this, &QvCellView::panGestureUpdated);
    }
}

// Splits the row by width: in a row 1000 wide the name takes 0 to 600, the price 600 to 900 and
// the recommend mark starts at 910. The texts are set here only; layOutListRow() later renews the
// frames and the mark, so a changed name or price does not appear through a new layout.
void QvCellView::buildListRow(int row, const QRectF& frame) {
    auto* view = new View(frame, this);
    View::setTag(view, slotTagBase + row);
    const qreal w = frame.width();
    const qreal h = frame.height();
    Label* name = newLabel(view, QRectF(0, 0, 0.6 * w, h), 35, Qt::AlignLeft);
    View::setTag(name, rowNameTag);
    Label* price = newLabel(view, QRectF(0.6 * w, 0, 0.3 * w, h), 30, Qt::AlignRight);
    View::setTag(price, rowPriceTag);
    ImageView* recommend = newRecommendMark(view, QRectF(0.91 * w, (h - 77) / 2, 68, 72), rowRecommendTag);

    if (const auto fees = feesInSlot(row)) {
        name->setText(rowName(*fees));
        price->setText(QStringLiteral("¥ ") + fees->price);
        // An empty slot on a page that is already stored matches neither branch and keeps blank
        // labels.
        recommend->setVisible(fees->recommend == "1");
    } else if (!DBSettingsPage::findCode(m_eSettingsPage.code)) {
        // A page not yet stored invites the first dish.
        name->setText(QStringLiteral("点击添加菜品"));
        price->setText(QStringLiteral("¥ 0"));
    }
}

// A video file wins over any picture with the same image name, and only its file name is shown, as
// text in a bordered box. Without one, the "p" picture is tried before the "ph" picture.
void QvCellView::buildStaticPage(const QRectF& frame) {
    const QString video = QStringLiteral("p%1.mp4").arg(m_eSettingsPage.imageName);
    if (BaseHelper::existsImageWithName(video)) {
        // Untagged: layout leaves it at the frame it was built with.
        auto* box = new View(frame, this);
        box->setBackgroundColor(Qt::white);
        box->setCornerRadius(7);
        box->setBorder(2, Qt::black);
        box->setClipsToBounds(true);
        auto* label = new Label(video, box);
        label->setFont(platform::Fonts::named("Arial Rounded MT Bold", 150));
        label->setTextColor(Qt::red);
        label->setTextAlignment(Qt::AlignHCenter);
        View::setFrame(label, View::bounds(box));
        return;
    }
    auto* picture = newPictureView(this, frame, staticPictureTag);
    showFirstExisting(picture,
                      {QStringLiteral("p%1.jpg").arg(m_eSettingsPage.imageName),
                       QStringLiteral("ph%1.jpg").arg(m_eSettingsPage.imageName)},
                      drawnPixels(picture));
}

// Reads the view's current size, so the frame must be set before this is called; otherwise a
// thumbnail's picture is decoded for the old size.
QSize QvCellView::drawnPixels(const QWidget* view) const {
    // A thumbnail is drawn at scale 1: a picture decoded at its view's size is
    // drawn pixel for pixel, and a page's large pictures never cost their full decode.
    return m_picturesAtViewSize ? view->size() : QSize();
}

// The setting "1", or a dish without oName, gives name. When oName is present, "2" gives oName and
// any other value, an unset one included, gives an empty text.
QString QvCellView::rowName(const ESettingsFees& fees) {
    const QString language = DBSetting::find("语言模式").value_or(QString());
    if (language == "1" || fees.oName.isEmpty())
        return fees.name;
    return language == "2" ? fees.oName : QString();
}

// ---- marks of a picture slot (edit mode) ----

int QvCellView::missingPictureCode(const std::optional<ESettingsFees>& fees) {
    if (!fees)
        return 0;
    const int kind = BaseHelper::intValue(fees->hasImage);
    if (kind < 1 || kind > 3)
        return 0;
    const bool portraitMissing = (kind & 1) && !BaseHelper::existsImageWithName(fees->code + ".jpg");
    const bool landscapeMissing = (kind & 2) && !BaseHelper::existsImageWithName("h" + fees->code + ".jpg");
    return (portraitMissing ? 1 : 0) | (landscapeMissing ? 2 : 0);
}

void QvCellView::addDownLoadViewWithView(QWidget* view, const std::optional<ESettingsFees>& afees) {
    const int code = missingPictureCode(afees);
    if (code != 0) {
        // Placed at the slot's corner for now; the layout pass centres it once the slot has its
        // final frame.
        auto* mark = new View(QRectF(QPointF(0, 0), kMarkSize), view);
        View::setTag(mark, missingMarkTag);
        mark->setBackgroundColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.6f));
        mark->setCornerRadius(8);
        mark->setClipsToBounds(true);
        const QString texts[] = {QStringLiteral("%1.jpg 缺失").arg(afees->code),
                                 QStringLiteral("h%1.jpg 缺失").arg(afees->code)};
        const int tags[] = {portraitMissingTag, landscapeMissingTag};
        // Both labels are created even if one file is missing, so that showMissingLabels() can
        // switch between them later without building anything.
        for (int i = 0; i < 2; ++i) {
            Label* label = newLabel(mark, QRectF(5, 10 + 25 * i, 150, 25), 17, Qt::AlignHCenter);
            label->setText(texts[i]);
            label->setTextColor(Qt::red);
            View::setTag(label, tags[i]);
            label->hide();
        }
        // The tap on the cell tests the button's area; the button has no action.
        auto* button = new View(QRectF(42, 75, 76, 35), mark);
        button->setBackgroundColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f));
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
        Label* title = newLabel(button, View::bounds(button), 17, Qt::AlignHCenter);
        title->setText(QStringLiteral("下 载"));
        title->setTextColor(Qt::white);
        showMissingLabels(mark, code);
    }
    // The recommend mark is a child of the slot, not of the missing-picture mark, so it stays when
    // that mark is deleted.
    ImageView* recommend = newRecommendMark(view, QRectF(0, 0, 68, 72), recommendMarkTag);
    recommend->setVisible(recommendedInPictureSlot(afees));
}

// Brings an existing mark in line with the files now present. Deleting the mark also removes its
// labels, its button and any spinner a tap put on it.
void QvCellView::refreshDownLoadViewWithView(QWidget* view, const std::optional<ESettingsFees>& afees) {
    QWidget* mark = View::viewWithTag(view, missingMarkTag);
    if (!mark)
        return;
    const int code = missingPictureCode(afees);
    if (code == 0) {
        delete mark;
        return;
    }
    centreIn(mark, view);
    showMissingLabels(mark, code);
}

void QvCellView::showMissingLabels(QWidget* mark, int code) {
    if (QWidget* portrait = View::viewWithTag(mark, portraitMissingTag))
        portrait->setVisible(code & 1);
    if (QWidget* landscape = View::viewWithTag(mark, landscapeMissingTag))
        landscape->setVisible(code & 2);
}

// ---- laying out ----

void QvCellView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_orientMode = orientModeOf(orientation);
    const int style = pageStyle();
    if (style < 0)
        return;
    if (style == 7) {
        if (auto* picture = qobject_cast<ImageView*>(View::viewWithTag(this, staticPictureTag))) {
            // The frame comes first because drawnPixels() takes the decode size from it.
            View::setFrame(picture, slotRect(1));
            showFirstExisting(picture,
                              {QStringLiteral("p%1.jpg").arg(m_eSettingsPage.imageName),
                               QStringLiteral("ph%1.jpg").arg(m_eSettingsPage.imageName)},
                              drawnPixels(picture));
        }
        return;
    }
    for (int slot = 1; slot <= m_countArray[style]; ++slot) {
        // Looking up by tag and not by creation order matters after a drag, when a view may stand
        // for another slot than the one it was built for.
        QWidget* view = View::viewWithTag(this, slotTagBase + slot);
        if (!view)
            continue;
        if (style == 6)
            layOutListRow(view, slot, slotRect(slot));
        else
            layOutPictureSlot(view, slot, slotRect(slot));
    }
}

void QvCellView::layOutListRow(QWidget* row, int index, const QRectF& frame) {
    View::setFrame(row, frame);
    // Stripes follow the row's position, not its dish: odd rows get the first colour and even rows
    // the second. A drag exchanges the two colours to keep this pattern.
    if (auto* view = qobject_cast<View*>(row))
        view->setBackgroundColor(index % 2 == 1 ? QColor(227, 238, 249) : QColor(246, 249, 253));
    const qreal w = frame.width();
    const qreal h = frame.height();
    if (QWidget* name = View::viewWithTag(row, rowNameTag))
        View::setFrame(name, QRectF(0, 0, 0.6 * w, h));
    if (QWidget* price = View::viewWithTag(row, rowPriceTag))
        View::setFrame(price, QRectF(0.6 * w, 0, 0.3 * w, h));
    if (QWidget* recommend = View::viewWithTag(row, rowRecommendTag)) {
        const auto fees = feesInSlot(index);
        recommend->setVisible(fees && fees->recommend == "1");
    }
}

void QvCellView::layOutPictureSlot(QWidget* slot, int index, const QRectF& frame) {
    View::setFrame(slot, frame);
    const auto fees = feesInSlot(index);
    if (auto* picture = qobject_cast<ImageView*>(slot)) {
        if (fees) {
            const QString& c = fees->code;
            // The "f" and "fh" files are preferred over the plain ones. The missing-picture mark
            // checks only the plain and "h" files, so a slot can show a picture and still carry
            // the mark.
            showFirstExisting(picture, {"f" + c + ".jpg", "fh" + c + ".jpg", c + ".jpg", "h" + c + ".jpg"},
                              drawnPixels(picture));
        } else {
            // Without a dish, the picture left from an earlier layout must be cleared.
            picture->setImage(QPixmap());
        }
    }
    if (QWidget* mark = View::viewWithTag(slot, missingMarkTag))
        centreIn(mark, slot);
    if (QWidget* recommend = View::viewWithTag(slot, recommendMarkTag))
        recommend->setVisible(recommendedInPictureSlot(fees));
    if (m_mode == 1)
        refreshDownLoadViewWithView(slot, fees);
}

// ---- gestures (edit mode) ----

int QvCellView::slotAtPoint(const QPointF& point) const {
    const int style = pageStyle();
    if (style < 0)
        return 0;
    // Tests the slot rectangles and not the views' frames, so a view being dragged or animated
    // does not affect the answer. Where rectangles share a point, the lower slot number wins.
    for (int slot = 1; slot <= m_countArray[style]; ++slot) {
        if (slotRect(slot).contains(point))
            return slot;
    }
    return 0;
}

// Computed from the slot rectangle alone, whether or not a mark exists. For a slot at (0, 0) of
// 400 by 300, the mark's corner is at (120, 85), so the button covers (162, 160) with size 76 by
// 35.
QRectF QvCellView::downloadButtonArea(int slot) const {
    const QRectF r = slotRect(slot);
    return QRectF(r.x() + (r.width() - kMarkSize.width()) / 2 + 42,
                  r.y() + (r.height() - kMarkSize.height()) / 2 + 75, 76, 35);
}

void QvCellView::tapGestureUpdated(const QPointF& location) {
    const int style = pageStyle();
    if (style < 0 || !m_qvCellViewDelegate)
        return;
    const QString pageCode = m_eSettingsPage.code;
    if (style == 7) {
        // A static page has no dish slots and reports "0", a number no slot uses.
        m_qvCellViewDelegate->touchPage(pageCode, QStringLiteral("0"));
        return;
    }
    const int slot = slotAtPoint(location);
    if (slot == 0)
        return;
    if (downloadButtonArea(slot).contains(location)) {
        QWidget* view = View::viewWithTag(this, slotTagBase + slot);
        QWidget* mark = view ? View::viewWithTag(view, missingMarkTag) : nullptr;
        const auto fees = feesInSlot(slot);
        // A non-zero code is only returned for a slot that holds a dish, which is why fees can be
        // dereferenced below.
        const int code = missingPictureCode(fees);
        // Only a shown button asks for pictures; the same place elsewhere is
        // an ordinary tap on the slot.
        if (mark && code != 0) {
            // The labels give way to the spinner, which is a child of the mark and so disappears
            // with it.
            showMissingLabels(mark, 0);
            auto* spinner = new platform::Spinner(platform::Spinner::Style::LargeWhite, mark);
            View::setFrame(spinner, QRectF(30, 0, 84, 84));
            spinner->startAnimating();
            m_qvCellViewDelegate->downImageWithFeesName(fees->code, code);
            return;
        }
    }
    m_qvCellViewDelegate->touchPage(pageCode, QString::number(slot));
}

// Drags a slot's view and, when it is released over another slot, exchanges the two. Began records
// the view, its rectangle, colour and starting points; Changed moves it; each ending state either
// exchanges or returns it home. Cancelled and Failed are handled like Ended, so they can also
// complete an exchange.
void QvCellView::sortingLongPressGestureUpdated(platform::GestureRecognizer::State state,
                                                const QPointF& location) {
    using State = platform::GestureRecognizer::State;
    const int style = pageStyle();
    // Styles 0 and 7 have a single slot, so there is nothing to exchange.
    if (style < 0 || style == 0 || style == 7)
        return;
    switch (state) {
    case State::Began: {
        // Cleared first so that a press outside the slots leaves the following Changed and Ended
        // events without effect, even though m_shakeView may still hold the previously dragged
        // view.
        m_isAction = false;
        const int slot = slotAtPoint(location);
        QWidget* view = slot ? View::viewWithTag(this, slotTagBase + slot) : nullptr;
        if (!view)
            return;
        m_isAction = true;
        // The view from the previous drag must not keep shaking once a new one is picked up.
        platform::Shake::setShaking(m_shakeView.data(), false);
        m_shakeRect = slotRect(slot);
        m_shakeView = view;
        m_shakeColor = backgroundOf(view);
        platform::Shake::setShaking(view, true);
        View::bringToFront(view);
        m_startTouchPoint = location;
        m_startCenterPoint = View::frame(view).center();
        return;
    }
    case State::Changed:
        // The offset is always taken from the starting points, so rounding does not build up over
        // many moves, and the view keeps its place under the finger instead of jumping its centre
        // there.
        if (m_isAction && m_shakeView)
            View::setCenter(m_shakeView, m_startCenterPoint + (location - m_startTouchPoint));
        return;
    case State::Ended:
    case State::Cancelled:
    case State::Failed: {
        if (!m_isAction || !m_shakeView)
            return;
        m_isAction = false;
        QWidget* dragged = m_shakeView;
        platform::Shake::setShaking(dragged, false);
        // The old slot number is read from the tag, so this must happen before the tags are
        // exchanged below.
        const int from = View::tag(dragged) - slotTagBase;
        const int to = slotAtPoint(location);
        QWidget* target = to ? View::viewWithTag(this, slotTagBase + to) : nullptr;
        if (!target || to == from) {
            // Released outside the slots, over its own slot or over a slot without a view: the
            // view glides back and the delegate hears nothing.
            View::bringToFront(dragged);
            QRectF home = View::frame(dragged);
            home.moveCenter(m_startCenterPoint);
            platform::Animator::move(dragged, home, kExchangeSeconds);
            return;
        }
        View::bringToFront(target);
        View::bringToFront(dragged);
        const QColor targetColour = backgroundOf(target);
        platform::Animator::move(dragged, View::frame(target), kExchangeSeconds);
        // The target goes to the rectangle saved at the start, since the dragged view's own frame
        // is by now wherever the finger left it.
        platform::Animator::move(target, m_shakeRect, kExchangeSeconds);
        setBackgroundOf(dragged, targetColour);
        setBackgroundOf(target, m_shakeColor);
        if (m_mode == 1 && style != 6) {
            // Each view is checked against the dish of the slot it came from, because it carries
            // that dish along and the delegate has not been told of the exchange yet.
            refreshDownLoadViewWithView(dragged, feesInSlot(from));
            refreshDownLoadViewWithView(target, feesInSlot(to));
        }
        // From here on, lookups by tag find each view under its new slot number. Dragging slot 2
        // onto slot 5 leaves the dragged view with tag 1004 and the other with 1001.
        View::setTag(dragged, slotTagBase + to);
        View::setTag(target, slotTagBase + from);
        if (m_qvCellViewDelegate)
            m_qvCellViewDelegate->changePage(m_eSettingsPage.code, QString::number(from),
                                             QString::number(to));
        return;
    }
    default:
        return;
    }
}

void QvCellView::panGestureUpdated(platform::GestureRecognizer::State state) {
    using State = platform::GestureRecognizer::State;
    if (!m_panGesture || pageStyle() != 6)
        return;
    if (state == State::Began) {
        // Here m_initialized means that this pan has already reported its swipe; resetting it at
        // Began allows one report per gesture.
        m_initialized = false;
        return;
    }
    if (state != State::Changed || m_initialized)
        return;
    const QPointF t = m_panGesture->translation();
    const QPointF v = m_panGesture->velocity();
    // Position and speed must agree in direction, so a finger that went left but is now moving
    // back right does not trigger.
    const bool leftward = t.x() <= 0 && v.x() <= 0;
    const bool vertical = (t.y() >= 0 && v.y() >= 0) || (t.y() <= 0 && v.y() <= 0);
    // A translation of (-40, 10) passes, as 40 exceeds both 35 and 10. (-40, 50) is mostly
    // vertical and (-30, 0) is too short.
    if (leftward && vertical && qAbs(t.x()) > kSwipeDistance && qAbs(t.x()) > qAbs(t.y())) {
        m_initialized = true;
        // The row is chosen by where the finger is when the swipe is recognised, not by where it
        // started.
        tauchDelFeesWithPoint(m_panGesture->location());
    }
}

void QvCellView::tauchDelFeesWithPoint(const QPointF& point) {
    const int slot = slotAtPoint(point);
    if (slot == 0 || !m_qvCellViewDelegate)
        return;
    m_qvCellViewDelegate->touchDelPage(m_eSettingsPage.code, QString::number(slot));
}

// ---- thumbnail ----

QImage QvCellView::renderThumbnail(const ESettingsPage& page, const QSizeF& size) {
    QvCellView cell;
    // Page, mode and decode flag come before building: the build reads the style and dishes, mode
    // 0 leaves out marks and recognisers, and a static page already loads its picture there.
    cell.setESettingsPage(page);
    cell.setMode(0);
    cell.m_picturesAtViewSize = true;
    cell.initalizeViewsWithInterfaceOrientation(1);
    // The size sets the cell's own frame only; slot rectangles depend on style and orientation,
    // not on it.
    View::setFrame(&cell, QRectF(QPointF(0, 0), size));
    // Needed even for a single picture of the page, because dish pictures and row colours are set
    // in the layout pass and not while building.
    cell.reSetFrameWithInterfaceOrientation(1);
    return ImageHelper::imageFromView(&cell);
}
