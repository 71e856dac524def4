#include "tables/DeskStatusItemView.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "tables/DeskStatusItemDelegate.h"

namespace {
// Neighbouring colours stay four points apart.
constexpr qreal margin = 2;
constexpr qreal tileCornerRadius = 15;
const QColor shadeColor(0, 0, 0, int(0.45 * 255 + 0.5));
// The white code and name stay readable on the light status colours.
const QColor textRim(40, 40, 40);

// A board makes hundreds of tiles at a time: their fonts are made once.
const QFont& codeFont() {
    static const QFont font = platform::Fonts::system(20);
    return font;
}
const QFont& nameFont() {
    static const QFont font = platform::Fonts::boldSystem(25);
    return font;
}
} // namespace

DeskStatusItemView::DeskStatusItemView(const QRectF& frame, const EDesk& desk, const QColor& color,
                                       bool tappable, QWidget* parent)
    : View(frame, parent), m_button(new platform::Button(this)), m_shade(new platform::View(this)) {
    setCornerRadius(tileCornerRadius);
    setClipsToBounds(true);
    connect(m_button, &platform::Button::touchUpInside, this, &DeskStatusItemView::click);

    // The labels are made empty: fill() gives their texts once their faces
    // are set, so that each text is laid out once rather than three times.
    m_code = new platform::Label(codeFont(), Qt::white, m_button);
    m_code->setTextOutline(textRim);
    m_code->setTextAlignment(Qt::AlignHCenter);
    // Wide names run past the tile and are cut at its edges.
    m_name = new platform::Label(nameFont(), Qt::white, m_button);
    m_name->setTextOutline(textRim, 2);
    m_name->setTextAlignment(Qt::AlignHCenter);

    setTouchable(m_shade, false);
    m_shade->raise();
    fill(frame, desk, color, tappable);
}

void DeskStatusItemView::fill(const QRectF& frame, const EDesk& desk, const QColor& color, bool tappable) {
    // A finger held on the tile while it comes to show another table lets
    // go of it: lifted, it chooses nothing.
    setContentIdentity(this, desk.code);
    setFrame(this, frame);
    const QRectF bounds = View::bounds(this);
    const QRectF buttonFrame = bounds.adjusted(margin, margin, -margin, -margin);
    setFrame(m_button, buttonFrame);
    m_button->setBackgroundColor(color);
    m_tappable = tappable;

    const qreal buttonWidth = buttonFrame.width();
    m_code->setText(desk.code);
    setFrame(m_code, QRectF(0, 5, buttonWidth + 5, 30));
    m_name->setText(desk.name);
    setFrame(m_name, QRectF(-50, 45, buttonWidth + 100, 60));

    setFrame(m_shade, bounds);
    updataSelectStatus(false);
}

void DeskStatusItemView::click() {
    if (m_tappable && m_delegate)
        m_delegate->clickFromDeskStatusItemWithIndex(tag(this) - firstTag);
}

void DeskStatusItemView::updataSelectStatus(bool selected) {
    m_shade->setBackgroundColor(selected ? shadeColor : QColor(Qt::transparent));
}

bool DeskStatusItemView::isShaded() const {
    return m_shade->backgroundColor().alpha() > 0;
}
