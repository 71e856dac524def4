/*
 * Paints a background, a pattern and a border in one rounded outline, and offers static helpers
 * that keep extra state on any widget as dynamic properties, since a plain QWidget has no fields
 * for it. Alpha, dimming and touchability depend on each other. Setting the alpha works out the
 * opacity to draw and may switch mouse transparency, and dimming goes through that same step.
 * Touchability therefore has to tell a transparency caused by alpha from one that a caller asked
 * for.
 */
#include "platform/View.h"

#include "platform/Button.h"
#include "platform/Picture.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
constexpr const char* frameProperty = "platformFrame";
constexpr const char* tagProperty = "platformTag";
constexpr const char* contentIdentityProperty = "platformContentIdentity";
// Set while a view takes no touches only because it is (almost) invisible.
constexpr const char* hiddenByAlphaProperty = "platformHiddenByAlpha";
// The alpha last given to a view, kept apart from the opacity it is drawn
// with, which dimming lowers.
constexpr const char* alphaProperty = "platformAlpha";
constexpr const char* dimmedProperty = "platformDimmed";
// Below this alpha a view is as good as hidden and takes no touches.
constexpr qreal touchableAlpha = 0.01;

bool hiddenByAlpha(const QWidget* view) {
    return view->property(hiddenByAlphaProperty).toBool();
}
} // namespace

View::View(QWidget* parent) : QWidget(parent) {}

View::View(const QRectF& frame, QWidget* parent) : QWidget(parent) {
    setFrame(this, frame);
}

void View::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void View::setBackgroundPattern(const QString& pictureName) {
    setBackgroundPattern(Picture::named(pictureName));
}

void View::setBackgroundPattern(const QPixmap& picture) {
    m_pattern = picture;
    update();
}

void View::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    // The mask follows the radius too, so it is renewed here as well as on a resize or a change of
    // clipping.
    updateMask();
    update();
}

void View::setBorder(qreal width, const QColor& color) {
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void View::setClipsToBounds(bool clips) {
    m_clips = clips;
    updateMask();
}

void View::paintEvent(QPaintEvent*) {
    const bool fills = m_background.alpha() > 0 || !m_pattern.isNull();
    if (!fills && m_borderWidth <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    const QRectF r = rect();
    QPainterPath outline;
    outline.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    if (m_background.alpha() > 0)
        p.fillPath(outline, m_background);
    if (!m_pattern.isNull())
        p.fillPath(outline, QBrush(m_pattern));
    if (m_borderWidth > 0) {
        // A pen paints half its width on either side of its line, so the line moves inwards by
        // that half to keep the border inside the view. A width of 4 insets it by 2 and turns a
        // corner radius of 10 into 8.
        const qreal half = m_borderWidth / 2;
        const QRectF inner = r.adjusted(half, half, -half, -half);
        const qreal radius = qMax<qreal>(0, m_cornerRadius - half);
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inner, radius, radius);
    }
}

void View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateMask();
}

void View::updateMask() {
    if (!m_clips || m_cornerRadius <= 0) {
        clearMask();
        return;
    }
    // Views come in runs of one size and radius (a board's tiles): they
    // share the last outline instead of tracing it again each.
    static QSize lastSize;
    // No radius that gets this far is negative, so the first call traces an outline.
    static qreal lastRadius = -1;
    static QRegion lastOutline;
    if (size() != lastSize || m_cornerRadius != lastRadius) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        lastOutline = QRegion(outline.toFillPolygon().toPolygon());
        lastSize = size();
        lastRadius = m_cornerRadius;
    }
    setMask(lastOutline);
}

QRectF View::roundedRect(const QRectF& frame) {
    // Round the edges, not the size, so that neighbouring views still meet.
    const int left = qRound(frame.left());
    const int top = qRound(frame.top());
    const int right = qRound(frame.right());
    const int bottom = qRound(frame.bottom());
    // Two neighbours 10.4 wide, from 0 to 10.4 and from 10.4 to 20.8, become 0 to 10 and 10 to 21:
    // their widths differ by one, but no gap opens. A frame of negative size ends up with size
    // zero.
    return QRectF(left, top, qMax(0, right - left), qMax(0, bottom - top));
}

void View::setFrame(QWidget* view, const QRectF& frame) {
    // Stored before the geometry changes, because setGeometry can run resizeEvent at once, and a
    // layout done there may already ask for the exact frame or bounds.
    view->setProperty(frameProperty, frame);
    view->setGeometry(roundedRect(frame).toRect());
}

QRectF View::frame(const QWidget* view) {
    const QVariant stored = view->property(frameProperty);
    if (stored.isValid()) {
        const QRectF f = stored.toRectF();
        // The stored frame counts only while its rounding matches the real geometry. A width set
        // as 10.4 is answered as 10.4 while the widget is 10 wide; after a direct resize to 12 the
        // answer is 12.
        if (roundedRect(f).toRect() == view->geometry())
            return f;
    }
    return QRectF(view->geometry());
}

QRectF View::bounds(const QWidget* view) {
    return QRectF(QPointF(0, 0), frame(view).size());
}

void View::setCenter(QWidget* view, const QPointF& center) {
    QRectF f = frame(view);
    f.moveCenter(center);
    setFrame(view, f);
}

void View::setTag(QWidget* view, int tag) {
    view->setProperty(tagProperty, tag);
}

int View::tag(const QWidget* view) {
    // A view without a tag answers 0, so a search for tag 0 stops at the first untagged view,
    // often the root itself.
    return view->property(tagProperty).toInt();
}

QWidget* View::viewWithTag(QWidget* root, int tag) {
    if (!root)
        return nullptr;
    if (View::tag(root) == tag)
        return root;
    for (QObject* child : root->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            if (QWidget* found = viewWithTag(w, tag))
                return found;
        }
    }
    return nullptr;
}

void View::setContentIdentity(QWidget* view, const QVariant& identity) {
    const QVariant before = view->property(contentIdentityProperty);
    // Showing the same thing again leaves presses alone, so a refresh under the finger does not
    // lose the tap.
    if (before == identity)
        return;
    view->setProperty(contentIdentityProperty, identity);
    // A view that showed nothing known yet has no press to take back.
    if (before.isValid())
        cancelPresses(view);
}

QVariant View::contentIdentity(const QWidget* view) {
    return view->property(contentIdentityProperty);
}

void View::cancelPresses(QWidget* view) {
    // findChildren returns descendants only, so the view itself is handled separately.
    if (auto* button = qobject_cast<Button*>(view))
        button->cancelPress();
    const QList<Button*> buttons = view->findChildren<Button*>();
    for (Button* button : buttons)
        button->cancelPress();
}

void View::setAlpha(QWidget* view, qreal alpha) {
    alpha = qBound<qreal>(0, alpha, 1);
    // Touches go through a view that cannot be seen, to what lies beneath.
    if (alpha < touchableAlpha && !view->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        // Reached only if the view took touches until now. The mark records that alpha took them
        // away; a view that setTouchable made transparent gets no mark and so stays untouchable
        // when its alpha rises again.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setProperty(hiddenByAlphaProperty, true);
    } else if (alpha >= touchableAlpha && hiddenByAlpha(view)) {
        view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        view->setProperty(hiddenByAlphaProperty, QVariant());
    }
    view->setProperty(alphaProperty, alpha);
    // Dimming is a ceiling, not a factor: an alpha of 1 is drawn at 0.4, while an alpha of 0.2
    // stays at 0.2.
    const qreal shown = isDimmed(view) ? qMin(alpha, dimmedAlpha) : alpha;
    // A widget holds one graphics effect. An effect of another kind stays on a view drawn opaque,
    // but is replaced, and deleted by Qt, once the view is drawn below 1.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (shown >= 1) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(shown);
}

qreal View::alpha(const QWidget* view) {
    const QVariant own = view->property(alphaProperty);
    if (own.isValid())
        return own.toReal();
    // Without an alpha from setAlpha, an opacity effect installed by other means gives the answer.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void View::setDimmed(QWidget* view, bool dimmed) {
    if (dimmed == isDimmed(view))
        return;
    view->setProperty(dimmedProperty, dimmed ? QVariant(true) : QVariant());
    // The property has to change first, because setAlpha reads it. Passing the view's own alpha
    // back redraws it at the new level: with an alpha of 1, ending the dimming goes from 0.4 back
    // to 1.
    setAlpha(view, alpha(view));
}

bool View::isDimmed(const QWidget* view) {
    return view->property(dimmedProperty).toBool();
}

void View::setTouchable(QWidget* view, bool touchable) {
    // While alpha keeps the view from touches, a touchable view only waits
    // for its alpha to come back.
    if (hiddenByAlpha(view)) {
        // Dropping the mark but leaving the attribute set makes the transparency lasting, so a
        // later setAlpha of 1 does not bring the touches back.
        if (!touchable)
            view->setProperty(hiddenByAlphaProperty, QVariant());
        return;
    }
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !touchable);
}

bool View::isTouchable(const QWidget* view) {
    // The mark means that alpha alone keeps touches away, so a touchable view faded to 0 still
    // answers true.
    return !view->testAttribute(Qt::WA_TransparentForMouseEvents) || hiddenByAlpha(view);
}

void View::setPaletteColor(QWidget* view, QPalette::ColorRole role, const QColor& color) {
    // setPalette takes a whole palette, so a copy of the current one is changed to keep the
    // colours of the other roles.
    QPalette pal = view->palette();
    pal.setColor(role, color);
    view->setPalette(pal);
}

void View::bringToFront(QWidget* view) {
    view->raise();
}

void View::sendToBack(QWidget* view) {
    view->lower();
}

} // namespace platform
